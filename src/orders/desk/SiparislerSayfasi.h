#pragma once

#include "platform/db/RowSet.h"

#include <QWidget>

#include <functional>

class QMenu;
class QTabWidget;

namespace db {
class RowSetModel;
}
namespace grid {
class DataGrid;
}
namespace shell {
struct AppContext;
class PageHost;
}  // namespace shell

namespace orders {

// The orders tab for customers and salesmen: the current customer's orders
// not yet transferred ("Onaylanmamış Siparişler") and transferred
// ("Onaylanmış Siparişler"), each a list of orders over the lines of the
// current one. A page reloads each time it is shown (after login). The page
// control pgcSiparis takes the other order pages as well.
class SiparislerSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit SiparislerSayfasi(shell::AppContext& ctx, QWidget* parent = nullptr);
    ~SiparislerSayfasi() override;

    // Puts the page into the main window's tabSiparis.
    static SiparislerSayfasi* yerlestir(shell::PageHost& window);

    // "Sipariş içeriğini sepete ekle" on either list: the current order's
    // lines into the basket (the basket asks and reports). Unset: the menu
    // item is disabled.
    std::function<void(int siparisNo)> SiparisSepeteEkle;

    // One of the two pages.
    struct Liste {
        QWidget* sayfa = nullptr;
        grid::DataGrid* siparisler = nullptr;
        grid::DataGrid* satirlar = nullptr;
        db::RowSetModel* siparisModeli = nullptr;
        db::RowSetModel* satirModeli = nullptr;
        db::RowSet siparisRows;
        db::RowSet satirRows;  // every line of the listed orders
        QString onay;          // "H" or "E"
    };

    // Reloads a page ("H" unapproved, "E" approved) for the current customer.
    void yukle(const QString& onay);
    // The order the lines grid shows changed.
    void satirlariGoster(const QString& onay);
    void sepeteEkle(const QString& onay);

    QTabWidget* sayfalar() const { return m_sayfalar; }
    const Liste& liste(const QString& onay) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Liste& listeOf(const QString& onay);
    void listeKur(Liste& l, const QString& baslik, const char* sayfaAdi, const char* siparisGridi,
                  const char* satirGridi);
    void gorunenSayfayiYukle();

    shell::AppContext& m_ctx;
    QTabWidget* m_sayfalar = nullptr;
    Liste m_onaysiz;
    Liste m_onayli;
};

}  // namespace orders
