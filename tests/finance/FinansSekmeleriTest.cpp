// The finance page's "BA / BS", "Banka Hesapları" and "Kazanılan Puanlar"
// tabs and the sales-support page's "BA - BS", on the demo databases.
#include "finance/BaBs.h"
#include "finance/BankaHesaplari.h"
#include "finance/CariHareketSayfasi.h"
#include "finance/FaturaDetay.h"
#include "finance/PuanSayfasi.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/grid/GridFooter.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/AyarlarTablosu.h"
#include "shell/PageHost.h"
#include "shell/Properties.h"

#include "support/SayfaPenceresi.h"
#include "support/DemoUsers.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

namespace {

// A window over the search, finance and sales-support pages, whose tab widgets the tests reach by
// object name.
class Pencere : public testsupport::SayfaPenceresi {
public:
    explicit Pencere(shell::AppContext& ctx) : SayfaPenceresi(ctx, {"tabArama", "tabFinans", "tabSatisDestek"}, false) {}

    // findChild searches the whole window recursively, so the tab widget may sit at any depth; an
    // unknown name gives nullptr.
    QTabWidget* pgc(const char* ad) { return pencere.findChild<QTabWidget*>(QLatin1String(ad)); }
    // Brings a sub-page forward as a click on its tab does.
    void sekme(const char* pgcAdi, const char* sekmeAdi)
    {
        QTabWidget* p = pgc(pgcAdi);
        QWidget* s = p->findChild<QWidget*>(QLatin1String(sekmeAdi));
        // The stacked page holding the tab widget is made current first, so the tab switch happens
        // on the page that is on show; p->parentWidget() is taken to be that page.
        yigin->setCurrentWidget(p->parentWidget());
        p->setCurrentWidget(s);
    }

};

class FinansSekmeleriTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The context gets the scripted dialogs, so messages and questions the pages raise go to
        // them, where tests can read or answer them.
        ctx = std::make_unique<shell::AppContext>(dialogs);
        // Settings start from an ini file in a fresh temporary directory, so nothing from an
        // earlier run is read.
        ctx->properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(iniDir.filePath(QStringLiteral("Ayarlar.ini"))));
        ctx->company = db.company();
        // The company must be set first, since settings are read from its tb_ayarlar table;
        // overrides come after this read so the database values do not replace them.
        shell::ayarlariOku(*ctx->properties, db::Query(*ctx->company, QStringLiteral("select * from tb_ayarlar")).open());
        // No account password in front of the statement tab these tests pass.
        ctx->properties->IsHesapPassword = false;
        ctx->user = std::make_shared<data::TProgramUser>();
        // Logs in as demo dealer 120, the customer whose rows the BA/BS and points checks compare
        // against.
        testsupport::demoBayi(*ctx->user, QStringLiteral("120"), 1);
        host = std::make_unique<Pencere>(*ctx);
        // Places the finance screens into the host before the window is shown; the tests then find
        // their widgets by object name.
        finance::faturaEkranlariniYerlestir(*host);
        host->pencere.show();
    }

    // Runs a read query on the company database and returns all its rows; the expected grid
    // contents are computed this way.
    db::RowSet sorgu(const QString& sql) { return db::Query(*ctx->company, sql).open(); }
    // Collects the distinct CARI_KODU values; duplicates collapse in the set, so its size counts
    // customers, not rows.
    std::set<QString> cariler(const db::RowSet& r)
    {
        std::set<QString> s;
        for (int i = 0; i < r.rowCount(); ++i) s.insert(r.text(i, QStringLiteral("CARI_KODU")));
        return s;
    }
    const db::RowSet& satirlar(const char* grid)
    {
        auto* g = host->pencere.findChild<grid::DataGrid*>(QLatin1String(grid));
        // Reads the rows straight from the grid's source model, cast as a RowSetModel, so any grid
        // looked up here must hold one.
        return static_cast<const db::RowSetModel*>(g->sourceModel())->rowSet();
    }

    ScriptedDialogs dialogs;
    QTemporaryDir iniDir;
    testsupport::TestDatabase db;
    // Declared before host, which holds a reference to it; members are destroyed in reverse order,
    // so the window goes before the context.
    std::unique_ptr<shell::AppContext> ctx;
    std::unique_ptr<Pencere> host;
};

