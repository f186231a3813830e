/*
 * Covers the equivalent-product order dialog and the maintenance of equivalence groups.
 * TfrmMuadilSiparis loads one group through ap_MuadilStok, showing and captioning columns as
 * MuadilIstegi directs. sepeteEkle writes one row's quantity to dealer 120's basket after the
 * minimum-multiple check and, with SiparisUyarisi on, the open-order question. muadilYap and
 * muadildenCikar set or clear MUADILID all or nothing, and TfrmStokMuadil finds cards and calls
 * them after a confirmation. The fixture builds its own context on a fresh demo database and puts
 * the first two priced, active cards that are not in any basket into group 9001.
 */
#include "orders/basket/TfrmMuadilSiparis.h"

#include "catalogue/TfrmStokMuadil.h"
#include "data/ProgramUser.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/Properties.h"

#include "support/DemoUsers.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TraceAssert.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {

const QString kMinimumMesaji = QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda");
// Mirrors the literal 9001 in SetUp's UPDATE and in the expected MUADILID parameter; the three
// must change together.
constexpr int kGrup = 9001;

// Dealer 120 on a fresh demo database; the first two priced products form
// equivalence group 9001 and the first of them is the test product.
class MuadilSiparisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings come from an Ayarlar.ini inside this test's own temporary directory, so changes
        // such as SiparisUyarisi do not carry into other tests.
        ctx.properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(m_dir.filePath(QStringLiteral("Ayarlar.ini"))));
        ctx.user = std::make_unique<data::TProgramUser>();
        testsupport::demoBayi(*ctx.user, QStringLiteral("120"), 2);
        baglan();
        // Leaving out cards that are already in a basket means the test product starts with no
        // basket line; ordering by code makes kod and ikinci the same on each run.
        const db::RowSet rows = q(QStringLiteral(
            "SELECT s.stok_kodu FROM tb_stoksabit s WHERE s.SATIS_FIAT1 > 0 AND s.AKTIF = 'E' AND NOT EXISTS "
            "(SELECT 1 FROM tb_sepet b WHERE b.stok_kodu = s.stok_kodu) ORDER BY s.stok_kodu LIMIT 2"));
        ASSERT_EQ(rows.rowCount(), 2);
        kod = rows.text(0, QStringLiteral("stok_kodu"));
        ikinci = rows.text(1, QStringLiteral("stok_kodu"));
        // Writing the group ids only after the connection exists puts both cards in group 9001 for
        // every test that follows.
        calistir(QStringLiteral("UPDATE tb_stoksabit SET MUADILID = 9001 WHERE stok_kodu IN ('%1','%2')").arg(kod, ikinci));
        istek.muadilKod = QString::number(kGrup);
        // The lists are read per column index: only stock-status column 0 is shown, balance
        // columns 0 and 1 are shown and 2 is hidden, and colBakiye1 takes the caption "ŞUBE".
        istek.stokDurumGorunur = {true, false, false};
        istek.bakiyeGorunur = {true, true, false};
        istek.bakiyeBasliklari = {QStringLiteral("MERKEZ"), QStringLiteral("ŞUBE"), QStringLiteral("DEPO 3")};
    }

    // Reconnecting replaces ctx.company, so dialogs must be built after it; the folder list lets a
    // test add procedures such as ap_BekleyenSiparisMiktar.
    void baglan(const QStringList& klasorler = {}) { ctx.company = db.company(klasorler); }
    db::RowSet q(const QString& sql) { return db::Query(*ctx.company, sql).open(); }
    void calistir(const QString& sql) { db::Query(*ctx.company, sql).exec(); }

    // The customer's basket rows of the test product.
    db::RowSet satirlar()
    {
        return q(QStringLiteral("SELECT miktar, cep_isk, sp_not, OZELFIYAT, plasiyermi, kayit_id, terminal_no "
                                "FROM tb_sepet WHERE cari_kodu = '120' AND stok_kodu = '%1'").arg(kod));
    }

    // Searches column 1 of the grid's source model by EditRole and returns a source row, or -1.
    // Callers that need the visible row map it through rowOfSource.
    int satirOf(const orders::TfrmMuadilSiparis& d, const QString& stokKodu) const
    {
        const QAbstractItemModel* m = d.grid()->gridModel().sourceModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 1).data(Qt::EditRole).toString() == stokKodu)
                return r;
        return -1;
    }

    testsupport::TestDatabase db;
    ScriptedDialogs dialogs;
    shell::AppContext ctx{dialogs};
    QTemporaryDir m_dir;
    catalogue::MuadilIstegi istek;
    QString kod;
    QString ikinci;
};

