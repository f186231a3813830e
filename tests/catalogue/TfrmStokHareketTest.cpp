/*
 * Tests the two stock movement dialogs, TfrmTumStokHareket for all movements of a code and
 * TfrmStokHareket for the current dealer's accounts, both driven through their
 * StokHareketPenceresi base. The fixture runs kFixture against an empty database and makes a
 * dealer user. ac opens a form and clears the trace just before FormShow, so wasSent and
 * findTraced see only that form's queries. The tests check the year list ordered newest first,
 * footer totals and row colours, the previous-code toggle, the account list built from the
 * AYNICARI group, the salesman-only detail dialog, and opening both windows from the search page
 * menu.
 */
#include "catalogue/TfrmStokHareket.h"

#include "catalogue/AramaSayfasi.h"
#include "data/ProgramUser.h"
#include "frame/TfrmListeMain.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridFooter.h"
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
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using catalogue::TfrmStokHareket;
using catalogue::TfrmTumStokHareket;
using testsupport::wasSent;

namespace {

// The exact EXEC texts each window must send; their parameters are checked by name in every test.
const QString kTum = QStringLiteral("EXEC ap_GetStokHareket :STOKKODU,:SUBEKODU,:YIL,:PLASIYERKODU");
const QString kCari = QStringLiteral("EXEC ap_GetCariStokHareket :STOKKODU,:CARIKOD,:YIL,:PLASIYERKODU");

// ZH-1 once went by ZH-0; ZH-2 never had another code. 120 and 122 share an
// owner, 121 has no group.
const char* kFixture = R"SQL(
INSERT INTO TB_STOKTABLO (YIL, SIRKET) VALUES (2024, 'ERP2024'), (2026, 'ERP2026'), (2025, 'ERP2025');
INSERT INTO tb_stoksabit (stok_kodu, Stok_adi, ARAMA_KODU, MARKA, ONCEKI_KOD)
VALUES ('ZH-1', 'HAREKETLİ ÜRÜN', 'ZH1', 'ZEMPA', 'ZH-0'), ('ZH-2', 'KODU HİÇ DEĞİŞMEMİŞ', 'ZH2', 'ZEMPA', NULL);
INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, AYNICARI) VALUES
    ('120', 'AKYOL OTO', 'G120'), ('122', 'AKYOL ANKARA', 'G120'), ('121', 'TEK BAYİ', ''), ('130', 'BAŞKA', 'G130');
INSERT INTO TBLCASABIT (CARI_KOD, CARI_ISIM) VALUES ('120', 'AKYOL OTO');
INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR, STHAR_TARIH, STHAR_GCMIK,
                      STHAR_NF, STHAR_BF, STHAR_KDV, STHAR_SATISK, STHAR_CARIKOD, PLASIYER_KODU, SUBE_KODU) VALUES
    ('ZH-1', 'G1', '2', 'G', 'A', '2026-01-05 00:00:00.000', 10, 50, 50, 20, 0, 'S1', NULL, 0),
    ('ZH-1', 'F2', '1', 'C', 'J', '2026-02-01 00:00:00.000', 3, 85.5, 100, 20, 10, '120', 'P01', 0),
    ('ZH-1', 'F3', '1', 'C', 'J', '2026-02-03 00:00:00.000', 1, 85.5, 100, 20, 10, '122', 'P01', 1),
    ('ZH-0', 'F0', '1', 'C', 'J', '2025-06-01 00:00:00.000', 4, 80, 100, 20, 0, '120', 'P01', 0);
)SQL";

