#pragma once

#include <QWidget>

class QPushButton;
class QTabWidget;

namespace shell {
struct AppContext;
class PageHost;
}  // namespace shell
namespace web {
class Tarayici;
}

namespace content {

// The "Kampanya ve Duyurular" page (tabKampanya): the tabs
// "   Kampanyalar  " with the browser WebKampanyalar and "   Duyurular   "
// with WebDuyurular, each under a button "Sayfayı Yenile". Each tab opens its
// address (KampanyaWeAdres, DuyuruWebAdres) again every time it is shown,
// so the user always sees the current page.
class KampanyaSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit KampanyaSayfasi(shell::AppContext& ctx, QWidget* parent = nullptr);

    // Puts the page into the window's tabKampanya; placing it again changes nothing.
    static KampanyaSayfasi* yerlestir(shell::PageHost& window);

    void tabKampanyalarShow();
    void tabDuyurularShow();
    // Both reload the page of their browser.
    void btnKampanyaRefreshClick();
    void btnDuyuruRefreshClick();

    QTabWidget* sekmeler() const { return m_sekmeler; }
    web::Tarayici* kampanyalar() const { return m_kampanyalar; }
    web::Tarayici* duyurular() const { return m_duyurular; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* sekme(const char* ad, const char* dugme, const char* tarayici, web::Tarayici*& hedef,
                   void (KampanyaSayfasi::*yenile)());

    shell::AppContext& m_ctx;
    QTabWidget* m_sekmeler = nullptr;
    QWidget* m_tabKampanyalar = nullptr;
    QWidget* m_tabDuyurular = nullptr;
    web::Tarayici* m_kampanyalar = nullptr;
    web::Tarayici* m_duyurular = nullptr;
};

}  // namespace content
