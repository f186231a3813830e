/*
 * Reads the tb_ayarlar settings row into the shared settings, then shows, hides, captions and
 * starts the main window's controls and timers from those settings and from the logged-in user's
 * type. Controls are looked up by object name under the window and skipped when absent, so a page
 * built later must read the settings itself. AyarlarYukle fills ctx.properties, which
 * AyarlarUygula, EkranProfiliUygula and the screen switches then read. The report grid definitions
 * are built once and turned into grid columns with their footer totals on demand.
 */
#include "frame/AyarlarYukle.h"

#include "catalogue/AramaSayfasi.h"
#include "catalogue/DovizPanel.h"
#include "catalogue/StokLegend.h"
#include "data/ProgramUser.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/Properties.h"
#include "shell/TextEncoding.h"
#include "content/BannerEkrani.h"
#include "content/TemsilciGoster.h"
#include "finance/TahsilatSayfalari.h"
#include "content/TfrmBildirim.h"
#include "content/YuruyenYazi.h"
#include "frame/TfrmListeMain.h"
#include "shell/TimerTable.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace shell {


namespace {

// Finds a descendant of the window (searched recursively) with this object name and type; it
// answers nullptr when there is none, so every caller checks the result before using it.
template <typename T>
T* bul(TfrmListeMain& window, const char* name)
{
    return window.findChild<T*>(QLatin1String(name));
}

// The search page, once it has moved into its tab.
catalogue::AramaSayfasi* aramaSayfasi(TfrmListeMain& window)
{
    // The window's own pointer comes first; otherwise any AramaSayfasi under the window is found,
    // which covers the page after it has been reparented into its tab.
    return window.arama() ? window.arama() : window.findChild<catalogue::AramaSayfasi*>();
}

// A window without a timer of this name is left alone. An interval of 0 or less keeps the timer's
// current period; for example, BannerSure 5 gives 5000 ms. start() also restarts a timer that is
// already running.
void zamanlayiciBaslat(TfrmListeMain& window, const char* name, int intervalMs)
{
    if (QTimer* t = window.timer(name)) {
        if (intervalMs > 0)
            t->setInterval(intervalMs);
        t->start();
    }
}

// Step 2 of AyarlarYukle: the switches that act on the screen directly. The
// controls of pages not built yet are looked up by name and skipped when
// absent; those pages read the settings fields themselves.
void ekranAnahtarlari(AppContext& ctx, TfrmListeMain& window)
{
    const TProperties& p = *ctx.properties;

    window.setButtonVisible(QStringLiteral("btnTaccat"), p.KatalogAktif);
    if (auto* b = bul<QToolButton>(window, "btnTaccat"))
        b->setText(p.KatalogAdi);

    // Status-bar panel 5 holds the program note.
    if (QLabel* panel = window.statusPanel(5))
        panel->setText(p.PrgBilgi);

    if (auto* w = bul<QWidget>(window, "grpKarsilanabilir"))
        w->setVisible(p.SepetKarsilanabilir);

    window.setButtonVisible(QStringLiteral("btnKampanya"), p.KampanyaSekmesi);
    if (auto* w = bul<QWidget>(window, "pnlAylikCari"))
        w->setVisible(p.AylikBorcGoster);

    if (p.KatalogGorunum) {
        if (catalogue::AramaSayfasi* arama = aramaSayfasi(window))
            arama->setKatalogGorunum(true);
    }

    // RENK1..RENK3 are held in the settings (SatirRenkleri); the result
    // grid's row styles take them from there.

    window.setButtonVisible(QStringLiteral("btnIade"), p.IadeAktif);

    // This only hides the embedded POS browser and its reload button; nothing here shows them
    // again when the switch is off.
    if (p.PosExternal) {
        for (const char* name : {"WebBrowserPos", "btnSayfayiYenile"})
            if (auto* w = bul<QWidget>(window, name))
                w->setVisible(false);
    }

    // The picker is filled even when it stays hidden for a single-branch company.
    if (auto* sevkiyat = bul<QComboBox>(window, kSevkiyatYeriAdi)) {
        sevkiyatYeriDoldur(*sevkiyat, SubeDepoYukle(*ctx.company, p.IsCokluSube));
        sevkiyat->setVisible(p.IsCokluSube);
    }

    if (auto* w = bul<QWidget>(window, "pnlMusteriAdi"))
        w->setVisible(p.MusteriIsimGoster);

    if (auto* w = bul<QWidget>(window, "pnlYuruyenYazi"))
        w->setVisible(p.YuruyenYazi);
    // The ticker's first text shows at once, not a timer period later.
    if (p.YuruyenYazi)
        content::YuruyenYazi::baslat(window);

    // The stored bytes are decoded as PNG; when decoding fails, the label keeps whatever picture
    // it had.
    if (!p.PosResmi.isEmpty()) {
        if (auto* l = bul<QLabel>(window, "imgSanalPosDuyuru")) {
            QPixmap resim;
            if (resim.loadFromData(p.PosResmi, "PNG"))
                l->setPixmap(resim);
        }
    }

    if (auto* w = bul<QWidget>(window, "pnlFooter"))
        w->setVisible(p.FooterIsActive);
    // Each strip's timer runs at once too: its first tick starts the first load.
    content::BannerEkrani* seritler = content::BannerEkrani::bul(window);
    if (p.FooterIsActive) {
        zamanlayiciBaslat(window, "tmrFooter", p.BannerSure * 1000);
        if (seritler)
            seritler->tmrFooterTimer();
    }

    if (catalogue::AramaSayfasi* arama = aramaSayfasi(window))
        arama->setBilgiPaneliGorunur(p.FiyatSekmesi);

    // Both top banners share the BannerSure period and are loaded once right away, right strip
    // first.
    if (p.UstBanner) {
        zamanlayiciBaslat(window, "tmrBannerRight", p.BannerSure * 1000);
        zamanlayiciBaslat(window, "tmrBannerLeft", p.BannerSure * 1000);
        if (seritler) {
            seritler->tmrBannerRightTimer();
            seritler->tmrBannerLeftTimer();
        }
    }
}

// Step 3 of AyarlarYukle: what the user's type shows, with or without a row.
void kullaniciAnahtarlari(AppContext& ctx, TfrmListeMain& window)
{
    const data::TProgramUser* user = ctx.user.get();
    if (!user)
        return;
    // User type 2 gets the Excel exports and sales support. The order-approval and POS timers
    // start with their existing periods because 0 is passed.
    if (user->KullaniciTipi == 2) {
        for (const char* name : {"mmExcelAktar", "mmSepetExcelAktar"})
            if (auto* a = bul<QAction>(window, name))
                a->setVisible(true);
        window.setButtonVisible(QStringLiteral("btnSatisDestek"), true);
        if (user->SiparisMessage)
            zamanlayiciBaslat(window, "tmrSiparisOnay", 0);
        if (user->PosMessage)
            zamanlayiciBaslat(window, "TimerPos", 0);
    }
    // This can apply together with the type-2 block. This function only ever shows or enables
    // controls and never hides them.
    if (user->isSalesman()) {
        window.setButtonVisible(QStringLiteral("btnPlasiyer"), true);
        window.setButtonVisible(QStringLiteral("btnSiparisIslemleri"), true);
        for (const char* name : {"mmStokBazindaSiparisBakiye", "mmCariBazindaSiparisBakiye",
                                 "mmBugunGirenExcel", "mmCokSatanExcel", "mmMarkaSatisExcel"})
            if (auto* a = bul<QAction>(window, name))
                a->setVisible(true);
        if (auto* a = bul<QAction>(window, "actMusteriBilgileri")) {
            a->setEnabled(true);
            a->setVisible(true);
        }
    }
}

}  // namespace

