/*
 * Turns text into a string of six-bit symbols and back. encodeText converts the text to code page
 * 1254 bytes and emits one alphabet symbol for each six bits, high bits first. decodeText looks
 * each symbol up in a 128-entry position table, emits a byte for each eight bits gathered and
 * converts the bytes back from code page 1254. The constant alphabet and the table built from it
 * are all the two directions share.
 */
#include "shell/TextEncoding.h"

#include "shell/TurkishCodePage.h"

#include <array>

namespace shell {
namespace {

constexpr char kAlphabet[] = "faSU4A-yZR2YOkTHz8IgdDePusWqV6bwXoF0KCrlB5vnMQ37cJ_iE1LxtmjN9pGh";
static_assert(sizeof(kAlphabet) == 65, "the alphabet holds 64 symbols");

int positionOf(QChar c)
{
    // Built once, on the first call; ASCII characters outside the alphabet keep -1.
    static const std::array<signed char, 128> positions = [] {
        std::array<signed char, 128> p{};
        p.fill(-1);
        for (int i = 0; i < 64; ++i)
            p[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
        return p;
    }();
    // Characters at 128 or above are never in the alphabet.
    return c.unicode() < 128 ? positions[c.unicode()] : -1;
}

}  // namespace

QStringView textEncodingAlphabet()
{
    static const QString alphabet = QString::fromLatin1(kAlphabet, 64);
    return alphabet;
}

QString encodeText(const QString& plain)
{
    const QByteArray bytes = toCodePage1254(plain);
    QString out;
    // Whole symbols rounded up: 3 bytes are 24 bits, and (24 + 5) / 6 gives 4.
    out.reserve((bytes.size() * 8 + 5) / 6);
    unsigned bits = 0;
    int bitCount = 0;
    for (const char b : bytes) {
        bits = (bits << 8) | static_cast<unsigned char>(b);
        bitCount += 8;
        while (bitCount >= 6) {
            bitCount -= 6;
            out.append(QLatin1Char(kAlphabet[(bits >> bitCount) & 0x3F]));
        }
        // Keeps only the bits not yet emitted, at most 5, so the next shift by 8 stays within 13
        // bits.
        bits &= (1u << bitCount) - 1;
    }
    // Leftover bits are padded with zeros on the right: one byte gives 8 bits, one symbol takes 6,
    // and the last 2 are shifted left by 4 into a second symbol.
    if (bitCount > 0)
        out.append(QLatin1Char(kAlphabet[(bits << (6 - bitCount)) & 0x3F]));
    return out;
}

QString decodeText(const QString& encoded)
{
    QByteArray bytes;
    bytes.reserve(encoded.size() * 6 / 8);
    unsigned bits = 0;
    int bitCount = 0;
    for (const QChar c : encoded) {
        const int pos = positionOf(c);
        if (pos < 0)
            break;
        bits = (bits << 6) | static_cast<unsigned>(pos);
        bitCount += 6;
        // Two symbols give 12 bits, which is one byte; the 4 padding bits stay behind and are
        // dropped at the end.
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.append(static_cast<char>((bits >> bitCount) & 0xFF));
            bits &= (1u << bitCount) - 1;
        }
    }
    return fromCodePage1254(bytes);
}

}  // namespace shell
