// The account statement's rules: the totals check before printing, the
// balance box, what a double click opens, and the statement report.
#include "finance/CariHareket.h"

#include "platform/db/RowSet.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <QTemporaryDir>

using finance::HareketTiklamasi;

namespace {

// One statement movement as the helper takes it: the document number, the debit, the credit and
// the balance the row claims after it.
struct Hareket {
    const char* belge;
    double borc, alacak, bakiye;
};

// Builds a statement RowSet with the seven columns the totals check and the report read. Each
// movement gets the next day of one month, zero-padded to two digits, with a fixed description and
// due date, so rows differ only in their document numbers and amounts.
db::RowSet ekstre(std::initializer_list<Hareket> satirlar)
{
    db::RowSet r(QStringList{QStringLiteral("TARIH"), QStringLiteral("BELGE_NO"), QStringLiteral("ACIKLAMA"),
                             QStringLiteral("VADE_TARIHI"), QStringLiteral("BORC"), QStringLiteral("ALACAK"),
                             QStringLiteral("BAKIYE")});
    int gun = 1;
    for (const Hareket& h : satirlar)
        r.addRow({QStringLiteral("2026-03-%1 00:00:00.000").arg(gun++, 2, 10, QLatin1Char('0')), QString::fromLatin1(h.belge),
                  QStringLiteral("SATIŞ FATURASI"), QStringLiteral("2026-05-01 00:00:00.000"), h.borc, h.alacak, h.bakiye});
    return r;
}

}  // namespace

// Each case gives ekstreKontrolu the rows and the debit and credit totals a caller would show. An
// empty result lets the statement print; otherwise the text starts with the fixed refusal sentence
// and names one fault.
TEST(CariHareket, TotalsCheckNamesTheFirstRowThatDoesNotAddUp)
{
    const QString bas = QStringLiteral("Ekstre toplamları tutmuyor, yazdırılmadı. ");
    struct Durum {
        const char* ad;
        db::RowSet satirlar;
        double borc, alacak;
        QString beklenen;  // empty: adds up
    };
    // In the skipped movement, F1 leaves 500 and T1 takes 200, so T1 should show 300 but claims
    // 500 and is named. F2's 400 then agrees with 300 + 100, so only the first bad row is
    // reported. There the sums 600/200 agree, while in the kuruş-off cases the rows add up and a
    // given sum is 500,01 or 199,99. The 0,1 + 0,2 case passes though the doubles differ in their
    // last bits, so the comparison allows for rounding noise.
    const Durum durumlar[] = {
        {"sound", ekstre({{"F1", 1234.5, 0, 1234.5}, {"T1", 0, 234.5, 1000}, {"F2", 0.01, 0, 1000.01}}), 1234.51, 234.5, {}},
        {"no rows", ekstre({}), 0, 0, {}},
        {"0,1 + 0,2", ekstre({{"F1", 0.1, 0, 0.1}, {"F2", 0.2, 0, 0.3}}), 0.3, 0, {}},
        {"a skipped movement", ekstre({{"F1", 500, 0, 500}, {"T1", 0, 200, 500}, {"F2", 100, 0, 400}}), 600, 200,
         bas + QStringLiteral("Belge T1: bakiye 300,00 olmalı, 500,00 bulundu.")},
        {"debit sum a kuruş off", ekstre({{"F1", 500, 0, 500}, {"T1", 0, 200, 300}}), 500.01, 200,
         bas + QStringLiteral("Borç toplamı: 500,00 olmalı, 500,01 bulundu.")},
        {"credit sum a kuruş off", ekstre({{"F1", 500, 0, 500}, {"T1", 0, 200, 300}}), 500, 199.99,
         bas + QStringLiteral("Alacak toplamı: 200,00 olmalı, 199,99 bulundu.")},
        {"wrong closing balance", ekstre({{"F1", 500, 0, 500}, {"T1", 0, 200, 300.01}}), 500, 200,
         bas + QStringLiteral("Belge T1: bakiye 300,00 olmalı, 300,01 bulundu.")},
        {"sums left out", ekstre({{"F1", 500, 0, 500}}), 0, 0,
         bas + QStringLiteral("Borç toplamı: 500,00 olmalı, 0,00 bulundu.")},
    };
    // The case name goes with any failure.
    for (const Durum& d : durumlar)
        EXPECT_EQ(finance::ekstreKontrolu(d.satirlar, d.borc, d.alacak), d.beklenen) << d.ad;
}