bool AyarlarYukle(AppContext& ctx, TfrmListeMain& window)
{
    // Only row 0 is read. With no row, the settings and screen switches stay as they were, the
    // user switches still apply, and false comes back. Query errors are not caught here.
    const db::RowSet rows = db::Query(*ctx.company, QStringLiteral("select * from tb_ayarlar")).open();
    const bool var = !rows.isEmpty();
    if (var) {
        ayarlariOku(*ctx.properties, rows, 0);
        ekranAnahtarlari(ctx, window);
    }
    kullaniciAnahtarlari(ctx, window);
    // The representative box, decided once per login.
    content::TemsilciGoster(window);
    return var;
}

// ---------------------------------------------------------------- applying


void AyarlarUygula(AppContext& ctx, TfrmListeMain& window)
{
    const TProperties& p = *ctx.properties;

    // The stock-state and discount captions of the search result come from
    // the settings whenever its columns are built.

    window.setButtonVisible(QStringLiteral("btnSanalPos"), p.SanalPos);

    // Default dates: the premium and query periods are this year, the
    // salesman analyses today.
    const QDate bugun = QDate::currentDate();
    // Each name becomes a pair of date boxes, for example "Prim" becomes dtPrimBaslangic and
    // dtPrimBitis. A missing box is skipped.
    const std::pair<const char*, TarihAraligi> donemler[] = {
        {"Prim", buYil(bugun)},
        {"TumPrim", buYil(bugun)},
        {"Sorgu", buYil(bugun)},
        {"PAnaliz", bugunAraligi(bugun)},
    };
    for (const auto& [ad, aralik] : donemler) {
        const QString on = QStringLiteral("dt") + QLatin1String(ad);
        if (auto* k = window.findChild<finance::TarihKutusu*>(on + QStringLiteral("Baslangic")))
            k->setTarih(aralik.bas);
        if (auto* k = window.findChild<finance::TarihKutusu*>(on + QStringLiteral("Bitis")))
            k->setTarih(aralik.bit);
    }

    // The salesman page opens on the order analysis.
    if (auto* plasiyer = bul<QTabWidget>(window, "pgcPlasiyer"))
        if (auto* sekme = plasiyer->findChild<QWidget*>(QStringLiteral("tabPlsSiparisAnaliz")))
            plasiyer->setCurrentWidget(sekme);

    // The discount labels of the product information panel.
    const QString* iskonto[] = {&p.IskKolon1, &p.IskKolon2, &p.IskKolon3, &p.IskKolon4,
                                &p.IskKolon5, &p.IskKolon6, &p.IskKolon7};
    // lblIsk1..lblIsk7 take IskKolon1..IskKolon7 in order; the array and the loop bound both hold
    // 7 entries.
    for (int k = 0; k < 7; ++k) {
        if (auto* l = window.findChild<QLabel*>(QStringLiteral("lblIsk%1").arg(k + 1)))
            l->setText(*iskonto[k]);
    }

    if (auto* legend = window.findChild<catalogue::StokLegend*>()) {
        // The stored colour keeps red in the low byte, for example 0x00102030 gives red 48, green
        // 32 and blue 16.
        legend->setKampanyaRengi(QColor(p.FP_GridKmpColor & 0xFF, (p.FP_GridKmpColor >> 8) & 0xFF,
                                        (p.FP_GridKmpColor >> 16) & 0xFF));
        legend->setMuadilVarYok(p.MuadilVarYok);
        legend->setDovizGorunur(p.DovizVisible);
        // Rates are queried only when the currency panel is shown, once for the euro ID and once
        // for the dollar ID.
        if (p.DovizVisible)
            legend->dovizPanel().goster(DovizKuruGetir(*ctx.company, p.EuroID),
                                        DovizKuruGetir(*ctx.company, p.DolarID));
    }
}

