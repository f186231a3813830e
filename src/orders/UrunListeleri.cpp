/*
 * Builds the product-list pages and places them as tabs under the main window's pages. Each list
 * kind is driven by a row of the Tanim table: page name, title, grid name, stored-procedure call,
 * button text and export action. The table is indexed by the ListeTuru value. UrunListesi builds
 * its filter controls, grid and columns from that row, and getir() binds the customer and the
 * filter values, runs the call and hands the result to the model. Double clicks and Enter go
 * through the SiparisEkle, ResimGoster and MuadilGoster callbacks that urunListeleriniYerlestir
 * sets. That function also opens the stock page on the arrivals and installs a watcher that
 * reloads them whenever the page shows.
 */
#include "orders/UrunListeleri.h"

#include "catalogue/AramaSayfasi.h"
#include "catalogue/KatalogEkranlari.h"
#include "catalogue/ListeEkranlari.h"
#include "catalogue/StokSunum.h"
#include "data/ProgramUser.h"
#include "orders/basket/SiparisEkle.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "shell/AltSayfalar.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/GridExport.h"
#include "shell/PageHost.h"
#include "shell/Properties.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orders {

namespace {

// The longest range of the arrivals list, in days between its two dates.
constexpr int kEnFazlaGun = 10;

// Grid column names given to the picture, equivalents and vehicle columns; hucreCiftTiklandi
// compares the clicked column against these.
const char* const kResim = "colResim";
const char* const kMuadil = "colMuadil";
const char* const kArac = "colArac";

struct Tanim {
    const char* sayfa;
    const char* baslik;
    const char* grid;
    const char* komut;
    const char* dugme;
    const char* excel;  // object name of the grid menu's "Excel'e Aktar"; null: none
    bool excelHerkese;  // shown to every user (else the settings show it to salesmen)
};

// The table is indexed by int(tur), so its row order must follow ListeTuru's, and tur must be one
// of the six listed kinds.
const Tanim& tanim(ListeTuru tur)
{
    static const Tanim tanimlar[] = {
        {"tabBugunGiren", "Bugün Giren Ürünler", "grdBugunGiren", "EXEC ap_BUGUNGIREN :CARIKOD,:ILK,:SON", "Getir",
         "mmBugunGirenExcel", false},
        {"tabEnCokSatan", "En Çok Satan Ürünler", "grdEnCokSatan", "EXEC ap_CokSatan :CARIKOD", "Getir",
         "mmCokSatanExcel", false},
        {"tabAlinanUrunler", "Alınan Ürünler", "grdAlinanUrunler", "EXEC ap_AlinanUrunler :CARIKOD", "Getir", nullptr,
         false},
        {"tabHareketsizStok", "Hareketsiz Stok", "grdHareketsizStok", "EXEC ap_HareketsizStok :CARIKOD,:DAY", "Getir",
         "mmHareketsizStokExcel", true},
        {"tabFiyatiDegisen", "Fiyatı Değişen Ürünler", "grdFiyatiDegisen", "EXEC ap_FiyatiDegisen :CARIKOD,:DAY",
         "Getir", nullptr, false},
        {"tabKritikStok", "Kritik Stok Raporu", "grdKritikStok", "EXEC ap_KritikStok", "Yenile",
         "mmKritikStokExcel", true},
    };
    return tanimlar[int(tur)];
}

// Converts the UTF-8 caption literal, since the captions carry Turkish letters.
grid::GridColumn kolon(const char* alan, const char* baslik, int genislik, const QString& format = QString())
{
    return grid::textColumn(alan, QString::fromUtf8(baslik), genislik, format);
}

}  // namespace

// The page's object name; with "Liste" appended, it is also the list widget's name that
// urunListesi looks for.
QString listeSayfaAdi(ListeTuru tur)
{
    return QLatin1String(tanim(tur).sayfa);
}

