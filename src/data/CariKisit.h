#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace data {

// One condition of a salesman's customer restriction: the column's value is
// one of the listed values.
struct KisitKosulu {
    QString column;  // the column's name as the whitelist spells it
    QStringList values;

    bool operator==(const KisitKosulu&) const = default;
};

// The server hands a salesman's customer restriction (PLSKISIT) over as an
// SQL condition such as "AND PLASIYER_KODU='P01'". The client never appends
// that text to a statement. It understands the simple forms the server
// writes, a chain of
//     AND <column> = '<text>'        AND <column> IN ('<text>', ...)
// over the customer columns PLASIYER_KODU, cari_kod, GRUBU, Kosul_Kodu, il,
// ilce and AYNICARI (any letter case, optionally in brackets, text optionally
// N'...'); the values are then bound as parameters. Empty text: no condition.
// Anything else answers nothing, and the caller treats it as "no customer".
std::optional<QVector<KisitKosulu>> parseKisit(const QString& fragment);

// The customer codes a salesman with these restrictions may choose, read
// from VW_CARIBAKIYE with bound values. Nothing when there is no restriction
// at all (every customer); an empty list when a restriction is not
// understood or matches no customer.
std::optional<QStringList> izinliCariler(db::Connection& connection, const QStringList& plasiyerCariKisit);

}  // namespace data
