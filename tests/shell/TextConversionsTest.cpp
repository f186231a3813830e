/*
 * Pins the text conversions the shell uses. toSearchText swaps only six Turkish letters for
 * Latin-1 letters and leaves other text alone. replaceChar edits a string in place. The code page
 * 1254 converters round-trip every byte. passwordDigest is an upper-case hex MD5 taken over the
 * code page 1254 bytes of the text.
 */
#include "shell/PasswordDigest.h"
#include "shell/SearchText.h"
#include "shell/TurkishCodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(SearchText, ReplacesTheTurkishLettersOnly)
{
    // The table shows that Ş and ş swap case in the mapping (Ş→þ, ş→Þ), while İ, ı, Ğ and ğ keep
    // theirs; Ç, Ö and Ü pass through unchanged.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Ş", "þ"}, {"ş", "Þ"}, {"İ", "Ý"}, {"ı", "ý"}, {"Ğ", "Ð"}, {"ğ", "ð"},
        {"ŞAFT KAYIŞI", "þAFT KAYIþI"},
        {"DİŞLİ ığ", "DÝþLÝ ýð"},
        {"ÇÖÜ çöü ABC 123", "ÇÖÜ çöü ABC 123"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::toSearchText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(SearchText, ReplaceCharChangesEveryOccurrenceInPlace)
{
    QString text = QStringLiteral("A-B-C");
    shell::replaceChar(text, u'-', u'/');
    EXPECT_EQ(text, QStringLiteral("A/B/C"));
}

TEST(TurkishCodePage, TurkishLettersHaveTheirBytes)
{
    EXPECT_EQ(shell::toCodePage1254(QStringLiteral("ĞİŞğış€")), QByteArray("\xD0\xDD\xDE\xF0\xFD\xFE\x80"));
    // Latin-1 letters whose places the Turkish letters took have no byte.
    EXPECT_EQ(shell::toCodePage1254(QStringLiteral("ÐÝÞ")), QByteArray("???"));
    // Each of the 256 single bytes must survive the decode followed by the encode, so no byte
    // value is lost.
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, static_cast<char>(b));
        EXPECT_EQ(shell::toCodePage1254(shell::fromCodePage1254(one)), one) << b;
    }
}

TEST(PasswordDigest, UpperCaseMd5OfThe8BitText)
{
    // A null QString is digested as zero bytes rather than failing.
    EXPECT_EQ(shell::passwordDigest(QString()), QStringLiteral("D495655882F9D46F63A4F23FEACB0C09"));
    EXPECT_EQ(shell::passwordDigest(QStringLiteral("abc")), QStringLiteral("90DAD17FCFF9DC007EECF3757E79146E"));
    // Digested as code page 1254 bytes, not UTF-8.
    EXPECT_EQ(shell::passwordDigest(QStringLiteral("Şifre")), QStringLiteral("AF9FA0510B3A7AC57DA30F37CBFB7009"));
}

}  // namespace
