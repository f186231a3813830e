#pragma once

#include "catalogue/AramaGecmisi.h"
#include "catalogue/AramaKolonlari.h"
#include "catalogue/AramaKriterleri.h"
#include "platform/db/RowSet.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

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

namespace catalogue {

class StokLegend;
class StokSunum;

// What the equivalents dialog is handed: the group and which stock-state and
// balance columns of the three warehouses the result grid shows, with the
// balance captions; whether it shows the factory-stock and carton columns,
// and whether its menu shows "Stok Hareket".
struct MuadilIstegi {
    QString muadilKod;
    std::array<bool, 3> stokDurumGorunur{};
    std::array<bool, 3> bakiyeGorunur{};
    std::array<QString, 3> bakiyeBasliklari;
    bool fabrikaGorunur = false;
    bool koliGorunur = false;
    bool stokHareketGorunur = false;
};

// The search tab: the search panel (pnlSearchNew) with the quick-search box
// and the filter lists, and the page control pgcAna whose page "Stok Listesi"
// holds the product information panel (pnlIskonto) and the result grid
// (grdArama). A search is one call of ap_Liste (list view) or ap_ListeNew
// (catalogue view); the page logs it in TB_ARAMA and keeps the last 21 in a
// history for the "<" button.
//
// What belongs to other screens is reached through the hooks below; an unset
// hook does nothing (its menu item stays disabled).
class AramaSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit AramaSayfasi(shell::AppContext& context, QWidget* parent = nullptr);
    ~AramaSayfasi() override;

    // Puts the page into the main window's tabArama and gives it the
    // window's keys: F3 (actTemizle), F12 (ackIskonto), Ctrl+F
    // (ackHizliArama), Ctrl+R (ackResim), and the running minutes of tmrAktif
    // for the search log.
    // The search page of a host window, once placed; null before.
    static AramaSayfasi* bul(shell::PageHost& window);
    static AramaSayfasi* yerlestir(shell::PageHost& window);

    // --- Hooks to other screens.

    // The add-to-basket dialog for a stock code; origin "liste".
    std::function<void(const QString& stokKodu, const QString& gonderimYeri)> SiparisEkle;
    // The image dialog of a product.
    std::function<void(const QString& stokKodu, const QString& stokAdi)> ResimGoster;
    // The image dialog opened from the result grid, which hands over the
    // grid to step through. Unset: ResimGoster.
    std::function<void(const QString& stokKodu, const QString& stokAdi, grid::DataGrid* liste)> ResimListesiGoster;
    // The equivalents dialog (setting MuadilUygulama on, or a product out of
    // stock with YoksaMuadilGoster on). Unset: the page's own equivalents
    // search runs instead.
    std::function<void(const MuadilIstegi& istek)> MuadilGoster;
    // The complementary-products dialog of a product.
    std::function<void(const QString& stokKodu)> TamamlayiciGoster;
    // The supplier list, opened by a click on the brand label; modal.
    std::function<void()> TedarikciListesi;
    // Grid menu items.
    std::function<void(const QString& stokKodu)> TakipListesineEkle;
    std::function<void()> AlanAyarlari;
    // The stock-movement windows, on the current row's code and name.
    std::function<void(const QString& stokKodu, const QString& stokAdi)> CariBazdaStokHareket;
    std::function<void(const QString& stokKodu, const QString& stokAdi)> StokHareket;
    std::function<void(const QString& stokKodu)> TamamlayiciUrunleriGoster;
    std::function<void(const QString& stokKodu)> StokBazindaSiparisBakiye;
    std::function<void(const QString& stokKodu)> CariBazindaSiparisBakiye;
    std::function<void(const QString& stokKodu)> UrunSepetMusteriListesi;
    // Minutes the program has been active (tmrAktif); 0 when unset.
    std::function<int()> AktifDakika;

    // --- Operations.

    // Bul: runs the search with the panel's criteria.
    void actBulExecute();
    // Temizle (F3): empties every criterion and the result.
    void actTemizleExecute();
    // Ctrl+F: the search tab with the focus in the quick-search box.
    void ackHizliAramaExecute();
    // F12: shows or hides the product information panel.
    void ackIskontoExecute();
    // "<": writes an earlier search's criteria back; does not search.
    void oncekiArama();
    // FIRSAT ÜRÜNLERİNİ GETİR.
    void firsatUrunleri();
    // Katalog Görünüm / Liste Görünüm: switches the view and searches again.
    void gorunumDegistir();

    // Entry points of other screens: each sets its hidden criterion, searches
    // and empties the criterion again.
    void muadilleriAra(const QString& muadilKod);
    void tamamlayicilariAra(const QString& kodListesi);
    void bannerAramasi(const QString& metin, const QString& marka);
    // The customer worked for changed: search again when a criterion is
    // set, else clear the panel.
    void musteriDegisti();

    // --- First show and settings.

