#pragma once

// The account statement's rules, apart from its screen: whether a
// statement adds up, the balance box, what a double click on a movement
// opens, and the statement report.

#include "platform/report/Report.h"

#include <QDate>
#include <QString>
#include <QUrl>

namespace db {
class RowSet;
}

namespace finance {

// Checks a statement against its own lines before it is printed or written:
// every BAKIYE is the one before it plus BORC minus ALACAK (the first one
// starts from 0), BORC and ALACAK add up to the two totals, and the last
// BAKIYE is debit minus credit. Amounts agree to half a kuruş. Answers an
// empty text when all holds, else a message naming the first fault (the
// row's document, what was expected and what was found).
QString ekstreKontrolu(const db::RowSet& satirlar, double toplamBorc, double toplamAlacak);

// The balance box under the statement: a debit balance shows as such, any
// other (zero included) as a credit balance, both as positive amounts.
struct BakiyeGosterimi {
    double tutar = 0;
    QString baslik;  // "Borç Bakiye" or "Alacak Bakiye"
};
BakiyeGosterimi bakiyeGosterimi(double toplamBorc, double toplamAlacak);

// The e-document page of a movement at the portal: path "/home/index" with
// MusteriId, uuid and Tip in that order, each value encoded for a query.
QUrl ebelgeAdresi(const QString& portal, const QString& musteriId, const QString& uuid, const QString& tip);

// The cargo-tracking page of a movement as something that may be opened:
// an http or https address, or a local .htm/.html file. Anything else (a
// program, a script, another scheme) gives an invalid URL.
QUrl kargoAdresi(const QString& kargoHtml);

// What a double click on a statement cell does, by the column's key.
struct HareketTiklamasi {
    enum class Tur { Yok, EBelge, Kargo, KargoReddi, Fatura };
    Tur tur = Tur::Yok;
    QUrl adres;        // EBelge, Kargo
    QString belgeNo;   // Fatura
    QDate tarih;       // Fatura
    QString mesaj;     // KargoReddi: what the user is told
};
HareketTiklamasi hareketTiklamasi(const QString& sutun, const db::RowSet& satirlar, int satir, const QString& portal,
                                  const QString& musteriId);

// The heading of the statement report: the distributor and the customer.
struct EkstreBasligi {
    QString firmaUnvan;
    QString cariKod, cariIsim, cariAdres, cariIl, cariIlce, cariTel;
    double toplamBorc = 0;
    double toplamAlacak = 0;
};

// CariHareketReport over the rows: A4, 10 mm margins, the heading, the
// movements, the totals and the page numbers. The PDF it writes carries
// the distributor as author and is proposed as Ekstre_<code>_<yyyyMMdd>.pdf.
report::Report cariHareketReport(const EkstreBasligi& baslik, const db::RowSet& satirlar, const QDate& bugun);

}  // namespace finance
