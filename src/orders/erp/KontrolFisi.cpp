/*
 * Reads one dispatch note (FTIRSIP '3') of a customer from the ERP database into a KontrolFisi and
 * draws it as an A4 report, which can be written as a PDF or shown in a preview. kontrolFisiOku
 * runs up to four queries: the header with the customer card and extra texts, the lines with stock
 * data and balance, the distinct order numbers, and the date of the last of those orders.
 * kontrolFisiRaporu binds the sheet's fields to report variables and its lines to a data set named
 * "satirlar". Both output functions build the report again from the sheet, so the sheet is the
 * only thing they share.
 */
#include "orders/erp/KontrolFisi.h"

#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "shell/Dialogs.h"

#include <QDialog>

namespace orders::erp {

namespace {

// Takes a native date-time as it is; otherwise reads the text's first 19 characters as "yyyy-MM-dd
// HH:mm:ss". If that fails, it uses the first 10 characters as a date at midnight, so a date-only
// text gives that day at 00:00. Text that fits neither pattern gives an invalid QDateTime.
QDateTime zamanOku(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    const QString s = v.toString();
    QDateTime t = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid()) t = QDateTime(QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return t;
}

}  // namespace

std::optional<KontrolFisi> kontrolFisiOku(db::Connection& erp, const QString& fatirsNo, const QString& cariKodu,
                                          const QString& yazdiran)
{
    // The left joins keep the header row even when the customer card or the extra-text row is
    // missing; those fields then read as empty. Only kind '3' notes match, by both number and
    // customer.
    db::Query h(erp, QStringList{
        QStringLiteral("SELECT F.FATIRS_NO, F.CARI_KODU, F.TARIH, F.KDV, F.GENELTOPLAM, C.CARI_ISIM,"),
        QStringLiteral("  ISNULL(C.CARI_ILCE,'') + ' / ' + ISNULL(C.CARI_IL,'') AS CARI_ILILCE,"),
        QStringLiteral("  C.CARI_ADRES, C.CARI_TEL, C.PLASIYER_KODU, E.ACIK4, E.ACIK8, E.ACIK9, E.ACIK10"),
        QStringLiteral("FROM TBLFATUIRS F WITH(NOLOCK)"),
        QStringLiteral("LEFT JOIN TBLCASABIT C WITH(NOLOCK) ON C.CARI_KOD = F.CARI_KODU"),
        QStringLiteral("LEFT JOIN TBLFATUEK E WITH(NOLOCK) ON E.FKOD = F.FTIRSIP AND E.CKOD = F.CARI_KODU AND "
                       "E.FATIRSNO = F.FATIRS_NO"),
        QStringLiteral("WHERE F.FTIRSIP = '3' AND F.FATIRS_NO=:FATIRS_NO AND F.CARI_KODU=:CARI_KODU"),
    });
    h.bindText(QStringLiteral("FATIRS_NO"), fatirsNo).bindText(QStringLiteral("CARI_KODU"), cariKodu);
    const db::RowSet b = h.open();
    // No header row means there is no such note, and the line and order queries are skipped.
    if (b.isEmpty()) return std::nullopt;

    KontrolFisi f;
    // Every text field comes from row 0, the only header row that is used.
    const auto t = [&](const char* c) { return b.text(0, QLatin1String(c)); };
    f.fatirsNo = t("FATIRS_NO");
    f.cariKodu = t("CARI_KODU");
    // TARIH may arrive as a date-time or as text, so it goes through zamanOku rather than b.text.
    f.tarih = zamanOku(b.value(0, QStringLiteral("TARIH")));
    f.kdv = b.toDouble(0, QStringLiteral("KDV"));
    f.genelToplam = b.toDouble(0, QStringLiteral("GENELTOPLAM"));
    f.cariIsim = t("CARI_ISIM");
    f.cariIlIlce = t("CARI_ILILCE");
    f.cariAdres = t("CARI_ADRES");
    f.cariTel = t("CARI_TEL");
    f.plasiyerKodu = t("PLASIYER_KODU");
    f.acik4 = t("ACIK4");
    f.acik8 = t("ACIK8");
    f.acik9 = t("ACIK9");
    f.acik10 = t("ACIK10");
    f.yazdiran = yazdiran;

    // Only outgoing ('C') lines of the note are read, in INCKEYNO order. BAKIYE adds the line's
    // own quantity back onto the view's DEPO1 balance, giving the stock before this delivery. A
    // stock missing from the view counts as 0, so a line of 5 prints a balance of 5.
    db::Query l(erp, QStringList{
        QStringLiteral("SELECT S.STOK_KODU, S.URETICI_KODU, S.STOK_ADI, S.GRUP_KODU AS MARKA, H.STHAR_GCMIK,"),
        QStringLiteral("  E.KULL1S AS RAF_KODU, H.EKALAN AS SATIRNOT, ISNULL(B.DEPO1,0)+H.STHAR_GCMIK AS BAKIYE"),
        QStringLiteral("FROM TBLSTHAR H WITH(NOLOCK)"),
        QStringLiteral("INNER JOIN TBLSTSABIT S WITH(NOLOCK) ON S.STOK_KODU = H.STOK_KODU"),
        QStringLiteral("LEFT JOIN TBLSTSABITEK E WITH(NOLOCK) ON E.STOK_KODU = S.STOK_KODU"),
        QStringLiteral("LEFT JOIN BRENKO_VW_STOKBAKIYE B ON B.STOK_KODU = S.STOK_KODU"),
        QStringLiteral("WHERE H.STHAR_FTIRSIP='3' AND H.STHAR_GCKOD='C' AND H.FISNO=:FISNO AND "
                       "H.STHAR_CARIKOD=:STHAR_CARIKOD"),
        QStringLiteral("ORDER BY H.INCKEYNO"),
    });
    l.bindText(QStringLiteral("FISNO"), fatirsNo).bindText(QStringLiteral("STHAR_CARIKOD"), cariKodu);
    const db::RowSet s = l.open();
    for (int i = 0; i < s.rowCount(); ++i) {
        KontrolFisi::Satir satir;
        satir.stokKodu = s.text(i, QStringLiteral("STOK_KODU"));
        satir.ureticiKodu = s.text(i, QStringLiteral("URETICI_KODU"));
        satir.stokAdi = s.text(i, QStringLiteral("STOK_ADI"));
        satir.marka = s.text(i, QStringLiteral("MARKA"));
        satir.miktar = s.toDouble(i, QStringLiteral("STHAR_GCMIK"));
        satir.rafKodu = s.text(i, QStringLiteral("RAF_KODU"));
        satir.satirNot = s.text(i, QStringLiteral("SATIRNOT"));
        satir.bakiye = s.toDouble(i, QStringLiteral("BAKIYE"));
        f.satirlar.append(satir);
    }

    // GROUP BY gives each order number once, sorted, so son ends up as the greatest number in that
    // order, not the last line's.
    db::Query n(erp, QStringLiteral("SELECT STHAR_SIPNUM FROM TBLSTHAR WITH(NOLOCK) WHERE STHAR_FTIRSIP='3'  AND  "
                                    "FISNO=:FISNO AND STHAR_CARIKOD=:STHAR_CARIKOD GROUP BY STHAR_SIPNUM ORDER BY "
                                    "STHAR_SIPNUM"));
    n.bindText(QStringLiteral("FISNO"), fatirsNo).bindText(QStringLiteral("STHAR_CARIKOD"), cariKodu);
    const db::RowSet numaralar = n.open();
    QString son;
    // Empty numbers are skipped. Numbers A and B make " A B", which the header label prints
    // straight after "SİPARİŞLER :".
    for (int i = 0; i < numaralar.rowCount(); ++i) {
        const QString no = numaralar.text(i, QStringLiteral("STHAR_SIPNUM"));
        if (no.isEmpty()) continue;
        f.siparisNumaralari += QLatin1Char(' ') + no;
        son = no;
    }
    // The order date is looked up only for son, and the first row found is used. If none is found,
    // siparisTarihi stays invalid and the report falls back to the note's own date.
    if (!son.isEmpty()) {
        db::Query z(erp, QStringLiteral("SELECT TARIH FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :ENTEGRENO"));
        z.bindText(QStringLiteral("ENTEGRENO"), son);
        const db::RowSet r = z.open();
        if (!r.isEmpty()) f.siparisTarihi = zamanOku(r.value(0, QStringLiteral("TARIH")));
    }
    return f;
}

report::Report kontrolFisiRaporu(const KontrolFisi& f)
{
    using report::Element;
    report::Report r;
    r.setPage(QPageSize(QPageSize::A4), QMarginsF(10, 10, 10, 10));
    r.setTitle(QStringLiteral("Sipariş Kontrol Fişi ") + f.fatirsNo);
    // All horizontal positions and widths are fractions of this printable width, so the layout
    // follows the page size and margins.
    const double g = r.contentSize().width();
    constexpr double kSatir = 14;

    // Both TARIH and SAAT come from this one value, so they always describe the same moment.
    const QDateTime zaman = f.siparisTarihi.isValid() ? f.siparisTarihi : f.tarih;
    r.setVariable(QStringLiteral("CARI_ISIM"), f.cariIsim);
    r.setVariable(QStringLiteral("CARI_ADRES"), f.cariAdres);
    r.setVariable(QStringLiteral("CARI_ILILCE"), f.cariIlIlce);
    r.setVariable(QStringLiteral("CARI_KODU"), f.cariKodu);
    r.setVariable(QStringLiteral("TARIH"), zaman.date().toString(QStringLiteral("dd.MM.yyyy")));
    r.setVariable(QStringLiteral("SAAT"), zaman.time().toString(QStringLiteral("hh:mm:ss")));
    r.setVariable(QStringLiteral("PLASIYER_KODU"), f.plasiyerKodu);
    r.setVariable(QStringLiteral("SiparisNumaralari"), f.siparisNumaralari);
    r.setVariable(QStringLiteral("Yazdiran"), f.yazdiran);
    r.setVariable(QStringLiteral("FATIRS_NO"), f.fatirsNo);

    // The page header: title, the customer on the left, date, code and time
    // on the right, the salesman and the orders below.
    r.pageHeader.height = 118;
    r.pageHeader.elements << Element::label(QRectF(0, 0, g, 26), QStringLiteral("S İ P A R İ Ş  K O N T R O L  F İ Ş İ"),
                                            Qt::AlignHCenter | Qt::AlignVCenter, 15, true);
    // The customer block takes the left 64% and the date, code and time block takes the rest.
    const double sol = g * 0.64;
    r.pageHeader.elements << Element::label(QRectF(0, 34, sol, kSatir), QStringLiteral("[CARI_ISIM]"),
                                            Qt::AlignLeft | Qt::AlignVCenter, 10, true)
                          << Element::label(QRectF(0, 50, sol, kSatir), QStringLiteral("[CARI_ADRES]"))
                          << Element::label(QRectF(0, 66, sol, kSatir), QStringLiteral("[CARI_ILILCE]"))
                          << Element::label(QRectF(sol, 34, g - sol, kSatir), QStringLiteral("TARİH      :  [TARIH]"))
                          << Element::label(QRectF(sol, 50, g - sol, kSatir), QStringLiteral("CARİ KODU :  [CARI_KODU]"))
                          << Element::label(QRectF(sol, 66, g - sol, kSatir), QStringLiteral("SAAT        :  [SAAT]"))
                          << Element::label(QRectF(0, 84, g, kSatir),
                                            QStringLiteral("PLASİYER   :  [PLASIYER_KODU]"))
                          << Element::label(QRectF(0, 100, g, kSatir),
                                            QStringLiteral("SİPARİŞLER :[SiparisNumaralari]"), Qt::AlignLeft | Qt::AlignVCenter,
                                            8);

    struct Kolon {
        const char* baslik;
        const char* alan;
        double oran;
        bool sayi;
    };
    // The width shares add up to 1.00 (0.15+0.07+0.31+0.12+0.15+0.09+0.11), so the columns fill g
    // exactly. Each alan must match a key of the maps built below; Miktar reads MIKTAR, not
    // STHAR_GCMIK.
    static const Kolon kolonlar[] = {
        {"Stok Kodu", "STOK_KODU", 0.15, false}, {"Miktar", "MIKTAR", 0.07, true},
        {"Stok Adı", "STOK_ADI", 0.31, false},   {"Marka", "MARKA", 0.12, false},
        {"Satır Not", "SATIRNOT", 0.15, false},  {"Bakiye", "BAKIYE", 0.09, true},
        {"Raf Kodu", "RAF_KODU", 0.11, false},
    };
    r.columnHeader.height = 20;
    r.dataBand.height = kSatir;
    double x = 0;
    for (const Kolon& k : kolonlar) {
        const double w = k.oran * g;
        // Number columns are right-aligned and other columns left-aligned, in both the heading and
        // the data row.
        const Qt::Alignment hiza = (k.sayi ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        // Each cell is inset 2 units on each side of its column, which keeps neighbouring texts
        // apart.
        r.columnHeader.elements << Element::label(QRectF(x + 2, 0, w - 4, 18), QString::fromUtf8(k.baslik), hiza, 8,
                                                  true);
        Element alan = Element::label(QRectF(x + 2, 0, w - 4, kSatir), QStringLiteral("[%1]").arg(QLatin1String(k.alan)),
                                      hiza, 8);
        // Only the Miktar and Bakiye cells get this number format.
        if (k.sayi) alan.format = QStringLiteral(",0.##");
        r.dataBand.elements << alan;
        x += w;
    }
    // A rule under the column headings at y 18, just below the 18-high heading labels.
    r.columnHeader.elements << Element::line(QRectF(0, 18, g, 0));

    // Builds one map per line in satirlar order. The stored double values are formatted by the
    // data band and not turned into text here.
    QList<QVariantMap> satirlar;
    for (const KontrolFisi::Satir& s : f.satirlar)
        satirlar.append(QVariantMap{{QStringLiteral("STOK_KODU"), s.stokKodu},
                                    {QStringLiteral("MIKTAR"), s.miktar},
                                    {QStringLiteral("STOK_ADI"), s.stokAdi},
                                    {QStringLiteral("MARKA"), s.marka},
                                    {QStringLiteral("SATIRNOT"), s.satirNot},
                                    {QStringLiteral("BAKIYE"), s.bakiye},
                                    {QStringLiteral("RAF_KODU"), s.rafKodu}});
    r.setDataSet(QStringLiteral("satirlar"), report::DataSet::fromMaps(satirlar));
    r.setDataBand(QStringLiteral("satirlar"));

    // The notes after the last line.
    double y = 8;
    r.summary.elements << Element::line(QRectF(0, y, g, 0));
    y += 4;
    r.summary.elements << Element::label(QRectF(0, y, g, kSatir), QStringLiteral("NOTLAR:"),
                                         Qt::AlignLeft | Qt::AlignVCenter, 9, true);
    y += kSatir;
    // The extra texts 4, 8, 9 and 10 become variables NOT1 to NOT4, in that order.
    const QString notlar[] = {f.acik4, f.acik8, f.acik9, f.acik10};
    for (int i = 0; i < 4; ++i) {
        const QString ad = QStringLiteral("NOT%1").arg(i + 1);
        r.setVariable(ad, notlar[i]);
        r.summary.elements << Element::label(QRectF(0, y, g, kSatir), QLatin1Char('[') + ad + QLatin1Char(']'),
                                             Qt::AlignLeft | Qt::AlignVCenter, 8);
        y += kSatir;
    }
    r.summary.height = y;

    r.pageFooter.height = 24;
    // The printing user is on the left half and the page count on the right half. [Page#] and
    // [TotalPages#] are placeholders filled in by the report.
    r.pageFooter.elements << Element::label(QRectF(0, 8, g / 2, kSatir), QStringLiteral("Yazdıran : [Yazdiran]"),
                                            Qt::AlignLeft | Qt::AlignVCenter, 8)
                          << Element::label(QRectF(g / 2, 8, g / 2, kSatir),
                                            QStringLiteral("Sayfa [Page#] / [TotalPages#]"),
                                            Qt::AlignRight | Qt::AlignVCenter, 8);
    return r;
}

void kontrolFisiPdfYaz(const KontrolFisi& fis, const QString& yol)
{
    // The report is built anew for each call. report::Error from writing is not caught and reaches
    // the caller.
    report::writePdf(kontrolFisiRaporu(fis), yol);
}

void kontrolFisiOnizle(const KontrolFisi& fis, shell::Dialogs& dialogs)
{
    // The preview's modal run, its save-file prompt and its error messages all go through the
    // dialogs. The lambdas keep a reference to dialogs, so it must stay alive while the preview
    // can call them.
    report::PreviewHooks kancalar;
    kancalar.exec = [&dialogs](QDialog& d) { return dialogs.exec(d); };
    kancalar.saveFileName = [&dialogs](const QString& baslik, const QString& filtre, const QString& ad) {
        return dialogs.saveFileName(baslik, filtre, ad);
    };
    kancalar.error = [&dialogs](const QString& metin) { dialogs.message(metin, shell::MessageKind::Warning); };
    report::preview(kontrolFisiRaporu(fis), QStringLiteral("frmKontrolFisi"), kancalar);
}

}  // namespace orders::erp
