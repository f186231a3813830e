/*
 * Holds the statement's logic apart from any widget. It checks the running balance and the totals,
 * turns the totals into the balance box, and builds the e-document and cargo addresses. It also
 * maps a double-clicked cell to an action and lays out the printable statement. hareketTiklamasi
 * relies on ebelgeAdresi and kargoAdresi for its address cases. ekstreKontrolu's messages and the
 * report's number fields share one money format through tutar and kTutarBicimi. Each function
 * works only from its arguments and keeps nothing between calls.
 */
#include "finance/CariHareket.h"

#include "platform/db/RowSet.h"
#include "platform/grid/DisplayFormat.h"

#include <QFileInfo>
#include <QUrlQuery>

#include <cmath>

namespace finance {

namespace {

// One money format for the check's messages and the report's amount fields.
const QString kTutarBicimi = QStringLiteral(",0.00;-,0.00");

// Half a kuruş, and a little more for what binary fractions lose on the way.
bool ayni(double a, double b) { return std::fabs(a - b) < 0.005 + 1e-9; }

QString tutar(double v) { return grid::formatNumber(v, kTutarBicimi); }

}  // namespace

// Walks the rows once, rebuilding the running balance as the sum of BORC minus ALACAK; the first
// row whose BAKIYE disagrees ends the check. Example: rows (BORC 100, ALACAK 0, BAKIYE 100) and
// (0, 30, 70) pass with totals 100 and 30. If the second row showed 80, the message names its
// document, with 70 expected and 80 found.
QString ekstreKontrolu(const db::RowSet& satirlar, double toplamBorc, double toplamAlacak)
{
    const QString bas = QStringLiteral("Ekstre toplamları tutmuyor, yazdırılmadı. ");
    double bakiye = 0;
    double borc = 0;
    double alacak = 0;
    for (int i = 0; i < satirlar.rowCount(); ++i) {
        const double b = satirlar.toDouble(i, QStringLiteral("BORC"));
        const double a = satirlar.toDouble(i, QStringLiteral("ALACAK"));
        const double bulunan = satirlar.toDouble(i, QStringLiteral("BAKIYE"));
        bakiye += b - a;
        borc += b;
        alacak += a;
        if (!ayni(bakiye, bulunan)) {
            QString belge = satirlar.text(i, QStringLiteral("BELGE_NO")).trimmed();
            // A row without a document number is named by its 1-based position instead.
            if (belge.isEmpty()) belge = QStringLiteral("%1. satır").arg(i + 1);
            return bas + QStringLiteral("Belge %1: bakiye %2 olmalı, %3 bulundu.").arg(belge, tutar(bakiye), tutar(bulunan));
        }
    }
    // The totals are compared only after every row has passed, and debit is checked before credit.
    if (!ayni(borc, toplamBorc))
        return bas + QStringLiteral("Borç toplamı: %1 olmalı, %2 bulundu.").arg(tutar(borc), tutar(toplamBorc));
    if (!ayni(alacak, toplamAlacak))
        return bas + QStringLiteral("Alacak toplamı: %1 olmalı, %2 bulundu.").arg(tutar(alacak), tutar(toplamAlacak));
    // An empty statement skips the last-balance check, so zero rows with zero totals pass. Zero
    // rows with a non-zero total already fail at the debit or credit check above.
    if (satirlar.rowCount() > 0) {
        const int son = satirlar.rowCount() - 1;
        const double bulunan = satirlar.toDouble(son, QStringLiteral("BAKIYE"));
        // The last BAKIYE is compared with the totals passed in, which the two checks above have
        // already tied to the rows' sums within the tolerance.
        if (!ayni(bulunan, toplamBorc - toplamAlacak))
            return bas + QStringLiteral("Son bakiye (belge %1): %2 olmalı, %3 bulundu.")
                             .arg(satirlar.text(son, QStringLiteral("BELGE_NO")), tutar(toplamBorc - toplamAlacak),
                                  tutar(bulunan));
    }
    return {};
}

BakiyeGosterimi bakiyeGosterimi(double toplamBorc, double toplamAlacak)
{
    // In kuruş, so that what floating point leaves over an even account
    // neither makes it a debit balance nor shows as "-0,00".
    const double fark = std::round((toplamBorc - toplamAlacak) * 100.0) / 100.0;
    // Example: debit 150.004 and credit 50 round to 100.00, a debit balance of 100. Debit 50 and
    // credit 150 give -100, shown as a credit balance of 100.
    if (fark > 0) return {fark, QStringLiteral("Borç Bakiye")};
    // An exact zero is returned as 0.0 rather than negated, because negating zero would give -0.0.
    return {fark == 0 ? 0.0 : -fark, QStringLiteral("Alacak Bakiye")};
}

QUrl ebelgeAdresi(const QString& portal, const QString& musteriId, const QString& uuid, const QString& tip)
{
    // The portal keeps its scheme, host and port; any path it carries is replaced by /home/index,
    // and any query by the three items below.
    QUrl url(portal.trimmed());
    url.setPath(QStringLiteral("/home/index"));
    QUrlQuery q;
    // Values are fully encoded: an "&" or "#" in a value stays part of it.
    auto deger = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    q.addQueryItem(QStringLiteral("MusteriId"), deger(musteriId));
    q.addQueryItem(QStringLiteral("uuid"), deger(uuid));
    q.addQueryItem(QStringLiteral("Tip"), deger(tip));
    url.setQuery(q.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

QUrl kargoAdresi(const QString& kargoHtml)
{
    // Blank or whitespace-only input gives an empty, invalid URL.
    const QString s = kargoHtml.trimmed();
    if (s.isEmpty()) return {};
    const QUrl url(s, QUrl::StrictMode);
    const QString sema = url.scheme().toLower();
    // A web address is accepted only when it parses in strict mode and has a host. Example:
    // "https:takip.htm" has no host and falls through. Its scheme is neither file nor empty nor
    // one letter, so it is rejected.
    if ((sema == u"http" || sema == u"https") && url.isValid() && !url.host().isEmpty()) return url;
    // A local file: a file: address or a plain path (a one-letter "scheme"
    // is a Windows drive).
    QString yol;
    if (sema == u"file")
        yol = url.toLocalFile();
    else if (sema.isEmpty() || sema.size() == 1)
        yol = s;
    if (yol.isEmpty()) return {};
    // Only the extension is checked, without regard to case. Whether the file exists is not
    // tested.
    const QString uzanti = QFileInfo(yol).suffix().toLower();
    if (uzanti != u"htm" && uzanti != u"html") return {};
    return QUrl::fromLocalFile(yol);
}

// An out-of-range row, or an unknown column, gives Tur::Yok. A field missing from the row set
// reads as empty through alan, so it never matches "Getir" or "B".
HareketTiklamasi hareketTiklamasi(const QString& sutun, const db::RowSet& satirlar, int satir, const QString& portal,
                                  const QString& musteriId)
{
    HareketTiklamasi t;
    if (satir < 0 || satir >= satirlar.rowCount()) return t;
    auto alan = [&](const char* ad) {
        const QString a = QLatin1String(ad);
        return satirlar.hasColumn(a) ? satirlar.text(satir, a) : QString();
    };
    // The column key is compared in upper case, so "ebelge" and "EBELGE" behave alike.
    const QString s = sutun.toUpper();
    if (s == u"EBELGE") {
        // Only a cell whose text is exactly "Getir" opens anything. Any other EBELGE or KARGO
        // value returns Yok.
        if (alan("EBELGE") == u"Getir") {
            t.tur = HareketTiklamasi::Tur::EBelge;
            t.adres = ebelgeAdresi(portal, musteriId, alan("UUID"), alan("TIP"));
        }
        return t;
    }
    if (s == u"KARGO") {
        if (alan("KARGO") == u"Getir") {
            const QString html = alan("KARGOHTML");
            t.adres = kargoAdresi(html);
            // A rejected address still returns KargoReddi, with the raw text in the message, so
            // the caller can tell the user instead of doing nothing.
            if (t.adres.isValid()) {
                t.tur = HareketTiklamasi::Tur::Kargo;
            } else {
                t.tur = HareketTiklamasi::Tur::KargoReddi;
                t.mesaj = QStringLiteral("Kargo takip sayfası açılamadı: yalnızca http/https adresleri ve .htm/.html "
                                         "dosyaları açılır.\n%1")
                              .arg(html);
            }
        }
        return t;
    }
    static const QStringList kHareketSutunlari = {QStringLiteral("TARIH"),        QStringLiteral("BELGE_NO"),
                                                  QStringLiteral("ACIKLAMA"),     QStringLiteral("PLASIYER_KODU"),
                                                  QStringLiteral("VADE_TARIHI"),  QStringLiteral("BORC"),
                                                  QStringLiteral("ALACAK"),       QStringLiteral("BAKIYE")};
    // A click on any of these movement columns opens the invoice, but only for rows whose
    // HAREKET_TURU, trimmed and upper-cased, is B or C.
    if (!kHareketSutunlari.contains(s)) return t;
    const QString tur = alan("HAREKET_TURU").trimmed().toUpper();
    if (tur != u"B" && tur != u"C") return t;
    t.tur = HareketTiklamasi::Tur::Fatura;
    t.belgeNo = alan("BELGE_NO");
    const QString tarih = alan("TARIH");
    // The first ten characters are tried as yyyy-MM-dd, then as dd.MM.yyyy. If both fail, tarih
    // stays invalid while tur is still Fatura.
    t.tarih = QDate::fromString(tarih.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!t.tarih.isValid()) t.tarih = QDate::fromString(tarih.left(10), QStringLiteral("dd.MM.yyyy"));
    return t;
}

// Only builds the report object; nothing is printed or written here. The rows become the data set
// frxCariHareket, which the data band uses. tarih and aciklama are added as aliases of TARIH and
// ACIKLAMA for the band's fields.
report::Report cariHareketReport(const EkstreBasligi& b, const db::RowSet& satirlar, const QDate& bugun)
{
    using report::Element;
    report::Report r;
    r.setPage(QPageSize(QPageSize::A4), QMarginsF(10, 10, 10, 10));
    r.setTitle(QStringLiteral("Cari Hesap Ekstresi - ") + b.cariKod);
    r.setAuthor(b.firmaUnvan);
    // The file name takes its date from bugun, not from the clock, so it follows the date passed
    // in.
    r.setFileName(QStringLiteral("Ekstre_%1_%2.pdf").arg(b.cariKod, bugun.toString(QStringLiteral("yyyyMMdd"))));

    report::DataSet ds = report::DataSet::fromRowSet(satirlar);
    ds.alias(QStringLiteral("tarih"), QStringLiteral("TARIH")).alias(QStringLiteral("aciklama"), QStringLiteral("ACIKLAMA"));
    r.setDataSet(QStringLiteral("frxCariHareket"), ds);
    r.setDataBand(QStringLiteral("frxCariHareket"));

    r.setVariable(QStringLiteral("FirmaUnvan"), b.firmaUnvan);
    r.setVariable(QStringLiteral("CariKod"), b.cariKod);
    r.setVariable(QStringLiteral("CariIsim"), b.cariIsim);
    r.setVariable(QStringLiteral("CariAdres"), b.cariAdres);
    r.setVariable(QStringLiteral("CariIL"), b.cariIl);
    r.setVariable(QStringLiteral("CariILCE"), b.cariIlce);
    r.setVariable(QStringLiteral("CariTEL"), b.cariTel);
    // The amounts stay numbers: the report prints them with two decimals.
    r.setVariable(QStringLiteral("ToplamBorc"), b.toplamBorc);
    r.setVariable(QStringLiteral("ToplamAlacak"), b.toplamAlacak);
    // Bakiye here is signed, debit minus credit, unlike bakiyeGosterimi's always-positive amount.
    r.setVariable(QStringLiteral("Bakiye"), b.toplamBorc - b.toplamAlacak);

    const double w = r.contentSize().width();
    // Column positions: Tarih, Fiş No, Açıklama, Vade Tarihi, Borç, Alacak, Bakiye.
    const double x[] = {0, 52, 144, 272, 332, 401, 470, w};
    // Each cell is inset by 2 on both sides. Example: Fiş No spans 52 to 144, 92 wide, and gets a
    // box at 54 that is 88 wide.
    auto kutu = [&](int i, double y, double h) { return QRectF(x[i] + 2, y, x[i + 1] - x[i] - 4, h); };

    r.titleBand.height = 96;
    r.titleBand.elements << Element::label(QRectF(0, 0, w, 20), QStringLiteral("[FirmaUnvan]"), Qt::AlignCenter, 12, true)
                         << Element::label(QRectF(0, 26, 60, 13), QStringLiteral("Kod        :"))
                         << Element::label(QRectF(60, 26, 300, 13), QStringLiteral("[CariKod]"), Qt::AlignLeft | Qt::AlignVCenter, 9, true)
                         << Element::label(QRectF(0, 40, 60, 13), QStringLiteral("Sayın     :"))
                         << Element::label(QRectF(60, 40, 340, 13), QStringLiteral("[CariIsim]"), Qt::AlignLeft | Qt::AlignVCenter, 9, true)
                         << Element::label(QRectF(0, 54, 60, 13), QStringLiteral("Adres    :"))
                         << Element::label(QRectF(60, 54, 340, 13), QStringLiteral("[CariAdres]"))
                         << Element::label(QRectF(60, 68, 340, 13), QStringLiteral("[CariILCE] / [CariIL]"))
                         << Element::label(QRectF(w - 170, 68, 30, 13), QStringLiteral("Tel  :"))
                         << Element::label(QRectF(w - 140, 68, 140, 13), QStringLiteral("[CariTEL]"))
                         << Element::line(QRectF(0, 90, w, 0));

    static const char* kBasliklar[] = {"Tarih", "Fiş No", "Açıklama", "Vade Tarihi", "Borç", "Alacak", "Bakiye"};
    r.columnHeader.height = 18;
    r.columnHeader.elements << Element::shade(QRectF(0, 1, w, 16), QColor(0xD9, 0xD9, 0xD9));
    // Columns 4 to 6, the amounts, are right-aligned in both header and data rows; the first four
    // are left-aligned.
    for (int i = 0; i < 7; ++i)
        r.columnHeader.elements << Element::label(kutu(i, 1, 16), QString::fromUtf8(kBasliklar[i]),
                                                  (i >= 4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, 8.5, true);

    static const char* kAlanlar[] = {"[tarih]", "[BELGE_NO]", "[aciklama]", "[VADE_TARIHI]", "[BORC]", "[ALACAK]", "[BAKIYE]"};
    r.dataBand.height = 14;
    for (int i = 0; i < 7; ++i) {
        const QString alan = QString::fromLatin1(kAlanlar[i]);
        // Amount fields are number elements in the money format, and the other fields are printed
        // as text.
        r.dataBand.elements << (i >= 4 ? Element::number(kutu(i, 0, 14), alan, kTutarBicimi, 8)
                                       : Element::label(kutu(i, 0, 14), alan, Qt::AlignLeft | Qt::AlignVCenter, 8));
    }

    r.summary.height = 24;
    // The summary rule spans only the amount columns, from x[4] to the right edge. "Toplam" covers
    // Açıklama and Vade Tarihi, right-aligned against Borç.
    r.summary.elements << Element::line(QRectF(x[4], 3, w - x[4], 0))
                       << Element::label(QRectF(x[2], 6, x[4] - x[2] - 4, 14), QStringLiteral("Toplam"),
                                         Qt::AlignRight | Qt::AlignVCenter, 8.5, true)
                       << Element::number(kutu(4, 6, 14), QStringLiteral("[ToplamBorc]"), kTutarBicimi, 8.5, true)
                       << Element::number(kutu(5, 6, 14), QStringLiteral("[ToplamAlacak]"), kTutarBicimi, 8.5, true)
                       << Element::number(kutu(6, 6, 14), QStringLiteral("[Bakiye]"), kTutarBicimi, 8.5, true);

    r.pageFooter.height = 18;
    r.pageFooter.elements << Element::label(QRectF(0, 4, w, 14), QStringLiteral("Sayfa [Page#] / [TotalPages#]"),
                                            Qt::AlignRight | Qt::AlignVCenter, 8);
    return r;
}

}  // namespace finance
