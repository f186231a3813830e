#pragma once

#include "platform/db/RowSetModel.h"

#include <QDialog>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace db {
class Connection;
}
namespace grid {
class DataGrid;
}
namespace shell {
struct AppContext;
}

namespace orders {

// The arrivals: the current customer's watched products whose first
// warehouse now has stock ("1VAR") or little stock ("2KRT"). The tick
// "onay" is the only value that changes: a change is held here until it is
// posted to its watch entry.
class TakipModeli : public db::RowSetModel {
    Q_OBJECT
public:
    using db::RowSetModel::RowSetModel;

    void yukle(db::RowSet rows);
    // The row's tick as the grid shows it (posted or not).
    bool onayli(int satir) const;
    // Watch-entry key (inckeyno) of a row.
    int anahtar(int satir) const;
    // Rows changed since the last post: row -> 1 / 0.
    QHash<int, int> yazilacaklar() const;
    void yazildi() { m_yazilacak.clear(); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    int onayKolonu() const;

private:
    QHash<int, int> m_onay;  // row -> tick, where it differs from the loaded value or was changed
    QSet<int> m_yazilacak;
};

// "Takip Listesi Gelenler": the arrivals with a tick per row. "Sepete Ekle"
// moves every ticked row into the basket (a new line each, with the watched
// quantity) and takes it off the watch list, all in one transaction: a
// failure leaves basket and watch list as they were.
//
//   db::RowSet rows = TfrmTakipListesi::gelenler(db, user.CariKodu);
//   if (!rows.isEmpty()) { TfrmTakipListesi dlg(ctx, rows, mainWindow); ctx.dialogs.exec(dlg); }
class TfrmTakipListesi : public QDialog {
    Q_OBJECT
public:
    TfrmTakipListesi(shell::AppContext& context, db::RowSet gelenler, QWidget* parent = nullptr);
    ~TfrmTakipListesi() override;

    // The arrivals statement and its run for a customer.
    static QStringList gelenlerKomutu();
    static db::RowSet gelenler(db::Connection& connection, const QString& cariKodu);

    // Ticks or unticks a row as a click in "Onay" does (not posted yet).
    void setOnay(int satir, bool onay);
    // Posts the changed ticks to their watch entries.
    void onaylariYaz();
    // "Sepete Ekle". Answers whether the ticked rows were moved.
    bool btnSepeteEkleClick();

    grid::DataGrid* grid() const { return m_grid; }
    TakipModeli* model() const { return m_model; }

private:
    void gridKur();

    shell::AppContext& m_ctx;
    grid::DataGrid* m_grid = nullptr;
    TakipModeli* m_model = nullptr;
};

}  // namespace orders
