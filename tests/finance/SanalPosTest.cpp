// Card payments: the POS page's direct requests and the mark order placement
// leaves, the system-browser path, the second site's address and tab, the
// receipts and their masked card number, the order desk's notice and the
// salesman's report, on the demo data.

#include "data/ProgramUser.h"
#include "finance/PosMakbuz.h"
#include "finance/SanalPos.h"
#include "frame/AyarlarYukle.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/grid/GridFooter.h"
#include "platform/report/Report.h"
#include "platform/web/Tarayici.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/PageHost.h"
#include "shell/Properties.h"

#include "support/DemoUsers.h"
#include "support/SahteTarayici.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TraceAssert.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>

namespace {

// Base address of the POS site; payment pages are built under it.
const QString kUrl = QStringLiteral("https://pos.deneme.example/");

// A host with the POS and salesman pages and the notice's timer.
class Pencere : public shell::PageHost {
public:
    // Two plain pages in a vertical layout, registered by object name in sayfalar so page() finds
    // them; TimerPos gets the 65000 ms interval the notice test relies on.
    explicit Pencere(shell::AppContext& ctx) : m_ctx(ctx)
    {
        auto* merkez = new QWidget(&pencere);
        auto* l = new QVBoxLayout(merkez);
        for (const char* ad : {"tabSanalPOS", "tabPlasiyer"}) {
            auto* p = new QWidget(merkez);
            p->setObjectName(QString::fromLatin1(ad));
            l->addWidget(p);
            sayfalar[p->objectName()] = p;
        }
        pencere.setCentralWidget(merkez);
        zamanlayici.setObjectName(QStringLiteral("TimerPos"));
        zamanlayici.setInterval(65000);
    }
    shell::AppContext& context() override { return m_ctx; }
    QMainWindow& hostWindow() override { return pencere; }
    // Gives nullptr for any name other than the two pages.
    QWidget* page(const QString& name) const override
    {
        auto it = sayfalar.find(name);
        return it == sayfalar.end() ? nullptr : it->second;
    }
    // Showing a page does nothing here; the tests show and hide the pages themselves.
    void showPage(QWidget*) override {}
    // Throws, so any use of the layout store fails the test at once.
    shell::TLayoutStore& layoutStore() override { throw std::logic_error("not used"); }
    int aktifDakika() const override { return 0; }
    QTimer* timer(const char* name) const override
    {
        // Only TimerPos is known; the const_cast lets this const method hand out a timer the POS
        // page starts and stops.
        return qstrcmp(name, "TimerPos") == 0 ? const_cast<QTimer*>(&zamanlayici) : nullptr;
    }
    void setModalHandlers(bool) override {}
    void bringToFront() override {}

    QMainWindow pencere;
    std::map<QString, QWidget*> sayfalar;
    QTimer zamanlayici;

private:
    shell::AppContext& m_ctx;
};

class SanalPos : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(m_dir.filePath(QStringLiteral("Ayarlar.ini"))));
        // A fixed POS address makes payment page URLs predictable; see odemeSayfasi.
        ctx.properties->SanalPosUrl = kUrl;
        // The company title printed on receipts, in their heading and closing line.
        ctx.properties->FirmaUnvan = QStringLiteral("DENEME OTOMOTİV A.Ş.");
        ctx.user = std::make_shared<data::TProgramUser>();
        testsupport::demoBayi(*ctx.user, QStringLiteral("120"), 1);
        // Logged in; the salesman report test clears this to check that no query is sent.
        ctx.GirisYapildi = true;
        ctx.company = veritabani.company();
    }

    // Places the screens and shows the window, as step 16 of the first show does.
    finance::SanalPosSayfasi& yerlestir()
    {
        // Places the POS and salesman screens, passing the report grid's columns for
        // grdPlasiyerPos.
        finance::sanalPosEkranlariniYerlestir(w, shell::raporGridKolonlari(QStringLiteral("grdPlasiyerPos")));
        auto* s = w.pencere.findChild<finance::SanalPosSayfasi*>();
        // Throwing stops a test whose placement built no POS page, before anything dereferences
        // it.
        if (!s) throw std::runtime_error("no POS page");
        w.pencere.resize(1000, 700);
        w.pencere.show();
        // URLs meant for the system browser are collected instead of opened; set before any test
        // switches to the payment tab.
        s->AdresAc = [this](const QUrl& u) { sistemTarayicisi << u; };
        return *s;
    }

    db::RowSet istekler()
    {
        // Ordered by ODEMENO so rows line up with the order their pages were loaded in.
        return db::Query(*ctx.company, QStringLiteral("select * from tb_odemeistek order by ODEMENO")).open();
    }
    static QUrl odemeSayfasi(int no)
    {
        // Example: no 12 gives kUrl + 'Home/IndexNewLite?SiparisOnNo=12'.
        return QUrl(kUrl + QStringLiteral("Home/IndexNewLite?SiparisOnNo=") + QString::number(no));
    }

    // The tests read its yuklenen as the URLs loaded in a web engine and motorSayisi as the number
    // of engines made.
    testsupport::SahteTarayici sahte;
    testsupport::TestDatabase veritabani;
    QTemporaryDir m_dir;
    ScriptedDialogs dialogs;
    // dialogs is declared before ctx and ctx before w, since each is built from the one before;
    // members are built in declaration order.
    shell::AppContext ctx{dialogs};
    Pencere w{ctx};
    // URLs handed to AdresAc.
    QList<QUrl> sistemTarayicisi;
};

