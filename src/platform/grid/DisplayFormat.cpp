/*
 * Turns numbers into text by a pattern of up to three ';'-separated sections, for positive,
 * negative and zero values, each a literal prefix, a digit pattern and a literal suffix. The
 * output groups thousands with '.' and writes ',' as the decimal point. formatValue sends numeric
 * values and numeric strings through formatNumber and everything else to fieldDisplayText.
 * fieldDisplayText also renders dates in day.month.year form and recognises ISO-style date
 * strings.
 */
#include "platform/grid/DisplayFormat.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace grid {
namespace {

bool isPatternChar(QChar c)
{
    // These four characters make up a digit pattern; any other character outside quotes is
    // literal.
    return c == u'0' || c == u'#' || c == u',' || c == u'.';
}

// One section of a format: literal prefix, digit pattern, literal suffix.
struct Section {
    QString prefix;
    QString suffix;
    bool hasDigits = true;  // false: the section is literal text only
    bool grouped = false;
    int minInteger = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
};

Section parseSection(const QString& text)
{
    // Literal text, then the first run of pattern characters, then literal
    // text again. Text in quotes ('...' or "...") is always literal, so a
    // caption such as "'T.Miktar '#,##0." keeps its dot.
    Section s;
    QString pattern;
    // The parse only moves forward: Prefix, then Pattern, then Suffix. After the suffix has begun,
    // pattern characters are kept as literal text, so "0.0 kg" gives pattern "0.0" and suffix "
    // kg".
    enum { Prefix, Pattern, Suffix } part = Prefix;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (part == Prefix ? s.prefix : s.suffix) += c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            // An opening quote also ends a running digit pattern.
            if (part == Pattern)
                part = Suffix;
            continue;
        }
        if (part != Suffix && isPatternChar(c)) {
            part = Pattern;
            pattern += c;
            continue;
        }
        if (part == Pattern)
            part = Suffix;
        (part == Prefix ? s.prefix : s.suffix) += c;
    }
    s.hasDigits = !pattern.isEmpty();
    s.grouped = pattern.contains(u',');
    const qsizetype point = pattern.indexOf(u'.');
    const QString integer = point < 0 ? pattern : pattern.left(point);
    const QString fraction = point < 0 ? QString() : pattern.mid(point + 1);
    // At least one integer digit is always written, so a pattern such as "#.##" still shows a
    // leading "0".
    s.minInteger = std::max<int>(1, int(integer.count(u'0')));
    s.minDecimals = int(fraction.count(u'0'));
    s.maxDecimals = s.minDecimals + int(fraction.count(u'#'));
    return s;
}

double roundedAbs(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // For example, 2.345 with 2 decimals scales to 234.5, rounds to 235 and gives 2.35; the sign
    // is dropped, and callers add it themselves.
    return std::round(std::fabs(value) * scale) / scale;
}

QString digits(double absValue, const Section& s)
{
    if (!s.hasDigits)
        return QString();
    // For "#,##0.00" and 1234.5 this gives "1234.50"; the integer part then grows to "1.234" and
    // the result is "1.234,50".
    QString fixed = QString::number(absValue, 'f', s.maxDecimals);
    QString integer = fixed;
    QString fraction;
    const qsizetype point = fixed.indexOf(u'.');
    if (point >= 0) {
        integer = fixed.left(point);
        fraction = fixed.mid(point + 1);
    }
    // Trailing zeros are dropped down to the count of '0' after the point, so "0.0#" turns 1.5
    // into "1,5" and 1.25 into "1,25".
    while (fraction.size() > s.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    while (integer.size() < s.minInteger)
        integer.prepend(u'0');
    if (s.grouped) {
        // Dots are inserted from the right every three digits; the index stays above 0, so no dot
        // is put in front.
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, u'.');
    }
    return fraction.isEmpty() ? integer : integer + u',' + fraction;
}

}  // namespace

QString formatNumber(double value, const QString& format)
{
    // Infinity and NaN skip the pattern and keep Qt's own text.
    if (!std::isfinite(value))
        return QString::number(value);
    if (format.isEmpty())
        return generalNumber(value);
    const QStringList parts = format.split(u';');
    const Section positive = parseSection(parts.value(0));
    // Sign and zero are judged after rounding to the positive section's decimals, so -0.001 under
    // "0.00" counts as zero and prints "0,00", not "-0,00".
    const bool negative = value < 0 && roundedAbs(value, positive.maxDecimals) != 0;
    const bool zero = roundedAbs(value, positive.maxDecimals) == 0;

    // The zero section is used only when it is present and non-empty; otherwise zero falls to the
    // positive section.
    if (zero && parts.size() > 2 && !parts.at(2).isEmpty()) {
        const Section z = parseSection(parts.at(2));
        return z.prefix + digits(0, z) + z.suffix;
    }
    if (negative) {
        if (parts.size() > 1 && !parts.at(1).isEmpty()) {
            const Section n = parseSection(parts.at(1));
            return n.prefix + digits(roundedAbs(value, n.maxDecimals), n) + n.suffix;
        }
        // Without a negative section, the minus sign goes in front of the positive section's
        // prefix.
        return u'-' + positive.prefix + digits(roundedAbs(value, positive.maxDecimals), positive) + positive.suffix;
    }
    return positive.prefix + digits(roundedAbs(value, positive.maxDecimals), positive) + positive.suffix;
}

bool readNumber(const QVariant& value, double* out)
{
    if (!value.isValid() || value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        *out = value.toDouble();
        return true;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        QString text = value.toString().trimmed();
        if (text.isEmpty())
            return false;
        // A comma marks comma-decimal text: the dots are taken as group separators, so "1.234,5"
        // reads as 1234.5, while "1.5" without a comma reads with its dot as the point.
        if (text.contains(u',')) {
            text.remove(u'.');
            text.replace(u',', u'.');
        }
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (ok)
            *out = d;
        return ok;
    }
    default:
        return false;
    }
}

QString formatValue(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (format.isEmpty())
        return fieldDisplayText(value);
    double number = 0;
    // Booleans keep their display text even when a format is given.
    if (value.typeId() != QMetaType::Bool && readNumber(value, &number))
        return formatNumber(number, format);
    return fieldDisplayText(value);
}

QString generalNumber(double value)
{
    // The equality also catches negative zero, which prints as plain "0".
    if (value == 0)
        return QStringLiteral("0");
    // Fifteen significant digits, with the decimal point shown as a comma.
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', u',');
    return text;
}

QString fieldDisplayText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    auto dateTimeText = [](const QDateTime& dt) {
        // A date-time at exactly midnight shows its date only.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
        return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    };
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return generalNumber(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return dateTimeText(value.toDateTime());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("E") : QStringLiteral("H");
    case QMetaType::QString: {
        static const QRegularExpression iso(
            QStringLiteral(R"(^\d{4}-\d{2}-\d{2}([ T]\d{2}:\d{2}(:\d{2}(\.\d+)?)?)?$)"));
        const QString text = value.toString();
        if (iso.match(text).hasMatch()) {
            QString normal = text;
            normal.replace(u' ', u'T');
            QDateTime dt = QDateTime::fromString(normal, Qt::ISODateWithMs);
            // When the full parse fails, the first ten characters are read as a date at midnight.
            if (!dt.isValid())
                dt = QDateTime(QDate::fromString(text.left(10), Qt::ISODate), QTime(0, 0));
            if (dt.isValid())
                return dateTimeText(dt);
        }
        return text;
    }
    default:
        return value.toString();
    }
}

}  // namespace grid
