#include "shell/AmountInWords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

using shell::amountInWords;

namespace {

struct AmountCase {
    int form;
    double amount;
    const char* expected;  // UTF-8
};

// Readable, stable names for ctest.
void PrintTo(const AmountCase& c, std::ostream* os)
{
    *os << "form " << c.form << " amount " << c.amount;
}

class AmountInWordsTable : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountInWordsTable, WritesTheAmount)
{
    const AmountCase& c = GetParam();
    EXPECT_EQ(amountInWords(c.form, c.amount), QString::fromUtf8(c.expected))
        << "form " << c.form << ", amount " << c.amount;
}

INSTANTIATE_TEST_SUITE_P(Examples, AmountInWordsTable, ::testing::Values(
    AmountCase{0, 1250.5, "BİNİKİYÜZELLİ.TL / ELLİ.KR "},
    AmountCase{1, 1250.5, "BİNİKİYÜZELLİ.TL "},
    AmountCase{2, 1250.5, "ELLİ.KR "},
    AmountCase{1, 2001000, "İKİMİLYONBİN.TL "},
    AmountCase{0, 0.07, ".TL / YEDİ.KR "},
    AmountCase{1, 1000, "BİN.TL "},
    AmountCase{1, 1100, "BİNYÜZ.TL "},
    AmountCase{1, 100, "YÜZ.TL "}));

// "BİN" alone only for exactly one thousand in its group; a one in any other
// place or scale is still written out.
INSTANTIATE_TEST_SUITE_P(Groups, AmountInWordsTable, ::testing::Values(
    AmountCase{1, 1, "BİR.TL "},
    AmountCase{1, 10, "ON.TL "},
    AmountCase{1, 11000, "ONBİRBİN.TL "},
    AmountCase{1, 101000, "YÜZBİRBİN.TL "},
    AmountCase{1, 1001000, "BİRMİLYONBİN.TL "},
    AmountCase{1, 1000000, "BİRMİLYON.TL "},
    AmountCase{1, 1000001, "BİRMİLYONBİR.TL "},
    AmountCase{1, 999999, "DOKUZYÜZDOKSANDOKUZBİNDOKUZYÜZDOKSANDOKUZ.TL "},
    AmountCase{1, 123456789012.0, "YÜZYİRMİÜÇMİLYARDÖRTYÜZELLİALTIMİLYONYEDİYÜZSEKSENDOKUZBİNONİKİ.TL "},
    AmountCase{1, 2e12, "İKİTRİLYON.TL "},
    // From 10^15 on a plain float-to-text would switch to exponent notation.
    AmountCase{1, 1e15, "BİRKATRİLYON.TL "},
    AmountCase{1, 1e17, "YÜZKATRİLYON.TL "}));

INSTANTIATE_TEST_SUITE_P(ZeroAndKurus, AmountInWordsTable, ::testing::Values(
    AmountCase{0, 0, ".TL / .KR "},
    AmountCase{1, 0, ".TL "},
    AmountCase{2, 0, ".KR "},
    AmountCase{0, 0.5, ".TL / ELLİ.KR "},
    AmountCase{2, 12.34, "OTUZDÖRT.KR "},
    AmountCase{2, 3.1, "ON.KR "},
    AmountCase{0, 7, "YEDİ.TL / .KR "}));

// Rounded to whole kuruş on the decimal the amount shows, half away from zero.
INSTANTIATE_TEST_SUITE_P(Rounding, AmountInWordsTable, ::testing::Values(
    AmountCase{0, 1.005, "BİR.TL / BİR.KR "},
    AmountCase{2, 2.675, "ALTMIŞSEKİZ.KR "},  // stored as 2.67499999...
    AmountCase{0, 0.1 + 0.2, ".TL / OTUZ.KR "},
    AmountCase{0, 19.999, "YİRMİ.TL / .KR "},
    AmountCase{0, 999.995, "BİN.TL / .KR "},
    AmountCase{0, 12.344, "ONİKİ.TL / OTUZDÖRT.KR "}));

INSTANTIATE_TEST_SUITE_P(Negative, AmountInWordsTable, ::testing::Values(
    AmountCase{1, -1250, "EKSİBİNİKİYÜZELLİ.TL "},
    AmountCase{0, -0.07, "EKSİ.TL / YEDİ.KR "},
    // Rounds to nothing: no sign for a zero amount.
    AmountCase{0, -0.001, ".TL / .KR "}));

INSTANTIATE_TEST_SUITE_P(OutOfRange, AmountInWordsTable, ::testing::Values(
    AmountCase{1, 1e18, ""},
    AmountCase{0, 999999999999999999.999, ""},
    AmountCase{0, std::numeric_limits<double>::quiet_NaN(), ""},
    AmountCase{0, std::numeric_limits<double>::infinity(), ""},
    AmountCase{3, 5, ""},
    AmountCase{-1, 5, ""}));

}  // namespace
