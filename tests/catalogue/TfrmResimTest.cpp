/*
 * Tests for the stock picture dialog TfrmResim. Each test inserts TBLEVRAK rows through belge,
 * opens the form for one stock code and checks its tab pages, the query it sends and how each
 * ResimKutusu ends up decoded. The base fixture passes m_procedures to the test database
 * unchanged. ResimPenceresiTest fills that list with an ap_Liste search procedure before the base
 * SetUp runs, and adds settings and a dealer user, so the dialog can also be opened from the
 * search page grid. ScriptedDialogs.answerExec installs a callback that receives each exec'd
 * dialog while it is open, and executed() lists the names of the dialogs that ran.
 */
#include "catalogue/TfrmResim.h"

#include "catalogue/AramaSayfasi.h"
#include "data/ProgramUser.h"
#include "frame/TfrmListeMain.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/Properties.h"

#include "support/DemoUsers.h"
#include "support/ScriptedDialogs.h"
#include "support/AramaProseduru.h"
#include "support/TestDatabase.h"
#include "support/TraceAssert.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using catalogue::TfrmResim;

namespace {

// Builds an 8×6 image in one colour and encodes it in the given Qt format, so tests get real
// picture bytes without any files. If Qt cannot write the format, the expectation fails but
// whatever the buffer holds, possibly nothing, is still returned.
QByteArray encoded(const char* format, QColor colour = Qt::red)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer writes straight into bytes and must be open for writing before save is called.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

// A 1×1 GIF of two frames (white, then black), looping.
QByteArray animatedGif()
{
    // Kept as literal bytes because encoded only ever yields a single image, while the form must
    // report this one as animated.
    static const unsigned char bytes[] = {
        'G', 'I', 'F', '8', '9', 'a', 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00,  // screen, 2 colours
        0xff, 0xff, 0xff, 0x00, 0x00, 0x00,                                      // colour table
        0x21, 0xff, 0x0b, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 0x03, 0x01, 0x00, 0x00, 0x00,
        0x21, 0xf9, 0x04, 0x00, 0x0a, 0x00, 0x00, 0x00,                          // frame 1
        0x2c, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00,
        0x21, 0xf9, 0x04, 0x00, 0x0a, 0x00, 0x00, 0x00,                          // frame 2
        0x2c, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x4c, 0x01, 0x00,
        0x3b};
    // sizeof covers the whole array, so the embedded zero bytes are kept and no terminator is
    // added.
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

class TfrmResimTest : public ::testing::Test {
protected:
    // Runs after a derived SetUp has filled m_procedures, so the company sees the procedures
    // written there.
    void SetUp() override { ctx.company = db.company(m_procedures); }

    // Every row gets KART_TIPI 'S' and SIRA 1, so repeated calls for one code differ only in file
    // name and bytes. The content is bound as a blob, so empty or non-image bytes are stored as
    // they are.
    void belge(const QString& kod, const QString& dosya, const QByteArray& bytes)
    {
        db::Query(*ctx.company, QStringLiteral("INSERT INTO TBLEVRAK (KOD,KART_TIPI,SIRA,DOSYAADI,BILGI) "
                                               "VALUES (:KOD,'S',1,:DOSYA,:BILGI)"))
            .bindText(QStringLiteral("KOD"), kod)
            .bindText(QStringLiteral("DOSYA"), dosya)
            .bindBlob(QStringLiteral("BILGI"), bytes)
            .open();
    }

    // Collects the tab captions in display order so a test can compare them as one list.
    QStringList sekmeler(const TfrmResim& form) const
    {
        QStringList names;
        for (int i = 0; i < form.sayfalar()->count(); ++i)
            names << form.sayfalar()->tabText(i);
        return names;
    }

    // The members are built in declaration order: ctx keeps a reference to dialogs, so dialogs
    // must be declared before it.
    testsupport::TestDatabase db;
    ScriptedDialogs dialogs;
    shell::AppContext ctx{dialogs};
    QStringList m_procedures;
};

TEST_F(TfrmResimTest, EachDocumentGetsAPageNamedByItsOrdinalAndTheFirstShows)
{
    // Three rows for ZZ-RESIM plus one for BASKA, so the expected three tabs show that the form
    // filters by code.
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        belge(QStringLiteral("ZZ-RESIM"), QLatin1String(name), encoded("JPG"));
    belge(QStringLiteral("BASKA"), QStringLiteral("d.jpg"), encoded("JPG"));

    TfrmResim form(*ctx.company);
    form.sStok = QStringLiteral("ZZ-RESIM");
    form.sIsim = QStringLiteral("RESİMLİ ÜRÜN");
    // Cleared right before FormShow so the trace holds only the queries the form sends.
    ctx.company->trace().clear();
    form.FormShow();

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Stok Resim"));
    EXPECT_EQ(sekmeler(form), (QStringList{"Resim 1", "Resim 2", "Resim 3"}));
    EXPECT_EQ(form.sayfalar()->currentIndex(), 0);
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("edtStokKodu"))->text(), QStringLiteral("ZZ-RESIM"));
    EXPECT_EQ(form.findChild<QPlainTextEdit*>(QStringLiteral("mmStokAdi"))->toPlainText(),
              QStringLiteral("RESİMLİ ÜRÜN"));
    // The SQL text is matched exactly as the form writes it, double space included; findTraced
    // gives the entry index, or a negative value when nothing matches.
    const int i = testsupport::findTraced(
        ctx.company->trace(),
        QStringLiteral("SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD"));
    ASSERT_GE(i, 0);
    const db::Params& params = ctx.company->trace().entries()[i].params;
    EXPECT_EQ(params[db::findParam(params, "KOD")].value.toString(), QStringLiteral("ZZ-RESIM"));