UrunListesi::UrunListesi(shell::AppContext& context, ListeTuru tur, QWidget* parent)
    : QWidget(parent)
    , m_ctx(context)
    , m_tur(tur)
{
    const Tanim& t = tanim(tur);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto* ust = new QHBoxLayout;
    ust->setSpacing(6);
    // Only the arrivals get a date range, and only idle stock and changed prices get a day count.
    // For every other kind m_ilk, m_son and m_gun stay null, and getir relies on that.
    if (tur == ListeTuru::BugunGiren) {
        const auto tarih = [this, ust](const char* ad, const QString& etiket) {
            ust->addWidget(new QLabel(etiket, this));
            // Both dates start at today, so the first fetch covers a single day.
            auto* d = new QDateEdit(QDate::currentDate(), this);
            d->setObjectName(QLatin1String(ad));
            d->setCalendarPopup(true);
            d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
            ust->addWidget(d);
            return d;
        };
        m_ilk = tarih("dtBugunGirenIlk", QStringLiteral("Başlangıç Tarihi"));
        m_son = tarih("dtBugunGirenSon", QStringLiteral("Bitiş Tarihi"));
    } else if (tur == ListeTuru::HareketsizStok || tur == ListeTuru::FiyatiDegisen) {
        ust->addWidget(new QLabel(QStringLiteral("Gün"), this));
        m_gun = new QSpinBox(this);
        m_gun->setObjectName(tur == ListeTuru::HareketsizStok ? QStringLiteral("edtHareketsizGun")
                                                              : QStringLiteral("edtFiyatiDegisenGun"));
        m_gun->setRange(1, 9999);
        // The day count starts at 30 for idle stock and at 10 for changed prices.
        m_gun->setValue(tur == ListeTuru::HareketsizStok ? 30 : 10);
        ust->addWidget(m_gun);
    }
    m_getir = new QPushButton(QLatin1String(t.dugme), this);
    // Drops the first three characters of the page name. For example, "tabKritikStok" with
    // "Yenile" gives "btnKritikStokYenile".
    m_getir->setObjectName(QStringLiteral("btn") + QLatin1String(t.sayfa).mid(3) + QLatin1String(t.dugme));
    m_getir->setMinimumWidth(90);
    connect(m_getir, &QPushButton::clicked, this, [this] { getir(); });
    ust->addWidget(m_getir);
    ust->addStretch(1);
    layout->addLayout(ust);

    m_grid = new grid::DataGrid(this);
    m_grid->setObjectName(QLatin1String(t.grid));
    m_model = new db::RowSetModel(this);
    m_grid->setSourceModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSortingEnabled(true);
    // Lets eventFilter catch Enter on the grid before the grid handles it.
    m_grid->installEventFilter(this);
    layout->addWidget(m_grid, 1);
    kolonlariKur();

    // Only kinds with an export name get the action. The context menu opens only while the action
    // is visible, so a hidden export shows no menu at all.
    if (t.excel) {
        m_excel = shell::makeExcelExportAction(m_ctx.dialogs, *m_grid, this);
        m_excel->setObjectName(QLatin1String(t.excel));
        // The settings show the arrivals' and best sellers' export to salesmen.
        m_excel->setVisible(t.excelHerkese);
        m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
            if (!m_excel->isVisible())
                return;
            QMenu menu(m_grid);
            menu.addAction(m_excel);
            menu.exec(m_grid->viewport()->mapToGlobal(pos));
        });
    }
    // The critical-stock report has no double-click action.
    if (tur != ListeTuru::KritikStok)
        connect(m_grid, &grid::DataGrid::rowActivated, this, &UrunListesi::hucreCiftTiklandi);
}

UrunListesi::~UrunListesi() = default;

