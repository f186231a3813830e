// The product list pages on a handful of known products: what each list
// sends, the arrivals' 10-day range, and where a double click or Enter on a
// row goes.
#include "orders/UrunListeleri.h"

#include "data/ProgramUser.h"
#include "orders/UrunListesiVerisi.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/Properties.h"
#include "support/DemoUsers.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TraceAssert.h"

#include <QAction>
#include <QDateEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using orders::ListeTuru;
using orders::UrunListesi;

// Each test gets a logged-in dealer with customer code 120 and a company database that holds only
// the rows of urunListesiVerisi, so row counts and sent parameters are exact. Lists built through
// liste report their callbacks into olaylar as text such as "sepet:L-1", and the tests compare
// that list whole.
class UrunListeleriTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(m_dir.filePath(QStringLiteral("Ayarlar.ini"))));
        ctx.user = std::make_unique<data::TProgramUser>();
        // Customer code 120 is the CARIKOD that every list except KritikStok is expected to send.
        testsupport::demoBayi(*ctx.user, QStringLiteral("120"), 2);
        // The login test clears this flag to show which lists refuse to fetch without it.
        ctx.GirisYapildi = true;
        ctx.company = db.company();
        // The product rows go in through ctx.company, so they are loaded only after it is set.
        testsupport::urunListesiVerisi(*ctx.company);
    }

    // Builds a list of the given kind with its three callbacks writing into olaylar. The fixed
    // size gives the grid real cell rectangles for the mouse tests.
    std::unique_ptr<UrunListesi> liste(ListeTuru tur)
    {
        auto l = std::make_unique<UrunListesi>(ctx, tur);
        l->resize(1200, 500);
        l->SiparisEkle = [this](const QString& kod) { olaylar << QStringLiteral("sepet:") + kod; };
        l->ResimGoster = [this](const QString& kod, const QString& ad, grid::DataGrid* g) {
            // The last part is "liste" when the list passes its grid and "-" when it passes null,
            // which is how the image-window cases tell the lists apart.
            olaylar << QStringLiteral("resim:%1:%2:%3").arg(kod, ad, g ? QStringLiteral("liste") : QStringLiteral("-"));
        };
        l->MuadilGoster = [this](const QString& muadil) { olaylar << QStringLiteral("muadil:") + muadil; };
        return l;
    }

    // The grid row of a stock code.
    static int satir(UrunListesi& l, const QString& kod)
    {
        // The index is a row of sonuc(), not of the view, and callers turn it into a view row with
        // rowOfSource.
        for (int r = 0; r < l.sonuc().rowCount(); ++r)
            if (l.sonuc().text(r, QStringLiteral("stok_kodu")) == kod)
                return r;
        // A stock code that is not in the result fails the test without stopping it, and -1 is
        // returned.
        ADD_FAILURE() << "no row " << kod.toStdString();
        return -1;
    }

    // Empty content means only the fixture's own products exist.
    testsupport::TestDatabase db{testsupport::TestDatabase::Content::Empty};
    ScriptedDialogs dialogs;
    // ctx is constructed from dialogs, and members are built in declaration order, so dialogs must
    // stay declared above it. Messages the lists show are read back from dialogs.
    shell::AppContext ctx{dialogs};
    QTemporaryDir m_dir;
    // Events from the list callbacks in the order they fired. Each case clears it first.
    QStringList olaylar;
};

