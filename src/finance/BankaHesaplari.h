#pragma once

// "Banka Hesapları" of the finance page: the distributor's bank accounts,
// read again each time the tab is shown. It is also where "Finans" lands
// when the account statement is hidden.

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

class BankaHesaplariSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit BankaHesaplariSayfasi(shell::AppContext& ctx, QWidget* parent = nullptr);

    void tabBankaHesaplariShow();
    grid::DataGrid& grid() { return *m_grid; }

    // Places the tab tabBankaHesaplari on pgcFinans; placing again finds it.
    static BankaHesaplariSayfasi* yerlestir(shell::PageHost& host);

protected:
    void showEvent(QShowEvent* event) override;

private:
    shell::AppContext& m_ctx;
    db::RowSetModel* m_model;
    grid::DataGrid* m_grid;
};

}  // namespace finance
