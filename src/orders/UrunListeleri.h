#pragma once

#include "platform/db/RowSet.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QDateEdit;
class QPushButton;
class QSpinBox;

namespace catalogue {
class StokSunum;
struct MuadilIstegi;
}  // namespace catalogue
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

namespace orders {

// The ready-made product lists, each filled by one stored procedure for the
// customer worked for. A list keeps its rows until it is filled again; it
// does not follow a change of customer by itself.
enum class ListeTuru {
    BugunGiren,      // "Bugün Giren Ürünler": the day's (or a range's) arrivals
    CokSatan,        // "En Çok Satan Ürünler"
    AlinanUrunler,   // "Alınan Ürünler": what the customer bought
    HareketsizStok,  // "Hareketsiz Stok": slow movers over a day count
    FiyatiDegisen,   // "Fiyatı Değişen Ürünler": price changes over a day count
    KritikStok,      // "Kritik Stok Raporu"
};

// One list page: its controls ("Getir" or "Yenile", dates or a day count),
// the grid and, for some lists, the grid menu "Excel'e Aktar".
//
// Row behaviour (every list but the critical-stock report): a double click
// on the picture cell of a row with pictures opens the image window (the
// arrivals, best sellers and bought products hand their grid over for
// stepping), on the arrivals' "Muadil" cell of a row with equivalents the
// equivalents dialog, on any other cell the add-to-basket dialog; Enter
// opens the add-to-basket dialog on the arrivals, best sellers, slow movers
// and price changes.
class UrunListesi : public QWidget {
    Q_OBJECT
public:
    UrunListesi(shell::AppContext& context, ListeTuru tur, QWidget* parent = nullptr);
    ~UrunListesi() override;

    ListeTuru tur() const { return m_tur; }
    // The statement the list sends.
    QString komut() const;

    // "Getir" / "Yenile": fills the list. Answers false when it did not ask
    // the database (the arrivals' range is longer than 10 days, or no user is
    // logged in for the lists that need one).
    bool getir();

    grid::DataGrid* grid() const { return m_grid; }
    const db::RowSet& sonuc() const { return m_sonuc; }
    QDateEdit* ilkTarih() const { return m_ilk; }
    QDateEdit* sonTarih() const { return m_son; }
    QSpinBox* gunSayisi() const { return m_gun; }
    QAction* excelAktar() const { return m_excel; }

    // The vehicle-make column "Araç" shows with the setting FAracMarka, the
    // arrivals' "Bakiye" for salesmen only.
    void gorunurlukleriUygula();

    // A double click on a cell (source row, column key), and Enter on a row.
    void hucreCiftTiklandi(int satir, const QString& kolon);
    void enterBasildi(int satir);

    // --- Where a row goes; set by the page's placement.
    std::function<void(const QString& stokKodu)> SiparisEkle;
    // The image window; the grid comes along when the list hands it over.
    std::function<void(const QString& stokKodu, const QString& stokAdi, grid::DataGrid* liste)> ResimGoster;
    // The equivalents dialog for an equivalence group.
    std::function<void(const QString& muadilKod)> MuadilGoster;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void kolonlariKur();
    QString hucre(int satir, const QString& alan) const;

    shell::AppContext& m_ctx;
    ListeTuru m_tur;
    std::unique_ptr<catalogue::StokSunum> m_sunum;
    grid::DataGrid* m_grid = nullptr;
    db::RowSetModel* m_model = nullptr;
    db::RowSet m_sonuc;
    QDateEdit* m_ilk = nullptr;
    QDateEdit* m_son = nullptr;
    QSpinBox* m_gun = nullptr;
    QPushButton* m_getir = nullptr;
    QAction* m_excel = nullptr;
};

// The object name of a list's page ("tabBugunGiren", ...).
QString listeSayfaAdi(ListeTuru tur);
// The list on a host window's pages; null before placement.
UrunListesi* urunListesi(shell::PageHost& window, ListeTuru tur);

// Puts the lists onto the stock page ("Bugün Giren Ürünler", its default
// page, "En Çok Satan Ürünler", "Alınan Ürünler"), the salesman page
// ("Hareketsiz Stok", "Fiyatı Değişen Ürünler") and the sales-support page
// ("Kritik Stok Raporu"), and sends their rows to the basket, the image
// window and the equivalents dialog. Showing the stock page fills the
// arrivals. With them go the catalogue's list screens (the supplier picker,
// the OEM page and the catalogue page). Placing again changes nothing.
void urunListeleriniYerlestir(shell::PageHost& window);

}  // namespace orders