TEST(MinimumKati, WholeMultiplesOfTheMinimumRoundedUp)
{
    const struct {
        double miktar, minimum;
        bool kati;
    } cases[] = {{4, 2, true}, {5, 2, false}, {0, 2, true}, {3, 0, true}, {6, 2.5, true}, {5, 2.5, false}, {1, 1, true}};
    for (const auto& c : cases)
        EXPECT_EQ(orders::minimumKatiMi(c.miktar, c.minimum), c.kati) << c.miktar << " / " << c.minimum;
}

TEST_F(MuadilSiparisTest, ShowsTheGroupPricedLikeTheSearchWithTheHandedOverColumns)
{
    // Shows the case column BR2_PAYDA and hides the stock-movement menu action; both are checked
    // below.
    istek.koliGorunur = true;
    istek.stokHareketGorunur = false;
    orders::TfrmMuadilSiparis d(ctx, istek);
    d.FormShow();
    const grid::DataGrid& g = *d.grid();
    ASSERT_EQ(g.model()->rowCount(), 2);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Muadil    (Eklemek için miktar giriniz ve artı tuşuna basınız)"));
    // A dealer's request goes out with ISPLASIYER false and the group id as text.
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(), QStringLiteral("EXEC ap_MuadilStok :CARIKOD,:MUADILID,:ISPLASIYER"),
                                     {{"CARIKOD", "120"}, {"MUADILID", "9001"}, {"ISPLASIYER", false}}));

    // The same net prices the add-to-basket dialog gets for the customer.
    db::Query bilgi(*ctx.company, QStringLiteral("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD"));
    bilgi.bindText(QStringLiteral("STOK_KODU"), kod).bindText(QStringLiteral("CARIKOD"), QStringLiteral("120"));
    const db::RowSet tek = bilgi.open();
    const int r = g.gridModel().rowOfSource(satirOf(d, kod));
    const auto deger = [&](const char* kolon) {
        return g.model()->index(r, g.columnOf(QLatin1String(kolon))).data(Qt::EditRole);
    };
    EXPECT_DOUBLE_EQ(deger("NETMALIYET").toDouble(), tek.toDouble(0, QStringLiteral("NETMALIYET")));
    EXPECT_DOUBLE_EQ(deger("KDVNETMALIYET").toDouble(), tek.toDouble(0, QStringLiteral("KDVNETMALIYET")));
    EXPECT_EQ(deger("colMiktar").toInt(), 0);

    // Visibilities and captions as handed over.
    EXPECT_TRUE(g.isColumnVisible(QStringLiteral("colStokDurum0")));
    EXPECT_FALSE(g.isColumnVisible(QStringLiteral("colStokDurum1")));
    EXPECT_TRUE(g.isColumnVisible(QStringLiteral("colBakiye1")));
    EXPECT_FALSE(g.isColumnVisible(QStringLiteral("colBakiye2")));
    EXPECT_TRUE(g.isColumnVisible(QStringLiteral("BR2_PAYDA")));
    EXPECT_EQ(g.gridModel().column(g.columnOf(QStringLiteral("colBakiye1"))).caption, QStringLiteral("ŞUBE"));
    EXPECT_FALSE(d.menu()->findChild<QAction*>(QStringLiteral("mmStokHareket"))->isVisible());

    // Balance colours: green with stock, red without, whatever the factory has.
    const int bakiye = g.columnOf(QStringLiteral("colBakiye0"));
    // The supplier stock is 5 in both rounds, so only the depot balance decides between green and
    // red. A new dialog is shown each round so the updated balances are loaded again. The balance
    // is written to the depot with SIRA 1, and the test reads the colour of colBakiye0.
    for (const auto& [deger, renk] : {std::pair{5.0, QColor(121, 255, 121)}, std::pair{0.0, QColor(255, 91, 91)}}) {
        calistir(QStringLiteral("UPDATE tb_stokdepo SET BAKIYE = %1 WHERE stok_kodu = '%2' AND DEPO_KODU = "
                                "(SELECT DEPO_KODU FROM tb_depo WHERE SIRA = 1)").arg(deger).arg(kod));
        calistir(QStringLiteral("UPDATE tb_tedarikcistok SET MIKTAR = 5 WHERE stok_kodu = '%1'").arg(kod));
        orders::TfrmMuadilSiparis yeni(ctx, istek);
        yeni.FormShow();
        const int satir = yeni.grid()->gridModel().rowOfSource(satirOf(yeni, kod));
        EXPECT_EQ(yeni.grid()->gridModel().cellStyle(yeni.grid()->model()->index(satir, bakiye)).background, renk) << deger;
    }
}