TEST_F(UrunListeleriTest, EachListSendsItsStatementWithTheCustomerAndItsControls)
{
    // Both date edits default to today, and the statement receives them as date-times at midnight.
    const QDateTime bugun(QDate::currentDate(), QTime(0, 0));
    const QString cari = QStringLiteral("120");
    // The page's own button, with its controls at their defaults.
    const auto kontrol = [&](ListeTuru tur, const char* komut, const char* dugme,
                             std::initializer_list<std::pair<const char*, QVariant>> parametreler) {
        SCOPED_TRACE(komut);
        auto l = liste(tur);
        // The trace is cleared after the list is built, so the check sees only what the click
        // sent.
        ctx.company->trace().clear();
        // The first QPushButton child is taken as the page's fetch button. It reads "Yenile" for
        // KritikStok and "Getir" for the others.
        auto* b = l->findChild<QPushButton*>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QLatin1String(dugme));
        b->click();
        EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(), QLatin1String(komut), parametreler));
        // Every fetched row appears in the grid.
        EXPECT_EQ(l->grid()->model()->rowCount(), l->sonuc().rowCount());
    };
    kontrol(ListeTuru::BugunGiren, "EXEC ap_BUGUNGIREN :CARIKOD,:ILK,:SON", "Getir",
            {{"CARIKOD", cari}, {"ILK", bugun}, {"SON", bugun}});
    kontrol(ListeTuru::CokSatan, "EXEC ap_CokSatan :CARIKOD", "Getir", {{"CARIKOD", cari}});
    kontrol(ListeTuru::AlinanUrunler, "EXEC ap_AlinanUrunler :CARIKOD", "Getir", {{"CARIKOD", cari}});
    // The default day counts are 30 for HareketsizStok and 10 for FiyatiDegisen. KritikStok sends
    // no parameters.
    kontrol(ListeTuru::HareketsizStok, "EXEC ap_HareketsizStok :CARIKOD,:DAY", "Getir",
            {{"CARIKOD", cari}, {"DAY", 30}});
    kontrol(ListeTuru::FiyatiDegisen, "EXEC ap_FiyatiDegisen :CARIKOD,:DAY", "Getir",
            {{"CARIKOD", cari}, {"DAY", 10}});
    kontrol(ListeTuru::KritikStok, "EXEC ap_KritikStok", "Yenile", {});
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(UrunListeleriTest, ArrivalsAskForTenDaysAtMost)
{
    auto l = liste(ListeTuru::BugunGiren);
    // Ten days between the dates is the most allowed. The two rows are L-1 and L-2. L-2 arrived at
    // 17:30 on the last day, so the end date covers the whole day, while L-3 (23:59 the day
    // before) and L-4 (the day after) fall outside.
    l->ilkTarih()->setDate(QDate(2026, 3, 1));
    l->sonTarih()->setDate(QDate(2026, 3, 11));
    ASSERT_TRUE(l->getir());
    EXPECT_EQ(l->sonuc().rowCount(), 2);
    EXPECT_TRUE(dialogs.messages().empty());

    // One day more: the message, and the last result stays.
    ctx.company->trace().clear();
    // Eleven days between the dates makes getir refuse before sending anything.
    l->sonTarih()->setDate(QDate(2026, 3, 12));
    EXPECT_FALSE(l->getir());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("En Fazla 10 Gün aralık sorgulayabilirsiniz..."));
    EXPECT_EQ(dialogs.messages()[0].kind, shell::MessageKind::Attention);
    EXPECT_TRUE(ctx.company->trace().entries().isEmpty());
    // The earlier two rows are kept, not cleared.
    EXPECT_EQ(l->sonuc().rowCount(), 2);
}

TEST_F(UrunListeleriTest, ListsNeedALoginButTheCriticalReportDoesNot)
{
    // Without a login CokSatan does not fetch, while KritikStok still does.
    ctx.GirisYapildi = false;
    EXPECT_FALSE(liste(ListeTuru::CokSatan)->getir());
    EXPECT_TRUE(liste(ListeTuru::KritikStok)->getir());
}

