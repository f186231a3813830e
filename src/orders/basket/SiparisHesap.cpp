/*
 * Pure calculations for the order screens: the general discount factor, header totals from the
 * line sums, a margin grade and a date text. None of them keeps state, so they can be called in
 * any order.
 */
#include "orders/basket/SiparisHesap.h"

#include <QDateTime>

#include <cmath>

namespace orders {

// Multiplies what each rate leaves. Example: rates {10, 5, 0} give 0.9 × 0.95 × 1 = 0.855. A rate
// of 0 leaves the factor unchanged.
double genelIskontoCarpani(const std::array<double, 3>& oranlar)
{
    double g = 1;
    for (double oran : oranlar)
        g *= 1 - oran / 100;
    return g;
}

SiparisToplamlari siparisToplamlari(const SatirToplamlari& s, const std::array<double, 3>& oran)
{
    SiparisToplamlari t;
    t.brutToplam = s.brutTutar;
    t.kdv = s.kdv;
    t.iskonto = s.iskonto;
    // The grand total takes off every discount, general ones included, then adds VAT.
    t.genelToplam = (s.brutTutar - s.iskonto) + s.kdv;
    // What the line discounts left.
    const double kalan = s.brutTutar - s.satirIskonto;
    // Example: gross 1000, line discounts 0 and rates {10, 5, 0} give 100, then 5% of 900 = 45,
    // then 0 of 855.
    t.genelIskontoTutarlari[0] = oran[0] / 100 * kalan;
    t.genelIskontoTutarlari[1] = oran[1] / 100 * (kalan - t.genelIskontoTutarlari[0]);
    t.genelIskontoTutarlari[2] = oran[2] / 100 * (kalan - t.genelIskontoTutarlari[0] - t.genelIskontoTutarlari[1]);
    return t;
}

QString siparisPuani(double netToplam, double alisToplam)
{
    // A zero net total would divide by zero, and a non-finite amount gives no usable margin; both
    // show "-".
    if (netToplam == 0 || !std::isfinite(netToplam) || !std::isfinite(alisToplam))
        return QStringLiteral("-");
    // Amounts come as sums of products of decimals: a margin meant as exactly
    // 5 must not fall into the next band by a rounding error.
    const double m = std::round((netToplam - alisToplam) * 100 / netToplam * 1e6) / 1e6;
    // Example: net 100 and purchase 95 give m = 5, which is still "G" because each band includes
    // its upper bound.
    if (m <= 0) return QStringLiteral("H");
    if (m <= 5) return QStringLiteral("G");
    if (m <= 10) return QStringLiteral("F");
    if (m <= 15) return QStringLiteral("E");
    if (m <= 20) return QStringLiteral("D");
    if (m <= 25) return QStringLiteral("C");
    if (m <= 30) return QStringLiteral("B");
    return QStringLiteral("A");
}

QString tarihMetni(const QVariant& deger)
{
    // An invalid or null value shows as empty text.
    if (!deger.isValid() || deger.isNull())
        return QString();
    QDateTime dt;
    switch (deger.typeId()) {
    case QMetaType::QDate:
        return deger.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        dt = deger.toDateTime();
        break;
    default: {
        QString text = deger.toString().trimmed();
        if (text.isEmpty())
            return QString();
        // Text in "date time" form, with a space, becomes ISO form with a 'T'. When that fails,
        // the first ten characters are read as a date at midnight. Text that is neither is shown
        // unchanged.
        text.replace(QLatin1Char(' '), QLatin1Char('T'));
        dt = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(text.left(10), Qt::ISODate), QTime(0, 0));
        if (!dt.isValid())
            return deger.toString();
    }
    }
    // Date-only values arrive at midnight, so they show without a time.
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
    return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

}  // namespace orders
