#include "shell/TurkishCodePage.h"

#include <array>

namespace shell {
namespace {

// Bytes 0x80-0x9F; the five bytes the code page leaves unassigned keep their
// C1 control value so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,
};

// Above 0x9F the code page is Latin-1 except for the six Turkish letters.
char16_t codePointOf(unsigned char byte)
{
    switch (byte) {
    case 0xD0: return 0x011E;  // Ğ
    case 0xDD: return 0x0130;  // İ
    case 0xDE: return 0x015E;  // Ş
    case 0xF0: return 0x011F;  // ğ
    case 0xFD: return 0x0131;  // ı
    case 0xFE: return 0x015F;  // ş
    default: break;
    }
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

struct ReverseTable {
    // Indexed by UTF-16 code unit for the Latin range; the rest is searched.
    std::array<short, 256> latin{};
    ReverseTable()
    {
        latin.fill(-1);
        for (int b = 0; b < 256; ++b) {
            const char16_t cp = codePointOf(static_cast<unsigned char>(b));
            if (cp < 256)
                latin[cp] = static_cast<short>(b);
        }
    }
};

int byteOf(char16_t cp)
{
    static const ReverseTable table;
    if (cp < 256)
        return table.latin[cp];
    for (int b = 0x80; b < 256; ++b)
        if (codePointOf(static_cast<unsigned char>(b)) == cp)
            return b;
    return -1;
}

}  // namespace

QByteArray toCodePage1254(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;  // one character outside the code page, one '?'
        const int b = c.isSurrogate() ? -1 : byteOf(c.unicode());
        out.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

QString fromCodePage1254(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes)
        out.append(QChar(codePointOf(static_cast<unsigned char>(b))));
    return out;
}

}  // namespace shell
