#pragma once

#include "platform/db/RowSet.h"

#include <QColor>
#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace db {
class RowSetModel;
}
namespace grid {
class DataGrid;
class GridNavigator;
}  // namespace grid
namespace shell {
struct AppContext;
}

namespace catalogue {

// Row colour of a movement by its STHAR_GCKOD: goods in ("G") light red,
// everything else (goods out) light green.
QColor stokHareketRengi(const QString& gcKod);

// What both stock-movement windows share: the product's code and name, the
// year list (TB_STOKTABLO, newest first; the item's value is the year's data
// source), the previous code with its switch, and the movement grid whose
// double click shows a salesman the detail of one line.
class StokHareketPenceresi : public QDialog {
    Q_OBJECT
public:
    // The product; set before FormShow.
    QString fStokKodu;
    QString fStokAdi;
    // The main window's background; the customer window and the detail
    // window take it when set.
    QColor anaRenk;

    // Fills the header, loads the lists and runs the query once.
    virtual void FormShow();
    // "Önceki kodu ile sorgula": with a previous code, switches between the
    // current and the previous code and queries again; without one nothing
    // happens.
    void oncekiKoduIleSorgula();
    // Runs the window's query with the header's values.
    virtual void sorgula() = 0;
    // Double click on a movement: the detail window, for salesmen only.
    void detayGoster();

    // true: the current code is queried, false: the previous code.
    bool kodModu() const { return m_kodModu; }
    QString sorguKodu() const;
    grid::DataGrid* grid() const { return m_grid; }
    const db::RowSet& hareketler() const { return m_hareketler; }

protected:
    StokHareketPenceresi(shell::AppContext& ctx, const char* objectName, QWidget* parent);
    // Builds the grid and the navigator under the header.
    void gridKur(const char* objectName);
    void yillariYukle();
    void oncekiKoduYukle();
    void golgeleriGuncelle();
    // The selected year's data source; null when the list is empty.
    QVariant seciliYil() const;
    QVariant plasiyerKodu() const;
    void goster(db::RowSet rows);

    shell::AppContext& m_ctx;
    QLineEdit* m_stokKodu = nullptr;
    QComboBox* m_yil = nullptr;
    QLineEdit* m_oncekiKodu = nullptr;
    QPushButton* m_oncekiButon = nullptr;
    grid::DataGrid* m_grid = nullptr;
    grid::GridNavigator* m_navigator = nullptr;
    db::RowSetModel* m_model = nullptr;
    db::RowSet m_hareketler;
    bool m_kodModu = true;
};

// "Cari Bazda Stok Hareket": the product's movements with the current
// customer or an account of the same owner. The customer box only picks
// from its list, and the query runs only with a code of that list.
class TfrmStokHareket : public StokHareketPenceresi {
    Q_OBJECT
public:
    explicit TfrmStokHareket(shell::AppContext& ctx, QWidget* parent = nullptr);
    void FormShow() override;
    void sorgula() override;
    // The codes the customer box offers.
    const QStringList& cariler() const { return m_cariler; }

private:
    void carileriYukle();

    QComboBox* m_cariKodu = nullptr;
    QLineEdit* m_cariAdi = nullptr;
    QLineEdit* m_stokAdi = nullptr;
    QStringList m_cariler;
};

// "Stok Hareket": every movement of the product, coloured by direction,
// with the running balance and the in, out and balance totals.
class TfrmTumStokHareket : public StokHareketPenceresi {
    Q_OBJECT
public:
    explicit TfrmTumStokHareket(shell::AppContext& ctx, QWidget* parent = nullptr);
    void FormShow() override;
    void sorgula() override;

private:
    QPlainTextEdit* m_stokAdi = nullptr;
};

// "Stok Hareket Detay": the prices, discounts and document data of one
// movement line, read-only.
class TFrmStokHareketDetay : public QDialog {
    Q_OBJECT
public:
    TFrmStokHareketDetay(const db::RowSet& rows, int row, const QColor& anaRenk = QColor(),
                         QWidget* parent = nullptr);
    // The text a field shows, by its field name.
    QString alan(const QString& field) const;
};

}  // namespace catalogue
