// The column settings dialog on the stand-in database: what a stored profile
// shows, what a save writes back, and the search grid following at once.
#include "catalogue/TfrmKolonAyar.h"

#include "catalogue/AramaSayfasi.h"
#include "data/ProgramUser.h"
#include "frame/TfrmListeMain.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/Properties.h"

#include "data/DataFixture.h"
#include "support/DemoUsers.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TraceAssert.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Each test builds its own fixture: settings kept in an Ayarlar.ini inside a temporary directory,
// two discount captions expected as row headers, a dealer user with code 120, and the test
// database's company connection.
class KolonAyarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(m_dir.filePath(QStringLiteral("Ayarlar.ini"))));
        ctx.properties->IskKolon1 = QStringLiteral("Genel İsk.");
        ctx.properties->IskKolon4 = QStringLiteral("Satır İsk.");
        ctx.user = std::make_unique<data::TProgramUser>();
        testsupport::demoBayi(*ctx.user, QStringLiteral("120"), 1);
        ctx.company = db.company();
    }

    // Both helpers run on ctx.company, the same connection the dialog saves through, so their
    // statements also land in the trace that the salesman test reads unless it is cleared first.
    db::RowSet q(const QString& sql) { return db::Query(*ctx.company, sql).open(); }
    void calistir(const QString& sql) { db::Query(*ctx.company, sql).exec(); }

    testsupport::TestDatabase db;
    ScriptedDialogs dialogs;
    // Declared after dialogs because members are built in declaration order and ctx is constructed
    // from dialogs; moving it above would hand it an unbuilt object.
    shell::AppContext ctx{dialogs};

private:
    QTemporaryDir m_dir;
};

// Stored flag -> row offered? ticked? and the value a save writes untouched.
TEST_F(KolonAyarTest, StoredFlagsDecideTheRowsAndSaveBackUnchanged)
{
    struct Durum {
        const char* bayrak;
        const char* kayitli;  // SQL literal
        bool gizli;
        bool isaretli;
        QVariant sonra;
    };
    // Worked cases: a stored 1 gives a visible ticked row that saves 1, a 0 gives an unticked row
    // that saves 0, and a 2 gives a hidden row that saves 2 unchanged; '' and NULL both read as
    // unticked and save 0.
    const Durum durumlar[] = {
        {"kl_resim", "1", false, true, 1},
        {"kl_bakiye", "0", false, false, 0},
        {"kl_marka", "2", true, false, 2},
        {"kl_isk_fiat", "2", true, false, 2},  // withheld stays withheld, though it starts empty
        {"kl_rafkodu", "''", false, false, 0},  // empty reads as off and saves as off
        {"kl_stoknot", "NULL", false, false, 0},
        {"KL_KOLIADEDI", "1", false, true, 1},
    };
    QStringList atamalar;
    // Builds one assignment per case, such as kl_resim = 1 or kl_stoknot = NULL, and joins them
    // into a single UPDATE that also sets the title and the 1.25 multiplier.
    for (const Durum& d : durumlar)
        atamalar << QStringLiteral("%1 = %2").arg(QLatin1String(d.bayrak), QLatin1String(d.kayitli));
    calistir(QStringLiteral("UPDATE tb_carisabit SET %1, kl_baslik = 'BAYİ FİYATI', kl_carpan = 1.25 "
                            "WHERE cari_kod = '120'").arg(atamalar.join(QStringLiteral(", "))));

    catalogue::TfrmKolonAyar dlg(ctx);
    // FormShow is called directly, without showing the window, and every check below depends on
    // what it loaded.
    dlg.FormShow();
    ASSERT_TRUE(dlg.kayitVar());
    EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("edtBaslik"))->text(), QStringLiteral("BAYİ FİYATI"));
    EXPECT_DOUBLE_EQ(dlg.findChild<QDoubleSpinBox*>(QStringLiteral("edtCarpan"))->value(), 1.25);
    // All 31 rows exist whatever is stored; rows 19 and 22 take their headers from IskKolon1 and
    // IskKolon4 set in SetUp.
    ASSERT_EQ(dlg.liste()->rowCount(), 31);
    EXPECT_EQ(dlg.liste()->verticalHeaderItem(19)->text(), QStringLiteral("Genel İsk."));
    EXPECT_EQ(dlg.liste()->verticalHeaderItem(22)->text(), QStringLiteral("Satır İsk."));
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.bayrak);
        const int r = dlg.satirOf(QLatin1String(d.bayrak));
        // A row below zero would make item(r, 0) meaningless, so the case stops here.
        ASSERT_GE(r, 0);
        EXPECT_EQ(dlg.liste()->isRowHidden(r), d.gizli);
        EXPECT_EQ(dlg.liste()->item(r, 0)->checkState() == Qt::Checked, d.isaretli);
    }

    // Clicking the button instead of calling btnKaydetClick also checks that the button is wired
    // to save and accept the dialog.
    dlg.findChild<QPushButton*>(QStringLiteral("btnKaydet"))->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const db::RowSet sonra = q(QStringLiteral("SELECT * FROM tb_carisabit WHERE cari_kod = '120'"));
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.bayrak);
        // Both sides are compared as text, so an expected 2 matches the stored value whatever
        // numeric type the row set returns, and NULL or '' must now read as 0.
        EXPECT_EQ(sonra.value(0, QLatin1String(d.bayrak)).toString(), d.sonra.toString());
    }
    EXPECT_EQ(sonra.text(0, QStringLiteral("kl_baslik")), QStringLiteral("BAYİ FİYATI"));
}