TEST(CariHareket, BalanceBoxShowsAPositiveAmountUnderItsCaption)
{
    struct Durum {
        double borc, alacak, tutar;
        const char* baslik;
    };
    // The caption is "Borç Bakiye" only when debit exceeds credit; equal amounts and zero fall
    // under "Alacak Bakiye". The amount is the difference without its sign: 500 against 1500 shows
    // 1000.
    const Durum durumlar[] = {
        {1500, 500, 1000, "Borç Bakiye"},
        {500, 1500, 1000, "Alacak Bakiye"},
        {1000, 1000, 0, "Alacak Bakiye"},
        {0.3, 0.1 + 0.2, 0, "Alacak Bakiye"},  // even, though the sum is not exactly 0,3
        {0, 0, 0, "Alacak Bakiye"},
    };
    for (const Durum& d : durumlar) {
        const finance::BakiyeGosterimi g = finance::bakiyeGosterimi(d.borc, d.alacak);
        EXPECT_EQ(g.baslik, QString::fromUtf8(d.baslik)) << d.borc << "/" << d.alacak;
        EXPECT_DOUBLE_EQ(g.tutar, d.tutar) << d.borc << "/" << d.alacak;
        // 0,3 − (0,1 + 0,2) is a tiny negative number; the box must hold it as a plain zero, since
        // a set sign bit prints as -0,00.
        EXPECT_FALSE(std::signbit(g.tutar)) << "prints as -0,00";
    }
}

TEST(CariHareket, DoubleClickOpensTheDocumentTheCargoPageOrTheInvoiceByColumn)
{
    // Besides the shown columns, the row carries the fields the click decision reads: e-document
    // name, cargo name, document id, document kind, cargo page and movement kind.
    db::RowSet r(QStringList{QStringLiteral("TARIH"), QStringLiteral("BELGE_NO"), QStringLiteral("ACIKLAMA"),
                             QStringLiteral("BORC"), QStringLiteral("EBELGE"), QStringLiteral("KARGO"),
                             QStringLiteral("UUID"), QStringLiteral("TIP"), QStringLiteral("KARGOHTML"),
                             QStringLiteral("HAREKET_TURU")});
    // Appends one row with a fixed date, description and debit and returns its index, so each case
    // refers to its row by name.
    auto satir = [&r](const char* belge, const char* ebelge, const char* uuid, const char* kargo, const char* html,
                      const char* tur) {
        r.addRow({QStringLiteral("2026-11-02 00:00:00.000"), QString::fromUtf8(belge), QStringLiteral("x"), 10.0,
                  QString::fromUtf8(ebelge), QString::fromUtf8(kargo), QString::fromUtf8(uuid), QStringLiteral("EFATURA"),
                  QString::fromUtf8(html), QString::fromUtf8(tur)});
        return r.rowCount() - 1;
    };
    // An invoice (kind B) with an e-document whose id holds "&", a space and "#", and a web cargo
    // page.
    const int fatura = satir("F0001", "Getir", "a&b c#1", "Getir", "https://kargo.test/takip?no=7", "B");
    // A return (kind C) with no e-document and a program path as its cargo page.
    const int iade = satir("F0002", "", "", "Getir", "C:\\Kargo\\takip.exe", "C");
    // A collection (kind D) with neither an e-document nor a cargo page.
    const int tahsilat = satir("T0003", "", "", "", "", "D");
    // An invoice whose cargo page is a local path with an upper-case extension; it opens as a file
    // URL.
    const int dosya = satir("F0004", "Getir", "", "Getir", "/tmp/kargo/takip.HTML", "B");
    // An invoice whose cargo page is a script URL, which is refused.
    const int betik = satir("F0005", "", "", "Getir", "javascript:alert(1)", "B");

    using T = HareketTiklamasi::Tur;
    struct Durum {
        const char* sutun;
        int satir;
        T tur;
        QString adres;
    };
    const QString portal = QStringLiteral("https://portal.test");
    // The column picks the action. EBELGE opens the portal with the customer id, the
    // percent-encoded document id and its kind. KARGO opens a web page or a local file and refuses
    // anything else with a message. Other columns open the invoice on the B and C rows here. The
    // UUID column, the D row's date and a row past the end give nothing.
    const Durum durumlar[] = {
        {"EBELGE", fatura, T::EBelge, QStringLiteral("https://portal.test/home/index?MusteriId=30&uuid=a%26b%20c%231&Tip=EFATURA")},
        {"EBELGE", iade, T::Yok, {}},       // no document: not the invoice either
        {"KARGO", fatura, T::Kargo, QStringLiteral("https://kargo.test/takip?no=7")},
        {"KARGO", dosya, T::Kargo, QStringLiteral("file:///tmp/kargo/takip.HTML")},
        {"KARGO", iade, T::KargoReddi, {}},  // a program is never run
        {"KARGO", betik, T::KargoReddi, {}},
        {"KARGO", tahsilat, T::Yok, {}},
        {"BORC", fatura, T::Fatura, {}},
        {"ACIKLAMA", iade, T::Fatura, {}},
        {"TARIH", tahsilat, T::Yok, {}},
        {"UUID", fatura, T::Yok, {}},
        {"BORC", 99, T::Yok, {}},
    };
    for (const Durum& d : durumlar) {
        const HareketTiklamasi t = finance::hareketTiklamasi(QString::fromLatin1(d.sutun), r, d.satir, portal, QStringLiteral("30"));
        EXPECT_EQ(t.tur, d.tur) << d.sutun << " " << d.satir;
        // Only cases with an expected address check it, fully encoded so the escapes in the id are
        // compared too.
        if (!d.adres.isEmpty()) EXPECT_EQ(t.adres.toString(QUrl::FullyEncoded), d.adres) << d.sutun << " " << d.satir;
        // A refusal carries the message shown instead of opening anything.
        if (d.tur == T::KargoReddi) EXPECT_TRUE(t.mesaj.startsWith(QStringLiteral("Kargo takip sayfası açılamadı"))) << d.satir;
    }
    // The result also carries the row's document number and the date part of its timestamp.
    const HareketTiklamasi t = finance::hareketTiklamasi(QStringLiteral("BORC"), r, fatura, portal, QStringLiteral("30"));
    EXPECT_EQ(t.belgeNo, QStringLiteral("F0001"));
    EXPECT_EQ(t.tarih, QDate(2026, 11, 2));
}

