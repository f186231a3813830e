/*
 * Tests that loading the tb_ayarlar row fills the shared properties and switches the main window's
 * buttons, timers, panels and combo boxes, and covers the small start-up queries beside it. Each
 * fixture test builds a context from temporary settings paths and a test database. The window is
 * created lazily on first use, so a test can change the user before it is built. Tests call
 * yukle(), which runs AyarlarYukle on the context and window. Some then call AyarlarUygula or
 * EkranProfiliUygula, which need the search page placed with yerlestir first. ScriptedDialogs
 * records every executed dialog and message so tests can check them.
 */
#include "frame/AyarlarYukle.h"

#include "catalogue/AramaSayfasi.h"
#include "catalogue/DovizPanel.h"
#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "shell/AppContext.h"
#include "shell/Properties.h"
#include "shell/TextEncoding.h"
#include "content/TfrmBildirim.h"
#include "frame/TfrmListeMain.h"

#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <memory>

using shell::TfrmListeMain;

namespace {

// A main window on a test context: the demo company database, settings from
// an empty Ayarlar.ini and a logged-in user filled by hand (a customer unless
// the test changes it before the window is built).
class AyarlarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both native and INI user-scope settings are redirected into a per-test temporary
        // directory, so no test reads or writes the real user's settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_userSettings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_userSettings.path());
        // The ini path lies inside m_dir, so the file goes away with the fixture and every test
        // starts from the same built-in values.
        ctx.properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(m_dir.filePath(QStringLiteral("Ayarlar.ini"))));
        ctx.company = m_db.company();
        ctx.user = std::make_unique<data::TProgramUser>();
        ctx.user->CariKodu = QStringLiteral("120.01.001");
        ctx.user->TerninalNo = 3;
    }

    void sql(const QString& statement) { db::Query(*ctx.company, statement).exec(); }

    // The window is built once and reused. Loading again on the same window applies the changed
    // row. Tests that must see a different user reset m_window first.
    TfrmListeMain& window()
    {
        if (!m_window)
            m_window = std::make_unique<TfrmListeMain>(ctx);
        return *m_window;
    }

    // Returns AyarlarYukle's result, which is false when tb_ayarlar has no row. It may be called
    // several times in one test.
    bool yukle() { return shell::AyarlarYukle(ctx, window()); }

    QTimer* timer(const char* name) { return window().timer(name); }

    // Turns the default customer into a salesman with its own code and no customer code, so rows
    // addressed to a customer no longer match this user.
    void salesman()
    {
        ctx.user->KullaniciTipi = 1;
        ctx.user->Plasiyermi = QStringLiteral("E");
        ctx.user->PlasiyerKodu = QStringLiteral("P01");
        ctx.user->CariKodu.clear();
        ctx.user->TerninalNo = 1;
    }

    // Members are built in declaration order: dialogs must exist before ctx takes a reference to
    // it. m_window is declared last, so it is destroyed first, while ctx and the database are
    // still alive.
    QTemporaryDir m_dir;
    QTemporaryDir m_userSettings;
    testsupport::TestDatabase m_db;
    ScriptedDialogs dialogs;
    shell::AppContext ctx{dialogs};
    std::unique_ptr<TfrmListeMain> m_window;
};

// ---------------------------------------------------------------- reading

TEST_F(AyarlarTest, YesNoColumnsAreTrueOnlyForE)
{
    // Only the exact uppercase "E" counts as yes. Null, "H", lowercase "e", empty and "EVET" all
    // read as no.
    EXPECT_TRUE(shell::evetMi(QStringLiteral("E")));
    for (const QVariant& v : {QVariant(), QVariant(QStringLiteral("H")), QVariant(QStringLiteral("e")),
                              QVariant(QStringLiteral("")), QVariant(QStringLiteral("EVET"))})
        EXPECT_FALSE(shell::evetMi(v)) << v.toString().toStdString();

    // USTBANNER holds a lowercase 'e', so the top banner stays off. YASLANDIRMA is set to 1 but is
    // overruled by YASLANDIRMACIKSIN = 'H'.
    sql(QStringLiteral("UPDATE tb_ayarlar SET MUSTERIISIM = 'X', ALTBANNER = 'H', MUHASEBEONAY = 'E', "
                       "YASLANDIRMA = 1, YASLANDIRMACIKSIN = 'H', USTBANNER = 'e'"));
    ASSERT_TRUE(yukle());
    const shell::TProperties& p = *ctx.properties;
    EXPECT_FALSE(p.MusteriIsimGoster);
    EXPECT_FALSE(p.FooterIsActive);
    EXPECT_TRUE(p.MuhasebeOnay);
    EXPECT_FALSE(p.UstBanner);
    // The yes/no column has the last word over the bit column.
    EXPECT_FALSE(p.Yaslandirma);
    // With MUSTERIISIM not 'E', the customer name panel is hidden. With ALTBANNER and USTBANNER
    // off, the footer and left banner timers are never started.
    EXPECT_TRUE(window().findChild<QWidget*>(QStringLiteral("pnlMusteriAdi"))->isHidden());
    EXPECT_FALSE(timer("tmrFooter")->isActive());
    EXPECT_FALSE(timer("tmrBannerLeft")->isActive());
}

