// The watch list's arrivals window on the stand-in database: which watched
// products count as arrived, the tick, and the move into the basket.
#include "orders/TfrmTakipListesi.h"

#include "data/ProgramUser.h"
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

#include <QPushButton>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// The attention message shown when "Sepete Ekle" is pressed with no row ticked.
const QString kOnaylayin = QStringLiteral("Sepete ekleme istediğiniz satırları Onaylamalısınız...");
const QString kEklendi = QStringLiteral("Takip listesindeki ürünler sepete eklendi...");

// Dealer 120 watching, in this order, two products in stock ("1VAR"), one
// with little stock ("2KRT") and one on the way ("3YOL").
class TakipListesiTest : public ::testing::Test {
protected:
    // The context is built by hand: settings in a temporary Ayarlar.ini, the demo dealer 120, and
    // the test database as company; dealer 120's list is cleared and then refilled with four
    // entries.
    void SetUp() override
    {
        ctx.properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(m_dir.filePath(QStringLiteral("Ayarlar.ini"))));
        ctx.user = std::make_unique<data::TProgramUser>();
        testsupport::demoBayi(*ctx.user, QStringLiteral("120"), 1);
        ctx.company = db.company();
        calistir(QStringLiteral("DELETE FROM tb_stoktakiplistesi WHERE CARI_KODU = '120'"));
        // The first codes in stok_kodu order with the given state, active products only.
        const db::RowSet var = durumda(QStringLiteral("1VAR"), 2);
        const db::RowSet krt = durumda(QStringLiteral("2KRT"), 1);
        const db::RowSet yol = durumda(QStringLiteral("3YOL"), 1);
        ASSERT_EQ(var.rowCount(), 2) << "the demo holds products in stock";
        ASSERT_EQ(krt.rowCount(), 1) << "the demo holds products with little stock";
        ASSERT_EQ(yol.rowCount(), 1) << "the demo holds products on the way";
        // Written in this order, so INCKEYNO order mixes states: two arrivals, then the on-the-way
        // product, then another arrival.
        kodlar = {var.value(0, 0).toString(), krt.value(0, 0).toString(), yol.value(0, 0).toString(), var.value(1, 0).toString()};
        // Quantities 2 to 5 are distinct, so a basket line's quantity shows which entry it came
        // from.
        izle(kodlar[0], 2);
        izle(kodlar[1], 3);
        izle(kodlar[2], 4);
        izle(kodlar[3], 5);
    }

    db::RowSet q(const QString& sql) { return db::Query(*ctx.company, sql).open(); }
    void calistir(const QString& sql) { db::Query(*ctx.company, sql).exec(); }
    db::RowSet durumda(const QString& durum, int adet)
    {
        db::Query s(*ctx.company, QStringLiteral("SELECT stok_kodu FROM vw_liste WHERE stok_durum = :D AND AKTIF = 'E' "
                                                 "ORDER BY stok_kodu LIMIT :N"));
        s.bindText(QStringLiteral("D"), durum);
        s.bindInt(QStringLiteral("N"), adet);
        return s.open();
    }
    void izle(const QString& kod, double miktar)
    {
        db::Query s(*ctx.company, QStringLiteral("INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR) "
                                                 "VALUES ('120', :S, :M)"));
        s.bindText(QStringLiteral("S"), kod);
        s.bindFloat(QStringLiteral("M"), miktar);
        s.exec();
    }
    // Ordered by INCKEYNO, i.e. write order, so results compare with kodlar subsets in that order.
    QStringList izlenenler()
    {
        QStringList out;
        const db::RowSet r = q(QStringLiteral("SELECT STOK_KODU FROM tb_stoktakiplistesi WHERE CARI_KODU = '120' "
                                              "ORDER BY INCKEYNO"));
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, 0).toString();
        return out;
    }
    int sepetteki(const QString& kod)
    {
        db::Query s(*ctx.company, QStringLiteral("SELECT count(*) FROM tb_sepet WHERE cari_kodu = '120' AND stok_kodu = :S"));
        s.bindText(QStringLiteral("S"), kod);
        return s.open().value(0, 0).toInt();
    }
    // The row of a code in the window.
    static int satirOf(const orders::TfrmTakipListesi& w, const QString& kod)
    {
        const db::RowSet& r = w.model()->rowSet();
        for (int i = 0; i < r.rowCount(); ++i)
            if (r.text(i, QStringLiteral("stok_kodu")) == kod)
                return i;
        return -1;
    }

    // Members are built in declaration order: dialogs exists before ctx takes it, and db before
    // SetUp reads its company.
    testsupport::TestDatabase db;
    ScriptedDialogs dialogs;
    shell::AppContext ctx{dialogs};
    QStringList kodlar;  // 1VAR, 2KRT, 3YOL, 1VAR

