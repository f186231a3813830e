/*
 * Fixes the storage encoding of text. encodeText turns text into code page 1254 bytes and packs
 * their bits into characters of a 64-letter alphabet, six bits per character. decodeText reverses
 * this and stops at the first character outside the alphabet. The tests check the alphabet, stored
 * values that must never change, round trips, how decoding stops and how characters outside the
 * code page are handled.
 */
#include "shell/TextEncoding.h"
#include "shell/TurkishCodePage.h"

#include <gtest/gtest.h>

#include <QSet>

using shell::decodeText;
using shell::encodeText;

namespace {

TEST(TextEncoding, AlphabetIsDigitsLettersAndTwoSigns)
{
    const QStringView alphabet = shell::textEncodingAlphabet();
    // Sixty-four distinct characters give exactly six bits each.
    ASSERT_EQ(alphabet.size(), 64);
    QSet<QChar> seen;
    int digits = 0, upper = 0, lower = 0, other = 0;
    for (const QChar c : alphabet) {
        seen.insert(c);
        if (c >= u'0' && c <= u'9') ++digits;
        else if (c >= u'A' && c <= u'Z') ++upper;
        else if (c >= u'a' && c <= u'z') ++lower;
        else ++other;
    }
    EXPECT_EQ(seen.size(), 64);
    EXPECT_EQ(digits, 10);
    EXPECT_EQ(upper, 26);
    EXPECT_EQ(lower, 26);
    EXPECT_EQ(other, 2);
}

// Stored values of every installation depend on these: a change of the
// alphabet or of the bit order must fail here.
TEST(TextEncoding, KnownValues)
{
    const struct {
        const char* plain;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"A", "zz"},
        {"Bayi2024!", "zrAmWgZcO0zo"},
        {"Şifre-İğdır", "xrCrVrdQxwaKhPZ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeText(QString::fromUtf8(c.plain)), QLatin1String(c.encoded)) << c.plain;
        EXPECT_EQ(decodeText(QLatin1String(c.encoded)), QString::fromUtf8(c.plain)) << c.encoded;
    }
}

TEST(TextEncoding, RoundTrip)
{
    QByteArray everyByte;
    // The bytes start at 1, so byte 0 is not in this text.
    for (int b = 1; b < 256; ++b)
        everyByte.append(static_cast<char>(b));
    const QString texts[] = {
        QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abc"), QStringLiteral("abcd"),
        QStringLiteral("P@ssw0rd 12345"),
        QStringLiteral("ĞÜŞİÖÇ ğüşıöç"),
        shell::fromCodePage1254(everyByte),
    };
    for (const QString& text : texts) {
        const QString encoded = encodeText(text);
        // The output length is the bit count rounded up to whole characters: "abc" is 3 bytes, 24
        // bits, and (24+5)/6 gives 4 characters; one byte gives (8+5)/6 = 2.
        EXPECT_EQ(encoded.size(), (shell::toCodePage1254(text).size() * 8 + 5) / 6) << text.toStdString();
        EXPECT_EQ(decodeText(encoded), text) << text.toStdString();
    }
}

TEST(TextEncoding, DecodingStopsAtTheFirstForeignCharacter)
{
    // Three bytes fill four characters exactly, so the next text starts on a character boundary
    // and anything appended after it is tested cleanly.
    const QString abc = encodeText(QStringLiteral("abc"));  // 24 bits, no fill
    const QString xyz = encodeText(QStringLiteral("xyz"));
    EXPECT_EQ(decodeText(abc + u'=' + xyz), QStringLiteral("abc"));
    EXPECT_EQ(decodeText(abc + u' ' + xyz), QStringLiteral("abc"));
    EXPECT_EQ(decodeText(abc + QStringLiteral("ş") + xyz), QStringLiteral("abc"));
    // A foreign character in first place yields an empty result, so decoding does not skip it to
    // look further on.
    EXPECT_EQ(decodeText(QStringLiteral("+") + abc), QString());
    // Bits short of a whole character are dropped.
    EXPECT_EQ(decodeText(abc.left(1)), QString());
    // Three characters hold 18 bits, enough for two whole bytes; the two leftover bits are
    // dropped.
    EXPECT_EQ(decodeText(abc.left(3)), QStringLiteral("ab"));
}

TEST(TextEncoding, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // The '?' appears at encoding time, because the decoded text shows it in place of the
    // character.
    EXPECT_EQ(decodeText(encodeText(QStringLiteral("a中b"))), QStringLiteral("a?b"));
    EXPECT_EQ(decodeText(encodeText(QString::fromUtf8("x\xF0\x9F\x98\x80y"))), QStringLiteral("x?y"));
}

}  // namespace
