#pragma once

// "Kazanılan Puanlar" of the finance page: the current customer's loyalty
// points with their sum, read on "Getir". The tab shows only while the
// points scheme (PuanUygulamasi) is on.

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

class PuanSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit PuanSayfasi(shell::AppContext& ctx, QWidget* parent = nullptr);

    // "Getir".
    void BtnPuanClick();
    grid::DataGrid& grid() { return *m_grid; }

    // Places the tab tabPuan on pgcFinans, shown whenever the finance page
    // is shown only while PuanUygulamasi is on. Placing again finds it.
    static PuanSayfasi* yerlestir(shell::PageHost& host);

private:
    shell::AppContext& m_ctx;
    db::RowSetModel* m_model;
    grid::DataGrid* m_grid;
};

}  // namespace finance