private:
    QTemporaryDir m_dir;
};

TEST_F(TakipListesiTest, ArrivalsAreTheProductsInStockOrLowStock)
{
    // Only the 1VAR and 2KRT entries count; the 3YOL one is left out. The lists are sorted because
    // row order isn't checked.
    const db::RowSet r = orders::TfrmTakipListesi::gelenler(*ctx.company, QStringLiteral("120"));
    QStringList gelen;
    for (int i = 0; i < r.rowCount(); ++i)
        gelen << r.text(i, QStringLiteral("stok_kodu"));
    gelen.sort();
    QStringList beklenen{kodlar[0], kodlar[1], kodlar[3]};
    beklenen.sort();
    EXPECT_EQ(gelen, beklenen);
    // The trace has to hold the exact statement lines joined with '\n', bound to cari_kodu 120.
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(), orders::TfrmTakipListesi::gelenlerKomutu().join('\n'),
                                     {{"cari_kodu", "120"}}));
    // Another customer's list is not this one's.
    EXPECT_EQ(orders::TfrmTakipListesi::gelenler(*ctx.company, QStringLiteral("YOK-1")).rowCount(), 0);
}

TEST_F(TakipListesiTest, NothingTickedKeepsTheWindowWithTheMessage)
{
    // No row is ticked, so the click must keep the window open, show one Attention message and
    // delete no entry.
    orders::TfrmTakipListesi w(ctx, orders::TfrmTakipListesi::gelenler(*ctx.company, QStringLiteral("120")));
    w.show();
    w.findChild<QPushButton*>(QStringLiteral("btnSepeteEkle"))->click();
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(dialogs.messageTexts(), QStringList{kOnaylayin});
    EXPECT_EQ(dialogs.messages().front().kind, shell::MessageKind::Attention);
    EXPECT_EQ(izlenenler().size(), 4);
}

TEST_F(TakipListesiTest, TickedRowsMoveIntoTheBasketAndOffTheList)
{
    // The first product is in the basket already: it gets a second line.
    calistir(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, "
                            "cep_isk, kayit_id, sp_not, OZELFIYAT) VALUES ('120', '%1', 1, 'H', '', 1, 0, '120', '', 0)")
                 .arg(kodlar[0]));
    orders::TfrmTakipListesi w(ctx, orders::TfrmTakipListesi::gelenler(*ctx.company, QStringLiteral("120")));
    // Three arrivals: two 1VAR and one 2KRT.
    ASSERT_EQ(w.model()->rowCount(), 3);
    w.setOnay(satirOf(w, kodlar[0]), true);
    w.setOnay(satirOf(w, kodlar[3]), true);
    w.show();
    w.findChild<QPushButton*>(QStringLiteral("btnSepeteEkle"))->click();

    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kEklendi});
    EXPECT_EQ(dialogs.messages().front().kind, shell::MessageKind::Positive);
    // Only the unticked 2KRT entry and the 3YOL entry stay, in write order.
    EXPECT_EQ(izlenenler(), (QStringList{kodlar[1], kodlar[2]}));
    EXPECT_EQ(sepetteki(kodlar[0]), 2);
    const db::RowSet yeni = q(QStringLiteral("SELECT miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk, kayit_id, "
                                             "sp_not, OZELFIYAT FROM tb_sepet WHERE cari_kodu = '120' AND stok_kodu = '%1'")
                                  .arg(kodlar[3]));
    ASSERT_EQ(yeni.rowCount(), 1);
    // 5 is the MIKTAR written for kodlar[3] in SetUp, so the watched quantity becomes the basket
    // quantity.
    EXPECT_DOUBLE_EQ(yeni.toDouble(0, QStringLiteral("miktar")), 5);
    EXPECT_EQ(yeni.text(0, QStringLiteral("plasiyermi")), QStringLiteral("H"));
    EXPECT_EQ(yeni.text(0, QStringLiteral("kayit_id")), QStringLiteral("120"));
    EXPECT_EQ(yeni.toInt(0, QStringLiteral("terminal_no")), 1);
    EXPECT_DOUBLE_EQ(yeni.toDouble(0, QStringLiteral("cep_isk")), 0);
    EXPECT_EQ(yeni.text(0, QStringLiteral("sp_not")), QString());
    EXPECT_DOUBLE_EQ(yeni.toDouble(0, QStringLiteral("OZELFIYAT")), 0);
}

