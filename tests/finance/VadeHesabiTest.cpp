// The average due-date calculator: its arithmetic alone, then the window
// driven through its named controls.
#include "finance/TFrmVade.h"
#include "finance/VadeHesabi.h"

#include "platform/db/RowSetModel.h"
#include "platform/grid/DataGrid.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using finance::VadeHesabi;

// Base date for the arithmetic tests and for the window test that types it into dtBAZ; every day
// count below, such as 10 for 11 March, is measured from it.
const QDate k1Mart(2026, 3, 1);

// One expected row of the calculator's table: the entry number, the running total of amounts, the
// rounded weighted days from the base date up to that row, and the date those days fall on.
struct Beklenen {
    int no;
    double toplam;
    int gun;
    QDate ortVade;
};

// Size is asserted first so the indexing below stays in range; an ASSERT here leaves only this
// helper, and the calling test goes on. SCOPED_TRACE tags each failure with the row index.
void satirlarAyni(const VadeHesabi& h, const std::vector<Beklenen>& beklenen)
{
    ASSERT_EQ(h.satirlar().size(), beklenen.size());
    for (size_t i = 0; i < beklenen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(h.satirlar()[i].no, beklenen[i].no);
        EXPECT_DOUBLE_EQ(h.satirlar()[i].toplam, beklenen[i].toplam);
        EXPECT_EQ(h.satirlar()[i].gun, beklenen[i].gun);
        EXPECT_EQ(h.satirlar()[i].ortVade, beklenen[i].ortVade);
    }
}

// Worked through: 1000 at 10 days and 3000 at 30 days give 10 x 1000 + 30 x 3000 = 100 000 over 4
// 000 = 25 days, so 1 March + 25 = 26 March. The first row shows that payment on its own.
TEST(VadeHesabiTest, RunningWeightedAverageOfDaysFromTheBaseDate)
{
    VadeHesabi h(k1Mart);
    ASSERT_TRUE(h.ekle(QDate(2026, 3, 11), 1000));
    ASSERT_TRUE(h.ekle(QDate(2026, 3, 31), 3000));
    satirlarAyni(h, {{1, 1000, 10, QDate(2026, 3, 11)}, {2, 4000, 25, QDate(2026, 3, 26)}});
    EXPECT_DOUBLE_EQ(h.agirlikliToplam(), 100000);
    EXPECT_EQ(h.ortalamaGun(), 25);
    EXPECT_EQ(h.ortalamaVade(), QDate(2026, 3, 26));
}

// Halves go to the even whole day: 12,5 -> 12, 13,5 -> 14, -12,5 -> -12. The other cases are 4 100
// / 400 = 10,25 -> 10 and (-2 000 + 500) / 300 = -5.
TEST(VadeHesabiTest, HalvesGoToTheEvenDayAndEarlyDatesGiveNegativeDays)
{
    struct Durum {
        const char* ad;
        std::vector<std::pair<int, double>> odemeler;  // days after the base date, amount
        int gun;
    };
    const Durum durumlar[] = {
        {"12,5 -> 12", {{10, 100}, {15, 100}}, 12},
        {"13,5 -> 14", {{10, 100}, {17, 100}}, 14},
        {"-12,5 -> -12", {{-10, 100}, {-15, 100}}, -12},
        {"a quarter rounds down", {{10, 300}, {11, 100}}, 10},
        {"before the base date", {{-20, 500}}, -20},
        {"before and after balance", {{-10, 200}, {5, 100}}, -5},
    };
    // Each case gets a fresh calculator, so no total or entry counter carries over from the
    // previous one.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        VadeHesabi h(k1Mart);
        for (const auto& [gun, tutar] : d.odemeler) ASSERT_TRUE(h.ekle(k1Mart.addDays(gun), tutar));
        // Only the last row is checked, because it holds the average over all of the case's
        // payments.
        EXPECT_EQ(h.satirlar().back().gun, d.gun);
        EXPECT_EQ(h.satirlar().back().ortVade, k1Mart.addDays(d.gun));
    }
    // yuvarla is static, so the same rounding rule is checked on its own, without any rows.
    EXPECT_EQ(VadeHesabi::yuvarla(0.5), 0);
    EXPECT_EQ(VadeHesabi::yuvarla(1.5), 2);
    EXPECT_EQ(VadeHesabi::yuvarla(-1.5), -2);
    EXPECT_EQ(VadeHesabi::yuvarla(2.4999), 2);
}