TEST_F(KolonAyarTest, TickingAndUntickingSaveOneAndZero)
{
    // Starts kl_bakiye off and kl_muadil on, so each toggle below must change the stored value to
    // pass.
    calistir(QStringLiteral("UPDATE tb_carisabit SET kl_bakiye = 0, kl_muadil = 1 WHERE cari_kod = '120'"));
    catalogue::TfrmKolonAyar dlg(ctx);
    dlg.FormShow();
    dlg.liste()->item(dlg.satirOf(QStringLiteral("kl_bakiye")), 0)->setCheckState(Qt::Checked);
    dlg.liste()->item(dlg.satirOf(QStringLiteral("kl_muadil")), 0)->setCheckState(Qt::Unchecked);
    dlg.findChild<QLineEdit*>(QStringLiteral("edtBaslik"))->setText(QStringLiteral("NET"));
    dlg.btnKaydetClick();
    const db::RowSet r = q(QStringLiteral("SELECT kl_bakiye, kl_muadil, kl_baslik FROM tb_carisabit WHERE cari_kod = '120'"));
    EXPECT_EQ(r.toInt(0, QStringLiteral("kl_bakiye")), 1);
    EXPECT_EQ(r.toInt(0, QStringLiteral("kl_muadil")), 0);
    EXPECT_EQ(r.text(0, QStringLiteral("kl_baslik")), QStringLiteral("NET"));

    // "İptal" writes nothing.
    catalogue::TfrmKolonAyar iptal(ctx);
    // A second dialog on the same context loads the 1 just saved for kl_bakiye; unticking it and
    // pressing İptal must leave that 1 in place.
    iptal.FormShow();
    iptal.liste()->item(iptal.satirOf(QStringLiteral("kl_bakiye")), 0)->setCheckState(Qt::Unchecked);
    iptal.findChild<QPushButton*>(QStringLiteral("btnIptal"))->click();
    EXPECT_EQ(q(QStringLiteral("SELECT kl_bakiye FROM tb_carisabit WHERE cari_kod = '120'")).toInt(0, "kl_bakiye"), 1);
}

