// "Takip Listesine Ekle" on the stand-in database.
#include "catalogue/TfrmTakipListesiEkle.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/Properties.h"

#include "support/DemoUsers.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TraceAssert.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The attention message for a code that is already on the customer's watch list.
const QString kTekrar = QStringLiteral("Daha önce Takip listesine eklemişsiniz.");

// Sets up a dealer user for customer 120 on the test database and picks a stock code to watch.
// Each test drives TfrmTakipListesiEkle and checks tb_stoktakiplistesi.
class TakipListesiEkleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The properties read an ini file created inside m_dir.
        ctx.properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(m_dir.filePath(QStringLiteral("Ayarlar.ini"))));
        ctx.user = std::make_unique<data::TProgramUser>();
        testsupport::demoBayi(*ctx.user, QStringLiteral("120"), 1);
        ctx.company = db.company();
        // Takes the first stok_kodu with no watch entry for 120, so the new-code cases start with
        // none.
        const db::RowSet r = q(QStringLiteral(
            "SELECT stok_kodu, Stok_adi FROM tb_stoksabit s WHERE NOT EXISTS (SELECT 1 FROM tb_stoktakiplistesi t "
            "WHERE t.STOK_KODU = s.stok_kodu AND t.CARI_KODU = '120') ORDER BY stok_kodu LIMIT 1"));
        kod = r.text(0, QStringLiteral("stok_kodu"));
        ad = r.text(0, QStringLiteral("Stok_adi"));
    }

    db::RowSet q(const QString& sql) { return db::Query(*ctx.company, sql).open(); }
    // Counts the watch entries of customer 120 for the given code, with the code bound.
    int kayitlar(const QString& stok)
    {
        db::Query s(*ctx.company, QStringLiteral("SELECT count(*) FROM tb_stoktakiplistesi WHERE CARI_KODU = '120' "
                                                 "AND STOK_KODU = :S"));
        s.bindText(QStringLiteral("S"), stok);
        return s.open().value(0, 0).toInt();
    }

    // db and dialogs come before ctx: ctx is built from dialogs, and SetUp takes the company from
    // db.
    testsupport::TestDatabase db;
    ScriptedDialogs dialogs;
    shell::AppContext ctx{dialogs};
    QString kod;
    QString ad;

private:
    QTemporaryDir m_dir;
};

// The duplicate check comes before the quantity check. A watched code shows the message and closes
// even at quantity 0. A new code at 0 writes nothing and keeps the dialog open, with focus back on
// the quantity.
TEST_F(TakipListesiEkleTest, AddsOnceWithAQuantityAboveZero)
{
    struct Durum {
        const char* ad;
        bool onceden;   // already watched
        int miktar;
        int kayit;      // entries afterwards
        bool acik;      // the dialog stays open
        bool mesaj;
    };
    const Durum durumlar[] = {
        {"new, 5", false, 5, 1, false, false},
        {"new, 0", false, 0, 0, true, false},
        {"watched, 5", true, 5, 1, false, true},
        {"watched, 0", true, 0, 1, false, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Each case resets the code's entry: it is deleted, then written again with quantity 3 for
        // the watched cases.
        db::Query(*ctx.company, QStringLiteral("DELETE FROM tb_stoktakiplistesi WHERE CARI_KODU = '120' AND STOK_KODU = :S"))
            .bindText(QStringLiteral("S"), kod)
            .exec();
        if (d.onceden)
            db::Query(*ctx.company, QStringLiteral("INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR) "
                                                   "VALUES ('120', :S, 3)"))
                .bindText(QStringLiteral("S"), kod)
                .exec();
        // Drops the messages of the previous case, so each case checks only its own.
        dialogs.clearRecord();

        catalogue::TfrmTakipListesiEkle dlg(ctx);
        dlg.fStokKodu = kod;
        dlg.fStokAdi = ad;
        dlg.show();
        dlg.activateWindow();
        // Focus lands only in an active window, so focusWidget means something only after this
        // wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("edtStokKodu"))->text(), kod);
        EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("edtStokAdi"))->text(), ad);
        EXPECT_EQ(QApplication::focusWidget(), dlg.miktar());
        // Focus is moved to Cancel first, so the later focus check on the quantity proves the
        // dialog put it back.
        dlg.findChild<QPushButton*>(QStringLiteral("btnIptal"))->setFocus();
        dlg.miktar()->setValue(d.miktar);
        dlg.findChild<QPushButton*>(QStringLiteral("btnTakibeEkle"))->click();

        EXPECT_EQ(kayitlar(kod), d.kayit);
        EXPECT_EQ(dlg.isVisible(), d.acik);
        if (d.acik)
            EXPECT_EQ(QApplication::focusWidget(), dlg.miktar());
        EXPECT_EQ(dialogs.messageTexts(), d.mesaj ? QStringList{kTekrar} : QStringList{});
        // Any message shown must be an attention message.
        if (!dialogs.messages().empty())
            EXPECT_EQ(dialogs.messages().front().kind, shell::MessageKind::Attention);
    }
    // The last case left the code watched with 3, and the click at quantity 0 did not overwrite
    // it.
    const db::RowSet yeni = q(QStringLiteral("SELECT MIKTAR, PLASIYER_KODU FROM tb_stoktakiplistesi WHERE CARI_KODU = '120' "
                                             "AND STOK_KODU = '%1'").arg(kod));
    EXPECT_DOUBLE_EQ(yeni.toDouble(0, QStringLiteral("MIKTAR")), 3);
}

// A salesman acting for customer 120; the insert takes the CariKodu set on the user.
TEST_F(TakipListesiEkleTest, WritesTheCustomerCodeStockAndQuantityBound)
{
    testsupport::demoPlasiyer(*ctx.user);
    ctx.user->CariKodu = QStringLiteral("120");
    catalogue::TfrmTakipListesiEkle dlg(ctx);
    dlg.fStokKodu = kod;
    // FormShow and btnTakibeEkleClick are called directly, without showing the dialog; the click
    // reports true here.
    dlg.FormShow();
    dlg.miktar()->setValue(12);
    EXPECT_TRUE(dlg.btnTakibeEkleClick());
    // The exact statement text, line breaks included, plus the three bound values; the quantity is
    // bound as a double.
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(),
                                     QStringLiteral("INSERT INTO tb_stoktakiplistesi\n(CARI_KODU,STOK_KODU,MIKTAR)\nVALUES\n"
                                                    "(:CARI_KODU,:STOK_KODU,:MIKTAR)"),
                                     {{"CARI_KODU", "120"}, {"STOK_KODU", kod}, {"MIKTAR", 12.0}}));
    const db::RowSet r = q(QStringLiteral("SELECT MIKTAR, onay FROM tb_stoktakiplistesi WHERE CARI_KODU = '120' AND "
                                          "STOK_KODU = '%1'").arg(kod));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_DOUBLE_EQ(r.toDouble(0, QStringLiteral("MIKTAR")), 12);
    // onay is not among the bound columns, yet reads 0 on the new row.
    EXPECT_EQ(r.toInt(0, QStringLiteral("onay")), 0);
}

}  // namespace