    // The filter lists, in the order of the first show: suppliers, vehicle
    // makes, main groups (actTedarikciLoad, actMarkaLoad, actAnaKategoriLoad).
    void FiltreleriYukle();
    void TedarikciLoad();
    void MarkaLoad();
    void AnaKategoriLoad();
    // Reads the user's column profile and applies it to the grid and the
    // information panel (at login and after the column settings are saved).
    void KolonProfiliUygula();
    // The terminal's permissions (ctx.yetkiler) on the picture, equivalents
    // and balance columns and on "Muadillerini Göster"; the columns follow
    // them whenever they are built again.
    void yetkileriUygula();
        // Start mode (setting KATALOG_GORUNUM); does not search.
    void setKatalogGorunum(bool katalog);
    bool katalogGorunum() const { return m_gorunum == 1; }
    // The information panel at start (setting FIYATSEKMESI).
    void setBilgiPaneliGorunur(bool gorunur);

    // --- State.

    AramaKriterleri kriterler() const;
    QString prosedur() const;
    const db::RowSet& sonuc() const { return m_sonuc; }
    const KolonProfili& kolonProfili() const { return m_profil; }
    AramaGecmisi& gecmis() { return m_gecmis; }
    grid::DataGrid* grid() const { return m_grid; }
    MuadilIstegi muadilIstegi(const QString& muadilKod) const;
    // Whether the result grid shows a column (key or field name) and the
    // column's caption (empty for an unknown column); screens that show what
    // the search shows follow these.
    bool sonucKolonuGorunur(const QString& anahtar) const;
    QString sonucKolonuBasligi(const QString& anahtar) const;

    // A double click on a result cell (source row, column key).
    void hucreCiftTiklandi(int satir, const QString& kolon);

signals:
    // The profile was applied; the basket and other grids follow it.
    void kolonProfiliUygulandi(const catalogue::KolonProfili& profil);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void panelKur();
    void sonucKur();
    void bilgiPaneliKur();
    void menuKur();
    void kolonlariKur();
    void kolonlariUygula();
    void menuyuGuncelle();

    void aramaSekmesineGec();
    bool aramaSekmesiAktif() const;
    void sonucuGoster(db::RowSet rows);
    void aramaKaydet(const AramaKriterleri& k, int satirSayisi);
    void bilgiPaneliniYenile();
    void bilgiGoster(const db::RowSet& rows);
    void satirDegisti();
    QString hucre(int satir, const QString& alan) const;
    QString seciliStokKodu() const;
    void seciliIcin(const std::function<void(const QString&)>& hook);
    void muadilAc(int satir);
    // The equivalents dialog, or the equivalents search while there is none.
    void muadilPenceresi(const QString& muadilKod);

    shell::AppContext& m_ctx;

    // Search panel.
    QFrame* m_panel = nullptr;
    QLineEdit* m_hizliArama = nullptr;
    QPushButton* m_bul = nullptr;
    QPushButton* m_gorunumButonu = nullptr;
    QLabel* m_markaEtiketi = nullptr;
    QComboBox* m_marka = nullptr;
    QComboBox* m_aracMarka = nullptr;
    QComboBox* m_aracModel = nullptr;
    QComboBox* m_durum = nullptr;
    QComboBox* m_ana = nullptr;
    QComboBox* m_alt1 = nullptr;
    QComboBox* m_alt2 = nullptr;
    QCheckBox* m_kmp = nullptr;
    QCheckBox* m_yeni = nullptr;
    QCheckBox* m_ldYedek = nullptr;
    QLineEdit* m_grupKodu = nullptr;
    QLineEdit* m_orjinalKodu = nullptr;
    QLineEdit* m_muadil = nullptr;
    QLineEdit* m_tamamlayici = nullptr;
    QPushButton* m_geri = nullptr;
    QPushButton* m_temizle = nullptr;
    QPushButton* m_firsat = nullptr;

    // Result.
    QTabWidget* m_sayfalar = nullptr;
    StokLegend* m_legend = nullptr;
    QWidget* m_stokListesi = nullptr;
    grid::DataGrid* m_grid = nullptr;
    db::RowSetModel* m_sonucModeli = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_excel = nullptr;

    // Product information panel.
    QGroupBox* m_bilgiPaneli = nullptr;
    QLabel* m_listeFiyati = nullptr;
    std::array<QLabel*, 7> m_iskBaslik{};
    std::array<QLabel*, 7> m_iskDeger{};
    QWidget* m_iskGrup1 = nullptr;
    QWidget* m_iskGrup2 = nullptr;
    QLabel* m_netMaliyet = nullptr;
    QLabel* m_kdvNetMaliyet = nullptr;
    QPlainTextEdit* m_bilgi = nullptr;

    db::RowSet m_sonuc;
    KolonProfili m_profil;
    std::unique_ptr<StokSunum> m_sunum;
    AramaGecmisi m_gecmis;
    int m_gorunum = 0;  // the view button's tag: 0 list, 1 catalogue
    bool m_satirIzle = true;  // the row-move handler is attached
    bool m_bilgiLogla = false;     // a search is loading: the info text waits for its log row
    bool m_bilgiBekliyor = false;  // the info text of the current row is still to be read
};

}  // namespace catalogue