TEST_F(MuadilSiparisTest, AGroupWithoutProductsShowsAnEmptyGrid)
{
    // A group id with no cards gives an empty grid rather than an error.
    istek.muadilKod = QStringLiteral("424242");
    orders::TfrmMuadilSiparis d(ctx, istek);
    d.FormShow();
    EXPECT_EQ(d.grid()->model()->rowCount(), 0);
}

// One add attempt: minimum is written to BR1_PAYDA, and kapandi means that sepeteEkle returned
// true and the dialog was accepted.
struct EkleDurumu {
    const char* ad;
    int miktar;
    double minimum;
    bool bekleyenVar;     // the customer still has 7 on order, SiparisUyarisi on
    int cevap;            // -1 not asked, else the answer to the open-order question
    bool mevcutSatir;     // a basket line (10, pocket discount 3, note, special price 55) exists
    const char* mesaj;    // "" none
    int yazilan;          // basket quantity afterwards, -1 no line
    bool kapandi;
};

TEST_F(MuadilSiparisTest, AddingARowFollowsTheMinimumTheOpenOrderQuestionAndTheExistingLine)
{
    QTemporaryDir procs;
    // Procedure file that answers 7 pending only for dealer 120; it is visible only in cases that
    // reconnect with this folder.
    testsupport::writeProcedure(procs.path(), QStringLiteral("ap_BekleyenSiparisMiktar"),
                                QStringLiteral("-- PARAM @STOKKODU text\n-- PARAM @CARIKODU text\n"
                                               "SELECT 7 AS MIKTAR WHERE @CARIKODU = '120';\n"));
    // With zero typed and an order pending, the question is asked and answered yes, yet nothing is
    // written and the focus goes back to the quantity.
    const EkleDurumu cases[] = {
        {"not a multiple", 5, 2, false, -1, false, "Sipariş miktarı minimum adedin katları olmak zorunda", -1, false},
        {"a multiple", 4, 2, false, -1, false, "", 4, true},
        {"zero asks, then only focuses", 0, 2, true, 1, false, "", -1, false},
        {"minimum 0 counts as 1", 3, 0, false, -1, false, "", 3, true},
        {"declined question", 2, 1, true, 0, false, "", -1, false},
        {"accepted question", 2, 1, true, 1, false, "", 2, true},
        {"existing line replaced", 6, 2, false, -1, true, "", 6, true},
    };
    for (const EkleDurumu& c : cases) {
        SCOPED_TRACE(c.ad);
        // Each case starts with no basket line for the product and its own minimum.
        calistir(QStringLiteral("DELETE FROM tb_sepet WHERE stok_kodu = '%1'").arg(kod));
        calistir(QStringLiteral("UPDATE tb_stoksabit SET BR1_PAYDA = %1 WHERE stok_kodu = '%2'").arg(c.minimum).arg(kod));
        if (c.mevcutSatir)
            calistir(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, "
                                    "terminal_no, cep_isk, kayit_id, sp_not, OZELFIYAT) VALUES ('120', '%1', 10, 'E', "
                                    "'P01', 1, 3, 'P01', 'ESKİ NOT', 55)").arg(kod));
        ctx.properties->SiparisUyarisi = c.bekleyenVar;
        // Reconnecting per case adds or removes the procedure folder, matching SiparisUyarisi.
        baglan(c.bekleyenVar ? QStringList{procs.path()} : QStringList{});
        if (c.cevap >= 0)
            dialogs.answerConfirm(c.cevap == 1);
        // Recorded prompts are cleared so the message and confirmation checks below see only this
        // case; the answer was queued just before.
        dialogs.clearRecord();

        orders::TfrmMuadilSiparis d(ctx, istek);
        d.show();
        const int satir = satirOf(d, kod);
        ASSERT_GE(satir, 0);
        d.setMiktar(satir, c.miktar);
        const bool yazdi = d.sepeteEkle(satir);

        EXPECT_EQ(dialogs.messageTexts(), *c.mesaj ? QStringList{QString::fromUtf8(c.mesaj)} : QStringList());
        EXPECT_EQ(dialogs.confirmations().size(), c.cevap >= 0 ? 1 : 0);
        if (c.cevap >= 0)
            EXPECT_EQ(dialogs.confirmations().value(0), QStringLiteral(
                "Bu stok daha önce sipariş geçilmiş ve bakiyede 7 adet bulunmakta. Tekrar sipariş geçmek istiyormusunuz..."));
        const db::RowSet rows = satirlar();
        if (c.yazilan < 0) {
            EXPECT_EQ(rows.rowCount(), c.mevcutSatir ? 1 : 0);
        } else {
            // A written line always carries the dealer's own plasiyermi, kayit_id and terminal_no,
            // even when it replaces a salesman's line ('E', 'P01', terminal 1). The discount, note
            // and special price of the replaced line are kept.
            ASSERT_EQ(rows.rowCount(), 1);
            EXPECT_EQ(rows.toInt(0, QStringLiteral("miktar")), c.yazilan);
            EXPECT_EQ(rows.text(0, QStringLiteral("plasiyermi")), QStringLiteral("H"));
            EXPECT_EQ(rows.text(0, QStringLiteral("kayit_id")), QStringLiteral("120"));
            EXPECT_EQ(rows.toInt(0, QStringLiteral("terminal_no")), 2);
            EXPECT_EQ(rows.toDouble(0, QStringLiteral("cep_isk")), c.mevcutSatir ? 3 : 0);
            EXPECT_EQ(rows.text(0, QStringLiteral("sp_not")), c.mevcutSatir ? QStringLiteral("ESKİ NOT") : QString());
            EXPECT_EQ(rows.toDouble(0, QStringLiteral("OZELFIYAT")), c.mevcutSatir ? 55 : 0);
        }
        EXPECT_EQ(yazdi, c.kapandi);
        EXPECT_EQ(d.result() == QDialog::Accepted, c.kapandi);
        // After a refused minimum or a zero quantity, the cursor returns to the same source row's
        // quantity cell.
        if (!c.kapandi && (c.miktar == 0 || *c.mesaj)) {
            // The user is taken back to the quantity.
            EXPECT_EQ(d.grid()->currentIndex().column(), d.grid()->columnOf(QStringLiteral("colMiktar")));
            EXPECT_EQ(d.grid()->currentSourceRow(), satir);
        }
    }
}

