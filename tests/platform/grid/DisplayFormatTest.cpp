/*
 * Tests for the grid's display formatting, with dot as the thousands separator and comma as the
 * decimal mark. formatNumber applies a format whose sections are split by semicolons: positive,
 * then negative, then zero. formatValue formats numeric text as a number and passes other text
 * through unchanged. fieldDisplayText shows dates in day.month.year form, and generalNumber gives
 * the shortest form of a number.
 */
#include "platform/grid/DisplayFormat.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

namespace {

// One table row: the input value, the format string, and the exact text expected.
struct FormatCase {
    double value;
    const char* format;
    const char* expected;
};

// Parameterized fixture: the test body runs once for each FormatCase in the instantiation below.
class NumberFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormats, WriteTurkishSeparatorsAndTheFormatsLiterals)
{
    const FormatCase& c = GetParam();
    // The streamed value and format appear only on failure and identify which row broke.
    EXPECT_EQ(grid::formatNumber(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
        << c.value << " in " << c.format;
}

// Rounding happens before grouping: 999.999 with two decimals becomes 1000,00 and then gains its
// separator as "1.000,00". With "##.0000", the integer part is written whole whatever the number
// of hash marks.
INSTANTIATE_TEST_SUITE_P(
    GridFormats, NumberFormats,
    ::testing::Values(
        // prices
        FormatCase{1234.5, ",0.00;-,0.00", "1.234,50"}, FormatCase{-1234.5, ",0.00;-,0.00", "-1.234,50"},
        FormatCase{0, ",0.00;-,0.00", "0,00"}, FormatCase{1234567.891, ",0.00;-,0.00", "1.234.567,89"},
        FormatCase{999.999, ",0.00;-,0.00", "1.000,00"},
        // a tiny negative that rounds to zero is zero, not "-0,00"
        FormatCase{-0.001, ",0.00;-,0.00", "0,00"},
        // costs
        FormatCase{12.5, ",0.00 TL;-,0.00 TL", "12,50 TL"}, FormatCase{-3, ",0.00 TL;-,0.00 TL", "-3,00 TL"},
        // quantities and rates: no decimals
        FormatCase{1234.4, ",0.;-,0.", "1.234"}, FormatCase{2.5, ",0.;-,0.", "3"}, FormatCase{-7, ",0.;-,0.", "-7"},
        FormatCase{0, ",0.;-,0.", "0"},
        // hints
        FormatCase{1234.5, "###,##0.00", "1.234,50"}, FormatCase{0.5, "###,##0.00", "0,50"},
        // exchange rates: the integer part never disappears
        FormatCase{38.12341, "##.0000", "38,1234"}, FormatCase{0, "##.0000", "0,0000"},
        FormatCase{1234.5, "##.0000", "1234,5000"},
        // optional decimals, a missing negative section, a zero section
        FormatCase{2.5, "0.##", "2,5"}, FormatCase{2, "0.##", "2"}, FormatCase{-2, ",0.00", "-2,00"},
        FormatCase{0, ",0.00;-,0.00;Yok", "Yok"},
        // quoted literals keep their pattern characters, before or after the number
        FormatCase{1234, "'T.Miktar '#,##0.", "T.Miktar 1.234"}, FormatCase{-2, "\"Top.\" 0.00", "-Top. 2,00"},
        FormatCase{5, "#,##0.' ad.'", "5 ad."}));

// Text that parses as a number is formatted like one. A null variant gives an empty string, and a
// qlonglong is formatted as a number too.
TEST(FormatValue, NumbersInTextReadAsNumbersAndOtherValuesStayText)
{
    EXPECT_EQ(grid::formatValue(QVariant(QStringLiteral("1234.5")), QStringLiteral(",0.00")), QStringLiteral("1.234,50"));
    EXPECT_EQ(grid::formatValue(QVariant(QStringLiteral("ABC-12")), QStringLiteral(",0.00")), QStringLiteral("ABC-12"));
    EXPECT_EQ(grid::formatValue(QVariant(), QStringLiteral(",0.00")), QString());
    EXPECT_EQ(grid::formatValue(QVariant(qlonglong(12000)), QStringLiteral(",0.;-,0.")), QStringLiteral("12.000"));
}

// A text timestamp at midnight shows only its date, while a QDateTime with a non-zero time keeps
// the time after the date.
TEST(FieldDisplayText, DatesAndNumbersShowAsTheirFieldsWould)
{
    EXPECT_EQ(grid::fieldDisplayText(12.0), QStringLiteral("12"));
    EXPECT_EQ(grid::fieldDisplayText(2.5), QStringLiteral("2,5"));
    EXPECT_EQ(grid::fieldDisplayText(QDate(2026, 3, 1)), QStringLiteral("01.03.2026"));
    EXPECT_EQ(grid::fieldDisplayText(QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9))), QStringLiteral("01.03.2026 14:05:09"));
    EXPECT_EQ(grid::fieldDisplayText(QStringLiteral("2026-03-01 00:00:00")), QStringLiteral("01.03.2026"));
    EXPECT_EQ(grid::fieldDisplayText(QStringLiteral("2026-03-01")), QStringLiteral("01.03.2026"));
    EXPECT_EQ(grid::fieldDisplayText(QStringLiteral("FR-2026")), QStringLiteral("FR-2026"));
}

// Negative zero prints as "0" with no sign, and whole values drop their decimals.
TEST(GeneralNumber, ShortestFormWithDecimalComma)
{
    EXPECT_EQ(grid::generalNumber(10), QStringLiteral("10"));
    EXPECT_EQ(grid::generalNumber(12.5), QStringLiteral("12,5"));
    EXPECT_EQ(grid::generalNumber(0.125), QStringLiteral("0,125"));
    EXPECT_EQ(grid::generalNumber(-0.0), QStringLiteral("0"));
    EXPECT_EQ(grid::generalNumber(33.33), QStringLiteral("33,33"));
}

}  // namespace