TEST_F(UrunListeleriTest, RowsGoToTheImageWindowTheEquivalentsOrTheBasket)
{
    // All three lists are fetched first, so each case below finds its row in sonuc().
    auto gelen = liste(ListeTuru::BugunGiren);
    gelen->ilkTarih()->setDate(QDate(2026, 3, 1));
    gelen->sonTarih()->setDate(QDate(2026, 3, 11));
    ASSERT_TRUE(gelen->getir());
    auto hareketsiz = liste(ListeTuru::HareketsizStok);
    ASSERT_TRUE(hareketsiz->getir());
    auto alinan = liste(ListeTuru::AlinanUrunler);
    ASSERT_TRUE(alinan->getir());

    // L-1 has pictures and an equivalent in stock; L-2 has no picture.
    struct Durum {
        UrunListesi* liste;
        const char* kod;
        const char* kolon;
        const char* beklenen;  // empty: nothing opens
    };
    // The expected events follow the fixture: RESIM_SAYISI is 2 for L-1 and 0 for L-2, and L-1 has
    // MUADILID 7. Any cell other than colResim or colMuadil goes to the basket.
    const Durum durumlar[] = {
        {gelen.get(), "L-1", "colResim", "resim:L-1:FREN BALATASI:liste"},
        {gelen.get(), "L-2", "colResim", ""},
        {gelen.get(), "L-1", "colMuadil", "muadil:7"},
        {gelen.get(), "L-1", "stok_adi", "sepet:L-1"},
        {gelen.get(), "L-2", "LISTE_FIAT", "sepet:L-2"},
        {alinan.get(), "L-1", "colResim", "resim:L-1:FREN BALATASI:liste"},
        // The slow movers do not hand their list over.
        {hareketsiz.get(), "L-1", "colResim", "resim:L-1:FREN BALATASI:-"},
        {hareketsiz.get(), "L-3", "stok_kodu", "sepet:L-3"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::string(d.kod) + " " + d.kolon);
        olaylar.clear();
        grid::DataGrid* g = d.liste->grid();
        // The sonuc() row is mapped to the view's row, since the grid's row order need not match
        // the result's.
        const int gridSatiri = g->gridModel().rowOfSource(satir(*d.liste, QLatin1String(d.kod)));
        // columnOf gives a negative index for a column the grid lacks.
        const int kolon = g->columnOf(QLatin1String(d.kolon));
        ASSERT_GE(kolon, 0);
        // The list is shown so the viewport has geometry for visualRect and can receive the click.
        d.liste->show();
        const QModelIndex hucre = g->model()->index(gridSatiri, kolon);
        // The cell is scrolled into view first, and the double click lands on its centre.
        g->scrollTo(hucre);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(hucre).center());
        // An empty beklenen means no callback fires at all.
        EXPECT_EQ(olaylar, *d.beklenen ? QStringList{QLatin1String(d.beklenen)} : QStringList{});
    }

    // A row without equivalents: its "Muadil" cell opens nothing.
    db::Query(*ctx.company, QStringLiteral("UPDATE tb_stoksabit SET MUADILID = 0")).exec();
    ASSERT_TRUE(gelen->getir());
    olaylar.clear();
    // hucreCiftTiklandi takes the sonuc() row and the column name directly, without going through
    // the mouse.
    gelen->hucreCiftTiklandi(satir(*gelen, QStringLiteral("L-1")), QStringLiteral("colMuadil"));
    EXPECT_TRUE(olaylar.isEmpty());

    // Enter on the picture cell still goes to the basket; the bought
    // products take no Enter.
    const auto enter = [&](UrunListesi& l, const QString& kod) {
        olaylar.clear();
        grid::DataGrid* g = l.grid();
        g->setFocus();
        g->setCurrentIndex(g->model()->index(g->gridModel().rowOfSource(satir(l, kod)), g->columnOf("colResim")));
        QTest::keyClick(g, Qt::Key_Return);
        return olaylar;
    };
    EXPECT_EQ(enter(*gelen, QStringLiteral("L-1")), QStringList{QStringLiteral("sepet:L-1")});
    EXPECT_EQ(enter(*hareketsiz, QStringLiteral("L-1")), QStringList{QStringLiteral("sepet:L-1")});
    // AlinanUrunler ignores Enter even though its picture double-click works.
    EXPECT_EQ(enter(*alinan, QStringLiteral("L-1")), QStringList{});
}

TEST_F(UrunListeleriTest, VehicleColumnFollowsTheSettingAndTheArrivalsBalanceIsForSalesmen)
{
    auto l = liste(ListeTuru::BugunGiren);
    // Both columns start hidden for a dealer while the vehicle setting is off.
    EXPECT_FALSE(l->grid()->isColumnVisible(QStringLiteral("colArac")));
    EXPECT_FALSE(l->grid()->isColumnVisible(QStringLiteral("STHAR_GCMIK")));
    ctx.properties->FAracMarka = true;
    // The user becomes a salesman, with customer 120 set again afterwards, and FAracMarka is on.
    // The columns are checked after the next fetch.
    testsupport::demoPlasiyer(*ctx.user);
    ctx.user->CariKodu = QStringLiteral("120");
    l->getir();
    EXPECT_TRUE(l->grid()->isColumnVisible(QStringLiteral("colArac")));
    EXPECT_TRUE(l->grid()->isColumnVisible(QStringLiteral("STHAR_GCMIK")));
    // The bought products have no vehicle column at all.
    EXPECT_LT(liste(ListeTuru::AlinanUrunler)->grid()->columnOf(QStringLiteral("colArac")), 0);
}

}  // namespace