// The critical-stock report gets fixed columns and no StokSunum, so m_sunum stays null for it;
// getir checks m_sunum before using it.
void UrunListesi::kolonlariKur()
{
    std::vector<grid::GridColumn> cols;
    if (m_tur == ListeTuru::KritikStok) {
        const QString m = catalogue::kMiktarFormati;
        const QString f = catalogue::kFiyatFormati;
        cols = {kolon("stok_kodu", "Stok Kodu", 120), kolon("stok_adi", "Stok Adı", 220),
                kolon("uretici_kodu", "Üretici Kodu", 110), kolon("marka", "Marka", 90),
                kolon("KOD_2", "Kod 2", 80), kolon("KOD_3", "Kod 3", 80),
                kolon("GIRIS_MIK", "Giriş Mik.", 70, m), kolon("CIKIS_MIK", "Çıkış Mik.", 70, m),
                kolon("STOK_BAKIYE", "Stok Bakiye", 70, m), kolon("asgari_stok", "Asgari Miktar", 80, m),
                kolon("AZAMI_STOK", "Azami Miktar", 80, m), kolon("STOK_MUSSIPMIK", "Müşteri Sipariş", 90, m),
                kolon("stok_satsipmik", "Satıcı Sipariş", 90, m), kolon("SATIS_FIAT1", "Liste Fiyatı", 90, f),
                kolon("SATIS_FIAT2", "Kampanya Fiyat", 90, f), kolon("ALIS_FIAT1", "Alış Fiyatı 1", 90, f),
                kolon("ALIS_FIAT2", "Alış Fiyatı 2", 90, f)};
        m_grid->setColumns(std::move(cols));
        return;
    }

    // Every other kind needs m_ctx.properties; it is dereferenced here without a check.
    m_sunum = std::make_unique<catalogue::StokSunum>(m_ctx, catalogue::StokSunum::ayarlar(*m_ctx.properties));
    grid::GridColumn resim = m_sunum->resimSutunu(false);
    // The lists name the column instead of drawing the picture in its header.
    resim.caption = QStringLiteral("Resim");
    resim.headerIcon = QIcon();
    resim.width = 50;
    resim.name = QLatin1String(kResim);
    cols.push_back(resim);
    cols.push_back(kolon("stok_kodu", "Stok Kodu", 130));
    cols.push_back(kolon("stok_adi", "Ürün Adı", 260));
    // Best sellers read the maker code from URETICI_KODU; the other lists read it from
    // uretici_kodu.
    cols.push_back(kolon(m_tur == ListeTuru::CokSatan ? "URETICI_KODU" : "uretici_kodu", "Üretici Kodu", 120));
    // Each call of these lambdas builds a fresh column, so each list gets its own copy.
    const auto durum = [this] {
        grid::GridColumn c = m_sunum->stokDurumSutunu(0, QStringLiteral("stok_durum"));
        c.caption = QStringLiteral("Stok Durum");
        c.width = 70;
        return c;
    };
    const auto arac = [] {
        grid::GridColumn c = kolon("arac_marka", "Araç", 120);
        c.name = QLatin1String(kArac);
        return c;
    };
    const QString f = catalogue::kFiyatFormati;
    switch (m_tur) {
    case ListeTuru::BugunGiren: {
        // Added hidden; gorunurlukleriUygula shows it to salesmen only.
        grid::GridColumn bakiye = kolon("STHAR_GCMIK", "Bakiye", 70, catalogue::kMiktarFormati);
        bakiye.visible = false;
        cols.push_back(bakiye);
        grid::GridColumn muadil = m_sunum->muadilSutunu(QStringLiteral("muadil"));
        muadil.caption = QStringLiteral("Muadil");
        muadil.name = QLatin1String(kMuadil);
        cols.push_back(muadil);
        cols.push_back(durum());
        cols.push_back(kolon("marka", "Marka", 100));
        cols.push_back(arac());
        break;
    }
    case ListeTuru::CokSatan:
    case ListeTuru::FiyatiDegisen:
        cols.push_back(durum());
        cols.push_back(kolon("marka", "Marka", 100));
        cols.push_back(arac());
        if (m_tur == ListeTuru::FiyatiDegisen)
            cols.push_back(kolon("FIAT1", "Önceki Fiyat", 90, f));
        break;
    case ListeTuru::AlinanUrunler:
        cols.push_back(durum());
        cols.push_back(kolon("marka", "Marka", 100));
        cols.push_back(kolon("STHAR_GCMIK", "Adet", 60, catalogue::kMiktarFormati));
        cols.push_back(kolon("STHAR_TARIH", "Tarih", 90));
        break;
    case ListeTuru::HareketsizStok:
        cols.push_back(kolon("stok_bakiye", "Stok Bakiye", 80, catalogue::kMiktarFormati));
        cols.push_back(kolon("marka", "Marka", 100));
        cols.push_back(arac());
        break;
    // Never reached, because the critical-stock report returned earlier; the case only makes the
    // switch complete.
    case ListeTuru::KritikStok:
        break;
    }
    // Every list except the critical-stock report ends with the list price.
    cols.push_back(kolon("LISTE_FIAT", "Liste Fiyatı ", 100, f));
    m_grid->setColumns(std::move(cols));
    m_grid->setRowStyle(m_sunum->satirStili());
    m_grid->setColours(m_sunum->ayarlar().renkler);
    // Runs after setColumns, so that the columns just set take the visibility rules.
    gorunurlukleriUygula();
}