TEST_F(AyarlarTest, DemoRowFillsTheSettings)
{
    // Every expected value here comes from the demo row seeded by TestDatabase.
    ASSERT_TRUE(yukle());
    const shell::TProperties& p = *ctx.properties;
    EXPECT_EQ(p.IskKolon7, QStringLiteral("Özel"));
    EXPECT_EQ(p.StokDurumCaption, QStringLiteral("İST"));
    EXPECT_EQ(p.StokDurumCaption3, QStringLiteral("GBZ"));
    EXPECT_EQ(p.Company, QStringLiteral("DOVANEL OTOMOTİV B2B SİPARİŞ"));
    EXPECT_EQ(p.AktarimSirketi, QStringLiteral("DOVANELERP"));
    EXPECT_EQ(p.StokDurum, 3);
    EXPECT_DOUBLE_EQ(p.KargoLimitTutar, 1500.0);
    EXPECT_TRUE(p.IsCokluSube);
    EXPECT_TRUE(p.SanalPos);
    EXPECT_TRUE(p.SeriOtomatik);
    EXPECT_FALSE(p.KdvDahil);
    EXPECT_EQ(p.SatirRenkleri[0], 0x00C0FFFF);
}

TEST_F(AyarlarTest, ErpPasswordIsDecoded)
{
    // The column holds the encodeText form. Loading must reverse it, so vtPassword ends up with
    // the plain text. Binding the value keeps the encoded text out of the SQL string.
    const QString encoded = shell::encodeText(QStringLiteral("gizli123"));
    db::Query(*ctx.company, QStringLiteral("UPDATE tb_ayarlar SET VTSUNUCU_PASSWORD = :P"))
        .bindText(QStringLiteral("P"), encoded)
        .exec();
    ASSERT_TRUE(yukle());
    EXPECT_EQ(ctx.properties->vtPassword, QStringLiteral("gizli123"));
}

TEST_F(AyarlarTest, BannerRepetitionsBelowOneHundredBecomeOneHundred)
{
    // Stored repetitions below 100 are raised to 100 and the rest are kept: 0, 50 and 99 become
    // 100, 100 stays 100, 250 stays 250. The left banner, right banner and footer counts all take
    // the same value.
    const std::pair<int, int> cases[] = {{0, 100}, {50, 100}, {99, 100}, {100, 100}, {250, 250}};
    for (const auto& [stored, expected] : cases) {
        db::Query(*ctx.company, QStringLiteral("UPDATE tb_ayarlar SET BANNER_TEKRAR = :T"))
            .bindInt(QStringLiteral("T"), stored)
            .exec();
        // The same window is reloaded on each pass, so the value from the previous pass must be
        // overwritten.
        ASSERT_TRUE(yukle());
        const shell::TProperties& p = *ctx.properties;
        EXPECT_EQ(p.BannerLeftTekrar, expected) << stored;
        EXPECT_EQ(p.BannerRightTekrar, expected) << stored;
        EXPECT_EQ(p.FootherTekrar, expected) << stored;
    }
}

