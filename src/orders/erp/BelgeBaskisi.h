#pragma once

// The printout of a saved ERP document (customer order or dispatch note):
// read from the ERP tables, drawn on A4 pages, written to a PDF file or shown
// in a print preview.

#include "platform/report/Report.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class QPagedPaintDevice;

namespace db {
class Connection;
}
namespace shell {
class Dialogs;
}

namespace orders::erp {

struct BelgeBaskisi {
    struct Satir {
        int sira = 0;
        QString stokKodu;
        QString stokAdi;
        double miktar = 0;
        double brutFiyat = 0;
        double netFiyat = 0;
        double tutar = 0;
        QString aciklama;
    };

    QString baslik;       // "MÜŞTERİ SİPARİŞİ", "SATIŞ İRSALİYESİ"
    QString belgeNo;
    QDate tarih;
    QString cariKod;
    QString cariIsim;
    QString adres;
    QString ilIlce;
    QString plasiyerKodu;
    QString referans;     // the ordering program's order number
    QStringList notlar;   // the extra header texts that are filled in
    QVector<Satir> satirlar;
    double brutToplam = 0;
    double iskonto = 0;
    double kdv = 0;
    double nakliye = 0;
    double genelToplam = 0;
};

// Reads a saved document; throws NetsisHatasi when there is no such document.
BelgeBaskisi belgeBaskisiOku(db::Connection& baglanti, int tip, const QString& belgeNo, const QString& cariKod);

// The printout as a band report: the title and header block on the first
// page, column captions on every page, one band per line, the totals and
// notes after the last line, "Sayfa n / m" at the foot of each page.
report::Report belgeRaporu(const BelgeBaskisi& baski);

// Draws the printout on a paged device (PDF writer or printer), page after page.
void belgeyiCiz(QPagedPaintDevice& cihaz, const BelgeBaskisi& baski);

// Writes the printout as an A4 PDF file; throws NetsisHatasi when the file
// cannot be written.
void belgeyiPdfYaz(const BelgeBaskisi& baski, const QString& yol);

// Shows the printout in the print preview window, modally.
void belgeyiOnizle(const BelgeBaskisi& baski, shell::Dialogs& dialogs);

}  // namespace orders::erp
