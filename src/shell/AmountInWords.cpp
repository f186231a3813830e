/*
 * Writes an amount in Turkish words. split first turns the double into an 18-digit lira string and
 * a kuruş count, and does all the rounding and range checks. liraWords spells the lira digits in
 * groups of three with their scale words, and kurusWords spells the two kuruş digits.
 * amountInWords joins the words with the suffixes of the chosen form.
 */
#include "shell/AmountInWords.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace shell {
namespace {

// Each table is indexed by digit value; entry 0 is empty, so a zero digit adds no word.
constexpr std::array<QStringView, 10> kOnes = {
    u"", u"BİR", u"İKİ", u"ÜÇ", u"DÖRT", u"BEŞ", u"ALTI", u"YEDİ", u"SEKİZ", u"DOKUZ"};
constexpr std::array<QStringView, 10> kTens = {
    u"", u"ON", u"YİRMİ", u"OTUZ", u"KIRK", u"ELLİ", u"ALTMIŞ", u"YETMİŞ", u"SEKSEN", u"DOKSAN"};
constexpr QStringView kHundred = u"YÜZ";
// Scale of each group of three digits, highest first.
constexpr std::array<QStringView, 6> kScales = {
    u"KATRİLYON", u"TRİLYON", u"MİLYAR", u"MİLYON", u"BİN", u""};
// The index in kScales of the thousands group.
constexpr int kThousandsGroup = 4;
// Eighteen digits make six groups of three, one for each kScales entry, so 10^18 lira and more
// cannot be written.
constexpr int kIntegerDigits = 18;

struct LiraKurus {
    std::string lira;  // exactly kIntegerDigits decimal digits
    int kurus = 0;
    bool negative = false;
};

// Adds one to a string of decimal digits; false when it overflows its width.
bool incrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return true;
        }
        *it = '0';
    }
    return false;
}

// Splits the amount on the shortest decimal text that reads back as the same
// double, so that the rounding sees the amount the user sees (1.005, not
// 1.00499999999999989...).
std::optional<LiraKurus> split(double amount)
{
    if (!std::isfinite(amount))
        return std::nullopt;
    // The buffer fits any finite double in fixed notation. Without a precision argument, to_chars
    // gives the shortest text that reads back as the same value.
    char buffer[400];
    const auto res = std::to_chars(std::begin(buffer), std::end(buffer), std::fabs(amount), std::chars_format::fixed);
    if (res.ec != std::errc())
        return std::nullopt;
    const std::string text(buffer, res.ptr);
    const auto point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    // Short fractions are padded and long ones cut to three digits: "1.5" gives "500", and
    // "1.2349" gives "234", which is 23 kuruş because the third digit is 4.
    fraction.resize(3, '0');

    while (whole.size() > 1 && whole.front() == '0')
        whole.erase(whole.begin());
    if (whole.size() > kIntegerDigits)
        return std::nullopt;

    LiraKurus out;
    out.lira = std::string(kIntegerDigits - whole.size(), '0') + whole;
    out.kurus = (fraction[0] - '0') * 10 + (fraction[1] - '0');
    // The third digit rounds half up. For 0.995 the kuruş go from 99 to 100, so they reset to 0
    // and the lira becomes 1. Eighteen nines plus .995 overflows the lira width and gives nothing.
    if (fraction[2] >= '5' && ++out.kurus == 100) {
        out.kurus = 0;
        if (!incrementDigits(out.lira))
            return std::nullopt;
    }
    // The sign counts only when something is left after rounding: -0.004 gives no "EKSİ".
    out.negative = amount < 0 && (out.kurus != 0 || out.lira.find_first_not_of('0') != std::string::npos);
    return out;
}

QString groupWords(int hundreds, int tens, int ones)
{
    QString words;
    // One hundred is "YÜZ", not "BİRYÜZ"; for example, 250 gives "İKİYÜZELLİ".
    if (hundreds == 1)
        words += kHundred;
    else if (hundreds > 1) {
        words += kOnes[hundreds];
        words += kHundred;
    }
    words += kTens[tens];
    words += kOnes[ones];
    return words;
}

QString liraWords(const std::string& digits)
{
    QString words;
    // Group g takes digits 3g to 3g+2 and the scale kScales[g]. An all-zero group is skipped
    // together with its scale, so 1 000 000 gives "BİRMİLYON" with no "BİN".
    for (int g = 0; g < 6; ++g) {
        const char* d = digits.data() + g * 3;
        QString group = groupWords(d[0] - '0', d[1] - '0', d[2] - '0');
        if (group.isEmpty())
            continue;
        group += kScales[g];
        // One thousand is "BİN", never "BİRBİN"; 1 001 000 is "BİRMİLYONBİN".
        if (g == kThousandsGroup && group == QStringLiteral("BİRBİN"))
            group = QStringLiteral("BİN");
        words += group;
    }
    return words;
}

// Expects 0 to 99; 5 gives "BEŞ" and 50 gives "ELLİ".
QString kurusWords(int kurus)
{
    QString words;
    words += kTens[kurus / 10];
    words += kOnes[kurus % 10];
    return words;
}

}  // namespace

QString amountInWords(AmountForm form, double amount)
{
    const auto parts = split(amount);
    if (!parts)
        return {};
    QString out = parts->negative ? QStringLiteral("EKSİ") : QString();
    switch (form) {
    case AmountForm::LiraAndKurus:
        // 1250.50 gives "BİNİKİYÜZELLİ.TL / ELLİ.KR ".
        out += liraWords(parts->lira) + QStringLiteral(".TL / ") + kurusWords(parts->kurus) + QStringLiteral(".KR ");
        break;
    case AmountForm::LiraOnly:
        out += liraWords(parts->lira) + QStringLiteral(".TL ");
        break;
    case AmountForm::KurusOnly:
        out += kurusWords(parts->kurus) + QStringLiteral(".KR ");
        break;
    }
    return out;
}

QString amountInWords(int form, double amount)
{
    // Numbers outside 0 to 2 are refused before the cast, so no value outside the enum reaches the
    // switch.
    if (form < 0 || form > 2)
        return {};
    return amountInWords(static_cast<AmountForm>(form), amount);
}

}  // namespace shell