TEST_F(AyarlarTest, NullColourColumnsLeaveTheDefaultColour)
{
    // NULL leaves the optional colour empty, meaning the default colour. Zero is a stored value
    // and is kept.
    sql(QStringLiteral("UPDATE tb_ayarlar SET RENK1 = NULL, RENK2 = 0, RENK3 = NULL"));
    ASSERT_TRUE(yukle());
    const auto& renkler = ctx.properties->SatirRenkleri;
    EXPECT_FALSE(renkler[0].has_value());
    // Black is a colour of its own, not the default.
    ASSERT_TRUE(renkler[1].has_value());
    EXPECT_EQ(*renkler[1], 0);
    EXPECT_FALSE(renkler[2].has_value());
}

TEST_F(AyarlarTest, WithoutARowTheBuiltInValuesStayAndTheUserSwitchesStillApply)
{
    salesman();
    // With the row gone, yukle reports false. The built-in values remain: the banner count stays 0
    // because the rise to 100 applies only to a read row, EskiIconlar stays true and the discount
    // column caption stays empty. The user-based switches still apply, so the salesman button
    // shows and the catalogue button stays hidden.
    sql(QStringLiteral("DELETE FROM tb_ayarlar"));
    EXPECT_FALSE(yukle());
    const shell::TProperties& p = *ctx.properties;
    EXPECT_EQ(p.BannerLeftTekrar, 0);
    EXPECT_TRUE(p.EskiIconlar);
    EXPECT_TRUE(p.IskKolon1.isEmpty());
    EXPECT_FALSE(window().isButtonVisible(QStringLiteral("btnTaccat")));
    EXPECT_TRUE(window().isButtonVisible(QStringLiteral("btnPlasiyer")));
}

// ---------------------------------------------------------------- screen switches

TEST_F(AyarlarTest, ScreenSwitchesFollowTheRow)
{
    // The demo row turns on the catalogue, campaign and return buttons. The three banner timers
    // run at BANNER_SURE seconds converted to milliseconds: 18 gives 18000.
    ASSERT_TRUE(yukle());
    TfrmListeMain& w = window();
    EXPECT_TRUE(w.isButtonVisible(QStringLiteral("btnTaccat")));
    EXPECT_EQ(w.findChild<QToolButton*>(QStringLiteral("btnTaccat"))->text(), QStringLiteral("Online Katalog"));
    EXPECT_TRUE(w.isButtonVisible(QStringLiteral("btnKampanya")));
    EXPECT_TRUE(w.isButtonVisible(QStringLiteral("btnIade")));
    EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("pnlMusteriAdi"))->isHidden());
    // ALTBANNER and USTBANNER: every BANNER_SURE (18) seconds.
    for (const char* name : {"tmrFooter", "tmrBannerLeft", "tmrBannerRight"}) {
        EXPECT_TRUE(timer(name)->isActive()) << name;
        EXPECT_EQ(timer(name)->interval(), 18000) << name;
    }
    EXPECT_TRUE(timer("tmrYuruyenYazi")->isActive());

    // Loading again with the three flags cleared must hide buttons the earlier load showed, so
    // loading hides as well as shows.
    sql(QStringLiteral("UPDATE tb_ayarlar SET ISKATALOG = 0, ISKAMPANYA = 0, IADE_AKTIF = 0"));
    ASSERT_TRUE(yukle());
    EXPECT_FALSE(w.isButtonVisible(QStringLiteral("btnTaccat")));
    EXPECT_FALSE(w.isButtonVisible(QStringLiteral("btnKampanya")));
    EXPECT_FALSE(w.isButtonVisible(QStringLiteral("btnIade")));
}

TEST_F(AyarlarTest, ProgramNoteShowsInTheStatusBarsSixthPanel)
{
    sql(QStringLiteral("UPDATE tb_ayarlar SET PRG_BILGI = 'Destek hattı: 0212 000 00 00'"));
    ASSERT_TRUE(yukle());
    // statusPanel takes a zero-based index, so 5 is the sixth panel. The test checks that the
    // panel sits inside the status bar and is visible, not just that it exists.
    QLabel* panel = window().statusPanel(5);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text(), QStringLiteral("Destek hattı: 0212 000 00 00"));
    EXPECT_TRUE(window().statusBar()->isAncestorOf(panel));
    EXPECT_FALSE(panel->isHidden());
}