void EkranProfiliUygula(AppContext& ctx, TfrmListeMain& window)
{
    // Only the default deployment's profile exists; every brand gets the
    // common adjustments below.
    const bool plasiyer = ctx.user && ctx.user->isSalesman();
    // One brand code hides the clear-basket and aging buttons; all other brands skip this block.
    if (ctx.properties->FCompanyBr == QLatin1String("dovanel")) {
        for (const char* name : {"btnTumSepetiSil", "btnYaslandirmaHesapla"})
            if (auto* w = bul<QWidget>(window, name))
                w->setVisible(false);
    }
    if (auto* b = bul<QPushButton>(window, "btnGorunum"))
        b->setVisible(true);
    // The quick-search box is fixed at 400 pixels whatever the layout offers.
    if (auto* e = bul<QLineEdit>(window, "edtHizliArama"))
        e->setFixedWidth(400);
    if (plasiyer) {
        if (auto* a = bul<QAction>(window, "mmStokHareket"))
            a->setVisible(true);
    }
}

void AcilisBildirimi(AppContext& ctx, TfrmListeMain& window)
{
    // Any std::exception from the query or the notice dialog is reported as an attention message
    // and start-up continues. A logged-in user is required, because ctx.user is dereferenced.
    try {
        const data::TProgramUser& u = *ctx.user;
        const bool plasiyer = u.isSalesman();
        // A salesman sends his code with an empty customer code, and a customer sends the reverse.
        // The terminal number and place "A" go with both.
        const db::RowSet r =
            db::Query(*ctx.company, QStringLiteral("EXEC ap_GetMessage :PLAKODU,:CARIKOD,:TERMINALNO,:YERI"))
                .bindText(QStringLiteral("PLAKODU"), plasiyer ? u.PlasiyerKodu : QString())
                .bindText(QStringLiteral("CARIKOD"), plasiyer ? QString() : u.CariKodu)
                .bindInt(QStringLiteral("TERMINALNO"), u.TerninalNo)
                .bindText(QStringLiteral("YERI"), QStringLiteral("A"))
                .open();
        // When the server has no notice, nothing is shown.
        if (r.isEmpty())
            return;
        TfrmBildirim bildirim(ctx, &window);
        bildirim.fTip = r.text(0, QStringLiteral("TIP"));
        bildirim.fMesaj = r.text(0, QStringLiteral("ACIKLAMA"));
        bildirim.fYeri = QStringLiteral("A");
        bildirim.fIslem = QStringLiteral("INSERT");
        // Only the first returned row is used, and its INCKEYNO goes to the notice dialog.
        bildirim.finckeyno = r.toInt(0, QStringLiteral("INCKEYNO"));
        // Only a notice of type "R" carries a picture, read from RESIM.
        if (bildirim.fTip == QLatin1String("R"))
            bildirim.resimYukle(r.value(0, QStringLiteral("RESIM")).toByteArray());
        // The dialog runs modally, so start-up waits until it is closed.
        ctx.dialogs.exec(bildirim);
    } catch (const std::exception& e) {
        ctx.dialogs.message(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), MessageKind::Attention);
    }
}


