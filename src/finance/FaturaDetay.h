#pragma once

// The invoice detail's rules apart from its window, the opener other screens
// use, and the placing of the finance page's remaining tabs.

#include "platform/report/Report.h"

#include <QDate>
#include <QString>
#include <QUrl>

namespace db {
class RowSet;
}
namespace shell {
class PageHost;
}

namespace finance {

// What the line procedure is asked for, by the document's kind (FTIRSIP):
// the direction of the goods (GCKOD, "C" out, "G" in) and whether the
// document is an invoice ("F") or a dispatch note ("I"). Any other kind asks
// with both empty.
struct FaturaSatirSecimi {
    QString gcKod;
    QString bgTip;
};
FaturaSatirSecimi faturaSatirSecimi(const QString& ftirsip);

// The invoice lines with the calculated ISK1 (the first discount rate in
// percent: STHAR_SATISK x 100 000) after the procedure's columns.
db::RowSet faturaSatirlari(const db::RowSet& prosedurSatirlari);

// The shipment number the cargo page is asked about: the last six characters
// of the document number, the whole number when it is shorter.
QString kargoNumarasi(const QString& belgeNo);

// The cargo company's tracking page for a shipment: the installation's page
// with txtSiparisNo and musterino, each value encoded for a query (an "&" or
// "#" in a number stays part of it). An invalid URL when the page is not an
// http or https address.
QUrl kargoTakipAdresi(const QString& sayfa, const QString& kargoNo, const QString& musteriNo);

// The invoice printout FaturaReport: A4, 10 mm margins; the customer and the
// document above, one row per line, the totals with the amount in words at
// the foot. `baslik` is the header query's row (the first), `satirlar` the
// lines with ISK1, `yaziIle` the text of the variable YaziIle.
report::Report faturaReport(const db::RowSet& baslik, const db::RowSet& satirlar, const QString& yaziIle);

// "YALNIZ : " and the amount in Turkish words (lira and kuruş), as the
// invoice printout writes its grand total.
QString yaziIle(double genelToplam);

// Opens the invoice detail of a document of a customer, modally, and frees
// it when it closes. `musteriAdi` goes into the window's name box.
void faturaDetayGoster(shell::PageHost& host, const QString& faturaNo, const QString& cariKod, const QDate& tarih,
                       const QString& musteriAdi);

// Puts the invoice detail behind the statement's invoice movements and
// places the tabs "BA / BS", "Banka Hesapları" and "Kazanılan Puanlar" of the
// finance page and "BA - BS" of the sales-support page. Placing again finds
// what is there.
void faturaEkranlariniYerlestir(shell::PageHost& host);

}  // namespace finance