void UrunListesi::gorunurlukleriUygula()
{
    // Only some kinds have the vehicle column. It shows when the properties' FAracMarka is set and
    // is hidden when there are no properties.
    if (m_grid->columnOf(QLatin1String(kArac)) >= 0)
        m_grid->setColumnVisible(QLatin1String(kArac), m_ctx.properties && m_ctx.properties->FAracMarka);
    // Salesmen see the quantities that came in.
    if (m_tur == ListeTuru::BugunGiren)
        m_grid->setColumnVisible(QStringLiteral("STHAR_GCMIK"), m_ctx.user && m_ctx.user->isSalesman());
}

QString UrunListesi::komut() const
{
    return QLatin1String(tanim(m_tur).komut);
}

bool UrunListesi::getir()
{
    // daysTo counts the days from the first date to the second. From the 1st to the 11th gives 10,
    // which is allowed; to the 12th gives 11, which is refused. A reversed range gives a negative
    // count and passes.
    if (m_tur == ListeTuru::BugunGiren && m_ilk->date().daysTo(m_son->date()) > kEnFazlaGun) {
        m_ctx.dialogs.message(QStringLiteral("En Fazla 10 Gün aralık sorgulayabilirsiniz..."),
                              shell::MessageKind::Attention);
        return false;
    }
    // Every list but the critical-stock report is for the customer worked
    // for, known only once someone logged in.
    if (!m_ctx.company || !m_ctx.company->isOpen())
        return false;
    if (m_tur != ListeTuru::KritikStok && (!m_ctx.GirisYapildi || !m_ctx.user))
        return false;

    // Binds only the placeholders the kind's call has: CARIKOD for every kind but critical stock,
    // ILK and SON for the arrivals, and DAY where the day box exists.
    db::Query q(*m_ctx.company, komut());
    if (m_tur != ListeTuru::KritikStok)
        q.bindText(QStringLiteral("CARIKOD"), m_ctx.user->CariKodu);
    if (m_tur == ListeTuru::BugunGiren)
        q.bindDate(QStringLiteral("ILK"), m_ilk->date()).bindDate(QStringLiteral("SON"), m_son->date());
    if (m_gun)
        q.bindInt(QStringLiteral("DAY"), m_gun->value());
    // Kept in m_sonuc, so hucre and the click handlers read the same rows the grid shows.
    m_sonuc = q.open();
    // Reads the presentation settings from the properties again on each fetch; the critical-stock
    // report has no StokSunum and is skipped.
    if (m_sunum)
        m_sunum->setAyarlar(catalogue::StokSunum::ayarlar(*m_ctx.properties));
    gorunurlukleriUygula();
    // The rows reach the model last, after the visibility rules are applied.
    m_model->setRowSet(m_sonuc);
    return true;
}

// Answers an empty string for a row out of range or a missing field, so callers can look up any
// field on any list.
QString UrunListesi::hucre(int satir, const QString& alan) const
{
    if (satir < 0 || satir >= m_sonuc.rowCount() || !m_sonuc.hasColumn(alan))
        return QString();
    return m_sonuc.text(satir, alan);
}