// Zero and negative amounts are refused: ekle returns false and adds no row.
TEST(VadeHesabiTest, AmountsOfZeroOrLessAddNothingAndAnEmptyTotalHasNoAverage)
{
    VadeHesabi h(k1Mart);
    EXPECT_FALSE(h.ekle(QDate(2026, 3, 11), 0));
    EXPECT_FALSE(h.ekle(QDate(2026, 3, 11), -50));
    EXPECT_TRUE(h.satirlar().empty());
    // A refused amount does not use up an entry number.
    EXPECT_EQ(h.sayac(), 0);
    EXPECT_EQ(h.ortalamaGun(), std::nullopt);
    EXPECT_EQ(h.ortalamaVade(), std::nullopt);

    ASSERT_TRUE(h.ekle(QDate(2026, 3, 11), 1000));
    // sil takes a row index; removing the only row brings the total back to 0, and the average is
    // again absent, as for a calculator that never had rows.
    h.sil(0);
    EXPECT_DOUBLE_EQ(h.toplam(), 0);
    EXPECT_EQ(h.ortalamaGun(), std::nullopt);
}

TEST(VadeHesabiTest, DeletingAndANewBaseDateRecomputeAndKeepTheEntryNumbers)
{
    VadeHesabi h(k1Mart);
    h.ekle(QDate(2026, 3, 11), 1000);
    h.ekle(QDate(2026, 3, 31), 3000);
    h.ekle(QDate(2026, 4, 10), 1000);

    // Entry 1 goes, but the remaining rows keep numbers 2 and 3, and their running totals and days
    // are recomputed from the remaining amounts only.
    h.sil(0);
    satirlarAyni(h, {{2, 3000, 30, QDate(2026, 3, 31)}, {3, 4000, 32, QDate(2026, 4, 2)}});
    // 30 x 3000 + 40 x 1000 = 130 000 over 4 000: 32,5 -> 32.

    h.setBaz(QDate(2026, 3, 21));
    // Moving the base 20 days later takes 20 off every day count (30 -> 10, 32,5 - 20 = 12,5 ->
    // 12), while the average dates stay where they were.
    satirlarAyni(h, {{2, 3000, 10, QDate(2026, 3, 31)}, {3, 4000, 12, QDate(2026, 4, 2)}});

    // The counter goes on after a delete and after "Temizle".
    h.ekle(QDate(2026, 3, 21), 500);
    // Four, not three: the deleted entry's number is not reused.
    EXPECT_EQ(h.satirlar().back().no, 4);
    // Temizle empties the rows and the weighted sum, but the counter is not reset, so the next
    // entry is 5.
    h.temizle();
    EXPECT_TRUE(h.satirlar().empty());
    EXPECT_DOUBLE_EQ(h.agirlikliToplam(), 0);
    h.ekle(QDate(2026, 3, 22), 10);
    EXPECT_EQ(h.satirlar().back().no, 5);
}

// --- The window.

