#pragma once

#include "platform/db/RowSet.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace db {
class RowSetModel;
}
namespace grid {
class DataGrid;
}
namespace shell {
struct AppContext;
}

namespace catalogue {

class AramaSayfasi;

// "OEM Numaraları", beside "Stok Listesi" under the search panel: the
// current result row's code and name, and the product's OEM numbers in a
// read-only memo (the number of the current grid row) and a one-column grid.
// Enter on the grid puts the result row's product into the basket, as the
// result grid does.
class OemSayfasi : public QWidget {
    Q_OBJECT
public:
    OemSayfasi(shell::AppContext& context, AramaSayfasi& arama, QWidget* parent = nullptr);
    ~OemSayfasi() override;

    // On show: with a result and a current row, that row's code, name and
    // OEM numbers; otherwise everything empty.
    void yenile();

    QString stokKodu() const;
    QString stokAdi() const;
    const db::RowSet& oemler() const { return m_oemler; }
    grid::DataGrid* grid() const { return m_grid; }
    QPlainTextEdit* memo() const { return m_memo; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void memoyuGuncelle();

    shell::AppContext& m_ctx;
    AramaSayfasi& m_arama;
    QLabel* m_kod = nullptr;
    QLabel* m_ad = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    grid::DataGrid* m_grid = nullptr;
    db::RowSetModel* m_model = nullptr;
    db::RowSet m_oemler;
};

}  // namespace catalogue
