#include "orders/basket/SiparisHesap.h"

#include <QDateTime>
#include <gtest/gtest.h>

using orders::siparisPuani;

TEST(SiparisPuani, MarginBandsIncludeTheirUpperBound)
{
    // net 100 against purchase totals that give the margin in the comment.
    const struct {
        double alis;
        const char* puan;
    } durumlar[] = {
        {100, "H"},    // 0
        {120, "H"},    // negative
        {99.99, "G"},  // just above 0
        {95, "G"},     // exactly 5
        {94.99, "F"},  // just above 5
        {90, "F"},     // 10
        {85, "E"},     // 15
        {80, "D"},     // 20
        {75, "C"},     // 25
        {70, "B"},     // exactly 30
        {69.99, "A"},  // just above 30
        {0, "A"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(siparisPuani(100, d.alis), QString::fromLatin1(d.puan)) << d.alis;
}

TEST(SiparisPuani, BandEdgesSurviveSumsOfDecimalsAndAZeroNetHasNoGrade)
{
    // 3 x 33.1 = 99.3 and 3 x 31.445 = 94.335 give a margin of 5 that the
    // floating-point sums put a hair above it.
    EXPECT_EQ(siparisPuani(33.1 + 33.1 + 33.1, 31.445 + 31.445 + 31.445), QStringLiteral("G"));
    EXPECT_EQ(siparisPuani(11 * 0.1 * 3, 11 * 0.07 * 3), QStringLiteral("B"));
    // No net total: no margin, no division.
    EXPECT_EQ(siparisPuani(0, 0), QStringLiteral("-"));
    EXPECT_EQ(siparisPuani(0, 50), QStringLiteral("-"));
}

TEST(SiparisToplamlari, GeneralDiscountAmountsApplyInTurnToWhatTheLineDiscountsLeft)
{
    orders::SatirToplamlari s;
    s.brutTutar = 1000;
    s.satirIskonto = 200;  // lines leave 800
    const std::array<double, 3> oran{10, 5, 50};
    const double g = orders::genelIskontoCarpani(oran);
    EXPECT_DOUBLE_EQ(g, 0.9 * 0.95 * 0.5);
    s.iskonto = 1000 - 800 * g;
    s.kdv = 800 * g * 0.2;
    const orders::SiparisToplamlari t = orders::siparisToplamlari(s, oran);
    EXPECT_DOUBLE_EQ(t.genelIskontoTutarlari[0], 80);          // 10 % of 800
    EXPECT_DOUBLE_EQ(t.genelIskontoTutarlari[1], 36);          // 5 % of 720
    EXPECT_DOUBLE_EQ(t.genelIskontoTutarlari[2], 342);         // 50 % of 684
    EXPECT_DOUBLE_EQ(t.genelToplam, 800 * g * 1.2);
    EXPECT_DOUBLE_EQ(t.brutToplam, 1000);
}

TEST(SiparisTarihi, DatesShowTheTurkishWayWithTheTimeUnlessMidnight)
{
    EXPECT_EQ(orders::tarihMetni(QStringLiteral("2026-12-10 11:20:30.000")), QStringLiteral("10.12.2026 11:20"));
    EXPECT_EQ(orders::tarihMetni(QDateTime(QDate(2026, 1, 2), QTime(0, 0))), QStringLiteral("02.01.2026"));
    EXPECT_EQ(orders::tarihMetni(QVariant()), QString());
}