class TFrmVadeTest : public ::testing::Test {
protected:
    // Finds a control by object name. gtest's ASSERT cannot be used in a function that returns a
    // value, so a missing control is reported with its name and the pointer is returned as it was
    // found.
    template <class T>
    T* kutu(const char* ad)
    {
        T* w = pencere.findChild<T*>(QLatin1String(ad));
        EXPECT_NE(w, nullptr) << ad;
        return w;
    }
    // The summary boxes, the average date among them, are line edits, so their text is read as
    // shown, for example "4.000,00" or "26.03.2026".
    QString metin(const char* ad) { return kutu<QLineEdit>(ad)->text(); }
    // Types a payment and leaves the amount box as Tab does.
    void odeme(QDate vade, const QString& tutar)
    {
        // The date is set before the amount, and numTutarExit is called directly, because the
        // handler reads both boxes; no focus change is needed.
        kutu<QDateEdit>("dtVade")->setDate(vade);
        kutu<QLineEdit>("numTutar")->setText(tutar);
        pencere.numTutarExit();
    }
    // Columns are found by field name through columnOf, so the tests do not depend on the grid's
    // column order; the value returned is the model's data converted to a string.
    QString hucre(int satir, const char* alan)
    {
        grid::DataGrid& g = pencere.grid();
        return g.model()->index(satir, g.columnOf(QLatin1String(alan))).data().toString();
    }

    // Built anew for each test, so every test starts with an empty calculator whose base date is
    // today.
    finance::TFrmVade pencere;
    // Taken when the fixture is built, and compared with the dates the window fills in by default.
    const QDate bugun = QDate::currentDate();
};