TEST_F(AyarlarTest, ShippingPlaceWithoutMultiBranchIsTheSettingsBranch)
{
    // Without multi-branch, the result is a single entry for the settings branch: its title, the
    // code used as the item value, and its depot code.
    const auto tek = shell::SubeDepoYukle(*ctx.company, false);
    ASSERT_EQ(tek.size(), 1u);
    EXPECT_EQ(tek[0].baslik, QStringLiteral("İSTANBUL MERKEZ"));
    EXPECT_EQ(tek[0].deger, QStringLiteral("01"));
    EXPECT_EQ(tek[0].depoKodu, 1);

    // With multi-branch there is one entry per TB_SUBELER row. The demo holds more than one, so
    // the two modes can be told apart.
    const auto cok = shell::SubeDepoYukle(*ctx.company, true);
    const int subeler = db::Query(*ctx.company, QStringLiteral("SELECT count(*) AS N FROM TB_SUBELER"))
                            .open()
                            .toInt(0, QStringLiteral("N"));
    EXPECT_EQ(int(cok.size()), subeler);
    EXPECT_GT(subeler, 1);

    // sevkiyatYeriDoldur replaces the existing items (the "eski" item is gone) and selects the
    // first entry. The code goes in UserRole and the depot code in UserRole + 1. An empty list
    // leaves the combo empty with no current index.
    QComboBox combo;
    combo.addItem(QStringLiteral("eski"));
    shell::sevkiyatYeriDoldur(combo, tek);
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.currentText(), QStringLiteral("İSTANBUL MERKEZ"));
    EXPECT_EQ(combo.currentData().toString(), QStringLiteral("01"));
    EXPECT_EQ(combo.currentData(Qt::UserRole + 1).toInt(), 1);

    shell::sevkiyatYeriDoldur(combo, {});
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(AyarlarTest, ShippingChoiceOnTheWindowIsFilledAndShownOnlyWithMultiBranch)
{
    // The combo is found by its object name kSevkiyatYeriAdi under the work area's second page.
    // Its parent owns it, so it is deleted with the window.
    auto* combo = new QComboBox(window().workArea()->widget(1));
    combo->setObjectName(QLatin1String(shell::kSevkiyatYeriAdi));
    // With IS_COKLUSUBE off, the combo gets the one settings branch and is hidden. With it on, it
    // gets every branch and is shown.
    sql(QStringLiteral("UPDATE tb_ayarlar SET IS_COKLUSUBE = 0"));
    ASSERT_TRUE(yukle());
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("İSTANBUL MERKEZ"));
    EXPECT_TRUE(combo->isHidden());

    sql(QStringLiteral("UPDATE tb_ayarlar SET IS_COKLUSUBE = 1"));
    ASSERT_TRUE(yukle());
    EXPECT_GT(combo->count(), 1);
    EXPECT_FALSE(combo->isHidden());
}

TEST_F(AyarlarTest, AppliedSettingsReachTheSearchPage)
{
    // The search page must be placed before AyarlarUygula, which looks up pnlIskonto, the discount
    // labels and the currency labels on it.
    catalogue::AramaSayfasi::yerlestir(window());
    sql(QStringLiteral("UPDATE tb_ayarlar SET FIYATSEKMESI = 'H', DOVIZ_ISVISIBLE = 1"));
    ASSERT_TRUE(yukle());
    shell::AyarlarUygula(ctx, window());
    TfrmListeMain& w = window();
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("pnlIskonto"))->isHidden());
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblIsk1"))->text(), QStringLiteral("Gen.1"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblIsk7"))->text(), QStringLiteral("Özel"));
    EXPECT_TRUE(w.isButtonVisible(QStringLiteral("btnSanalPos")));
    // The expected euro text is built by the same kurMetni and DovizKuruGetir calls, so the test
    // does not depend on the demo's exchange rate.
    const QString euro = catalogue::DovizPanel::kurMetni(shell::DovizKuruGetir(*ctx.company, ctx.properties->EuroID));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblEuro"))->text(), euro);

    // A second load and apply reverses both switches: the discount panel is shown again and the
    // virtual POS button is hidden.
    sql(QStringLiteral("UPDATE tb_ayarlar SET FIYATSEKMESI = 'E', SANALPOS_ISACTIVE = 0"));
    ASSERT_TRUE(yukle());
    shell::AyarlarUygula(ctx, w);
    EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("pnlIskonto"))->isHidden());
    EXPECT_FALSE(w.isButtonVisible(QStringLiteral("btnSanalPos")));
}