void UrunListesi::hucreCiftTiklandi(int satir, const QString& kolon)
{
    if (m_tur == ListeTuru::KritikStok || satir < 0 || satir >= m_sonuc.rowCount())
        return;
    const QString stokKodu = hucre(satir, QStringLiteral("stok_kodu"));
    if (kolon == QLatin1String(kResim)) {
        // Opens the picture only when the row's IMG field is "1" and a picture callback is set.
        if (hucre(satir, QStringLiteral("IMG")) != QLatin1String("1") || !ResimGoster)
            return;
        // The arrivals, best sellers and bought products can be stepped
        // through in the image window.
        const bool adimla = m_tur == ListeTuru::BugunGiren || m_tur == ListeTuru::CokSatan ||
                            m_tur == ListeTuru::AlinanUrunler;
        // Passing the grid lets the image window step through its rows; null turns stepping off.
        ResimGoster(stokKodu, hucre(satir, QStringLiteral("stok_adi")), adimla ? m_grid : nullptr);
        return;
    }
    if (kolon == QLatin1String(kMuadil)) {
        // Opens the equivalents only when the row's muadil value is above zero, keyed by
        // muadil_kod. Either way, a click on this column never adds to the order.
        if (hucre(satir, QStringLiteral("muadil")).toDouble() > 0 && MuadilGoster)
            MuadilGoster(hucre(satir, QStringLiteral("muadil_kod")));
        return;
    }
    // A click on any other column adds the product through SiparisEkle, if a stock code is
    // present.
    if (SiparisEkle && !stokKodu.isEmpty())
        SiparisEkle(stokKodu);
}

void UrunListesi::enterBasildi(int satir)
{
    // Enter does nothing on bought products or on the critical-stock report, while a double click
    // on bought products still adds to the order.
    if (m_tur == ListeTuru::AlinanUrunler || m_tur == ListeTuru::KritikStok)
        return;
    const QString stokKodu = hucre(satir, QStringLiteral("stok_kodu"));
    if (SiparisEkle && !stokKodu.isEmpty())
        SiparisEkle(stokKodu);
}

bool UrunListesi::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Uses the grid's current source row as an index into m_sonuc. Answering true keeps
            // the grid from handling the key itself.
            enterBasildi(m_grid->currentSourceRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UrunListesi::showEvent(QShowEvent* event)
{
    // Applied on every show, so a change of user or settings since the last show takes effect.
    gorunurlukleriUygula();
    QWidget::showEvent(event);
}

// ---------------------------------------------------------------- placement

namespace {

// Where a list kind goes: the main page and the tab control inside it.
struct Yer {
    ListeTuru tur;
    const char* anaSayfa;
    const char* sayfaKontrolu;
};

// urunListesi and urunListeleriniYerlestir both walk this table; a kind missing from it can be
// neither placed nor found.
const Yer kYerler[] = {
    {ListeTuru::BugunGiren, "tabStok", "pgcStok"},
    {ListeTuru::CokSatan, "tabStok", "pgcStok"},
    {ListeTuru::AlinanUrunler, "tabStok", "pgcStok"},
    {ListeTuru::HareketsizStok, "tabPlasiyer", "pgcPlasiyer"},
    {ListeTuru::FiyatiDegisen, "tabPlasiyer", "pgcPlasiyer"},
    {ListeTuru::KritikStok, "tabSatisDestek", "pgcSatisDestek"},
};

// Fills the arrivals whenever the stock page shows, and hides the best
// sellers from a terminal without the permission.
class StokSayfasiIzleyici : public QObject {
public:
    StokSayfasiIzleyici(shell::PageHost& window, QObject* parent) : QObject(parent), m_window(window)
    {
        setObjectName(QStringLiteral("stokSayfasiIzleyici"));
    }

protected:
    // Answers false, so the Show event still reaches the page. On each show, the best-sellers tab
    // follows the ENCOKSATAN_GORME permission and the arrivals are fetched again; getir refuses
    // quietly while nobody is logged in.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            // The watcher is installed only on the stock page, so watched is that page's widget.
            if (auto* sayfalar = static_cast<QWidget*>(watched)->findChild<QTabWidget*>(QStringLiteral("pgcStok"))) {
                for (int i = 0; i < sayfalar->count(); ++i)
                    if (sayfalar->widget(i)->objectName() == listeSayfaAdi(ListeTuru::CokSatan))
                        sayfalar->setTabVisible(i, m_window.context().yetkiler.ENCOKSATAN_GORME);
            }
            if (UrunListesi* liste = urunListesi(m_window, ListeTuru::BugunGiren))
                liste->getir();
        }
        return false;
    }

private:
    shell::PageHost& m_window;
};

}  // namespace