    // Without a list to step through the arrows are off.
    EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("btnGeri"))->isEnabled());
    EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("btnIleri"))->isEnabled());

    // A click stretches the picture over its page and the next gives its size back.
    form.show();
    catalogue::ResimKutusu* resim = form.resim(0);
    ASSERT_NE(resim, nullptr);
    EXPECT_FALSE(resim->gerilmis());
    QTest::mouseClick(resim, Qt::LeftButton);
    EXPECT_TRUE(resim->gerilmis());
    QTest::mouseClick(resim, Qt::LeftButton);
    EXPECT_FALSE(resim->gerilmis());

    // Esc closes the window.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(TfrmResimTest, PicturesDecodeByTheirContentAndABrokenOneLeavesOnlyItsPageEmpty)
{
    // resimli means the page should end up with a picture, and hareketli means it should be
    // animated.
    struct Case {
        const char* dosya;
        QByteArray bytes;
        bool resimli;
        bool hareketli;
    };
    // Expectations follow only the content. For example, the extension the form reads for
    // "ust.jpeg" through UPPER(RIGHT(DOSYAADI,3)) is "PEG", and "yanlis.png" holds JPEG bytes, yet
    // both are expected to decode.
    const Case cases[] = {
        {"on.jpg", encoded("JPG"), true, false},
        {"YAN.PNG", encoded("PNG"), true, false},
        {"arka.bmp", encoded("BMP"), true, false},
        {"donen.gif", animatedGif(), true, true},
        {"ust.jpeg", encoded("JPG"), true, false},       // five-letter extension
        {"yanlis.png", encoded("JPG"), true, false},     // named for another format
        {"bozuk.jpg", QByteArray("bu bir resim değil"), false, false},
        {"bos.png", QByteArray(), false, false},
        {"alt.png", encoded("PNG", Qt::blue), true, false},  // after the broken ones
    };
    for (const Case& c : cases)
        belge(QStringLiteral("ZZ-BICIM"), QLatin1String(c.dosya), c.bytes);

    TfrmResim form(*ctx.company);
    form.sStok = QStringLiteral("ZZ-BICIM");
    form.FormShow();
    // Broken and empty rows still get a page each, so the count equals the number of cases.
    ASSERT_EQ(form.sayfalar()->count(), int(std::size(cases)));
    // Still pictures decode on a worker: their pages start empty.
    EXPECT_TRUE(form.resim(0)->bekliyor());
    EXPECT_TRUE(form.resim(0)->bos());
    // After resimleriBekle no page is still pending, which the loop checks case by case.
    form.resimleriBekle();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        catalogue::ResimKutusu* resim = form.resim(i);
        ASSERT_NE(resim, nullptr) << c.dosya;
        EXPECT_EQ(!resim->bos(), c.resimli) << c.dosya;
        EXPECT_EQ(resim->hareketli(), c.hareketli) << c.dosya;
        EXPECT_FALSE(resim->bekliyor()) << c.dosya;
        // Only still pictures are checked for a pixmap; the animated case is left out of this
        // check.
        if (c.resimli && !c.hareketli)
            EXPECT_FALSE(resim->pixmap().isNull()) << c.dosya;
    }
}

// ---------------------------------------------------------------- from the search page

const QString kResimListesi = testsupport::aramaProseduru("Three products, the middle one without pictures.", R"(SELECT 'P1' AS stok_kodu, 'BİRİNCİ' AS stok_adi, '1' AS IMG, 0 AS muadil, 0 AS muadil_kod, 0 AS tamamlayici, 4.0 AS stok_bakiye
UNION ALL SELECT 'P2', 'İKİNCİ', '0', 0, 0, 0, 4.0
UNION ALL SELECT 'P3', 'ÜÇÜNCÜ', '1', 0, 0, 0, 4.0
)");