TEST_F(AyarlarTest, ScreenProfileWidensTheQuickSearchForEveryBrand)
{
    catalogue::AramaSayfasi::yerlestir(window());
    // Any FCompanyBr value still gives the 400-pixel quick search field, so the width does not
    // depend on the brand.
    ctx.properties->FCompanyBr = QStringLiteral("baska");
    shell::EkranProfiliUygula(ctx, window());
    EXPECT_EQ(window().findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->width(), 400);
}

// ---------------------------------------------------------------- user type

TEST_F(AyarlarTest, UserTypeDecidesTheStaffButtons)
{
    // tip goes into KullaniciTipi. The four flags after siparisMesaji are the expected states of
    // the support button, the salesman button, the order-approval timer and the customer-info
    // action.
    struct Case {
        const char* name;
        int tip;
        bool plasiyer;
        bool siparisMesaji;
        bool satisDestek, plasiyerButonu, siparisOnay, musteriBilgileri;
    };
    // A customer (type 0) gets none of them. A salesman (type 1) gets the salesman button and
    // customer info. Type 2 also gets the support button, and gets the approval timer only when
    // SiparisMessage is set.
    const Case cases[] = {
        {"customer", 0, false, true, false, false, false, false},
        {"salesman", 1, true, true, false, true, false, true},
        {"order desk", 2, true, true, true, true, true, true},
        {"order desk without approval messages", 2, true, false, true, true, false, true},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh window, so the previous case's switches cannot remain.
        m_window.reset();
        ctx.user->KullaniciTipi = c.tip;
        ctx.user->Plasiyermi = c.plasiyer ? QStringLiteral("E") : QStringLiteral("H");
        ctx.user->SiparisMessage = c.siparisMesaji;
        ASSERT_TRUE(yukle());
        TfrmListeMain& w = window();
        EXPECT_EQ(w.isButtonVisible(QStringLiteral("btnSatisDestek")), c.satisDestek) << c.name;
        EXPECT_EQ(w.isButtonVisible(QStringLiteral("btnPlasiyer")), c.plasiyerButonu) << c.name;
        EXPECT_EQ(timer("tmrSiparisOnay")->isActive(), c.siparisOnay) << c.name;
        // TimerPos stays stopped for every user type in the table.
        EXPECT_FALSE(timer("TimerPos")->isActive()) << c.name;
        auto* musteriBilgileri = w.findChild<QAction*>(QStringLiteral("actMusteriBilgileri"));
        EXPECT_EQ(musteriBilgileri->isEnabled(), c.musteriBilgileri) << c.name;
    }
}

// ---------------------------------------------------------------- start-up notice

