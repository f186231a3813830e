#pragma once

#include "shell/Rehber.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace db {
class RowSet;
}
namespace shell {
struct AppContext;
}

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

// The same conditions for a source that has the customer's code but not the
// columns a restriction names: each condition is asked of that customer's
// row in VW_CARIBAKIYE (one per customer), so a customer missing there, or
// no longer active, passes none. kodKolonu is the source's code column,
// qualified by the source's name; like the columns it must be the program's
// own text. The values stay as they are, to be bound.
QVector<KisitKosulu> cariKoduKosullari(const QVector<KisitKosulu>& kosullar, const QString& kodKolonu);

// A customer code as the salesman's customer look-up would let him choose
// it: "SELECT CARI_KOD,CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD=:CARIKOD",
// with the line "AND PLASIYER_KODU =:PLASIYERKODU" when the user has a
// salesman code (CariPlasiyerKodu), and every condition of his restriction
// list (PlasiyerCariKisit) bound as above. The row when he may choose the
// customer; no row when the code is unknown, another salesman's, outside his
// list, or when his list cannot be used.
db::RowSet izinliCariler(shell::AppContext& ctx, const QString& cariKod);

}  // namespace data