TEST_F(KolonAyarTest, SalesmanSavesToTheSalesmanRowInItsOrder)
{
    // demoPlasiyer makes the user a salesman, and CariKodu is set to 120 so that the customer row
    // can be compared before and after.
    testsupport::demoPlasiyer(*ctx.user);
    ctx.user->CariKodu = QStringLiteral("120");
    calistir(QStringLiteral("UPDATE tb_plasiyer SET kl_arac = 0, kl_marka = 1 WHERE plasiyer_giris_kodu = 'P01'"));
    const db::RowSet musteriOnce = q(QStringLiteral("SELECT kl_arac, kl_marka FROM tb_carisabit WHERE cari_kod = '120'"));
    catalogue::TfrmKolonAyar dlg(ctx);
    dlg.FormShow();
    // Cleared after FormShow so that the save's UPDATE is the only entry, as the size check below
    // requires.
    ctx.company->trace().clear();
    dlg.btnKaydetClick();

    const QStringList komut = catalogue::TfrmKolonAyar::kaydetKomutu(true);
    EXPECT_EQ(komut.first(), QStringLiteral("UPDATE tb_plasiyer"));
    EXPECT_EQ(komut.last(), QStringLiteral(" WHERE plasiyer_giris_kodu=:kod"));
    ASSERT_EQ(ctx.company->trace().entries().size(), 1);
    const db::TraceEntry& e = ctx.company->trace().entries().first();
    EXPECT_EQ(e.text, komut.join(QLatin1Char('\n')));
    // One assignment per line; the vehicle make before the supplier brand for salesmen.
    EXPECT_EQ(komut.size(), 2 + 34 + 1);
    // komut[2] is the first assignment, so two lines precede it; the 34 assignments match the 34
    // columns bound below besides kod, and the WHERE line closes it, giving 37.
    EXPECT_EQ(komut[2], QStringLiteral("  kl_baslik=:kl_baslik"));
    EXPECT_EQ(komut[8], QStringLiteral("  ,kl_arac=:kl_arac"));
    EXPECT_EQ(komut[9], QStringLiteral("  ,kl_marka=:kl_marka"));
    // The customer variant is checked on its own terms: kl_marka sits at index 6 of its column
    // list, and its command ends on cari_kod instead of plasiyer_giris_kodu.
    EXPECT_EQ(catalogue::TfrmKolonAyar::kaydetKolonlari(false).indexOf("kl_marka"), 6);
    EXPECT_EQ(catalogue::TfrmKolonAyar::kaydetKomutu(false).last(), QStringLiteral(" WHERE cari_kod=:kod"));
    EXPECT_FALSE(e.text.contains(QStringLiteral("kl_TedarikciDurum")));
    // kod is bound to P01, and kl_arac 0 and kl_marka 1 carry the values written to tb_plasiyer
    // above, not the customer's.
    EXPECT_TRUE(testsupport::wasSent(ctx.company->trace(), e.text,
                                     {{"kod", "P01"}, {"kl_arac", 0}, {"kl_marka", 1}, {"kl_baslik", "SATIŞ FİYATINIZ"},
                                      {"kl_carpan", 1.0}, {"kl_iskcarpan", 0.0}, {"kl_resim", 1}, {"kl_stok_kodu", 1},
                                      {"kl_stok_adi", 1}, {"kl_birim", 1}, {"kl_min_siparisadet", 1},
                                      {"kl_stok_durumu", 1}, {"kl_bakiye", 1}, {"kl_liste_fiyati", 1},
                                      {"kl_kampanya_fiyati", 1}, {"kl_isk1", 1}, {"kl_isk2", 1}, {"kl_isk3", 1},
                                      {"kl_isk4", 1}, {"kl_isk5", 1}, {"kl_isk6", 1}, {"kl_isk7", 1},
                                      {"kl_ureticikodu", 1}, {"kl_net_maliyet", 1}, {"kl_kdv_dahil_net_maliyet", 1},
                                      {"kl_sizin_fiyatiniz", 1}, {"kl_isk_fiat", 1}, {"kl_muadil", 1},
                                      {"kl_tamamlayici", 1}, {"kl_rafkodu", 1}, {"kl_kampanya", 1},
                                      {"kl_dovizfiat", 1}, {"kl_doviztipi", 1}, {"kl_stoknot", 1},
                                      {"KL_KOLIADEDI", 1}}));
    // The customer's own profile is left alone.
    const db::RowSet musteri = q(QStringLiteral("SELECT kl_arac, kl_marka FROM tb_carisabit WHERE cari_kod = '120'"));
    EXPECT_EQ(musteri.toInt(0, "kl_arac"), musteriOnce.toInt(0, "kl_arac"));
    EXPECT_EQ(musteri.toInt(0, "kl_marka"), musteriOnce.toInt(0, "kl_marka"));
}

TEST_F(KolonAyarTest, NoProfileRowShowsStartValuesAndCreatesNone)
{
    // No tb_carisabit row has this code, so the dialog has nothing stored to load.
    ctx.user->CariKodu = QStringLiteral("YOK-999");
    catalogue::TfrmKolonAyar dlg(ctx);
    dlg.FormShow();
    EXPECT_FALSE(dlg.kayitVar());
    for (int r = 0; r < dlg.liste()->rowCount(); ++r)
        EXPECT_FALSE(dlg.liste()->isRowHidden(r)) << r;
    // With no profile every row is offered, kl_resim starts at 2 and kl_isk_fiat starts empty, and
    // saving must not insert a row for the unknown code.
    EXPECT_EQ(dlg.satirlar()[size_t(dlg.satirOf("kl_resim"))].deger.toInt(), 2);
    EXPECT_EQ(dlg.satirlar()[size_t(dlg.satirOf("kl_isk_fiat"))].deger.toString(), QString());
    dlg.btnKaydetClick();
    EXPECT_EQ(q(QStringLiteral("SELECT count(*) FROM tb_carisabit WHERE cari_kod = 'YOK-999'")).value(0, 0).toInt(), 0);
}

