// Band reports: paging (headers on every page, no split rows, a summary that
// moves on), texts with variables, fields and page numbers, the PDF file and
// the preview's "PDF Kaydet".
#include "platform/db/RowSet.h"
#include "platform/report/Report.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QTemporaryDir>

using report::BandDef;
using report::DataSet;
using report::Element;
using report::Layout;
using report::Report;

namespace {

// A small page (100 x 100 mm, 10 mm margins: about 227 points inside) with
// bands of round heights, so the page breaks are easy to count.
Report kucukRapor(int satir, double ozetYuksekligi = 20)
{
    // Band heights are in points, like the element rectangles; each data row shows KOD and TUTAR
    // in a 20-point band.
    Report r;
    r.setPage(QPageSize(QSizeF(100, 100), QPageSize::Millimeter), QMarginsF(10, 10, 10, 10));
    r.setTitle(QStringLiteral("Deneme"));
    r.titleBand.height = 30;
    r.titleBand.elements << Element::label(QRectF(0, 0, 200, 20), QStringLiteral("BAŞLIK"));
    r.pageHeader.height = 20;
    r.pageHeader.elements << Element::label(QRectF(0, 0, 200, 20), QStringLiteral("Sayfa başı"));
    r.columnHeader.height = 20;
    r.columnHeader.elements << Element::label(QRectF(0, 0, 100, 20), QStringLiteral("Kod"));
    r.dataBand.height = 20;
    r.dataBand.elements << Element::label(QRectF(0, 0, 100, 20), QStringLiteral("[KOD]"))
                        << Element::number(QRectF(100, 0, 100, 20), QStringLiteral("[TUTAR]"), QStringLiteral(",0.00;-,0.00"));
    r.summary.height = ozetYuksekligi;
    r.summary.elements << Element::label(QRectF(0, 0, 200, 20), QStringLiteral("TOPLAM"));
    r.pageFooter.height = 20;
    // [Page#] and [TotalPages#] are filled in for each page, so every footer reads like Sayfa 2 /
    // 3, which the tests search for.
    r.pageFooter.elements << Element::label(QRectF(0, 0, 200, 20), QStringLiteral("Sayfa [Page#] / [TotalPages#]"));
    QList<QVariantMap> rows;
    for (int i = 0; i < satir; ++i)
        rows.append(QVariantMap{{QStringLiteral("KOD"), QStringLiteral("K%1").arg(i)}, {QStringLiteral("TUTAR"), 1000.0 * i + 0.5}});
    // The rows are stored as the data set satirlar, and that set is then named as the one the data
    // band repeats over.
    r.setDataSet(QStringLiteral("satirlar"), DataSet::fromMaps(rows));
    r.setDataBand(QStringLiteral("satirlar"));
    return r;
}

// Counts page objects in the raw PDF text. [^s] keeps the /Pages tree node out of the count, and
// -1 means the file could not be opened.
int pdfSayfaSayisi(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString s = QString::fromLatin1(f.readAll());
    return int(s.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

}  // namespace

TEST(ReportTest, PagesRepeatHeadersAndNeverSplitARow)
{
    // Inside: 226.8 pt, footer 20, so bands end by 206.8. Page 1: title 30 +
    // header 20 + columns 20 leave room for 6 rows; later pages for 8.
    const Layout l = kucukRapor(20).layout();
    ASSERT_EQ(l.pages.size(), 3);
    // An empty report's content height, 226.8, minus the 20-point footer gives 206.8: no data row
    // may cross it, and every footer starts there.
    const double altSinir = Report(kucukRapor(0)).contentSize().height() - 20;
    QStringList kodlar;
    for (int p = 0; p < 3; ++p) {
        const report::Page& s = l.pages[p];
        EXPECT_TRUE(s.hasText(QStringLiteral("Sayfa %1 / 3").arg(p + 1))) << p;
        EXPECT_TRUE(s.hasText(QStringLiteral("Sayfa başı"))) << p;
        EXPECT_TRUE(s.hasText(QStringLiteral("Kod"))) << p;
        EXPECT_EQ(s.hasText(QStringLiteral("BAŞLIK")), p == 0);
        // On the last page the headers end at 40 and six rows at 160, so the 20-point summary
        // fits, ending at 180, below 206.8.
        EXPECT_EQ(s.hasText(QStringLiteral("TOPLAM")), p == 2);
        for (const report::PlacedText& t : s.texts) {
            // Only the row codes K0 to K19 are collected; the column caption Kod also starts with
            // K, so it is skipped.
            if (!t.text.startsWith(u'K') || t.text == u"Kod") continue;
            kodlar << t.text;
            EXPECT_LE(t.rect.bottom(), altSinir + 1e-6) << t.text.toStdString();
        }
        EXPECT_NEAR(s.topOf(QStringLiteral("Sayfa %1 / 3").arg(p + 1)), altSinir, 1e-6);
    }
    // Every row once, in order: 6 + 8 + 6.
    QStringList beklenen;
    for (int i = 0; i < 20; ++i) beklenen << QStringLiteral("K%1").arg(i);
    EXPECT_EQ(kodlar, beklenen);
    // These are the edges of the split: K5 is the last row on page 1, K6 to K13 fill page 2, and
    // K14 opens page 3.
    EXPECT_TRUE(l.pages[0].hasText(QStringLiteral("K5")));
    EXPECT_TRUE(l.pages[1].hasText(QStringLiteral("K6")));
    EXPECT_TRUE(l.pages[1].hasText(QStringLiteral("K13")));
    EXPECT_TRUE(l.pages[2].hasText(QStringLiteral("K14")));
}

TEST(ReportTest, SummaryThatDoesNotFitMovesToANewPage)
{
    struct Durum {
        int satir;
        double ozet;
        int sayfa;        // pages in all
        int ozetSayfasi;  // page that holds the summary
    };
    // Five rows end at 170 of 206.8; six fill the page.
    const Durum durumlar[] = {
        {5, 20, 1, 0},   // fits under the last row
        {5, 40, 2, 1},   // does not: a page of its own
        {6, 20, 2, 1},   // the page is full
        {0, 20, 1, 0},   // no rows at all
    };
    // With 5 rows a 20-point summary ends at 190 and fits, while a 40-point one would end at 210,
    // past 206.8. With 0 rows the summary follows the headers at 70 and ends at 90.
    for (const Durum& d : durumlar) {
        const Layout l = kucukRapor(d.satir, d.ozet).layout();
        ASSERT_EQ(l.pages.size(), d.sayfa) << d.satir << "/" << d.ozet;
        for (int p = 0; p < l.pages.size(); ++p)
            EXPECT_EQ(l.pages[p].hasText(QStringLiteral("TOPLAM")), p == d.ozetSayfasi) << d.satir << "/" << d.ozet;
        const report::Page& son = l.pages.back();
        EXPECT_TRUE(son.hasText(QStringLiteral("Sayfa %1 / %1").arg(d.sayfa)));
        EXPECT_TRUE(son.hasText(QStringLiteral("Sayfa başı")));
        if (d.ozetSayfasi > 0) EXPECT_FALSE(son.hasText(QStringLiteral("Kod")));  // no columns over a summary alone
    }
}

TEST(ReportTest, TextsFillInVariablesFieldsAndAliasesAsGiven)
{
    db::RowSet rows(QStringList{QStringLiteral("TARIH"), QStringLiteral("BORC"), QStringLiteral("ACIKLAMA")});
    rows.addRow({QStringLiteral("2026-03-01 00:00:00"), 1234.5, QStringLiteral("[Page#] değil")});
    rows.addRow({QStringLiteral("2026-03-02 00:00:00"), -7.0, QVariant()});
    DataSet ds = DataSet::fromRowSet(rows);
    // alias adds a second name for an existing field, so [tarih] reads TARIH and [Tutar] reads
    // BORC in the data band below.
    ds.alias(QStringLiteral("tarih"), QStringLiteral("TARIH")).alias(QStringLiteral("Tutar"), QStringLiteral("BORC"));

    Report r;
    r.setDataSet(QStringLiteral("hareket"), ds);
    r.setDataSet(QStringLiteral("cari"), DataSet::fromMaps(QList<QVariantMap>{QVariantMap{{QStringLiteral("CARI_ISIM"), QStringLiteral("Ak Oto")}}}));
    r.setDataBand(QStringLiteral("hareket"));
    // The band refers to this variable as [BASLIK], so the expected title shows that names match
    // in any letter case.
    r.setVariable(QStringLiteral("Baslik"), QStringLiteral("Ekstre [TotalPages#] 100%"));
    // Under the format ,0.00 TL, 98765.432 becomes 98.765,43 TL: it is rounded to two places and
    // uses Turkish separators.
    r.setVariable(QStringLiteral("Bakiye"), 98765.432);
    r.setVariable(QStringLiteral("Gun"), QDate(2026, 12, 31));
    r.titleBand.height = 60;
    // The prefix cari. reads CARI_ISIM from the one-row data set cari instead of the band's own
    // data set.
    r.titleBand.elements << Element::label(QRectF(0, 0, 300, 12), QStringLiteral("[BASLIK] / [cari.CARI_ISIM]"))
                         << Element::number(QRectF(0, 12, 300, 12), QStringLiteral("Bakiye: [Bakiye]"), QStringLiteral(",0.00 TL;-,0.00 TL"))
                         << Element::label(QRectF(0, 24, 300, 12), QStringLiteral("[Gun] [YOK] [yarım"));
    r.dataBand.height = 12;
    // The band repeats once per hareket row. The TARIH texts come out in day.month.year form,
    // 1234.5 gives 1.234,50, -7 goes through the negative section as -7,00, and a null ACIKLAMA
    // gives an empty text.
    r.dataBand.elements << Element::label(QRectF(0, 0, 80, 12), QStringLiteral("[tarih]"))
                        << Element::number(QRectF(80, 0, 80, 12), QStringLiteral("[Tutar]"), QStringLiteral(",0.00;-,0.00"))
                        << Element::label(QRectF(160, 0, 200, 12), QStringLiteral("[ACIKLAMA]"));

    const Layout l = r.layout();
    ASSERT_EQ(l.pages.size(), 1);
    const QStringList metinler = l.pages[0].textList();
    const QStringList beklenen = {
        QStringLiteral("Ekstre [TotalPages#] 100% / Ak Oto"),  // a value is never read again for names
        QStringLiteral("Bakiye: 98.765,43 TL"),
        QStringLiteral("31.12.2026 [YOK] [yarım"),               // unknown names stay as written
        QStringLiteral("01.03.2026"), QStringLiteral("1.234,50"), QStringLiteral("[Page#] değil"),
        QStringLiteral("02.03.2026"), QStringLiteral("-7,00"),    QString(),
    };
    EXPECT_EQ(metinler, beklenen);
}

TEST(ReportTest, PdfIsWholeWithEveryPageAndAnUnwritableFolderLeavesNoFile)
{
    QTemporaryDir dir;
    const Report r = kucukRapor(20);
    const QString yol = dir.filePath(QStringLiteral("rapor.pdf"));
    // The 20-row report lays out on three pages, so the PDF must hold three page objects.
    report::writePdf(r, yol);
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    // The file begins with the %PDF header and ends with the %%EOF marker, trailing whitespace
    // aside.
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_TRUE(pdf.contains("/FontFile2"));  // fonts travel inside the file
    EXPECT_EQ(pdfSayfaSayisi(yol), 3);
    // The PDF is the only file in the folder; no other file is left beside it.
    EXPECT_TRUE(dir.isValid() && QDir(dir.path()).entryList(QDir::Files) == QStringList{QStringLiteral("rapor.pdf")});

    // A folder that cannot exist (its parent is a file): an error naming the
    // file, and nothing written.
    const QString olmaz = yol + QStringLiteral("/alt/rapor.pdf");
    // The write must throw report::Error; reaching the next line means it returned normally.
    try {
        report::writePdf(r, olmaz);
        ADD_FAILURE() << "wrote into a file";
    } catch (const report::Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral("PDF dosyası yazılamadı: ") + olmaz);
    }
    EXPECT_FALSE(QFile::exists(olmaz));
    // The failed write must not touch the file written before it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("rapor.pdf")});

    // The page as a picture carries the drawn texts.
    const QImage img = report::pageImage(r.layout(), 0, 72);
    // A pixel counts as dark when its gray value is below 128; more than 50 dark pixels show that
    // text was drawn.
    int koyu = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) koyu += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(koyu, 50);
    // The image covers the whole 100 x 100 mm page at 72 dpi, margins included.
    EXPECT_EQ(img.size(), QPageSize(QSizeF(100, 100), QPageSize::Millimeter).sizePixels(72));
}