TEST_F(FinansSekmeleriTest, BaBsTabsShareTheirRowsAndSumTheMonthsOverTheLimit)
{
    // A month under the notification limit and a return over it.
    db::Query(*ctx->company, QStringLiteral(
                                 "INSERT INTO TBLFATUIRS (FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, GENELTOPLAM, KDV) VALUES "
                                 "('1', 'FKUCUK000000001', '120', '2024-01-15 00:00:00.000', 1200, 200), "
                                 "('2', 'IADE00000000001', '120', '2024-02-03 00:00:00.000', 7200, 1200)"))
        .exec();

    // The customer tab: dealer 120's months, as the invoices add up.
    host->sekme("pgcFinans", "tabBABS");
    // Read right after the tab is shown, so showing it is what loads dealer 120's months.
    const db::RowSet& musteri = satirlar("grdBABS");
    // Expected BS rows: dealer 120's sales invoices (FTIRSIP '1') grouped by month, net of KDV,
    // kept when the net reaches 5000, newest first; a TARIH of '2024-02-03 00:00:00.000' gives AY
    // '02.2024'.
    const db::RowSet beklenen =
        sorgu(QStringLiteral("SELECT SUBSTR(TARIH, 6, 2) || '.' || SUBSTR(TARIH, 1, 4) AS AY, COUNT(*) AS ADET, "
                             "SUM(GENELTOPLAM - KDV) AS NET FROM TBLFATUIRS WHERE CARI_KODU = '120' AND FTIRSIP = '1' "
                             "GROUP BY SUBSTR(TARIH, 1, 7) HAVING SUM(GENELTOPLAM - KDV) >= 5000 "
                             "ORDER BY SUBSTR(TARIH, 1, 7) DESC"));
    // The demo data must give at least one month over the limit, or the loop below checks nothing.
    ASSERT_GT(beklenen.rowCount(), 0);
    // The return is the one BA row, the oldest; the small month is left out.
    ASSERT_EQ(musteri.rowCount(), beklenen.rowCount() + 1);
    // The BA row comes last; the return has FTIRSIP '2', so the query above leaves it out, and its
    // net is 7200 - 1200 = 6000, while the inserted sale nets only 1200 - 200 = 1000.
    const int ba = musteri.rowCount() - 1;
    EXPECT_EQ(musteri.text(ba, QStringLiteral("AY")), QStringLiteral("02.2024"));
    EXPECT_EQ(musteri.text(ba, QStringLiteral("TIP")), QStringLiteral("BA"));
    EXPECT_EQ(musteri.toInt(ba, QStringLiteral("BELGE_ADEDI")), 1);
    EXPECT_DOUBLE_EQ(musteri.toDouble(ba, QStringLiteral("NETTOPLAM")), 6000.0);
    // BS rows follow the query row for row, in its order; the net is compared within half a cent
    // to allow for rounding.
    for (int i = 0; i < beklenen.rowCount(); ++i) {
        EXPECT_EQ(musteri.text(i, QStringLiteral("AY")), beklenen.text(i, QStringLiteral("AY"))) << i;
        EXPECT_EQ(musteri.text(i, QStringLiteral("TIP")), QStringLiteral("BS")) << i;
        EXPECT_EQ(musteri.toInt(i, QStringLiteral("BELGE_ADEDI")), beklenen.toInt(i, QStringLiteral("ADET"))) << i;
        EXPECT_NEAR(musteri.toDouble(i, QStringLiteral("NETTOPLAM")), beklenen.toDouble(i, QStringLiteral("NET")), 0.005);
    }
    EXPECT_EQ(cariler(musteri), std::set<QString>{QStringLiteral("120")});
    // The first row carries the customer's tax number.
    EXPECT_FALSE(musteri.text(0, QStringLiteral("vergi_no")).isEmpty());

    // "Yenile" of the all-customer tab: every customer, in both grids.
    host->sekme("pgcSatisDestek", "tabBABSTum");
    // Yenile loads every customer's months; the customer tab's grid then holds as many rows, since
    // the two tabs share their rows.
    host->pencere.findChild<QPushButton*>(QStringLiteral("btnBABS"))->click();
    EXPECT_GT(cariler(satirlar("grdBABSTum")).size(), 5u);
    EXPECT_EQ(satirlar("grdBABS").rowCount(), satirlar("grdBABSTum").rowCount());

    // Showing the customer tab again puts the customer's rows back, there too.
    host->sekme("pgcFinans", "tabBABS");
    // After the customer tab is shown again, the all-customer grid holds only dealer 120's rows:
    // the BS months plus the single BA row.
    EXPECT_EQ(cariler(satirlar("grdBABSTum")), std::set<QString>{QStringLiteral("120")});
    EXPECT_EQ(satirlar("grdBABSTum").rowCount(), beklenen.rowCount() + 1);
}

