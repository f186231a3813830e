#pragma once

#include "platform/db/RowSet.h"

#include <QDialog>

namespace grid {
class DataGrid;
}
namespace shell {
struct AppContext;
}

namespace orders {

// "Stok SepetListesi": in whose baskets a product lies now
// (ap_StokSepetListesi) in grdStokSepetListesi; "Tamam" closes.
class TfrmStokSepetListesi : public QDialog {
    Q_OBJECT
public:
    TfrmStokSepetListesi(shell::AppContext& ctx, const QString& stokKodu, QWidget* parent = nullptr);
    const db::RowSet& satirlar() const { return m_rows; }
    grid::DataGrid* grid() const { return m_grid; }

private:
    grid::DataGrid* m_grid = nullptr;
    db::RowSet m_rows;
};

}  // namespace orders