TEST_F(SanalPos, EachShowingAndRefreshRecordsOneDirectRequestAndLoadsItsPage)
{
    finance::SanalPosSayfasi& s = yerlestir();
    QTabWidget& sekmeler = s.sekmeler();
    QStringList basliklar;
    for (int i = 0; i < sekmeler.count(); ++i) basliklar << sekmeler.tabText(i);
    // Tab titles and their order are fixed.
    EXPECT_EQ(basliklar, (QStringList{"Sanal Pos Duyuru", "Sanal Pos İşlem", "Sanal Pos 2", "Pos Makbuzları"}));
    // Built on the receipts: nothing recorded yet.
    EXPECT_EQ(sekmeler.currentWidget()->objectName(), QStringLiteral("tabPosMakbuz"));
    ASSERT_TRUE(istekler().isEmpty());

    // Switching to tabPos records one request, and each refresh records another: three in all.
    sekmeler.setCurrentWidget(s.findChild<QWidget*>(QStringLiteral("tabPos")));
    s.findChild<QPushButton*>(QStringLiteral("btnSayfayiYenile"))->click();
    s.findChild<QPushButton*>(QStringLiteral("btnSayfayiYenile"))->click();

    const db::RowSet r = istekler();
    ASSERT_EQ(r.rowCount(), 3);
    QList<QUrl> beklenen;
    // Every request is a direct one from dealer 120 on terminal 1: not a salesman's, not for all,
    // no shipping, no amount.
    for (int i = 0; i < r.rowCount(); ++i) {
        EXPECT_EQ(r.text(i, "CARI_KOD"), "120");
        EXPECT_EQ(r.text(i, "PLASIYERMI"), "H");
        EXPECT_EQ(r.text(i, "PLASIYER_KODU"), "");
        EXPECT_EQ(r.toInt(i, "TERMINALNO"), 1);
        EXPECT_FALSE(r.toBool(i, "TUMU"));
        EXPECT_EQ(r.text(i, "SIPARISNOT"), "DIREK POS");
        EXPECT_EQ(r.text(i, "GONDERENID"), "120");
        EXPECT_FALSE(r.toBool(i, "NAKLIYE"));
        EXPECT_EQ(r.toDouble(i, "TUTAR"), 0.0);
        beklenen << odemeSayfasi(r.toInt(i, "ODEMENO"));
    }
    // Each request's page was loaded in the built-in engine in ODEMENO order, and none went to the
    // system browser.
    EXPECT_EQ(sahte.yuklenen, beklenen);
    EXPECT_TRUE(sistemTarayicisi.isEmpty());
    EXPECT_EQ(s.findChild<QLabel*>(QStringLiteral("lblPosBekleyin"))->text(),
              QStringLiteral("Ödeme işlemine  tarayıcıdan devam edilecektir, Lütfen bekleyiniz.."));

    // Leaving the page and coming back through the toolbar lands on the
    // receipts without passing "Sanal Pos İşlem".
    w.page(QStringLiteral("tabSanalPOS"))->hide();
    // Lets the hide be handled before the toolbar click.
    QCoreApplication::processEvents();
    s.btnSanalPosClick();
    w.page(QStringLiteral("tabSanalPOS"))->show();
    // Coming back through the toolbar lands on the receipts, so the request count stays at three.
    EXPECT_EQ(sekmeler.currentWidget()->objectName(), QStringLiteral("tabPosMakbuz"));
    EXPECT_EQ(istekler().rowCount(), 3);
}