TEST_F(MuadilSiparisTest, AQuantityTypedIntoTheRowAndItsButtonFillTheBasket)
{
    // A minimum of 1 lets any typed quantity pass the multiple check.
    calistir(QStringLiteral("UPDATE tb_stoksabit SET BR1_PAYDA = 1 WHERE stok_kodu = '%1'").arg(kod));
    orders::TfrmMuadilSiparis d(ctx, istek);
    d.resize(1236, 300);
    d.show();
    // Waiting for exposure makes visualRect return real geometry for the clicks below.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    grid::DataGrid& g = *d.grid();
    const int r = g.gridModel().rowOfSource(satirOf(d, kod));
    const QModelIndex miktar = g.model()->index(r, g.columnOf(QStringLiteral("colMiktar")));
    // Scrolling first keeps the quantity cell on screen for the click.
    g.scrollTo(miktar);
    // A click on the quantity and a digit open the box with the digit in it.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(miktar).center());
    ASSERT_EQ(g.currentIndex(), miktar);
    QTest::keyClicks(&g, QStringLiteral("4"));
    // edtHucreSayi is the grid's in-cell number editor, opened by the typed digit.
    auto* kutu = g.findChild<QSpinBox*>(QStringLiteral("edtHucreSayi"));
    ASSERT_NE(kutu, nullptr);
    EXPECT_EQ(kutu->text(), QStringLiteral("4"));
    // Pressing the button writes what was typed, even with the box still open.
    const QModelIndex dugme = g.model()->index(r, g.columnOf(QStringLiteral("colSepeteEkle")));
    // The click lands on the button while the editor is still open, so 4 being written shows that
    // the typed value was taken from the editor.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(dugme).center());
    const db::RowSet rows = satirlar();
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.toInt(0, QStringLiteral("miktar")), 4);
    EXPECT_TRUE(d.yazildi());
}

// ------------------------------------------------------------ maintenance