// The opening summary reads 0,00 for the total, 0 days, and today as the average date, because the
// base date is today.
TEST_F(TFrmVadeTest, OpensEmptyWithTodayAndAddsRowsOnLeavingTheAmount)
{
    EXPECT_EQ(pencere.windowTitle(), QStringLiteral("Vade Tarihi Hesaplama"));
    EXPECT_EQ(kutu<QDateEdit>("dtBAZ")->date(), bugun);
    EXPECT_TRUE(kutu<QDateEdit>("dtBAZ")->isEnabled());
    EXPECT_EQ(metin("numToplam"), QStringLiteral("0,00"));
    EXPECT_EQ(metin("numOrtGun"), QStringLiteral("0"));
    EXPECT_EQ(metin("dtOrtVade"), bugun.toString(QStringLiteral("dd.MM.yyyy")));

    // An amount of 0 adds nothing but the entry is reset all the same.
    odeme(bugun.addDays(3), QStringLiteral("0,00"));
    EXPECT_EQ(pencere.grid().model()->rowCount(), 0);
    // Leaving the amount locks the base date even when the amount is refused.
    EXPECT_FALSE(kutu<QDateEdit>("dtBAZ")->isEnabled());
    EXPECT_EQ(kutu<QDateEdit>("dtVade")->date(), bugun);

    // Both the grouped Turkish form "1.000,00" and plain digits "3000" are read as amounts.
    odeme(bugun.addDays(10), QStringLiteral("1.000,00"));
    odeme(bugun.addDays(30), QStringLiteral("3000"));
    ASSERT_EQ(pencere.grid().model()->rowCount(), 2);
    // Row 1 carries the running values over both payments: 4.000,00, 25 days, today + 25.
    EXPECT_EQ(hucre(1, "VD_TOPLAM"), QStringLiteral("4.000,00"));
    EXPECT_EQ(hucre(1, "VD_GUN"), QStringLiteral("25"));
    EXPECT_EQ(hucre(1, "VD_ORTVADE"), bugun.addDays(25).toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(metin("numToplam"), QStringLiteral("4.000,00"));
    EXPECT_EQ(metin("numOrtGun"), QStringLiteral("25"));
    // The amount box goes back to 0,00 after each entry, ready for the next one.
    EXPECT_EQ(metin("numTutar"), QStringLiteral("0,00"));

    // After "Temizle" the base date is typed before the first row.
    kutu<QPushButton>("cxButton1")->click();
    // Temizle has unlocked the base date again, so the same numbers as the arithmetic test follow:
    // 10 days, then 25 days and 26.03.2026.
    kutu<QDateEdit>("dtBAZ")->setDate(k1Mart);
    odeme(QDate(2026, 3, 11), QStringLiteral("1000"));
    odeme(QDate(2026, 3, 31), QStringLiteral("3000"));
    EXPECT_EQ(hucre(0, "VD_GUN"), QStringLiteral("10"));
    EXPECT_EQ(hucre(1, "VD_GUN"), QStringLiteral("25"));
    EXPECT_EQ(metin("dtOrtVade"), QStringLiteral("26.03.2026"));
}

TEST_F(TFrmVadeTest, DeleteBaseDateChangeAndClearWorkThroughTheControls)
{
    odeme(bugun.addDays(10), QStringLiteral("1000"));
    odeme(bugun.addDays(30), QStringLiteral("3000"));

    // "Satır Sil" on the first row.
    grid::DataGrid& g = pencere.grid();
    // The current cell picks the row that "Satır Sil" removes; here that is the first row.
    g.setCurrentIndex(g.model()->index(0, g.columnOf(QStringLiteral("VD_VADE"))));
    pencere.findChild<QAction*>(QStringLiteral("SatrSil1"))->trigger();
    ASSERT_EQ(g.model()->rowCount(), 1);
    // The remaining row keeps its entry number 2 and its 30 days from today.
    EXPECT_EQ(hucre(0, "INC_KEYNO"), QStringLiteral("2"));
    EXPECT_EQ(hucre(0, "VD_GUN"), QStringLiteral("30"));
    EXPECT_EQ(metin("numToplam"), QStringLiteral("3.000,00"));

    // Leaving the base date without "Baz Tarih Değiştir" changes nothing.
    auto* baz = kutu<QDateEdit>("dtBAZ");
    // setDate works while the box is locked; without "Baz Tarih Değiştir" first, dtBAZExit leaves
    // the days as they were.
    baz->setDate(bugun.addDays(5));
    pencere.dtBAZExit();
    EXPECT_EQ(hucre(0, "VD_GUN"), QStringLiteral("30"));

    // The button unlocks the base date; the new base of today + 20 takes effect on leaving it, and
    // the box locks again.
    kutu<QPushButton>("btnAdatDegistir")->click();
    EXPECT_TRUE(baz->isEnabled());
    baz->setDate(bugun.addDays(20));
    pencere.dtBAZExit();
    EXPECT_FALSE(baz->isEnabled());
    // 30 - 20 = 10 days; the average date stays today + 30, where the only payment falls.
    EXPECT_EQ(hucre(0, "VD_GUN"), QStringLiteral("10"));
    EXPECT_EQ(metin("numOrtGun"), QStringLiteral("10"));
    EXPECT_EQ(metin("dtOrtVade"), bugun.addDays(30).toString(QStringLiteral("dd.MM.yyyy")));

    // Deleting the last row leaves the empty calculator's summary.
    g.setCurrentIndex(g.model()->index(0, g.columnOf(QStringLiteral("VD_VADE"))));
    // The slot is called directly here, with the same current cell selected as for the menu
    // action.
    pencere.SatrSil1Click();
    EXPECT_EQ(metin("numToplam"), QStringLiteral("0,00"));
    EXPECT_EQ(metin("numOrtGun"), QStringLiteral("0"));
    // With no rows left, the average date shows today, not the changed base of today + 20.
    EXPECT_EQ(metin("dtOrtVade"), bugun.toString(QStringLiteral("dd.MM.yyyy")));

    odeme(bugun.addDays(1), QStringLiteral("50"));
    kutu<QPushButton>("cxButton1")->click();
    EXPECT_EQ(g.model()->rowCount(), 0);
    EXPECT_TRUE(baz->isEnabled());
    EXPECT_EQ(metin("numToplam"), QStringLiteral("0,00"));
    odeme(bugun.addDays(1), QStringLiteral("50"));
    // Entries 1 and 2 above and 3 at the 50 payment, so after Temizle the next number is 4.
    EXPECT_EQ(hucre(0, "INC_KEYNO"), QStringLiteral("4"));
}

}  // namespace