// Adds the search page setup to the picture fixture, with three products whose pictures match the
// IMG column of ap_Liste: P1 has two, P2 none and P3 one.
class ResimPenceresiTest : public TfrmResimTest {
protected:
    void SetUp() override
    {
        // Both native and INI user-scope settings go to a temporary directory, so the test neither
        // reads nor writes the real user settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
        // The procedure file is written and listed before the base SetUp, because that SetUp hands
        // m_procedures to db.company.
        testsupport::writeProcedure(m_procs.path(), QStringLiteral("ap_Liste"), kResimListesi);
        m_procedures = QStringList{m_procs.path()};
        TfrmResimTest::SetUp();
        ctx.properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(m_settings.filePath(QStringLiteral("Ayarlar.ini"))));
        ctx.user = std::make_unique<data::TProgramUser>();
        testsupport::demoBayi(*ctx.user, QStringLiteral("120"), 2);
        belge(QStringLiteral("P1"), QStringLiteral("1.jpg"), encoded("JPG"));
        belge(QStringLiteral("P1"), QStringLiteral("2.png"), encoded("PNG"));
        belge(QStringLiteral("P3"), QStringLiteral("3.bmp"), encoded("BMP"));
    }

    QTemporaryDir m_settings;
    QTemporaryDir m_procs;
};

TEST_F(ResimPenceresiTest, GridDoubleClickStepsThroughTheResultAndCtrlRNeedsAPicture)
{
    shell::TfrmListeMain window(ctx);
    window.show();
    catalogue::AramaSayfasi* page = window.arama();
    ASSERT_NE(page, nullptr);
    // Filters and the column profile are loaded before the search, as the page would do on
    // opening; the quick-search text then runs ap_Liste.
    page->FiltreleriYukle();
    page->KolonProfiliUygula();
    page->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->setText(QStringLiteral("X"));
    page->actBulExecute();
    grid::DataGrid& grid = *page->grid();
    ASSERT_EQ(grid.model()->rowCount(), 3);
    // Maps a view row to its result row before reading stok_kodu, so the check holds even if the
    // grid's model reorders rows.
    const auto satir = [&](int row) { return page->sonuc().text(grid.gridModel().sourceRow(row), "stok_kodu"); };
    ASSERT_EQ(satir(0), QStringLiteral("P1"));

    // Ctrl+R on a product without pictures opens nothing.
    auto* ackResim = window.findChild<QAction*>(QStringLiteral("ackResim"));
    ASSERT_NE(ackResim, nullptr);
    // Row 1 is P2, whose IMG is '0'.
    grid.setCurrentIndex(grid.model()->index(1, grid.columnOf(QStringLiteral("stok_adi"))));
    ackResim->trigger();
    EXPECT_TRUE(dialogs.executed().isEmpty());

    // On one with pictures it opens the window, without a list.
    grid.setCurrentIndex(grid.model()->index(0, grid.columnOf(QStringLiteral("stok_adi"))));
    // Starts as true so the expectation below fails if the callback never ran.
    bool oklar = true;
    dialogs.answerExec([&](QDialog& d) {
        oklar = d.findChild<QPushButton*>(QStringLiteral("btnIleri"))->isEnabled();
        return 0;
    });
    ackResim->trigger();
    EXPECT_EQ(dialogs.executed(), QStringList{"frmResim"});
    EXPECT_FALSE(oklar);

    // The picture column's double click hands over the grid: "İleri" moves
    // its current row, past the last row it stays and reloads.
    QStringList gorulen;
    // durum records "code:pages:grid row's code:name" for each state the form passes through.
    dialogs.answerExec([&](QDialog& d) {
        auto& form = static_cast<TfrmResim&>(d);
        const auto durum = [&] {
            gorulen << QStringLiteral("%1:%2:%3:%4")
                           .arg(form.findChild<QLineEdit*>(QStringLiteral("edtStokKodu"))->text())
                           .arg(form.sayfalar()->count())
                           .arg(satir(grid.currentIndex().row()))
                           .arg(form.findChild<QPlainTextEdit*>(QStringLiteral("mmStokAdi"))->toPlainText());
        };
        durum();
        auto* ileri = form.findChild<QPushButton*>(QStringLiteral("btnIleri"));
        for (int i = 0; i < 3; ++i) {
            ileri->click();
            durum();
        }
        form.findChild<QPushButton*>(QStringLiteral("btnGeri"))->click();
        durum();
        return 0;
    });
    const int col = grid.columnOf(QStringLiteral("colResim"));
    ASSERT_GE(col, 0);
    ASSERT_FALSE(grid.isColumnHidden(col));
    // Cleared so the count below sees only the loads caused by this double click.
    ctx.company->trace().clear();
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, col)).center());
    // Worked trace: opening on P1 gives two pages. İleri moves to P2 (0 pages), then to P3 (1
    // page). A third İleri past the last row stays on P3, and Geri returns to P2. Each step also
    // moves the grid's current row.
    EXPECT_EQ(gorulen, (QStringList{"P1:2:P1:BİRİNCİ", "P2:0:P2:İKİNCİ", "P3:1:P3:ÜÇÜNCÜ", "P3:1:P3:ÜÇÜNCÜ",
                                    "P2:0:P2:İKİNCİ"}));
    // Every step read the store again.
    int okunan = 0;
    for (const db::TraceEntry& e : ctx.company->trace().entries())
        okunan += e.text.contains(QLatin1String("FROM TBLEVRAK")) ? 1 : 0;
    // Five reads: the opening load plus four button clicks, including the one that stayed on P3.
    EXPECT_EQ(okunan, 5);
}

}  // namespace
