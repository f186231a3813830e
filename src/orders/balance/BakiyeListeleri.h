#pragma once

#include "platform/db/RowSet.h"

#include <QDialog>
#include <QWidget>

#include <functional>

class QMenu;
class QPushButton;

namespace db {
class RowSetModel;
}
namespace grid {
class DataGrid;
}
namespace shell {
struct AppContext;
}

namespace orders {

// "Sipariş Bakiye İşlemleri" on the sales-support page: the active balance
// decisions of every customer (ap_SiparisBakiyeIslemleri) in
// grdSiparisBakiyeIslem, "Yenile" (btnYenile) and "İşlemleri Kapat"
// (btnIslemleriKapat), which closes every listed decision in one
// transaction. A double click opens order closing for a cancellation and
// order merging for a shipment, each for the row's customer with the balance
// decisions loaded; the list is read again afterwards.
class SiparisBakiyeIslemleriSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit SiparisBakiyeIslemleriSayfasi(shell::AppContext& ctx, QWidget* parent = nullptr);

    // --- Hooks to the desk's screens; unset: the double click does nothing.
    // Order closing with "Sipariş Bakiye İşlemlerindekini getir" ticked, the
    // customer filled in and its lines loaded.
    std::function<void(const QString& cariKod)> SiparisKapatmaAc;
    // Order merging the same way (customer looked up, balance box ticked,
    // lines loaded).
    std::function<void(const QString& cariKod)> SiparisBirlestirmeAc;

    void yenile();
    // "İşlemleri Kapat" (with rows only): asks, closes every listed decision,
    // says so and reads the list again.
    void islemleriKapat();
    void satirCiftTiklandi(int satir);

    const db::RowSet& satirlar() const { return m_rows; }
    grid::DataGrid* grid() const { return m_grid; }

private:
    shell::AppContext& m_ctx;
    grid::DataGrid* m_grid = nullptr;
    db::RowSetModel* m_model = nullptr;
    QMenu* m_menu = nullptr;
    db::RowSet m_rows;
};

// "Müşteri Sipariş Bakiyeleri" on the salesman page: the open balances of
// the salesman's customers (ap_PlsSiparisBakiye) in grdPlsSiparisBakiye,
// read by "Yenile" (btnYenile) after login.
class MusteriSiparisBakiyeleriSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit MusteriSiparisBakiyeleriSayfasi(shell::AppContext& ctx, QWidget* parent = nullptr);

    void yenile();
    const db::RowSet& satirlar() const { return m_rows; }
    grid::DataGrid* grid() const { return m_grid; }

private:
    shell::AppContext& m_ctx;
    grid::DataGrid* m_grid = nullptr;
    db::RowSetModel* m_model = nullptr;
    db::RowSet m_rows;
};

// "Müşteri Sipariş Bakiyeleri" of one product: who still waits for it
// (ap_StokMusteriSiparis over every branch), quantities summed in the
// footer; "Tamam" closes.
class TfrmMusteriSiparis : public QDialog {
    Q_OBJECT
public:
    TfrmMusteriSiparis(shell::AppContext& ctx, const QString& stokKodu, QWidget* parent = nullptr);
    const db::RowSet& satirlar() const { return m_rows; }
    grid::DataGrid* grid() const { return m_grid; }

private:
    grid::DataGrid* m_grid = nullptr;
    db::RowSet m_rows;
};

// "Müşteri bazında sipariş bakiyeleri": every open balance of the current
// customer (ap_MSiparisBak from 1900-01-01 to 2050-12-31), quantities summed
// in the footer.
class TfrmMusteriSiparisCari : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMusteriSiparisCari(shell::AppContext& ctx, QWidget* parent = nullptr);
    const db::RowSet& satirlar() const { return m_rows; }
    grid::DataGrid* grid() const { return m_grid; }

private:
    grid::DataGrid* m_grid = nullptr;
    db::RowSet m_rows;
};

}  // namespace orders