class StokHareketPencereleri : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture is split on ';', which works because none of its literals contains a
        // semicolon. Blank pieces, such as the one after the last statement, are skipped.
        ctx.company = db.company();
        for (const QString& sql : QString::fromUtf8(kFixture).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!sql.trimmed().isEmpty())
                db::Query(*ctx.company, sql).exec();
        ctx.user = std::make_shared<data::TProgramUser>();
        // The default user is dealer 120 in group G120, which also holds 122.
        bayi(QStringLiteral("120"), QStringLiteral("G120"));
    }

    // Sets the dealer code, name and AYNICARI group together, so a test can change the dealer
    // before opening a new form.
    void bayi(const QString& kod, const QString& grup)
    {
        testsupport::demoBayi(*ctx.user, kod, 1);
        ctx.user->Cariisim = QStringLiteral("AKYOL OTO");
        ctx.user->AyniCari = grup;
    }

    // The code and name are set before FormShow because the form reads them there; the tests find
    // them in its edit boxes.
    template <class Form>
    std::unique_ptr<Form> ac(const QString& kod, const QString& ad = QStringLiteral("HAREKETLİ ÜRÜN"))
    {
        auto form = std::make_unique<Form>(ctx);
        form->fStokKodu = kod;
        form->fStokAdi = ad;
        ctx.company->trace().clear();
        form->FormShow();
        return form;
    }

    // Reports a missing child by name as a test failure and returns null.
    template <class T>
    static T* child(QWidget& w, const char* name)
    {
        T* c = w.findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // setCurrentIndex alone does not emit activated, which Qt sends only for user picks, so the
    // signal is emitted by hand to run the year change as a user would.
    static void yilSec(QWidget& form, const QString& yil)
    {
        auto* cmb = child<QComboBox>(form, "cmbYil");
        cmb->setCurrentIndex(cmb->findText(yil));
        emit cmb->activated(cmb->currentIndex());
    }

    // Receipt numbers in the order of the form's movement list.
    static QStringList fisler(const catalogue::StokHareketPenceresi& form)
    {
        QStringList out;
        for (int i = 0; i < form.hareketler().rowCount(); ++i)
            out << form.hareketler().text(i, "FISNO");
        return out;
    }

    testsupport::TestDatabase db{testsupport::TestDatabase::Content::Empty};
    ScriptedDialogs dialogs;
    shell::AppContext ctx{dialogs};
};