TEST_F(FinansSekmeleriTest, BankTabListsTheAccountsInUseAndIsWhereFinansLandsWithoutTheStatement)
{
    // Without the right to see account movements, resetting the finance page must not land on the
    // statement tab.
    ctx->yetkiler.HAREKET_GORME = false;
    host->showPage(host->page(QStringLiteral("tabFinans")));
    // The reset handler is set by the placed screens; checked before the call so an unset handler
    // fails the test here.
    ASSERT_TRUE(host->FinansSayfasiniSifirla);
    host->FinansSayfasiniSifirla();
    EXPECT_EQ(host->pgc("pgcFinans")->currentWidget()->objectName(), QStringLiteral("tabBankaHesaplari"));

    const db::RowSet& banka = satirlar("grdBankaHesaplari");
    const db::RowSet aktif =
        sorgu(QStringLiteral("SELECT banka_adi, iban_no FROM tb_bankahesap WHERE aktif = 'E' ORDER BY sira"));
    ASSERT_GT(aktif.rowCount(), 0);
    // The demo table must also hold inactive accounts, so the filter on aktif = 'E' is really
    // exercised.
    EXPECT_LT(aktif.rowCount(), sorgu(QStringLiteral("SELECT id FROM tb_bankahesap")).rowCount());
    // Row count and order must match the active accounts sorted by sira.
    ASSERT_EQ(banka.rowCount(), aktif.rowCount());
    for (int i = 0; i < banka.rowCount(); ++i) {
        EXPECT_EQ(banka.text(i, QStringLiteral("banka_adi")), aktif.text(i, QStringLiteral("banka_adi")));
        // Each IBAN passes its own check: the digits moved behind, mod 97 is 1.
        QString iban = banka.text(i, QStringLiteral("iban_no")).remove(QLatin1Char(' '));
        ASSERT_EQ(iban.size(), 26) << iban.toStdString();
        // The first four characters move to the end: the two at positions 2 and 3 are kept, the
        // first two are replaced by the fixed digits 2927, leaving a string of digits only.
        iban = iban.mid(4) + QStringLiteral("2927") + iban.mid(2, 2);
        int kalan = 0;
        // The remainder is taken digit by digit because the 26-digit number does not fit an int;
        // kalan stays below 97, so kalan * 10 + 9 is at most 969. Example: kalan 96 and digit 5
        // give 965 % 97 = 92.
        for (QChar c : iban) kalan = (kalan * 10 + c.digitValue()) % 97;
        EXPECT_EQ(kalan, 1) << i;
    }
}

TEST_F(FinansSekmeleriTest, PointsTabFollowsTheSettingAndSumsEarnedAndGivenPoints)
{
    QTabWidget* pgc = host->pgc("pgcFinans");
    QWidget* tab = pgc->findChild<QWidget*>(QStringLiteral("tabPuan"));
    ASSERT_NE(tab, nullptr);
    QWidget* finans = host->page(QStringLiteral("tabFinans"));
    // Each pass leaves the finance page and comes back, and visibility is checked after the page
    // is shown again; false, true, false checks that the tab is hidden again, not only shown.
    for (bool acik : {false, true, false}) {
        ctx->properties->PuanUygulamasi = acik;
        host->showPage(host->page(QStringLiteral("tabArama")));
        host->showPage(finans);
        EXPECT_EQ(pgc->isTabVisible(pgc->indexOf(tab)), acik);
    }

    // Points earned by the sales invoices (quantity x the product's points)
    // and those given or taken by hand.
    const db::RowSet fatura = sorgu(QStringLiteral(
        "SELECT SUM(h.STHAR_GCMIK * s.STOKPUAN) FROM TBLFATUIRS f JOIN TBLSTHAR h ON h.FISNO = f.FATIRS_NO "
        "AND h.STHAR_FTIRSIP = f.FTIRSIP AND h.STHAR_CARIKOD = f.CARI_KODU JOIN tb_stoksabit s ON s.stok_kodu = "
        "h.STOK_KODU WHERE f.CARI_KODU = '120' AND f.FTIRSIP = '1'"));
    // Points given or taken by hand; their count must be above zero so manual rows are part of the
    // sum.
    const db::RowSet elle = sorgu(QStringLiteral("SELECT SUM(puan), COUNT(*) FROM tb_puanhareket WHERE cari_kod = '120'"));
    ASSERT_GT(elle.value(0, 1).toInt(), 0);
    // Expected total: each invoice line's quantity times the product's STOKPUAN, plus the manual
    // points.
    const double toplam = fatura.value(0, 0).toDouble() + elle.value(0, 0).toDouble();
    ASSERT_GT(fatura.value(0, 0).toDouble(), 0);

    auto* sayfa = tab->findChild<finance::PuanSayfasi*>();
    // BtnPuan loads the list for dealer 120.
    sayfa->findChild<QPushButton*>(QStringLiteral("BtnPuan"))->click();
    const db::RowSet& puan = satirlar("grdPuan");
    // More rows than manual entries means invoice rows are listed too.
    ASSERT_GT(puan.rowCount(), elle.value(0, 1).toInt());
    double sum = 0;
    for (int i = 0; i < puan.rowCount(); ++i) sum += puan.toDouble(i, QStringLiteral("PUAN"));
    EXPECT_NEAR(sum, toplam, 0.005);
    // Rows must run newest first; equal dates are allowed.
    for (int i = 1; i < puan.rowCount(); ++i)
        EXPECT_GE(puan.value(i - 1, QStringLiteral("TARIH")).toDateTime(), puan.value(i, QStringLiteral("TARIH")).toDateTime());
    grid::DataGrid& g = sayfa->grid();
    // The footer under PUAN shows the same total, prefixed with 'Toplam ' and with two decimals.
    EXPECT_EQ(g.footer().text(g.columnOf(QStringLiteral("PUAN"))),
              QStringLiteral("Toplam ") + grid::formatNumber(toplam, QStringLiteral("###,##0.00")));
}

}  // namespace
