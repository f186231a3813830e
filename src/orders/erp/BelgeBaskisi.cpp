/*
 * Reads one ERP document, a customer order or a sales dispatch, together with its lines and notes
 * into a BelgeBaskisi, and lays it out as a paged report. belgeBaskisiOku picks the tables for the
 * type from kKaynaklar and runs three queries: the header with its customer, the lines with stock
 * names, and the extra texts. belgeRaporu turns the result into a report::Report with header
 * variables, a data set of rows and a summary of totals. belgeyiCiz, belgeyiPdfYaz and
 * belgeyiOnizle each build that report anew, then paint it, write a PDF or open a preview.
 */
#include "orders/erp/BelgeBaskisi.h"

#include "orders/erp/NetsisArayuzu.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "shell/Dialogs.h"

#include <QDateTime>
#include <QDialog>

namespace orders::erp {

namespace {

// Holds, for each document type, the header and line tables, the FTIRSIP code both are filtered
// by, the line column read as the note, the column lines are sorted by, and the printed title.
struct Kaynak {
    int tip;
    const char* baslikTablosu;
    const char* kalemTablosu;
    const char* ftirsip;
    const char* kalemNotu;
    const char* kalemSirasi;
    const char* baslik;
};

// A type code missing from this table makes belgeBaskisiOku throw before any query runs.
const Kaynak kKaynaklar[] = {
    {belgeTipi::MusteriSiparisi, "TBLSIPAMAS", "TBLSIPATRA", "6", "EKALAN1", "STRA_SIPKONT", "MÜŞTERİ SİPARİŞİ"},
    {belgeTipi::SatisIrsaliyesi, "TBLFATUIRS", "TBLSTHAR", "3", "EKALAN", "INCKEYNO", "SATIŞ İRSALİYESİ"},
};

// Reads a date with time from the first 19 characters, else a bare date from the first 10. A value
// whose date and time are joined by 'T' fails the first format but still gets its date from the
// second. Anything else gives an invalid QDate.
QDate tarihOku(const QVariant& v)
{
    const QString s = v.toString();
    const QDateTime t = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (t.isValid()) return t.date();
    return QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

BelgeBaskisi belgeBaskisiOku(db::Connection& baglanti, int tip, const QString& belgeNo, const QString& cariKod)
{
    const Kaynak* k = nullptr;
    // The loop keeps the last matching entry, so a type listed twice would use its later row.
    for (const Kaynak& x : kKaynaklar)
        if (x.tip == tip) k = &x;
    if (!k) throw NetsisHatasi(QStringLiteral("Desteklenmeyen belge tipi: %1").arg(tip));

    // Only the table name is spliced in, and it comes from the fixed table above; every value is
    // bound. GENEL_ISK adds the three general discounts. The LEFT JOIN keeps the header even
    // without a customer card, leaving the customer columns null.
    db::Query h(baglanti,
                QStringLiteral("SELECT h.FATIRS_NO, h.CARI_KODU, h.TARIH, h.PLA_KODU, h.ACIKLAMA, h.BRUTTUTAR, "
                               "h.SAT_ISKT, h.GEN_ISK1T + h.GEN_ISK2T + h.GEN_ISK3T AS GENEL_ISK, h.KDV, "
                               "h.NAKLIYETUTAR, h.GENELTOPLAM, c.CARI_ISIM, c.CARI_ADRES, c.CARI_IL, c.CARI_ILCE "
                               "FROM %1 h LEFT JOIN TBLCASABIT c ON c.CARI_KOD = h.CARI_KODU "
                               "WHERE h.FTIRSIP = :FTIRSIP AND h.FATIRS_NO = :FATIRS_NO AND h.CARI_KODU = :CARI_KODU")
                    .arg(QLatin1String(k->baslikTablosu)));
    h.bindText(QStringLiteral("FTIRSIP"), QLatin1String(k->ftirsip))
        .bindText(QStringLiteral("FATIRS_NO"), belgeNo)
        .bindText(QStringLiteral("CARI_KODU"), cariKod);
    const db::RowSet r = h.open();
    // A missing header throws before the lines and texts are read, so an empty document is never
    // printed.
    if (r.isEmpty())
        throw NetsisHatasi(QStringLiteral("Yazdırılacak belge bulunamadı: %1 / %2").arg(belgeNo, cariKod));

    BelgeBaskisi b;
    b.baslik = QString::fromUtf8(k->baslik);
    b.belgeNo = r.text(0, QStringLiteral("FATIRS_NO"));
    b.cariKod = r.text(0, QStringLiteral("CARI_KODU"));
    b.tarih = tarihOku(r.value(0, QStringLiteral("TARIH")));
    b.plasiyerKodu = r.text(0, QStringLiteral("PLA_KODU"));
    b.referans = r.text(0, QStringLiteral("ACIKLAMA"));
    b.cariIsim = r.text(0, QStringLiteral("CARI_ISIM"));
    b.adres = r.text(0, QStringLiteral("CARI_ADRES"));
    // District comes first, then city, and empty parts are skipped: only a city gives just the
    // city, both give "ilçe / il", neither gives an empty string.
    QStringList ilIlce;
    for (const char* c : {"CARI_ILCE", "CARI_IL"}) {
        const QString s = r.text(0, QLatin1String(c));
        if (!s.isEmpty()) ilIlce << s;
    }
    b.ilIlce = ilIlce.join(QStringLiteral(" / "));
    b.brutToplam = r.toDouble(0, QStringLiteral("BRUTTUTAR"));
    // The printed discount is the line discounts plus the three general ones.
    b.iskonto = r.toDouble(0, QStringLiteral("SAT_ISKT")) + r.toDouble(0, QStringLiteral("GENEL_ISK"));
    b.kdv = r.toDouble(0, QStringLiteral("KDV"));
    b.nakliye = r.toDouble(0, QStringLiteral("NAKLIYETUTAR"));
    b.genelToplam = r.toDouble(0, QStringLiteral("GENELTOPLAM"));

    // arg fills %1, %2 and %3 in order with the line table, the note column and the sort column.
    db::Query l(baglanti,
                QStringLiteral("SELECT l.STOK_KODU, s.STOK_ADI, l.STHAR_GCMIK, l.STHAR_BF, l.STHAR_NF, l.%2 AS NOTU "
                               "FROM %1 l LEFT JOIN TBLSTSABIT s ON s.STOK_KODU = l.STOK_KODU "
                               "WHERE l.FISNO = :FISNO AND l.STHAR_FTIRSIP = :FTIRSIP AND l.STHAR_CARIKOD = :CARI "
                               "ORDER BY l.%3")
                    .arg(QLatin1String(k->kalemTablosu), QLatin1String(k->kalemNotu), QLatin1String(k->kalemSirasi)));
    l.bindText(QStringLiteral("FISNO"), belgeNo)
        .bindText(QStringLiteral("FTIRSIP"), QLatin1String(k->ftirsip))
        .bindText(QStringLiteral("CARI"), cariKod);
    const db::RowSet s = l.open();
    for (int i = 0; i < s.rowCount(); ++i) {
        BelgeBaskisi::Satir satir;
        // The row number counts from 1 in query order; it is not a stored value.
        satir.sira = i + 1;
        satir.stokKodu = s.text(i, QStringLiteral("STOK_KODU"));
        satir.stokAdi = s.text(i, QStringLiteral("STOK_ADI"));
        satir.miktar = s.toDouble(i, QStringLiteral("STHAR_GCMIK"));
        satir.brutFiyat = s.toDouble(i, QStringLiteral("STHAR_BF"));
        satir.netFiyat = s.toDouble(i, QStringLiteral("STHAR_NF"));
        // Worked out here and not rounded: 3 × 12.50 gives 37.50. The printed totals come from the
        // header columns, not from summing these amounts.
        satir.tutar = satir.netFiyat * satir.miktar;
        satir.aciklama = s.text(i, QStringLiteral("NOTU"));
        b.satirlar.append(satir);
    }

    db::Query e(baglanti, QStringLiteral("SELECT ACIK1, ACIK2, ACIK3, ACIK4, ACIK5, ACIK6, ACIK7, ACIK8, ACIK9, "
                                         "ACIK10, ACIK11, ACIK12, ACIK13, ACIK14 FROM TBLFATUEK WHERE FKOD = :FKOD "
                                         "AND FATIRSNO = :FATIRSNO AND CKOD = :CKOD"));
    e.bindText(QStringLiteral("FKOD"), QLatin1String(k->ftirsip))
        .bindText(QStringLiteral("FATIRSNO"), belgeNo)
        .bindText(QStringLiteral("CKOD"), cariKod);
    const db::RowSet ek = e.open();
    // Without a TBLFATUEK row the document simply has no notes.
    if (!ek.isEmpty()) {
        // The shipping texts and the order note, in the order the sheet shows them.
        for (int n : {3, 4, 8, 9, 10, 14}) {
            // Texts that are blank after trimming are skipped, so the printed notes close up with
            // no empty lines.
            const QString v = ek.text(0, QStringLiteral("ACIK%1").arg(n)).trimmed();
            if (!v.isEmpty()) b.notlar << v;
        }
    }
    return b;
}

namespace {

// The height of every single text line: header lines, data rows, summary lines and the footer
// text.
constexpr double kSatir = 14;
constexpr const char* kPara = ",0.00;-,0.00";

struct Kolon {
    const char* baslik;
    const char* alan;
    double oran;  // share of the width
    bool sayi;
};

// The shares add up to exactly 1.00 (0.05 + 0.17 + 0.36 + 0.09 + 0.11 × 3), so the columns fill
// the content width g with no gap.
const Kolon kKolonlar[] = {
    {"Sıra", "SIRA", 0.05, true},           {"Stok Kodu", "STOK_KODU", 0.17, false},
    {"Stok Adı", "STOK_ADI", 0.36, false},  {"Miktar", "MIKTAR", 0.09, true},
    {"Brüt Fiyat", "BRUT_FIYAT", 0.11, true}, {"Net Fiyat", "NET_FIYAT", 0.11, true},
    {"Tutar", "TUTAR", 0.11, true},
};

}  // namespace

report::Report belgeRaporu(const BelgeBaskisi& b)
{
    using report::Element;
    report::Report r;
    r.setPage(QPageSize(QPageSize::A4), QMarginsF(12, 12, 12, 12));
    r.setTitle(b.baslik + QLatin1Char(' ') + b.belgeNo);
    // Every x position and width below is a fraction of this width, so the layout follows the page
    // size and margins.
    const double g = r.contentSize().width();

    // Labels refer to these values by name in brackets, such as "[CARI_KOD]"; the report fills
    // them in when it lays out the page.
    r.setVariable(QStringLiteral("BASLIK"), b.baslik);
    r.setVariable(QStringLiteral("BELGE_NO"), b.belgeNo);
    r.setVariable(QStringLiteral("TARIH"), b.tarih);
    r.setVariable(QStringLiteral("CARI_KOD"), b.cariKod);
    r.setVariable(QStringLiteral("CARI_ISIM"), b.cariIsim);
    r.setVariable(QStringLiteral("ADRES"), b.adres);
    r.setVariable(QStringLiteral("IL_ILCE"), b.ilIlce);
    r.setVariable(QStringLiteral("PLASIYER"), b.plasiyerKodu);
    r.setVariable(QStringLiteral("REFERANS"), b.referans);

    // The title and the header block, on the first page.
    r.titleBand.height = 150;
    r.titleBand.elements << Element::label(QRectF(0, 0, g, 24), QStringLiteral("[BASLIK]"),
                                           Qt::AlignHCenter | Qt::AlignVCenter, 14, true);
    const QString sol[] = {QStringLiteral("Cari Kodu : [CARI_KOD]"), QStringLiteral("Cari İsim : [CARI_ISIM]"),
                           QStringLiteral("Adres : [ADRES]"), QStringLiteral("İlçe / İl : [IL_ILCE]")};
    const QString sag[] = {QStringLiteral("Belge No : [BELGE_NO]"), QStringLiteral("Tarih : [TARIH]"),
                           QStringLiteral("Plasiyer : [PLASIYER]"), QStringLiteral("Sipariş No : [REFERANS]")};
    const double yarim = g / 2;
    for (int i = 0; i < 4; ++i) {
        // The four rows sit at y 36, 54, 72 and 90, each a line height plus 4 apart, inside the
        // 150-high title band.
        const double y = 36 + i * (kSatir + 4);
        r.titleBand.elements << Element::label(QRectF(0, y, yarim - 10, kSatir), sol[i])
                             << Element::label(QRectF(yarim + 10, y, yarim - 10, kSatir), sag[i]);
    }

    // Column captions over the rows of every page.
    r.columnHeader.height = 20;
    r.dataBand.height = kSatir;
    double x = 0;
    for (const Kolon& k : kKolonlar) {
        const double w = k.oran * g;
        const Qt::Alignment hiza = (k.sayi ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        r.columnHeader.elements << Element::label(QRectF(x + 2, 0, w - 4, 18), QString::fromUtf8(k.baslik), hiza, 8, true);
        Element alan = Element::label(QRectF(x + 2, 0, w - 4, kSatir),
                                      QStringLiteral("[%1]").arg(QLatin1String(k.alan)), hiza, 8);
        // Only the price and amount columns get the money format; the row number and quantity
        // print with the default number format.
        if (k.sayi && qstrcmp(k.alan, "MIKTAR") != 0 && qstrcmp(k.alan, "SIRA") != 0)
            alan.format = QString::fromLatin1(kPara);
        r.dataBand.elements << alan;
        x += w;
    }
    r.columnHeader.elements << Element::line(QRectF(0, 18, g, 0));

    QList<QVariantMap> satirlar;
    for (const BelgeBaskisi::Satir& s : b.satirlar) {
        // A line note is appended to the stock name in parentheses, as "name (note)", rather than
        // getting a column of its own.
        satirlar.append(QVariantMap{{QStringLiteral("SIRA"), s.sira},
                         {QStringLiteral("STOK_KODU"), s.stokKodu},
                         {QStringLiteral("STOK_ADI"), s.aciklama.isEmpty()
                                                          ? s.stokAdi
                                                          : s.stokAdi + QStringLiteral(" (") + s.aciklama + QLatin1Char(')')},
                         {QStringLiteral("MIKTAR"), s.miktar},
                         {QStringLiteral("BRUT_FIYAT"), s.brutFiyat},
                         {QStringLiteral("NET_FIYAT"), s.netFiyat},
                         {QStringLiteral("TUTAR"), s.tutar}});
    }
    r.setDataSet(QStringLiteral("satirlar"), report::DataSet::fromMaps(satirlar));
    r.setDataBand(QStringLiteral("satirlar"));

    // Totals and notes after the last row.
    QVector<std::pair<QString, double>> toplamlar = {{QStringLiteral("Brüt Toplam"), b.brutToplam},
                                                     {QStringLiteral("İskonto"), b.iskonto}};
    // Shipping is listed only when it is not zero, which moves the later indices: KDV is TOPLAM2
    // without shipping and TOPLAM3 with it.
    if (b.nakliye != 0) toplamlar.append({QStringLiteral("Nakliye"), b.nakliye});
    toplamlar.append({QStringLiteral("KDV"), b.kdv});
    toplamlar.append({QStringLiteral("Genel Toplam"), b.genelToplam});
    double y = 8;
    r.summary.elements << Element::line(QRectF(g * 0.55, y, g * 0.45, 0));
    y += 4;
    for (int i = 0; i < toplamlar.size(); ++i) {
        // Only the last row, the grand total, is printed bold.
        const bool kalin = i == toplamlar.size() - 1;
        const QString ad = QStringLiteral("TOPLAM%1").arg(i);
        r.setVariable(ad, toplamlar[i].second);
        r.summary.elements << Element::label(QRectF(g * 0.55, y, g * 0.25, kSatir), toplamlar[i].first + QStringLiteral(" :"),
                                             Qt::AlignLeft | Qt::AlignVCenter, 9, kalin)
                           << Element::number(QRectF(g * 0.80, y, g * 0.20, kSatir), QLatin1Char('[') + ad + QLatin1Char(']'),
                                              QString::fromLatin1(kPara), 9, kalin);
        y += kSatir;
    }
    if (!b.notlar.isEmpty()) {
        y += 8;
        r.summary.elements << Element::label(QRectF(0, y, g, kSatir), QStringLiteral("NOTLAR:"),
                                             Qt::AlignLeft | Qt::AlignVCenter, 9, true);
        y += kSatir;
        for (int i = 0; i < b.notlar.size(); ++i) {
            const QString ad = QStringLiteral("NOT%1").arg(i + 1);
            r.setVariable(ad, b.notlar[i]);
            r.summary.elements << Element::label(QRectF(0, y, g, kSatir), QLatin1Char('[') + ad + QLatin1Char(']'),
                                                 Qt::AlignLeft | Qt::AlignVCenter, 8);
            y += kSatir;
        }
    }
    // The summary band is as tall as the last line written, so it grows with the number of totals
    // and notes.
    r.summary.height = y;

    r.pageFooter.height = 24;
    // The page number and page count are placeholders the report fills in on each page.
    r.pageFooter.elements << Element::label(QRectF(0, 8, g, kSatir), QStringLiteral("Sayfa [Page#] / [TotalPages#]"),
                                            Qt::AlignRight | Qt::AlignVCenter, 8);
    return r;
}

void belgeyiCiz(QPagedPaintDevice& cihaz, const BelgeBaskisi& b)
{
    try {
        // The report is laid out first and then painted, so pages follow the device's page setup.
        report::paint(belgeRaporu(b).layout(), cihaz);
    } catch (const report::Error& e) {
        throw NetsisHatasi(e.text());
    }
}

void belgeyiPdfYaz(const BelgeBaskisi& baski, const QString& yol)
{
    try {
        report::writePdf(belgeRaporu(baski), yol);
    } catch (const report::Error& e) {
        throw NetsisHatasi(e.text());
    }
}

void belgeyiOnizle(const BelgeBaskisi& baski, shell::Dialogs& dialogs)
{
    report::PreviewHooks kancalar;
    // The hooks send the preview's dialog, file-save and error prompts through shell::Dialogs.
    // They capture dialogs by reference, so they must not be called after belgeyiOnizle returns.
    kancalar.exec = [&dialogs](QDialog& d) { return dialogs.exec(d); };
    kancalar.saveFileName = [&dialogs](const QString& baslik, const QString& filtre, const QString& ad) {
        return dialogs.saveFileName(baslik, filtre, ad);
    };
    kancalar.error = [&dialogs](const QString& metin) { dialogs.message(metin, shell::MessageKind::Warning); };
    const report::Report r = belgeRaporu(baski);
    report::preview(r, QStringLiteral("frmBelgeOnizleme"), kancalar);
}

}  // namespace orders::erp