TEST_F(SanalPos, TheMarkOfOrderPlacementSkipsOneShowingOnly)
{
    finance::SanalPosSayfasi& s = yerlestir();
    auto* tabPos = s.findChild<QWidget*>(QStringLiteral("tabPos"));
    // Tag 1 is the mark order placement leaves; it must be set before the tab is shown.
    tabPos->setProperty("Tag", 1);
    s.sekmeler().setCurrentWidget(tabPos);
    EXPECT_TRUE(istekler().isEmpty());
    EXPECT_TRUE(sahte.yuklenen.isEmpty());
    // The showing consumed the mark: nothing recorded or loaded, and Tag is back to 0.
    EXPECT_EQ(tabPos->property("Tag").toInt(), 0);

    // The toolbar click moves to the receipts, so the next switch to tabPos is a real change and
    // records one request.
    s.btnSanalPosClick();
    s.sekmeler().setCurrentWidget(tabPos);
    EXPECT_EQ(istekler().rowCount(), 1);
}

TEST_F(SanalPos, ExternalPaymentPageGoesToTheSystemBrowserAndTheTabKeepsOnlyItsText)
{
    ctx.properties->PosExternal = true;
    finance::SanalPosSayfasi& s = yerlestir();
    s.sekmeler().setCurrentWidget(s.findChild<QWidget*>(QStringLiteral("tabPos")));
    const db::RowSet r = istekler();
    ASSERT_EQ(r.rowCount(), 1);
    // The page goes to the system browser, no web engine is made, and only the waiting text stays
    // visible.
    EXPECT_EQ(sistemTarayicisi, QList<QUrl>{odemeSayfasi(r.toInt(0, "ODEMENO"))});
    EXPECT_TRUE(sahte.yuklenen.isEmpty());
    EXPECT_EQ(sahte.motorSayisi, 0);
    EXPECT_FALSE(s.findChild<web::Tarayici*>(QStringLiteral("WebBrowserPos"))->isVisible());
    EXPECT_FALSE(s.findChild<QPushButton*>(QStringLiteral("btnSayfayiYenile"))->isVisible());
    EXPECT_TRUE(s.findChild<QLabel*>(QStringLiteral("lblPosBekleyin"))->isVisible());
}

TEST_F(SanalPos, AFailedRequestOpensNoPage)
{
    finance::SanalPosSayfasi& s = yerlestir();
    db::Query(*ctx.company, QStringLiteral("DROP TABLE tb_odemeistek")).exec();
    // With the table dropped, recording fails and tabPosShow throws; no page is then loaded or
    // opened.
    EXPECT_ANY_THROW(s.tabPosShow());
    EXPECT_TRUE(sahte.yuklenen.isEmpty());
    EXPECT_TRUE(sistemTarayicisi.isEmpty());
}

TEST(SanalPosAdres, SecondSiteQueryValuesArePercentEncoded)
{
    const struct {
        const char* kullId;
        const char* cari;
    } durumlar[] = {{"120", "120"}, {"P&01", "A=B"}, {"1+2 3", "#x?y"}, {"ÇĞ%20", "a&SiparisNo=9"}};
    for (const auto& d : durumlar) {
        const QString kullId = QString::fromUtf8(d.kullId), cari = QString::fromUtf8(d.cari);
        const QUrl u = finance::ikinciPosAdresi(QStringLiteral("https://ikinci.example/"), kullId, cari);
        SCOPED_TRACE(u.toString().toStdString());
        EXPECT_EQ(u.path(), "/sanalpos3");
        const QUrlQuery q(u);
        QStringList anahtarlar;
        // Key order is fixed; 'a&SiparisNo=9' sent unencoded would add a second SiparisNo key and
        // break this list.
        for (const auto& [k, v] : q.queryItems()) anahtarlar << k;
        EXPECT_EQ(anahtarlar, (QStringList{"Tutar", "SabitTutar", "KullId", "CariKod", "SiparisNo"}));
        EXPECT_EQ(q.queryItemValue("Tutar"), "0");
        EXPECT_EQ(q.queryItemValue("SabitTutar"), "false");
        // Fully decoded values must equal the input, so 'ÇĞ%20' must come back with %20 as three
        // characters, its % having been sent encoded.
        EXPECT_EQ(q.queryItemValue("KullId", QUrl::FullyDecoded), kullId);
        EXPECT_EQ(q.queryItemValue("CariKod", QUrl::FullyDecoded), cari);
        EXPECT_EQ(q.queryItemValue("SiparisNo"), "0");
        // For '1+2 3', both the plus and the blank must reach the encoded URL percent-encoded.
        EXPECT_FALSE(u.toEncoded().contains('+')) << "a plus would read as a blank";
    }
}

