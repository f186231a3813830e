#pragma once

// The credit-card receipt "Kredi Kartı Makbuzu": one page for one card
// payment of the receipt list (ap_BankaMakbuz), with the distributor's logo,
// legal name and address at the top.

#include <QImage>
#include <QString>

namespace db {
class RowSet;
}
namespace report {
class Report;
}

namespace finance {

// What the receipt's heading shows about the distributor. The legal name is
// the settings field FirmaUnvan; the logo and the address are installation
// values ([Makbuz] of Ayarlar.ini).
struct MakbuzBasligi {
    QString firmaUnvan;
    QString adres;
    QImage logo;  // none: the heading starts with the name
};

// The heading of this installation: FirmaUnvan, and [Makbuz] Adres and Logo
// (a picture file) of Ayarlar.ini.
MakbuzBasligi makbuzBasligi(const QString& firmaUnvan);

// A card number as a receipt may show it: the first six and the last four
// digits, every digit between them a star; spaces and dashes are dropped.
// A text that holds ten digits or fewer shows no digit at all.
QString kartNoMaskele(const QString& kartNo);

// The receipt of row `satir` of a receipt list.
report::Report PosMakbuzRaporu(const db::RowSet& makbuzlar, int satir, const MakbuzBasligi& baslik);

}  // namespace finance