double DovizKuruGetir(db::Connection& connection, int dovizId)
{
    return catalogue::DovizPanel::kur(connection, dovizId);
}

void PlasiyerListesiDoldur(AppContext& ctx, TfrmListeMain& window)
{
    const auto kodlar = plasiyerKodlari(*ctx.company);
    // With no codes, the pickers keep their previous contents rather than being cleared.
    if (kodlar.empty())
        return;
    for (const char* name : kPlasiyerSecicileri) {
        auto* combo = bul<QComboBox>(window, name);
        if (!combo)
            continue;
        combo->clear();
        for (const auto& [deger, metin] : kodlar)
            combo->addItem(metin, deger);
        // Nobody is chosen until the user picks a salesman.
        combo->setCurrentIndex(-1);
    }
}

// ---------------------------------------------------------------- report grids

const std::vector<RaporTanimi>& RaporKolonlariOlustur()
{
    // The definitions are built once, on the first call; the static returned by reference stays
    // valid for the whole run.
    static const std::vector<RaporTanimi> tanimlar = [] {
        const auto s = [](const char* t) { return QString::fromUtf8(t); };
        const std::vector<RaporKolonu> prim = {
            {s("Tipi"), s("TIPI"), 100}, {s("Belge No"), s("BELGE_NO"), 100},
            {s("Tarih"), s("TARIH"), 100}, {s("Vade"), s("VADE_TARIHI"), 100},
            {s("Cari Kod"), s("CARI_KOD"), 100}, {s("Cari İsim"), s("CARI_ISIM"), 250},
            {s("Açıklama"), s("ACIKLAMA"), 150}, {s("Tutar"), s("TUTAR"), 100, true},
            {s("Prim"), s("PRIM"), 100, true},
        };
        // Both premium grids share this column list and these totals.
        const std::vector<RaporToplami> primToplam = {{s("TUTAR"), s("Toplam")}, {s("PRIM"), s("Toplam")}};
        return std::vector<RaporTanimi>{
            {s("grdPrim"), prim, primToplam},
            {s("grdPrimTum"), prim, primToplam},
            {s("grdPlasiyerPos"),
             {{s("Cari Kod"), s("cari_kod"), 100}, {s("Cari İsim"), s("cari_isim"), 300},
              {s("Plasiyer"), s("PLASIYER_KODU"), 100}, {s("Tarih"), s("ISLEMTARIHI"), 140},
              {s("Banka"), s("BANKAADI"), 120}, {s("Taksit"), s("TAKSITSAYISI"), 40},
              {s("Kart Sahibi"), s("KARTUZERINDEKIISIM"), 100}, {s("3D"), s("IS3D"), 40},
              {s("Tutar"), s("TUTAR"), 80, true}},
             {{s("TUTAR"), s("Toplam")}}},
            {s("grdBekleyenIrsaliye"),
             {{s("Tarih"), s("TARIH"), 100}, {s("Belge No"), s("FATIRS_NO"), 100},
              {s("Sevk Tipi"), s("ACIK4"), 200}, {s("Cari Kod"), s("CARI_KODU"), 140},
              {s("Cari İsim"), s("CARI_ISIM"), 300}, {s("Plasiyer Kodu"), s("PLA_KODU"), 100},
              {s("Sevk No"), s("ACIKLAMA"), 60}, {s("Kalem Adedi"), s("FATKALEM_ADEDI"), 50},
              {s("Genel toplam"), s("GENELTOPLAM"), 120, true}},
             {{s("GENELTOPLAM"), s("Toplam")}, {s("TARIH"), s("Adet"), ToplamTuru::Sayi}}},
            {s("grdEkranYaslandirma"),
             {{s("Tarih"), s("tarih"), 80}, {s("Fiş No"), s("fisno"), 120},
              {s("Açıklama"), s("aciklama"), 400}, {s("Vade Tarihi"), s("vade"), 80},
              {s("Tutar"), s("tutar"), 120, true}, {s("Gün"), s("gun"), 60},
              {s("Bakiye"), s("TOPLAM"), 120, true}, {s("Ortalama"), s("ORTALAMA"), 60, true}},
             // The day maximum is over the server's "telafi" column.
             {{s("tutar"), s("Tutar")}, {s("telafi"), s("Gün"), ToplamTuru::EnBuyuk}}},
        };
    }();
    return tanimlar;
}