// From the main window: "Alan Ayarları" on the result grid, a brand column
// switched off, and the grid follows without searching again.
class KolonAyarAkisi : public DataFixture {};

TEST_F(KolonAyarAkisi, SavedProfileReshapesTheResultWithoutANewSearch)
{
    workstation("Musteri", 1);
    // The first dialog run is answered by a login as 120; the ASSERT after show() confirms the
    // login took effect.
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("120"), QStringLiteral("1234")); });
    shell::TfrmListeMain w(*ctx);
    w.resize(1400, 900);
    w.show();
    ASSERT_TRUE(ctx->GirisYapildi);
    // kl_marka 1 shows the brand column and kl_bakiye 2 withholds the balance; KolonProfiliUygula
    // applies this to the grid before any search.
    db::Query(*ctx->company, QStringLiteral("UPDATE tb_carisabit SET kl_marka = 1, kl_bakiye = 2 WHERE cari_kod = '120'"))
        .exec();
    w.arama()->KolonProfiliUygula();

    // A search by the first word of a product's name finds a few rows.
    const QString ad = q(QStringLiteral("SELECT Stok_adi FROM tb_stoksabit WHERE AKTIF = 'E' AND SATIS_FIAT1 > 0 "
                                        "ORDER BY stok_kodu LIMIT 1")).text(0, QStringLiteral("Stok_adi"));
    catalogue::AramaSayfasi* arama = w.arama();
    arama->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->setText(ad.section(QLatin1Char(' '), 0, 0));
    arama->actBulExecute();
    const int satirlar = arama->grid()->model()->rowCount();
    ASSERT_GT(satirlar, 0);
    ASSERT_TRUE(arama->grid()->isColumnVisible(QStringLiteral("Marka")));

    bool bakiyeSunuldu = true;
    // Scripts the next dialog run: it notes whether the balance row was offered, unticks the
    // brand, saves through the button and hands back the dialog's result.
    dialogs.answerExec([&](QDialog& d) {
        auto& dlg = static_cast<catalogue::TfrmKolonAyar&>(d);
        bakiyeSunuldu = !dlg.liste()->isRowHidden(dlg.satirOf(QStringLiteral("kl_bakiye")));
        dlg.liste()->item(dlg.satirOf(QStringLiteral("kl_marka")), 0)->setCheckState(Qt::Unchecked);
        dlg.findChild<QPushButton*>(QStringLiteral("btnKaydet"))->click();
        return d.result();
    });
    ctx->company->trace().clear();
    auto* menu = arama->grid()->findChild<QMenu*>(QStringLiteral("pmArama"));
    ASSERT_NE(menu, nullptr);
    QAction* alan = menu->findChild<QAction*>(QStringLiteral("mmAlanAyarlari"));
    ASSERT_NE(alan, nullptr);
    alan->trigger();

    EXPECT_EQ(dialogs.executed().last(), QStringLiteral("frmKolonAyar"));
    EXPECT_FALSE(bakiyeSunuldu);
    EXPECT_FALSE(arama->grid()->isColumnVisible(QStringLiteral("Marka")));
    // An unchanged row count and the absence of any ap_Liste statement in the trace show that the
    // grid was reshaped without the search running again.
    EXPECT_EQ(arama->grid()->model()->rowCount(), satirlar);
    for (const db::TraceEntry& e : ctx->company->trace().entries())
        EXPECT_FALSE(e.text.contains(QStringLiteral("ap_Liste"), Qt::CaseInsensitive)) << e.text.toStdString();
    // The withheld 2 survives the save, so the balance stays hidden for this customer.
    EXPECT_EQ(q(QStringLiteral("SELECT kl_bakiye FROM tb_carisabit WHERE cari_kod = '120'")).value(0, 0).toInt(), 2);
}

}  // namespace