// Years were inserted as 2024, 2026, 2025, but the query sorts them newest first, so the combo
// reads 2026, 2025, 2024 and starts on ERP2026.
TEST_F(StokHareketPencereleri, AllMovementsOpenOnTheNewestYearWithTotalsAndDirectionColours)
{
    auto form = ac<TfrmTumStokHareket>(QStringLiteral("ZH-1"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Stok Hareket"));
    EXPECT_EQ(form->width(), 954);
    EXPECT_EQ(child<QLineEdit>(*form, "edtStokKodu")->text(), QStringLiteral("ZH-1"));
    EXPECT_EQ(child<QPlainTextEdit>(*form, "mmStokAdi")->toPlainText(), QStringLiteral("HAREKETLİ ÜRÜN"));
    EXPECT_EQ(child<QLineEdit>(*form, "edtOncekiKodu")->text(), QStringLiteral("ZH-0"));
    auto* yil = child<QComboBox>(*form, "cmbYil");
    ASSERT_EQ(yil->count(), 3);
    EXPECT_EQ(yil->itemText(0), QStringLiteral("2026"));
    EXPECT_EQ(yil->itemText(2), QStringLiteral("2024"));
    EXPECT_EQ(yil->currentData().toString(), QStringLiteral("ERP2026"));
    EXPECT_TRUE(wasSent(ctx.company->trace(), QStringLiteral("SELECT SIRKET,YIL FROM TB_STOKTABLO ORDER BY YIL DESC")));
    EXPECT_TRUE(wasSent(ctx.company->trace(), QStringLiteral("SELECT ONCEKI_KOD FROM TB_STOKSABIT WHERE STOK_KODU = :STKODU"),
                        {{"STKODU", "ZH-1"}}));
    // A dealer without an attached salesman sends none.
    EXPECT_TRUE(wasSent(ctx.company->trace(), kTum,
                        {{"STOKKODU", "ZH-1"}, {"SUBEKODU", 0}, {"YIL", "ERP2026"}, {"PLASIYERKODU", QVariant()}}));
    EXPECT_EQ(fisler(*form), (QStringList{"G1", "F2", "F3"}));

    // Footer: in, out, and under the description the balance.
    grid::DataGrid& grid = *form->grid();
    // Worked totals for 2026: G1 brings in 10, while F2 and F3 take out 3 and 1, so in is 10, out
    // is 4 and the balance is 10 − 4 = 6.
    EXPECT_EQ(grid.footer().text(grid.columnOf(QStringLiteral("CLC_GIRIS_MIK"))), QStringLiteral("10,00"));
    EXPECT_EQ(grid.footer().text(grid.columnOf(QStringLiteral("CLC_CIKIS_MIK"))), QStringLiteral("4,00"));
    const int aciklama = grid.columnOf(QStringLiteral("ACIKLAMA"));
    EXPECT_EQ(grid.footer().text(aciklama), QStringLiteral("6,00"));
    // F2's account 120 has a TBLCASABIT row, so its description joins the code and name.
    EXPECT_EQ(grid.model()->index(1, aciklama).data().toString(), QStringLiteral("120 AKYOL OTO"));
    // Running balance on the last row: 10 − 3 − 1 = 6.
    EXPECT_EQ(grid.model()->index(2, grid.columnOf(QStringLiteral("YBAKIYE"))).data().toString(), QStringLiteral("6,00"));
    EXPECT_FALSE(grid.isColumnVisible(QStringLiteral("STHAR_GCKOD")));

    // Goods in light red, goods out ("C") light green.
    const int tarih = grid.columnOf(QStringLiteral("STHAR_TARIH"));
    // Row 0 is G1 with code 'G' (goods in), and row 1 is F2 with code 'C' (goods out).
    EXPECT_EQ(grid.gridModel().cellStyle(grid.model()->index(0, tarih)).background, QColor(255, 191, 191));
    EXPECT_EQ(grid.gridModel().cellStyle(grid.model()->index(1, tarih)).background, QColor(193, 255, 193));

    // Another year queries again, with the salesman attached to the user.
    ctx.user->CariPlasiyerKodu = QStringLiteral("P07");
    ctx.company->trace().clear();
    yilSec(*form, QStringLiteral("2025"));
    EXPECT_TRUE(wasSent(ctx.company->trace(), kTum,
                        {{"STOKKODU", "ZH-1"}, {"SUBEKODU", 0}, {"YIL", "ERP2025"}, {"PLASIYERKODU", "P07"}}));
    // The only 2025 movement belongs to ZH-0, so ZH-1 has none in that year.
    EXPECT_TRUE(fisler(*form).isEmpty());
}

TEST_F(StokHareketPencereleri, PreviousCodeSwitchesBackAndForthAndWithoutOneDoesNothing)
{
    // Without a previous code the button sends nothing and the current code stays.
    auto yok = ac<TfrmTumStokHareket>(QStringLiteral("ZH-2"), QStringLiteral("KODU HİÇ DEĞİŞMEMİŞ"));
    ctx.company->trace().clear();
    child<QPushButton>(*yok, "btnOncekiKodu")->click();
    EXPECT_TRUE(yok->kodModu());
    EXPECT_TRUE(ctx.company->trace().entries().isEmpty());

    auto form = ac<TfrmTumStokHareket>(QStringLiteral("ZH-1"));
    yilSec(*form, QStringLiteral("2025"));
    auto* kod = child<QLineEdit>(*form, "edtStokKodu");
    auto* onceki = child<QLineEdit>(*form, "edtOncekiKodu");
    // In code mode the current-code box carries the shadow and the previous-code box does not.
    EXPECT_NE(kod->graphicsEffect(), nullptr);
    EXPECT_EQ(onceki->graphicsEffect(), nullptr);

    const struct {
        bool kodModu;
        const char* kod;
        QStringList fisler;
    } adimlar[] = {{false, "ZH-0", {"F0"}}, {true, "ZH-1", {}}};
    for (const auto& a : adimlar) {
        ctx.company->trace().clear();
        child<QPushButton>(*form, "btnOncekiKodu")->click();
        EXPECT_EQ(form->kodModu(), a.kodModu);
        EXPECT_TRUE(wasSent(ctx.company->trace(), kTum,
                            {{"STOKKODU", a.kod}, {"SUBEKODU", 0}, {"YIL", "ERP2025"}, {"PLASIYERKODU", QVariant()}}));
        EXPECT_EQ(fisler(*form), a.fisler);
        // The box whose code is used has the shadow.
        EXPECT_EQ(kod->graphicsEffect() != nullptr, a.kodModu);
        EXPECT_EQ(onceki->graphicsEffect() != nullptr, !a.kodModu);
    }
}

TEST_F(StokHareketPencereleri, CustomerWindowListsTheOwnersAccountsAndQueriesOnlyAListedOne)
{
    auto form = ac<TfrmStokHareket>(QStringLiteral("ZH-1"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Cari Bazda Stok Hareket"));
    EXPECT_EQ(form->width(), 879);
    auto* cari = child<QComboBox>(*form, "cmbCariKodu");
    EXPECT_FALSE(cari->isEditable());
    // The group query for G120 gives 120 and 122; 130 belongs to G130 and is left out.
    EXPECT_EQ(form->cariler(), (QStringList{"120", "122"}));
    EXPECT_EQ(cari->currentText(), QStringLiteral("120"));
    EXPECT_EQ(child<QLineEdit>(*form, "edtCariAdi")->text(), QStringLiteral("AKYOL OTO"));
    EXPECT_EQ(child<QLineEdit>(*form, "edtStokAdi")->text(), QStringLiteral("HAREKETLİ ÜRÜN"));
    EXPECT_TRUE(wasSent(ctx.company->trace(),
                        QStringLiteral("SELECT CARI_KOD FROM VW_CARI WHERE AYNICARI <> '' AND AYNICARI =:AYNICARI"),
                        {{"AYNICARI", "G120"}}));
    EXPECT_TRUE(wasSent(ctx.company->trace(), kCari,
                        {{"STOKKODU", "ZH-1"}, {"CARIKOD", "120"}, {"YIL", "ERP2026"}, {"PLASIYERKODU", QVariant()}}));
    // Only F2 is on account 120; F3 is on 122.
    EXPECT_EQ(fisler(*form), QStringList{"F2"});

    // Picking the sister account queries for it.
    ctx.company->trace().clear();
    cari->setCurrentIndex(1);
    emit cari->activated(1);
    EXPECT_TRUE(wasSent(ctx.company->trace(), kCari,
                        {{"STOKKODU", "ZH-1"}, {"CARIKOD", "122"}, {"YIL", "ERP2026"}, {"PLASIYERKODU", QVariant()}}));
    EXPECT_EQ(fisler(*form), QStringList{"F3"});

    // A code the list does not hold is never asked for, however it got into the box.
    cari->setEditable(true);
    cari->setEditText(QStringLiteral("130"));
    ctx.company->trace().clear();
    form->sorgula();
    EXPECT_EQ(testsupport::findTraced(ctx.company->trace(), kCari), -1);
    EXPECT_TRUE(fisler(*form).isEmpty());
    EXPECT_EQ(form->grid()->model()->rowCount(), 0);

    // A dealer without a group sees only its own code.
    bayi(QStringLiteral("121"), QString());
    auto tek = ac<TfrmStokHareket>(QStringLiteral("ZH-1"));
    EXPECT_EQ(tek->cariler(), QStringList{"121"});
    EXPECT_EQ(child<QComboBox>(*tek, "cmbCariKodu")->count(), 1);
    EXPECT_TRUE(wasSent(ctx.company->trace(), kCari,
                        {{"STOKKODU", "ZH-1"}, {"CARIKOD", "121"}, {"YIL", "ERP2026"}, {"PLASIYERKODU", QVariant()}}));
}

TEST_F(StokHareketPencereleri, DoubleClickShowsTheDetailToSalesmenOnly)
{
    // The same user is used in both passes, and demoPlasiyer turns it into a salesman only for the
    // second pass, after the customer pass has run.
    for (const bool plasiyer : {false, true}) {
        SCOPED_TRACE(plasiyer ? "salesman" : "customer");
        if (plasiyer)
            testsupport::demoPlasiyer(*ctx.user);
        for (const bool cariPenceresi : {false, true}) {
            std::unique_ptr<catalogue::StokHareketPenceresi> form;
            if (cariPenceresi)
                form = ac<TfrmStokHareket>(QStringLiteral("ZH-1"));
            else
                form = ac<TfrmTumStokHareket>(QStringLiteral("ZH-1"));
            // The expected detail background #0a141e is this colour written in hex.
            form->anaRenk = QColor(10, 20, 30);
            // The form is sized, shown and exposed so visualRect gives a real on-screen cell for
            // the double click.
            form->resize(954, 500);
            form->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
            grid::DataGrid& grid = *form->grid();
            ASSERT_GT(grid.model()->rowCount(), 0);
            // The last row is F3 in the all-movements window and F2 in the customer window, which
            // lists only account 120.
            const int satir = grid.model()->rowCount() - 1;
            QStringList alanlar;
            if (plasiyer) {
                dialogs.answerExec([&](QDialog& d) {
                    auto& detay = static_cast<catalogue::TFrmStokHareketDetay&>(d);
                    alanlar << detay.windowTitle() << detay.alan("FISNO") << detay.alan("STHAR_SATISK1")
                            << detay.alan("STHAR_KDV") << detay.alan("STHAR_NF") << detay.alan("PLASIYER_KODU")
                            << detay.palette().color(QPalette::Window).name();
                    return 0;
                });
            }
            // Clears earlier records so executed() shows only what this double click opened.
            dialogs.clearRecord();
            const QModelIndex cell = grid.model()->index(satir, grid.columnOf(QStringLiteral("FISNO")));
            grid.setCurrentIndex(cell);
            QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
            if (!plasiyer) {
                EXPECT_TRUE(dialogs.executed().isEmpty());
                continue;
            }
            EXPECT_EQ(dialogs.executed(), QStringList{"FrmStokHareketDetay"});
            const QString fis = cariPenceresi ? QStringLiteral("F2") : QStringLiteral("F3");
            // Both F2 and F3 have a discount of 10, VAT 20, net price 85.5 and salesman P01, so
            // only the receipt number differs between the two windows.
            EXPECT_EQ(alanlar, (QStringList{"Stok Hareket Detay", fis, "10,00", "20", "85,50", "P01", "#0a141e"}));
        }
    }
}

// ---------------------------------------------------------------- from the search page

const QString kListe = testsupport::aramaProseduru("Two products.", R"(SELECT 'ZH-2' AS stok_kodu, 'KODU HİÇ DEĞİŞMEMİŞ' AS stok_adi, '0' AS IMG, 0 AS muadil, 0 AS muadil_kod,
       0 AS tamamlayici, 4.0 AS stok_bakiye
UNION ALL SELECT 'ZH-1', 'HAREKETLİ ÜRÜN', '0', 0, 0, 0, 4.0
)");

// Stands alone without the fixture: a salesman user with account 120 searches, selects row 1, and
// each menu action must open its window with that row's code and name.
TEST(StokHareketAramadan, MenuItemsOpenTheWindowsOnTheCurrentRowsCodeAndName)
{
    QTemporaryDir settings;
    QTemporaryDir procs;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    testsupport::writeProcedure(procs.path(), QStringLiteral("ap_Liste"), kListe);
    testsupport::TestDatabase db;
    ScriptedDialogs dialogs;
    shell::AppContext ctx{dialogs};
    ctx.company = db.company({procs.path()});
    ctx.properties =
        std::make_unique<shell::TProperties>(shell::AyarlarIni(settings.filePath(QStringLiteral("Ayarlar.ini"))));
    ctx.user = std::make_unique<data::TProgramUser>();
    testsupport::demoPlasiyer(*ctx.user);
    ctx.user->CariKodu = QStringLiteral("120");

    shell::TfrmListeMain window(ctx);
    window.show();
    catalogue::AramaSayfasi* page = window.arama();
    ASSERT_NE(page, nullptr);
    page->FiltreleriYukle();
    page->KolonProfiliUygula();
    page->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->setText(QStringLiteral("ZH"));
    page->actBulExecute();
    grid::DataGrid& grid = *page->grid();
    ASSERT_EQ(grid.model()->rowCount(), 2);
    grid.setCurrentIndex(grid.model()->index(1, grid.columnOf(QStringLiteral("stok_adi"))));
    // The code and name come from the current row's result row, so the windows are checked against
    // what the grid shows.
    const QString kod = page->sonuc().text(grid.currentSourceRow(), "stok_kodu");
    const QString ad = page->sonuc().text(grid.currentSourceRow(), "stok_adi");

    // Each menu action is paired with the dialog name ScriptedDialogs records for the window it
    // opens.
    const struct {
        const char* action;
        const char* form;
    } cases[] = {{"mmCariBazdaStokHareket", "frmStokHareket"}, {"mmStokHareket", "frmTumStokHareket"}};
    for (const auto& c : cases) {
        QStringList gorulen;
        dialogs.answerExec([&](QDialog& d) {
            auto& form = static_cast<catalogue::StokHareketPenceresi&>(d);
            gorulen << form.fStokKodu << form.fStokAdi
                    << d.findChild<QLineEdit*>(QStringLiteral("edtStokKodu"))->text();
            return 0;
        });
        dialogs.clearRecord();
        auto* action = page->findChild<QAction*>(QLatin1String(c.action));
        ASSERT_NE(action, nullptr) << c.action;
        action->trigger();
        EXPECT_EQ(dialogs.executed(), QStringList{QLatin1String(c.form)}) << c.action;
        // The code appears twice: once as the form's field and once as the text of its edit box
        // after FormShow.
        EXPECT_EQ(gorulen, (QStringList{kod, ad, kod})) << c.action;
    }
}

}  // namespace
