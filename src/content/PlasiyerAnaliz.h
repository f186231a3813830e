#pragma once

// The salesmen's read-only analyses: what their customers ordered, which
// brands sold and were bought, what premium each salesman earned, who
// searched for what and who is connected now; and the customers' own
// purchases by brand. Each is a tab with a fetch button, the range boxes it
// needs, a grid and a pop-up menu "Excel'e Aktar".

#include "platform/db/RowSet.h"
#include "platform/grid/GridColumn.h"

#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QMenu;
class QPushButton;

namespace db {
class Query;
class RowSetModel;
}  // namespace db
namespace finance {
class TarihKutusu;
}
namespace grid {
class DataGrid;
}
namespace shell {
struct AppContext;
class PageHost;
}  // namespace shell

namespace content {

// How an analysis takes its range.
enum class Aralik {
    Yok,    // no range
    Tarih,  // two date boxes, passed as dates (an empty box as NULL)
    Ay,     // two month boxes "Ocak" .. "Aralık", passed as 1 .. 12
};

// The caption of a shipping kind of the order analysis: "N" normal, "A"
// urgent; any other code as it stands.
QString sevkTipiMetni(const QString& kod);

// The months as the month boxes list them, "Ocak" first.
const QStringList& aylar();

// One analysis tab. A two-level analysis has a detail grid that shows the
// detail rows of the current master row (linked by a field); the detail
// statement runs only when the master returned rows, with the same values.
class AnalizSayfasi : public QWidget {
    Q_OBJECT
public:
    struct Tanim {
        QString ad;           // object name of the tab's widget
        QString dugme;        // the fetch button
        QString dugmeMetni = QStringLiteral("Getir");
        QString grid;         // the master grid
        std::vector<grid::GridColumn> kolonlar;
        QString sql;
        Aralik aralik = Aralik::Yok;
        QString basKutusu, bitKutusu;  // object names of the range boxes
        QString basParametresi, bitParametresi;
        // The salesman picker (object name) the fetch needs and the parameter
        // its chosen code goes to; with nothing chosen the fetch does nothing.
        QString secici;
        QString seciciParametresi;
        // Binds what is not a range (salesman, customer, company). Answers
        // false when the fetch is not to run.
        std::function<bool(db::Query&)> bagla;
        // Shows the wait window while the statements run.
        bool bekle = false;
        // The pop-up menu's export item.
        QString menuOgesi;
        // Detail level, when there is one.
        QString detayGrid;
        std::vector<grid::GridColumn> detayKolonlari;
        QString detaySql;
        QString bagAlani;  // the field that links a detail row to its master
    };

    AnalizSayfasi(shell::AppContext& ctx, Tanim tanim, QWidget* parent = nullptr);
    ~AnalizSayfasi() override;

    // The fetch button: binds and runs the statement (and the detail one).
    void getir();
    // The detail grid shows the rows of the current master row.
    void detayiGoster();

    // Runs on a double click on a master row, with the row in the master set.
    std::function<void(int satir)> satirAcildi;
    // Replaces the export of the menu item (the order analysis writes the
    // level that has the focus).
    std::function<void()> disaAktar;

    const db::RowSet& satirlar() const;
    const db::RowSet& detaySatirlari() const;
    // Every detail row of the last fetch (all master rows).
    const db::RowSet& tumDetay() const { return m_detayTum; }
    grid::DataGrid& grid() { return *m_grid; }
    grid::DataGrid* detay() { return m_detay; }
    db::RowSetModel& model() { return *m_model; }
    db::RowSetModel* detayModeli() { return m_detayModel; }
    QMenu& menu() { return *m_menu; }
    QPushButton& dugme() { return *m_dugme; }
    finance::TarihKutusu* basTarihi() { return m_basTarih; }
    finance::TarihKutusu* bitTarihi() { return m_bitTarih; }
    QComboBox* basAyi() { return m_basAy; }
    QComboBox* bitAyi() { return m_bitAy; }
    QComboBox* secici() { return m_secici; }
    const Tanim& tanim() const { return m_tanim; }
    // Whether the detail grid had the focus last (the order analysis
    // exports that level then).
    bool detayOdakta() const { return m_detayOdakta; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void parametreleriBagla(db::Query& q) const;
    void bosalt();

    shell::AppContext& m_ctx;
    Tanim m_tanim;
    QPushButton* m_dugme = nullptr;
    finance::TarihKutusu* m_basTarih = nullptr;
    finance::TarihKutusu* m_bitTarih = nullptr;
    QComboBox* m_basAy = nullptr;
    QComboBox* m_bitAy = nullptr;
    QComboBox* m_secici = nullptr;
    grid::DataGrid* m_grid = nullptr;
    db::RowSetModel* m_model = nullptr;
    grid::DataGrid* m_detay = nullptr;
    db::RowSetModel* m_detayModel = nullptr;
    db::RowSet m_detayTum;
    QMenu* m_menu = nullptr;
    bool m_detayOdakta = false;
};

// The tabs of the three pages, once placed.
struct PlasiyerAnalizleri {
    AnalizSayfasi* siparisAnaliz = nullptr;  // salesman page
    AnalizSayfasi* prim = nullptr;
    AnalizSayfasi* markaAnaliz = nullptr;
    AnalizSayfasi* aramaSorgulama = nullptr;
    AnalizSayfasi* onlineMusteri = nullptr;
    AnalizSayfasi* tumPrim = nullptr;  // sales-support page
    AnalizSayfasi* stdMarkaAnaliz = nullptr;
    AnalizSayfasi* markaAlis = nullptr;
    AnalizSayfasi* markaSatis = nullptr;  // stock page, customers
};

// Finds the placed tabs (any that is missing stays null).
PlasiyerAnalizleri plasiyerAnalizleri(shell::PageHost& host);

// Places the analyses on the salesman, sales-support and stock pages (the
// premium grids take the given columns), the invoice drill-down of the
// premium grids and the "Müşteri Bilgileri" window behind its action.
// Placing again finds what is there.
PlasiyerAnalizleri plasiyerAnalizleriniYerlestir(shell::PageHost& host, std::vector<grid::GridColumn> primKolonlari,
                                                 std::vector<grid::GridColumn> tumPrimKolonlari);

// The order analysis export: asks for a file name and writes every field of
// the level that has the focus (the orders, or the lines when their grid has
// it) as a workbook.
void siparisAnaliziniAktar(shell::AppContext& ctx, AnalizSayfasi& sayfa);

// Which premium rows open their invoice (BELGE_NO, CARI_KOD, TARIH,
// CARI_ISIM) on a double click: on the salesman tab the "Satis Prim" rows,
// on the sales-support tab the rows of HAREKET_TURU "B" and "C".
bool satisPrimiMi(const db::RowSet& r, int satir);
bool faturaHareketiMi(const db::RowSet& r, int satir);

}  // namespace content