TEST(ReportTest, PreviewSavesAPdfUnderTheNameAskedFor)
{
    QTemporaryDir dir;
    const Report r = kucukRapor(20);
    QStringList sorulan;
    QStringList hatalar;
    QString cevap = dir.filePath(QStringLiteral("ekstre"));
    // The hooks stand in for the save question, the error message and the dialog's exec, so the
    // test needs no user input, and each hook records what it receives.
    report::PreviewHooks h;
    // Records the title and the suggested name of each question and answers with cevap as it is at
    // that moment; the exec hook changes cevap between triggers.
    h.saveFileName = [&](const QString& baslik, const QString&, const QString& ad) {
        sorulan << baslik + QLatin1Char('|') + ad;
        return cevap;
    };
    h.error = [&](const QString& m) { hatalar << m; };
    // Runs inside preview with the real dialog. The dialog must be a print preview that carries
    // the name given to preview and offers an action called PDF Kaydet.
    h.exec = [&](QDialog& d) {
        EXPECT_NE(qobject_cast<QPrintPreviewDialog*>(&d), nullptr);
        EXPECT_EQ(d.objectName(), QStringLiteral("frmDeneme"));
        QAction* pdf = nullptr;
        for (QAction* a : d.findChildren<QAction*>())
            if (a->text() == u"PDF Kaydet") pdf = a;
        if (!pdf) {
            ADD_FAILURE() << "no PDF Kaydet action";
            return int(QDialog::Rejected);
        }
        pdf->trigger();                                                  // written, ".pdf" added
        cevap = dir.filePath(QStringLiteral("yok/olmaz.pdf/x.pdf"));
        // The QFile is opened and destroyed in one statement, which leaves an empty file named
        // yok, so yok/olmaz.pdf cannot become a folder.
        QFile(dir.filePath(QStringLiteral("yok"))).open(QIODevice::WriteOnly);  // a file where a folder should be
        pdf->trigger();                                                  // fails, and says so
        cevap.clear();
        pdf->trigger();                                                  // cancelled: nothing
        return int(QDialog::Accepted);
    };
    // preview returns whatever the exec hook returned.
    EXPECT_EQ(report::preview(r, QStringLiteral("frmDeneme"), h), int(QDialog::Accepted));
    // There are three triggers and so three questions, even though the second save fails and the
    // third is cancelled.
    EXPECT_EQ(sorulan.size(), 3);
    // The suggested name is the report title Deneme with .pdf added.
    EXPECT_EQ(sorulan.value(0), QStringLiteral("PDF Kaydet|Deneme.pdf"));
    EXPECT_EQ(pdfSayfaSayisi(dir.filePath(QStringLiteral("ekstre.pdf"))), 3);
    // Only the failing save reports an error; the cancelled one stays silent.
    ASSERT_EQ(hatalar.size(), 1);
    EXPECT_TRUE(hatalar[0].startsWith(QStringLiteral("PDF dosyası yazılamadı: "))) << hatalar[0].toStdString();
}
