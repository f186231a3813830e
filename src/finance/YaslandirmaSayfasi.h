#pragma once

// The on-screen aging "Yaşlandırma Hesaplama" (tabYaslandirma of the finance
// page): the current customer's open debts from ap_GetYaslandirmaRNK, the
// rows that are due drawn in light red (StyleVade), the customer's card in
// read-only boxes above. The tab is hidden unless OzelYaslandirma is on.

#include "platform/grid/GridColumn.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;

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

// The row colour of a due row.
inline const QColor kStyleVade = QColor(255, 119, 119);

void ozelYaslandirma(shell::PageHost& window);

class YaslandirmaSayfasi : public QWidget {
    Q_OBJECT
public:
    // `kolonlar`: the grid's columns as the window defines them
    // (grdEkranYaslandirma).
    YaslandirmaSayfasi(shell::AppContext& ctx, std::vector<grid::GridColumn> kolonlar, QWidget* parent = nullptr);
    ~YaslandirmaSayfasi() override;

    // Puts the aging on the finance page (tabYaslandirma of pgcFinans,
    // hidden), the "Yaşlandırma Hesapla" button (btnYaslandirmaHesapla) on
    // the account tab's side of that page control, and the printable aging
    // behind the order desk's "Borç Yaşlandırma Listesi". Placing again
    // finds what is there.
    static YaslandirmaSayfasi* yerlestir(shell::PageHost& window, std::vector<grid::GridColumn> kolonlar);

    // Fills the tab for the customer; answers whether its first row is due.
    // No row: false and nothing changes. An error while filling the boxes
    // shows "Hata : " and the answer still comes.
    bool YaslandirmaRaporu2(const QString& cariKod);
    // Each showing of the tab refreshes it for the current customer.
    void tabYaslandirmaShow();

    // The row style: StyleVade for a row whose KirmiziMi is true. A row the
    // rule cannot read is drawn plain and the fault logged once.
    grid::CellStyle satirStili(const grid::GridRow& satir) const;

    grid::DataGrid& grid() { return *m_grid; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend void ozelYaslandirma(shell::PageHost& window);
    QLineEdit* kutu(const char* ad);

    shell::AppContext& m_ctx;
    grid::DataGrid* m_grid = nullptr;
    db::RowSetModel* m_model = nullptr;
    // Filled just before the tab is brought forward: its showing need not
    // ask again.
    bool m_taze = false;
    mutable bool m_hataYazildi = false;
};

// A salesman's change of customer (and start-up): with OzelYaslandirma on,
// the aging tab becomes visible and is filled for the current customer; when
// its first row is due the finance page comes forward with the tab active
// and "Finans" pressed. With the setting off nothing happens and the tab
// stays hidden.
void ozelYaslandirma(shell::PageHost& window);

// Places the aging screens: the finance page's aging tab with "Yaşlandırma
// Hesapla" (YaslandirmaSayfasi::yerlestir, with the grid's columns) and the
// salesman page's region aging list.
void yaslandirmaEkranlariniYerlestir(shell::PageHost& window, std::vector<grid::GridColumn> kolonlar);

// The start-up step after the permissions are loaded: "Yaşlandırma Hesapla"
// hides when YASLANDIRMA_GORME withholds it, then ozelYaslandirma.
void yaslandirmaAcilisi(shell::PageHost& window);

}  // namespace finance
