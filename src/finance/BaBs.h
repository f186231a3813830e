#pragma once

// The monthly BA/BS notification totals: "BA / BS" of the finance page for
// the current customer and "BA - BS" of the sales-support page for every
// customer. Both grids show one data set: opening either replaces what the
// other showed.

#include <QWidget>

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

namespace finance {

class BaBsSayfasi : public QWidget {
    Q_OBJECT
public:
    // `tumCariler`: the sales-support tab with its "Yenile"; otherwise the
    // current customer's tab, refreshed each time it is shown.
    BaBsSayfasi(shell::AppContext& ctx, db::RowSetModel& ortakVeri, bool tumCariler, QWidget* parent = nullptr);

    // The current customer's rows.
    void tabBABSShow();
    // "Yenile": every customer's rows.
    void btnBABSClick();

    grid::DataGrid& grid() { return *m_grid; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ac(const QString* cariKod);

    shell::AppContext& m_ctx;
    db::RowSetModel& m_veri;
    grid::DataGrid* m_grid;
    bool m_tumCariler;
};

// Places both tabs (tabBABS on pgcFinans, tabBABSTum on pgcSatisDestek) over
// one data set. Placing again finds them.
void babsSekmeleriniYerlestir(shell::PageHost& host);

}  // namespace finance