TEST_F(AyarlarTest, StartUpNoticeIsShownThroughTheDialogs)
{
    // Only row 7 matches: row 8 has no customer code and row 9 belongs to another customer. So
    // exactly one notice is expected, and it must be row 7.
    sql(QStringLiteral("INSERT INTO tb_reklam (INCKEYNO, TIP, ACIKLAMA, YERI, CARI_KOD) VALUES "
                       "(7, 'M', 'Bayram kampanyası başladı', 'A', '120.01.001'), "
                       "(8, 'M', 'Periyodik duyuru', 'P', NULL), "
                       "(9, 'M', 'Başka müşteriye', 'A', '120.01.999')"));
    shell::TfrmBildirim* gosterilen = nullptr;
    QString tip, mesaj, yeri, islem;
    int no = 0;
    // The answer copies the notice's fields before accepting, since the dialog's contents are not
    // read after exec returns. qobject_cast skips any other dialog type.
    dialogs.answerExec([&](QDialog& d) {
        gosterilen = qobject_cast<shell::TfrmBildirim*>(&d);
        if (gosterilen) {
            tip = gosterilen->fTip;
            mesaj = gosterilen->fMesaj;
            yeri = gosterilen->fYeri;
            islem = gosterilen->fIslem;
            no = gosterilen->finckeyno;
        }
        return int(QDialog::Accepted);
    });
    shell::AcilisBildirimi(ctx, window());
    ASSERT_NE(gosterilen, nullptr);
    // Exactly one dialog ran, named frmBildirim, opened in INSERT mode for record 7.
    EXPECT_EQ(dialogs.executed(), QStringList{QStringLiteral("frmBildirim")});
    EXPECT_EQ(tip, QStringLiteral("M"));
    EXPECT_EQ(mesaj, QStringLiteral("Bayram kampanyası başladı"));
    EXPECT_EQ(yeri, QStringLiteral("A"));
    EXPECT_EQ(islem, QStringLiteral("INSERT"));
    EXPECT_EQ(no, 7);
    // A start-up notice records nothing.
    EXPECT_EQ(db::Query(*ctx.company, QStringLiteral("SELECT count(*) AS N FROM tb_reklamdetay"))
                  .open()
                  .toInt(0, QStringLiteral("N")),
              0);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(AyarlarTest, StartUpNoticeForASalesmanIgnoresCustomerMessages)
{
    salesman();
    // Row 1 targets a customer and row 2 another salesman's code, so user P01 gets neither.
    sql(QStringLiteral("INSERT INTO tb_reklam (INCKEYNO, TIP, ACIKLAMA, YERI, CARI_KOD, PLASIYER_KODU) VALUES "
                       "(1, 'M', 'Müşteriye', 'A', '120.01.001', NULL), "
                       "(2, 'M', 'Başka plasiyere', 'A', NULL, 'P99')"));
    // No scripted answer: a window would fail the test.
    shell::AcilisBildirimi(ctx, window());
    EXPECT_TRUE(dialogs.executed().isEmpty());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(AyarlarTest, StartUpNoticeErrorIsShownAndStartUpGoesOn)
{
    // Dropping the table makes the notice query fail. AcilisBildirimi reports it as a single
    // Attention message, "Hata : " followed by the error text (hence longer than 7 characters),
    // and returns normally.
    sql(QStringLiteral("DROP TABLE tb_reklam"));
    shell::AcilisBildirimi(ctx, window());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("Hata : ")));
    EXPECT_GT(dialogs.messages()[0].text.size(), 7);
    EXPECT_EQ(dialogs.messages()[0].kind, shell::MessageKind::Attention);
}

// ---------------------------------------------------------------- small queries

TEST_F(AyarlarTest, ExchangeRateIsZeroForAnUnknownCurrency)
{
    // Currency 2 has a positive rate in the demo data. An unknown id yields 0.0 rather than an
    // error.
    EXPECT_GT(shell::DovizKuruGetir(*ctx.company, 2), 0.0);
    EXPECT_EQ(shell::DovizKuruGetir(*ctx.company, 99), 0.0);
}

TEST_F(AyarlarTest, SalesmanCodesAreDistinctSortedAndNeverEmpty)
{
    // One customer's code becomes empty and another's NULL. plasiyerKodlari must skip both and
    // return distinct codes in strictly ascending order, each used as both label and value.
    sql(QStringLiteral("UPDATE tb_carisabit SET PLASIYER_KODU = '' "
                       "WHERE cari_kod = (SELECT MIN(cari_kod) FROM tb_carisabit)"));
    sql(QStringLiteral("UPDATE tb_carisabit SET PLASIYER_KODU = NULL "
                       "WHERE cari_kod = (SELECT MAX(cari_kod) FROM tb_carisabit)"));
    const auto kodlar = shell::plasiyerKodlari(*ctx.company);
    ASSERT_FALSE(kodlar.empty());
    for (size_t i = 0; i < kodlar.size(); ++i) {
        EXPECT_FALSE(kodlar[i].first.isEmpty());
        EXPECT_EQ(kodlar[i].first, kodlar[i].second);
        if (i > 0)
            EXPECT_LT(kodlar[i - 1].first, kodlar[i].first);
    }
}

TEST(AyarlarTarihleri, DefaultPeriods)
{
    // A fixed reference day keeps the period helpers deterministic. The order list spans from the
    // start of the previous year to the end of the current one, buYil covers the current calendar
    // year, and bugunAraligi is a single day.
    const QDate bugun(2026, 3, 15);
    EXPECT_EQ(shell::siparisListesiDonemi(bugun), (shell::TarihAraligi{QDate(2025, 1, 1), QDate(2026, 12, 31)}));
    EXPECT_EQ(shell::buYil(bugun), (shell::TarihAraligi{QDate(2026, 1, 1), QDate(2026, 12, 31)}));
    EXPECT_EQ(shell::bugunAraligi(bugun), (shell::TarihAraligi{bugun, bugun}));
}

}  // namespace
