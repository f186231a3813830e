#pragma once

// The printable aging of one customer: its open debts from ap_GetYaslandirma
// with the delay days and the acceptable payment date, checked and shown in
// the print preview as YaslandirmaReport.

#include "platform/db/RowSet.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QString>

namespace db {
class StoredProc;
}
namespace shell {
struct AppContext;
}

namespace finance {

struct YaslandirmaVerisi {
    QString cariKod;  // the code asked for
    db::RowSet satirlar;
    int gecikmeGun = 0;
    QDate odemeVade;
    QString cariIsim, cariAdres, cariIl, cariIlce, cariTel, kosulKodu;
};

// Runs ap_GetYaslandirma (90 s) for the code. The outputs are read only when
// rows came back; a failure reading them shows "Hata : " and the rest goes
// on. Database errors on the call itself propagate.
YaslandirmaVerisi yaslandirmaOku(shell::AppContext& ctx, const QString& cariKod);

// The aging procedures' common parameters: the customer code in, the
// average delay, the acceptable date and the customer's card out.
void yaslandirmaParametreleri(db::StoredProc& sp, const QString& cariKod);

// Each row's TOPLAM must be the one before plus its TUTAR (the first row's
// its TUTAR), to half a kuruş. Empty when they agree; otherwise a message
// naming the first row that does not, with what it should be and what it is.
QString yaslandirmaToplamKontrolu(const db::RowSet& satirlar);

// The report: `kosul` is the condition code a salesman sees (empty for a
// customer); the PDF proposes Yaslandirma_<code>_<yyyyMMdd>.pdf of `bugun`.
report::Report YaslandirmaReport(const YaslandirmaVerisi& veri, const QString& firmaUnvan, const QString& kosul,
                                 const QDate& bugun);

// "Yaşlandırma Hesapla", the order desk's "Borç Yaşlandırma Listesi", the
// region list's "Yaşlandırma Göster": the aging of that customer in the
// preview. No open debt: "Müşterinin borcu bulunmamaktadır." and no report;
// totals that do not add up: the check's message and no report.
void YaslandirmaRaporu(shell::AppContext& ctx, const QString& cariKod);

}  // namespace finance
