#pragma once

#include "platform/db/RowSet.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QDateEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace catalogue {
struct MuadilIstegi;
}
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

// "Sipariş Bakiyeleri" (tab_SiparisBakiye on pgcSiparis): the open order
// balances of the current customer between two dates (dtBaslangic,
// dtBitis; "Getir" btnGetir, also run each time the tab shows after login)
// in grdSiparisBakiye, from ap_MSiparisBak. A double click on "Muadil" of a
// row with equivalents opens the equivalents-order dialog; the menu
// pmSiparisBakiye exports, adds to the watch list and copies a balance into
// the basket with a cancel record. "Sipariş İşlemleri" (btnSiparisIslemleri,
// shown to salesmen) opens the decisions dialog over the listed rows.
class SiparisBakiyeSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit SiparisBakiyeSayfasi(shell::AppContext& ctx, QWidget* parent = nullptr);

    // --- Hooks; an unset hook does nothing.
    // The equivalents-order dialog for a group ("Muadil" double click).
    std::function<void(const QString& muadilKod)> MuadilGoster;
    // "Takip Listesine Ekle" on the current row's product.
    std::function<void(const QString& stokKodu, const QString& stokAdi)> TakipListesineEkle;

    // Default period: 1 January of last year to 31 December of this year.
    static QDate varsayilanBaslangic(const QDate& bugun);
    static QDate varsayilanBitis(const QDate& bugun);

    // "Getir": the balances of the current customer in the period.
    void getir();
    // A double click on a cell (source row, column key).
    void hucreCiftTiklandi(int satir, const QString& kolon);
    // "Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)" on the current row.
    void sepeteEkle();
    // "Sipariş İşlemleri": the decisions dialog (with rows only).
    void siparisIslemleri();

    const db::RowSet& satirlar() const { return m_rows; }
    grid::DataGrid* grid() const { return m_grid; }
    QMenu* menu() const { return m_menu; }
    QDateEdit* baslangic() const { return m_baslangic; }
    QDateEdit* bitis() const { return m_bitis; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    shell::AppContext& m_ctx;
    QDateEdit* m_baslangic = nullptr;
    QDateEdit* m_bitis = nullptr;
    QPushButton* m_getir = nullptr;
    QToolButton* m_islemler = nullptr;
    grid::DataGrid* m_grid = nullptr;
    db::RowSetModel* m_model = nullptr;
    QMenu* m_menu = nullptr;
    db::RowSet m_rows;
};

}  // namespace orders