TEST_F(SanalPos, SecondSiteShowsWhenActiveAndItsRefreshReloadsItsOwnPage)
{
    finance::SanalPosSayfasi& s = yerlestir();
    QTabWidget& sekmeler = s.sekmeler();
    auto* tab2 = s.findChild<QWidget*>(QStringLiteral("tabPos2"));
    ASSERT_TRUE(sekmeler.isTabVisible(sekmeler.indexOf(tab2))) << "the demo's second site is active";
    EXPECT_EQ(ctx.properties->SanalPOsUrl2, "https://teleodeme.dovanel-demo.com.tr/");

    // Showing the tab loads the second site's page once and its refresh loads it again, so two
    // equal URLs, both built from user and dealer 120.
    sekmeler.setCurrentWidget(tab2);
    s.findChild<QPushButton*>(QStringLiteral("btnSayfayiYenile2"))->click();
    const QUrl beklenen = finance::ikinciPosAdresi(ctx.properties->SanalPOsUrl2, "120", "120");
    EXPECT_EQ(sahte.yuklenen, (QList<QUrl>{beklenen, beklenen}));
    EXPECT_EQ(s.tarayici2().adres(), beklenen);
    EXPECT_TRUE(istekler().isEmpty()) << "the second site records no request";

    // Switched off: the next login keeps the tab hidden.
    db::Query(*ctx.company, QStringLiteral("UPDATE tb_snlps_DigerOdemeSistemleri SET ISAKTIF = 0")).exec();
    // With the site inactive, or its table gone, DigerSanalPos returns false without throwing.
    EXPECT_FALSE(finance::DigerSanalPos(ctx));
    db::Query(*ctx.company, QStringLiteral("DROP TABLE tb_snlps_DigerOdemeSistemleri")).exec();
    EXPECT_FALSE(finance::DigerSanalPos(ctx));
}

TEST(SanalPosMakbuz, CardNumbersKeepTheFirstSixAndLastFourDigits)
{
    // Blanks and dashes are dropped; the first six and last four digits stay and each digit
    // between becomes a star: 16 digits give 6 stars, 19 give 19 - 6 - 4 = 9. Five digits are too
    // few to keep ten, so all are starred; a masked number comes back unchanged.
    const std::pair<const char*, const char*> durumlar[] = {
        {"4543601234567890", "454360******7890"},
        {"4543 6012 3456 7890", "454360******7890"},
        {"4543-6012-3456-7890", "454360******7890"},
        {"454360******7890", "454360******7890"},
        {"4543601234567890123", "454360*********0123"},
        {"12345", "*****"},
        {"", ""},
    };
    for (const auto& [giren, beklenen] : durumlar)
        EXPECT_EQ(finance::kartNoMaskele(QString::fromLatin1(giren)), QString::fromLatin1(beklenen)) << giren;
}

