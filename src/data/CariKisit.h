#pragma once

#include "platform/db/Connection.h"
#include "shell/Rehber.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace data {

// One condition of a salesman's customer restriction: the column's value is
// one of the listed values. The column is spelt as the whitelist below has
// it, which is how VW_CARIBAKIYE (the customer lookup's source) names it.
using KisitKosulu = shell::TRehberKosul;

// The server hands a salesman's customer restriction (PLSKISIT) over as an
// SQL condition such as "AND PLASIYER_KODU='P01'". The client never appends
// that text to a statement. It understands the simple forms the server
// writes, a chain of
//     AND <column> = '<text>'        AND <column> IN ('<text>', ...)
// over the customer columns PLASIYER_KODU, cari_kod, GRUBU, Kosul_Kodu, il,
// ilce and AYNICARI (any letter case, optionally in brackets, text optionally
// N'...'); the values are then bound as parameters. Empty text: no condition.
// Anything else answers nothing.
std::optional<QVector<KisitKosulu>> parseKisit(const QString& fragment);

// The most values a restriction may bind. The server takes 2100 parameters
// per statement; the rest is left for the lookup's filter boxes.
inline constexpr int kEnFazlaKisitDegeri = 2000;

// A salesman's whole restriction list read for the customer lookup.
struct CariKisiti {
    // The conditions of every entry, in list order; all must hold. Empty
    // when there is no restriction.
    QVector<KisitKosulu> kosullar;
    // Empty when every entry can be used; otherwise the Turkish message that
    // names the first entry that cannot, and the salesman may choose nobody.
    QString hata;

    bool kullanilabilir() const { return hata.isEmpty(); }
};
CariKisiti cariKisiti(const QStringList& plasiyerCariKisit);

// The customer codes a salesman with these restrictions may choose, read
// from VW_CARIBAKIYE with bound values. Nothing when there is no restriction
// at all (every customer); an empty list when a restriction cannot be used
// or matches no customer. A statement that binds these codes one by one is
// bounded by the server's parameter limit; the customer lookup binds the
// conditions instead (cariKisiti).
std::optional<QStringList> izinliCariler(db::Connection& connection, const QStringList& plasiyerCariKisit);

}  // namespace data