const RaporTanimi* raporTanimi(const QString& ad)
{
    // This is a linear search by exact grid name, and the first match wins; nullptr means the name
    // is unknown.
    for (const RaporTanimi& t : RaporKolonlariOlustur())
        if (t.ad == ad)
            return &t;
    return nullptr;
}

std::vector<grid::GridColumn> raporGridKolonlari(const QString& ad)
{
    std::vector<grid::GridColumn> kolonlar;
    const RaporTanimi* t = raporTanimi(ad);
    if (!t)
        return kolonlar;
    // Every column is built unsortable, and money columns get a thousands-separated two-decimal
    // format.
    for (const RaporKolonu& k : t->kolonlar) {
        grid::GridColumn c;
        c.field = k.alan;
        c.caption = k.baslik;
        c.width = k.genislik;
        c.sortable = false;
        if (k.para)
            c.displayFormat = QStringLiteral(",0.00;-,0.00");
        kolonlar.push_back(c);
    }
    for (const RaporToplami& top : t->toplamlar) {
        grid::GridColumn* hedef = nullptr;
        // Fields match case-insensitively, and because hedef is reassigned on every match, the
        // last matching column wins.
        for (grid::GridColumn& c : kolonlar)
            if (c.field.compare(top.alan, Qt::CaseInsensitive) == 0)
                hedef = &c;
        // The caption fallback runs only when no column shows the total's field; there the first
        // column whose caption exactly equals the total's text wins.
        const bool baskaAlan = !hedef;
        for (grid::GridColumn& c : kolonlar)
            if (!hedef && c.caption == top.metin)
                hedef = &c;
        // A total that matches neither a field nor a caption is dropped silently.
        if (!hedef)
            continue;
        // Sayi maps to Count, EnBuyuk to Max, and every other kind to Sum.
        hedef->footer = top.tur == ToplamTuru::Sayi      ? grid::FooterKind::Count
                        : top.tur == ToplamTuru::EnBuyuk ? grid::FooterKind::Max
                                                         : grid::FooterKind::Sum;
        hedef->footerFormat = top.bicim;
        // Only a caption-matched total reads another field. For example, the aging grid's
        // {"telafi","Gün",EnBuyuk} finds no telafi column, so the "Gün" column (field gun) shows
        // the maximum of telafi.
        if (baskaAlan)
            hedef->footerField = top.alan;
    }
    return kolonlar;
}

}  // namespace shell