TEST_F(SanalPos, ReceiptsListTheDealersPaymentsAndPrintTheCurrentOneMasked)
{
    finance::SanalPosSayfasi& s = yerlestir();
    std::optional<report::Report> gosterilen;
    // Captures the report instead of showing it.
    s.MakbuzGoster = [&](const report::Report& r) { gosterilen = r; };
    // Shown on the receipts: the list is loaded, the last row current.
    s.tabPosMakbuzShow();
    grid::DataGrid& g = s.makbuzlar();
    const db::RowSet beklenen = db::Query(*ctx.company, QStringLiteral("SELECT * FROM tb_snlps_KrediKartiOdeme "
                                                                       "WHERE CARI_KOD = '120' AND BASARILI = 1"))
                                    .open();
    // The grid lists dealer 120's successful card payments, at least two, so the current row being
    // the last one is a real check.
    ASSERT_EQ(g.model()->rowCount(), beklenen.rowCount());
    ASSERT_GE(g.model()->rowCount(), 2);
    EXPECT_EQ(g.currentSourceRow(), g.model()->rowCount() - 1);

    // The site may hand over a whole number; the receipt shows it masked.
    db::Query(*ctx.company, QStringLiteral("UPDATE tb_snlps_KrediKartiOdeme SET KARTNO = '4183 4212 3456 0459'")).exec();
    s.tabPosMakbuzShow();
    const int son = g.currentSourceRow();
    s.menu().findChild<QAction*>(QStringLiteral("mmPosMakbuz"))->trigger();
    ASSERT_TRUE(gosterilen.has_value());
    const report::Layout l = gosterilen->layout();
    ASSERT_EQ(l.pages.size(), 1);
    const QString metin = l.pages[0].textList().join(QLatin1Char('\n'));
    SCOPED_TRACE(metin.toStdString());
    // The receipt procedure's rows are read at the grid's current row index, so its order must
    // match the grid's.
    const db::RowSet m = db::Query(*ctx.company, QStringLiteral("EXEC ap_BankaMakbuz :KOD"))
                             .bindText(QStringLiteral("KOD"), QStringLiteral("120"))
                             .open();
    // Stripped, the number is 4183421234560459: 418342 kept, 123456 starred, 0459 kept, so
    // '123456' must appear nowhere.
    EXPECT_TRUE(l.pages[0].hasText(QStringLiteral("418342******0459")));
    EXPECT_FALSE(metin.contains(QStringLiteral("123456"))) << "no middle digit is printed";
    for (const char* t : {"Kredi Kartı Makbuzu", "DENEME OTOMOTİV A.Ş.", "TARİH", "İŞLEM NO", "PROVİZYON NO", "CARİ KOD",
                          "CARİ ÜNVAN", "K.KART SAHİBİ", "K.KART NO", "TUTAR ", "TL", "120"})
        EXPECT_TRUE(l.pages[0].hasText(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(l.pages[0].hasText(m.text(son, "ISLEMNO")));
    EXPECT_TRUE(l.pages[0].hasText(m.text(son, "ONAYKODU")));
    EXPECT_TRUE(l.pages[0].hasText(m.text(son, "CARI_ISIM")));
    // The current payment's 7320.75 is printed with dot thousands and comma decimals, along with
    // its 6 installments.
    EXPECT_TRUE(l.pages[0].hasText(QStringLiteral("Bu işlem ile 7.320,75 TL lik tutar 6 Taksit ile ilgili cari tarafından ")));
    EXPECT_TRUE(l.pages[0].hasText(m.text(son, "IPADRES") + QStringLiteral(" Ip Adresinden Bağlanılarak ödenmiştir.")));
    EXPECT_TRUE(l.pages[0].hasText(QStringLiteral("DENEME OTOMOTİV A.Ş.'deki hesabına alacak olarak kaydedilmiştir.")));

    // A written receipt is a whole PDF.
    const QString yol = m_dir.filePath(QStringLiteral("makbuz.pdf"));
    // The written file must start with the %PDF header.
    report::writePdf(*gosterilen, yol);
    QFile pdf(yol);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));

    // An empty list prints nothing.
    gosterilen.reset();
    // Dealer 999 has no payments, so the list is empty and a double click shows no report.
    ctx.user->CariKodu = QStringLiteral("999");
    s.tabPosMakbuzShow();
    s.grdPosMakbuzViewDblClick();
    EXPECT_FALSE(gosterilen.has_value());
}

TEST_F(SanalPos, NoticeShowsEachNewPaymentOnceRestartsItsTimerAndSwallowsErrors)
{
    finance::SanalPosSayfasi& s = yerlestir();
    int ses = 0;
    QStringList uyarilar;
    // Sound and popup are counted and collected rather than played or shown.
    s.SesCal = [&] { ++ses; };
    s.PopupMessage = [&](const QString& m, const QString& a) { uyarilar << m + QStringLiteral(" | ") + a; };
    // The demo's newest payment of dealer 120 has not been announced.
    const double tutar = db::Query(*ctx.company, QStringLiteral("SELECT KOMISYONLUTUTAR FROM tb_snlps_KrediKartiOdeme "
                                                                "WHERE BILDIRILDI = 0 AND BASARILI = 1"))
                             .open()
                             .value(0, 0)
                             .toDouble();
    // A 5 ms interval makes the timer tick almost at once; the wait allows up to 3 seconds.
    w.zamanlayici.setInterval(5);
    w.zamanlayici.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !uyarilar.isEmpty(); }, 3000));
    QTest::qWait(50);  // later ticks find nothing new
    ASSERT_EQ(uyarilar.size(), 1);
    EXPECT_EQ(ses, 1);
    // The message names the dealer by code and title; the caption holds the amount with two
    // decimals, here 7.869,81.
    EXPECT_EQ(uyarilar[0], QStringLiteral("120 AKYOL OTOMOTİV SAN. VE TİC. LTD. ŞTİ. kredi kartı ile ödeme yaptı. | ") +
                               grid::formatNumber(tutar, QStringLiteral("###,##0.00")) + QStringLiteral(" TL Ödeme"));
    EXPECT_TRUE(uyarilar[0].endsWith(QStringLiteral("7.869,81 TL Ödeme")));
    // The tick leaves the timer running; it is then reset to the 65000 ms interval.
    EXPECT_TRUE(w.zamanlayici.isActive());
    w.zamanlayici.stop();
    w.zamanlayici.setInterval(65000);
    w.zamanlayici.start();

    // Nothing new: no sound, no alert.
    s.TimerPosTimer();
    EXPECT_EQ(uyarilar.size(), 1);
    EXPECT_EQ(ses, 1);

    db::Query(*ctx.company, QStringLiteral("DROP TABLE tb_snlps_KrediKartiOdeme")).exec();
    // A failing query inside the tick is swallowed, and the timer runs again with nearly its full
    // 65000 ms left.
    EXPECT_NO_THROW(s.TimerPosTimer());
    EXPECT_TRUE(w.zamanlayici.isActive());
    EXPECT_GT(w.zamanlayici.remainingTime(), 60000) << "restarted, not left running";
}