class StokMuadilTest : public MuadilSiparisTest {
protected:
    // MUADILID of one card, read from the first row the query returns.
    int id(const QString& stokKodu)
    {
        return q(QStringLiteral("SELECT MUADILID FROM tb_stoksabit WHERE stok_kodu = '%1'").arg(stokKodu))
            .toInt(0, QStringLiteral("MUADILID"));
    }
    // Runs SQL on a separate raw connection to the company file. The test reconnects through
    // baglan before relying on what it created.
    void sqlDirekt(const char* sql)
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(db.companyPath().toUtf8().constData(), &h), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        sqlite3_close(h);
    }
};

TEST_F(StokMuadilTest, GroupsTakeTheNextIdAndLeavingSetsZeroAllOrNothing)
{
    // With every id at zero, the next id is MAX + 1 = 1.
    calistir(QStringLiteral("UPDATE tb_stoksabit SET MUADILID = 0"));
    EXPECT_EQ(catalogue::muadilYap(*ctx.company, {kod, ikinci}), 1);
    EXPECT_EQ(id(kod), 1);
    EXPECT_EQ(id(ikinci), 1);
    // A new group takes id 2 and moves ikinci out of group 1.
    EXPECT_EQ(catalogue::muadilYap(*ctx.company, {ikinci}), 2);
    catalogue::muadildenCikar(*ctx.company, {kod});
    EXPECT_EQ(id(kod), 0);
    EXPECT_EQ(id(ikinci), 2);

    // The second update fails: the first card keeps its id as well.
    const QString ddl = QStringLiteral("CREATE TRIGGER tst_kilit BEFORE UPDATE OF MUADILID ON tb_stoksabit "
                                       "WHEN NEW.stok_kodu = '%1' BEGIN SELECT RAISE(ABORT, 'kayit kilitli'); END")
                            .arg(ikinci);
    // The trigger aborts any MUADILID update of ikinci, so in both calls below the first card's
    // change must be undone as well.
    sqlDirekt(ddl.toUtf8().constData());
    baglan();
    EXPECT_THROW(catalogue::muadilYap(*ctx.company, {kod, ikinci}), db::Error);
    EXPECT_THROW(catalogue::muadildenCikar(*ctx.company, {kod, ikinci}), db::Error);
    // Even after both failures, the same connection still runs statements.
    calistir(QStringLiteral("SELECT 1"));  // the connection is still usable
    // kod stays 0 rather than taking id 3, and ikinci stays 2 despite the failed muadildenCikar.
    EXPECT_EQ(id(kod), 0);
    EXPECT_EQ(id(ikinci), 2);
}

TEST_F(StokMuadilTest, TheFormFindsSelectedCardsAndGroupsThemAfterAsking)
{
    catalogue::TfrmStokMuadil form(ctx);
    form.FormShow();
    // On show, the search runs with all three filters empty and lists more than the two test
    // cards.
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(), QStringLiteral("EXEC ap_HizliStok :METIN,:MARKA,:MUADILID"),
                                     {{"METIN", ""}, {"MARKA", ""}, {"MUADILID", ""}}));
    EXPECT_GT(form.grid()->model()->rowCount(), 2);

    form.findChild<QLineEdit*>(QStringLiteral("edtMuadilId"))->setText(QString::number(kGrup));
    form.ara();
    ASSERT_EQ(form.grid()->model()->rowCount(), 2);
    form.grid()->selectAll();
    // Selected codes come back in grid order.
    EXPECT_EQ(form.seciliKodlar(), (QStringList{kod, ikinci}));

    // "Çıkar", declined: nothing changes.
    dialogs.answerConfirm(false);
    form.menu()->findChild<QAction*>(QStringLiteral("mmMuadildenCikar"))->trigger();
    EXPECT_EQ(id(kod), kGrup);
    EXPECT_EQ(dialogs.confirmations().value(0), QStringLiteral("Seçili stoklar muadillikten çıkarılacak eminmisiniz"));

    // "Muadil yap": one new id for both, a message, and the list read again.
    const int yeni = q(QStringLiteral("SELECT MAX(MUADILID) + 1 AS N FROM tb_stoksabit")).toInt(0, QStringLiteral("N"));
    dialogs.answerConfirm(true);
    form.menu()->findChild<QAction*>(QStringLiteral("mmMuadilYap"))->trigger();
    EXPECT_EQ(id(kod), yeni);
    EXPECT_EQ(id(ikinci), yeni);
    EXPECT_EQ(dialogs.messageTexts().value(0), QStringLiteral("Seçilen stoklar muadil yapıldı.."));
    // After the refresh, the group filter still names 9001, which no card holds any more.
    EXPECT_EQ(form.grid()->model()->rowCount(), 0);  // the filter still names the old group
}

}  // namespace