TEST(CariHareket, StatementReportPrintsNumbersOnEveryPageAndWritesItsPdfUnderTheDistributor)
{
    // Starts from the seven columns with no rows and appends 90 rows by hand.
    db::RowSet r = ekstre({});
    double bakiye = 0;
    for (int i = 0; i < 90; ++i) {
        // Rows with i = 0, 3, 6 … are 2500 credits and the rest are 1234,5 debits. That gives 60 ×
        // 1234,5 = 74070 debit and 30 × 2500 = 75000 credit, so the running balance ends at −930,
        // matching the header totals set below.
        const double borc = i % 3 ? 1234.5 : 0, alacak = i % 3 ? 0 : 2500;
        bakiye += borc - alacak;
        // Document numbers run from F0000 to F0089. The description holds a bracketed token and
        // the due date is null, to show such text prints literally and an empty date does not stop
        // the report.
        r.addRow({QStringLiteral("2026-01-05 00:00:00.000"), QStringLiteral("F%1").arg(i, 4, 10, QLatin1Char('0')),
                  QStringLiteral("[Page#]"), QVariant(), borc, alacak, bakiye});
    }
    finance::EkstreBasligi b;
    b.firmaUnvan = QStringLiteral("DOVANEL OTOMOTİV SAN.TİC.LTD.ŞTİ.");
    b.cariKod = QStringLiteral("120");
    // Another bracketed token, in the account name, to see the header is not treated as a
    // template.
    b.cariIsim = QStringLiteral("AKYOL [CariKod]");
    b.cariIl = QStringLiteral("İSTANBUL");
    b.cariIlce = QStringLiteral("İKİTELLİ");
    b.toplamBorc = 74070;
    b.toplamAlacak = 75000;
    // The given day goes into the file name, after the account code, as year, month and day.
    const report::Report rapor = finance::cariHareketReport(b, r, QDate(2026, 12, 13));
    EXPECT_EQ(rapor.fileName(), QStringLiteral("Ekstre_120_20261213.pdf"));
    const report::Layout l = rapor.layout();
    // With this layout, 90 rows fill exactly two pages.
    ASSERT_EQ(l.pages.size(), 2);
    // The column headings, the page counter and the grey heading band repeat on each page.
    for (int p = 0; p < l.pages.size(); ++p) {
        for (const char* baslik : {"Tarih", "Fiş No", "Açıklama", "Vade Tarihi", "Borç", "Alacak", "Bakiye"})
            EXPECT_TRUE(l.pages[p].hasText(QString::fromUtf8(baslik))) << baslik << " on page " << p + 1;
        EXPECT_TRUE(l.pages[p].hasText(QStringLiteral("Sayfa %1 / 2").arg(p + 1)));
        EXPECT_FALSE(l.pages[p].shades.isEmpty()) << "grey column heading";
    }
    const report::Page& ilk = l.pages[0];
    EXPECT_TRUE(ilk.hasText(QStringLiteral("AKYOL [CariKod]")));  // printed as given
    // The district and the province print together, district first.
    EXPECT_TRUE(ilk.hasText(QStringLiteral("İKİTELLİ / İSTANBUL")));
    // Amounts print with dot grouping and comma decimals, and dates as day.month.year.
    EXPECT_TRUE(ilk.hasText(QStringLiteral("1.234,50")));
    EXPECT_TRUE(ilk.hasText(QStringLiteral("05.01.2026")));
    EXPECT_TRUE(ilk.hasText(QStringLiteral("[Page#]")));
    // Credit over debit: the printed balance is negative.
    EXPECT_TRUE(l.pages.back().hasText(QStringLiteral("74.070,00")));
    // The closing balance is 74070 − 75000.
    EXPECT_TRUE(l.pages.back().hasText(QStringLiteral("-930,00")));

    // The PDF is written to a temporary folder under the report's own file name.
    QTemporaryDir dir;
    const QString yol = dir.filePath(rapor.fileName());
    report::writePdf(rapor, yol);
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    // The Author entry is expected as a hex string: the FEFF byte-order mark, then each UTF-16
    // unit of the company title as four upper-case hex digits.
    QByteArray yazar = "/Author <FEFF";
    for (QChar c : b.firmaUnvan) yazar += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    EXPECT_TRUE(pdf.contains(yazar + '>'));
    // An embedded TrueType font is required, and the file must end with the end-of-file marker
    // once trailing whitespace is cut.
    EXPECT_TRUE(pdf.contains("/FontFile2"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
}