TEST_F(SanalPos, SalesmanReportBindsTheSalesmanOrNullAndTheDates)
{
    yerlestir();
    auto* rapor = w.pencere.findChild<finance::SanalPosRaporu*>();
    ASSERT_NE(rapor, nullptr);
    // The salesman page's first tab holds the report.
    EXPECT_EQ(w.pencere.findChild<QTabWidget*>(QStringLiteral("pgcPlasiyer"))->tabText(0),
              QStringLiteral("Sanal POS Raporu"));
    const QString sql = QStringLiteral("EXEC ap_SanalPOSOdeme :PLASIYERKODU,:BASLAMA,:BITIS");
    const QDate bugun = QDate::currentDate();
    // Dates are bound as the start of their day.
    const auto gun = [](const QDate& d) { return QDateTime(d, QTime(0, 0)); };
    rapor->baslangic().setDate(bugun.addDays(-60));
    rapor->bitis().setDate(bugun);

    // A salesman user with code P01, which the report must bind.
    testsupport::demoPlasiyer(*ctx.user);
    ctx.user->CariPlasiyerKodu = QStringLiteral("P01");
    // The trace is cleared before each click so wasSent and findTraced see only that click's
    // queries.
    ctx.company->trace().clear();
    rapor->findChild<QPushButton*>(QStringLiteral("btnPlsSanalPos"))->click();
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(), sql,
                                     {{"PLASIYERKODU", QStringLiteral("P01")},
                                      {"BASLAMA", gun(bugun.addDays(-60))},
                                      {"BITIS", gun(bugun)}}));
    // Dealers 120 (three receipts), 121 and 122 belong to P01; 160 does not.
    grid::DataGrid& g = rapor->grid();
    EXPECT_EQ(g.model()->rowCount(), 5);
    // Footer total: 4850 + 12500 + 7320.75 + 3100 + 940.25 = 28711.00, formatted with '#,###.##'.
    const double toplam = 4850.00 + 12500.00 + 7320.75 + 3100.00 + 940.25;
    EXPECT_EQ(g.footer().text(g.columnOf(QStringLiteral("TUTAR"))), grid::formatNumber(toplam, "#,###.##"));

    // An empty salesman code is bound as null, and dealers outside P01 join in: six rows.
    ctx.user->CariPlasiyerKodu.clear();
    ctx.company->trace().clear();
    rapor->btnPlsSanalPosClick();
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(), sql,
                                     {{"PLASIYERKODU", QVariant()}, {"BASLAMA", gun(bugun.addDays(-60))}, {"BITIS", gun(bugun)}}));
    EXPECT_EQ(g.model()->rowCount(), 6);

    // Only the last week: the older payments drop out.
    rapor->baslangic().setDate(bugun.addDays(-7));
    rapor->btnPlsSanalPosClick();
    // From seven days back only two payments remain.
    EXPECT_EQ(g.model()->rowCount(), 2);

    // Logged out, a click sends no query at all.
    ctx.GirisYapildi = false;
    ctx.company->trace().clear();
    rapor->btnPlsSanalPosClick();
    EXPECT_LT(testsupport::findTraced(ctx.company->trace(), sql), 0);
}

}  // namespace