TEST_F(TakipListesiTest, AFailureAfterTheFirstInsertChangesNothing)
{
    orders::TfrmTakipListesi w(ctx, orders::TfrmTakipListesi::gelenler(*ctx.company, QStringLiteral("120")));
    const int ilk = satirOf(w, kodlar[0]);
    const int ikinci = satirOf(w, kodlar[3]);
    w.setOnay(ilk, true);
    w.setOnay(ikinci, true);
    // The second entry cannot be deleted: its basket line is written by then.
    // (Written beside the program's connection: its statement runner takes no trigger bodies.)
    const QByteArray tetik = QStringLiteral("CREATE TRIGGER tst_takip BEFORE DELETE ON tb_stoktakiplistesi "
                                            "WHEN OLD.INCKEYNO = %1 BEGIN SELECT RAISE(ABORT, 'kayit kilitli'); END")
                                 .arg(w.model()->anahtar(std::max(ilk, ikinci)))
                                 .toUtf8();
    // A separate SQLite connection to the same file writes the trigger and is closed at once.
    sqlite3* yan = nullptr;
    ASSERT_EQ(sqlite3_open(db.companyPath().toUtf8().constData(), &yan), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(yan, tetik.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(yan);
    const int sepetOnce = q(QStringLiteral("SELECT count(*) FROM tb_sepet")).value(0, 0).toInt();
    // The click throws; the basket count and the four entries staying unchanged show the first
    // row's insert and delete were undone too, and no message was shown.
    EXPECT_ANY_THROW(w.btnSepeteEkleClick());
    EXPECT_EQ(q(QStringLiteral("SELECT count(*) FROM tb_sepet")).value(0, 0).toInt(), sepetOnce);
    EXPECT_EQ(izlenenler().size(), 4);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(TakipListesiTest, ATickIsPostedWhenTheFocusMovesToAnotherColumn)
{
    orders::TfrmTakipListesi w(ctx, orders::TfrmTakipListesi::gelenler(*ctx.company, QStringLiteral("120")));
    w.show();
    grid::DataGrid& g = *w.grid();
    const int satir = satirOf(w, kodlar[1]);
    // rowOfSource maps the model row to the row the grid shows.
    const int gorunen = g.gridModel().rowOfSource(satir);
    const QModelIndex onay = g.model()->index(gorunen, g.columnOf(QStringLiteral("onay")));
    g.setCurrentIndex(onay);
    // setData only holds the tick; the database still reads 0 until the current cell moves.
    EXPECT_TRUE(g.model()->setData(onay, Qt::Checked, Qt::CheckStateRole));
    const QString sorgu = QStringLiteral("SELECT onay FROM tb_stoktakiplistesi WHERE CARI_KODU = '120' AND STOK_KODU = '%1'")
                              .arg(kodlar[1]);
    EXPECT_EQ(q(sorgu).value(0, 0).toInt(), 0);
    // Moving to another column in the same row writes the held tick, and the database then reads
    // 1.
    g.setCurrentIndex(g.model()->index(gorunen, g.columnOf(QStringLiteral("stok_kodu"))));
    EXPECT_EQ(q(sorgu).value(0, 0).toInt(), 1);
    // A window opened afterwards shows it ticked.
    orders::TfrmTakipListesi yeniden(ctx, orders::TfrmTakipListesi::gelenler(*ctx.company, QStringLiteral("120")));
    // The new window reads onay from the database, so the tick shows there as well.
    EXPECT_TRUE(yeniden.model()->onayli(satirOf(yeniden, kodlar[1])));
}

}  // namespace