// Finds the list by its kind's main page and object name. Answers null when the page is missing or
// the list has not been placed yet.
UrunListesi* urunListesi(shell::PageHost& window, ListeTuru tur)
{
    for (const Yer& y : kYerler) {
        if (y.tur != tur)
            continue;
        QWidget* ana = window.page(QLatin1String(y.anaSayfa));
        return ana ? ana->findChild<UrunListesi*>(listeSayfaAdi(tur) + QStringLiteral("Liste")) : nullptr;
    }
    return nullptr;
}

// A kind that is already placed is skipped, so calling this again adds no second copy.
void urunListeleriniYerlestir(shell::PageHost& window)
{
    shell::PageHost* w = &window;
    for (const Yer& y : kYerler) {
        if (urunListesi(window, y.tur))
            continue;
        // Kinds whose sub-page cannot be made are left out.
        QWidget* sayfa = shell::altSayfa(window, QLatin1String(y.anaSayfa), QLatin1String(y.sayfaKontrolu),
                                         listeSayfaAdi(y.tur), QString::fromUtf8(tanim(y.tur).baslik));
        if (!sayfa)
            continue;
        auto* liste = new UrunListesi(window.context(), y.tur, sayfa);
        liste->setObjectName(listeSayfaAdi(y.tur) + QStringLiteral("Liste"));
        // Uses the page's own layout, or creates one when the page has none.
        QLayout* l = sayfa->layout() ? sayfa->layout() : new QVBoxLayout(sayfa);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(liste);
        // The callbacks capture the window pointer, so the window must outlive the lists.
        liste->SiparisEkle = [w](const QString& kod) { siparisEkle(*w, kod, kGonderimListe); };
        liste->ResimGoster = [w](const QString& kod, const QString& ad, grid::DataGrid* grid) {
            catalogue::resimGoster(*w, kod, ad, grid);
        };
        liste->MuadilGoster = [w](const QString& muadilKod) {
            // The equivalents dialog shows what the search grid shows.
            const catalogue::AramaSayfasi* arama = catalogue::AramaSayfasi::bul(*w);
            // Takes the request from the search page when it exists and a default one otherwise;
            // the equivalent code is then set in both cases.
            catalogue::MuadilIstegi istek = arama ? arama->muadilIstegi(muadilKod) : catalogue::MuadilIstegi{};
            istek.muadilKod = muadilKod;
            muadilGoster(*w, istek);
        };
    }
    // The stock page opens on the arrivals.
    if (QTabWidget* stok = shell::altSayfaKontrolu(window, QStringLiteral("tabStok"), QStringLiteral("pgcStok"))) {
        // Each placement call switches the stock tabs to the arrivals.
        for (int i = 0; i < stok->count(); ++i)
            if (stok->widget(i)->objectName() == listeSayfaAdi(ListeTuru::BugunGiren))
                stok->setCurrentIndex(i);
    }
    // The catalogue's own list screens: the supplier picker, the OEM page
    // and the catalogue page.
    catalogue::listeEkranlariniYerlestir(window);
    if (QWidget* stokSayfasi = window.page(QStringLiteral("tabStok"))) {
        // The check by object name among direct children keeps the stock page to a single watcher,
        // even when placing runs again.
        if (!stokSayfasi->findChild<QObject*>(QStringLiteral("stokSayfasiIzleyici"), Qt::FindDirectChildrenOnly))
            stokSayfasi->installEventFilter(new StokSayfasiIzleyici(window, stokSayfasi));
    }
}

}  // namespace orders
