/*
 * Runs the hint look-ups against the company database. Each method builds a fresh query, binds the
 * product code and opens it. The first row is then turned into display text. Three methods call
 * stored procedures; the two order texts use a shared SQL text over the ERP's order lines. A
 * missing company connection throws db::Error before any query is built.
 */
#include "catalogue/StokSorgulari.h"

#include "data/ProgramUser.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/grid/DisplayFormat.h"
#include "shell/AppContext.h"

namespace catalogue {
namespace {

// Throws rather than returning null, so the error reaches the caller. notIpucu catches it; the
// other hint functions let it pass.
db::Connection& sirket(shell::AppContext& context)
{
    if (!context.company)
        throw db::Error(QStringLiteral("Şirket veritabanı bağlantısı yok"));
    return *context.company;
}

// First column of the first row, as the field shows it; empty without a row.
QString ilkDeger(const db::RowSet& rows)
{
    if (rows.isEmpty() || rows.columnCount() == 0)
        return QString();
    return grid::fieldDisplayText(rows.value(0, 0));
}

// The open lines of the ERP's order file for one product: branch 0, movement
// type H, still open by quantity (first or second unit) and not withheld.
// gcKod G: incoming (purchase) orders, C: customer orders.
QStringList acikSiparisSorgusu(const QString& secim, const QString& gcKod)
{
    // secim is pasted into the SELECT as is, so callers pass only fixed column lists. :STOKKODU is
    // the one bound value. The WHERE fixes a single product, so GROUP BY STOK_KODU gives at most
    // one row.
    return {
        QStringLiteral("SELECT ") + secim + QStringLiteral(" FROM TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = 0)"),
        QStringLiteral("AND (STHAR_HTUR = 'H') AND (STHAR_GCKOD='") + gcKod +
            QStringLiteral("') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))"),
        QStringLiteral("AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> "
                       "FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1)))"),
        QStringLiteral("AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND STOK_KODU=:STOKKODU"),
        QStringLiteral("GROUP BY STOK_KODU"),
    };
}

}  // namespace

QString DbStokSorgulari::digerSepetMiktari(const QString& stokKodu)
{
    // Without a user, CARIKODU is bound to an empty text.
    db::Query q(sirket(m_context), QStringLiteral("EXEC ap_StokDigerSepetMiktar :STOKKODU,:CARIKODU"));
    q.bindText(QStringLiteral("STOKKODU"), stokKodu);
    q.bindText(QStringLiteral("CARIKODU"), m_context.user ? m_context.user->CariKodu : QString());
    const db::RowSet rows = q.open();
    // Without a row the answer is "0", so the basket hint reads "... 0 adet  var" instead of
    // showing no quantity.
    if (rows.isEmpty())
        return QStringLiteral("0");
    return ilkDeger(rows);
}

QString DbStokSorgulari::tedarikciStokAciklama(const QString& stokKodu)
{
    db::Query q(sirket(m_context), QStringLiteral("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI"));
    q.bindText(QStringLiteral("STOKKODU"), stokKodu);
    // Without a user, PLASIYERMI is false.
    q.bindBool(QStringLiteral("PLASIYERMI"), m_context.user && m_context.user->isSalesman());
    return ilkDeger(q.open());
}

QString DbStokSorgulari::stokNotu(const QString& stokKodu)
{
    db::Query q(sirket(m_context), QStringLiteral("EXEC ap_GetStokBilgi :STOKKODU"));
    q.bindText(QStringLiteral("STOKKODU"), stokKodu);
    return ilkDeger(q.open());
}

QString DbStokSorgulari::gelenSiparisMetni(const QString& stokKodu)
{
    db::Query q(sirket(m_context),
                acikSiparisSorgusu(QStringLiteral("MAX(STHAR_TARIH),SUM(STHAR_GCMIK-FIRMA_DOVTUT)"), QStringLiteral("G")));
    q.bindText(QStringLiteral("STOKKODU"), stokKodu);
    const db::RowSet rows = q.open();
    // Both the date and the quantity column are needed; a shorter result gives no text.
    if (rows.isEmpty() || rows.columnCount() < 2)
        return QString();
    return QStringLiteral("Siparis Tarihi:") + grid::fieldDisplayText(rows.value(0, 0)) + u' ' +
           grid::fieldDisplayText(rows.value(0, 1)) + QStringLiteral(" Adet");
}

QString DbStokSorgulari::musteriSiparisMetni(const QString& stokKodu)
{
    // For a customer or an absent user, the query is not even built.
    if (!m_context.user || !m_context.user->isSalesman())
        return QString();
    db::Query q(sirket(m_context), acikSiparisSorgusu(QStringLiteral("SUM(STHAR_GCMIK-FIRMA_DOVTUT)"), QStringLiteral("C")));
    q.bindText(QStringLiteral("STOKKODU"), stokKodu);
    const db::RowSet rows = q.open();
    if (rows.isEmpty())
        return QString();
    return QStringLiteral("Müşteri Siparişi :") + ilkDeger(rows) + QStringLiteral(" Adet");
}

}  // namespace catalogue
