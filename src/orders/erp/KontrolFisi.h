#pragma once

// The order check sheet: the program's own printout of a dispatch note for
// the warehouse, with the orders it delivers, each line's brand, shelf and
// the balance before the delivery. Read from the ERP database, drawn on A4.

#include "platform/report/Report.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace db {
class Connection;
}
namespace shell {
class Dialogs;
}

namespace orders::erp {

struct KontrolFisi {
    struct Satir {
        QString stokKodu;
        QString ureticiKodu;
        QString stokAdi;
        QString marka;
        double miktar = 0;
        QString rafKodu;
        QString satirNot;
        double bakiye = 0;
    };

    QString fatirsNo;
    QString cariKodu;
    QDateTime tarih;
    double kdv = 0;
    double genelToplam = 0;
    QString cariIsim;
    QString cariIlIlce;     // district / city
    QString cariAdres;
    QString cariTel;
    QString plasiyerKodu;
    QString acik4, acik8, acik9, acik10;
    QString siparisNumaralari;  // each order number preceded by a space
    QDateTime siparisTarihi;    // of the last of them
    QString yazdiran;
    QVector<Satir> satirlar;
};

// Reads the sheet of a dispatch note; nothing when the ERP has no such note.
std::optional<KontrolFisi> kontrolFisiOku(db::Connection& erp, const QString& fatirsNo, const QString& cariKodu,
                                          const QString& yazdiran);

report::Report kontrolFisiRaporu(const KontrolFisi& fis);

// Writes the sheet as a PDF file (whole or not at all); throws report::Error.
void kontrolFisiPdfYaz(const KontrolFisi& fis, const QString& yol);
// The print preview window, modally through the dialogs.
void kontrolFisiOnizle(const KontrolFisi& fis, shell::Dialogs& dialogs);

}  // namespace orders::erp
