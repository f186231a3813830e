// The "Cari Hareket" tab on the demo databases: loading the statement and its
// totals, clearing it, the printouts and the account-password gate.
#include "finance/CariHareketSayfasi.h"

#include "finance/CariHareket.h"
#include "platform/grid/DisplayFormat.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "platform/db/StatementWait.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/AyarlarTablosu.h"
#include "shell/PageHost.h"
#include "shell/PasswordDigest.h"
#include "shell/Properties.h"

#include "support/SayfaPenceresi.h"
#include "support/DemoUsers.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <stdexcept>
#include <thread>

namespace {

// A window with the search page and the finance page, as the finance page
// sees its host.
class FinansPenceresi : public testsupport::SayfaPenceresi {
public:
    // The search page and the finance page; the tests switch between them by these names with
    // page() and showPage().
    explicit FinansPenceresi(shell::AppContext& ctx) : SayfaPenceresi(ctx, {"tabArama", "tabFinans"}) {}
};

// Builds an AppContext on scripted dialogs and gives it settings backed by an ini file in a
// temporary directory. It then reads tb_ayarlar from the test company into those settings and logs
// in the demo dealer with account code "120" on terminal 1. Settings are read only after the
// company is set, and the page is placed only once the host exists.
class CariHareketSayfasiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx = std::make_unique<shell::AppContext>(dialogs);
        ctx->properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(iniDir.filePath(QStringLiteral("Ayarlar.ini"))));
        ctx->company = db.company();
        const db::RowSet ayarlar = db::Query(*ctx->company, QStringLiteral("select * from tb_ayarlar")).open();
        shell::ayarlariOku(*ctx->properties, ayarlar);
        ctx->user = std::make_shared<data::TProgramUser>();
        testsupport::demoBayi(*ctx->user, QStringLiteral("120"), 1);
        host = std::make_unique<FinansPenceresi>(*ctx);
        sayfa = finance::finansSayfasiniYerlestir(*host);
        ASSERT_NE(sayfa, nullptr);
        // URLs the page asks to open are recorded, fully encoded, in acilan.
        sayfa->adresAc = [this](const QUrl& u) { acilan << u.toString(QUrl::FullyEncoded); };
    }

    QString metin(const char* ad) { return sayfa->findChild<QLineEdit*>(QLatin1String(ad))->text(); }
    QString bakiyeBasligi() { return sayfa->findChild<QGroupBox*>(QStringLiteral("grpBakiye"))->title(); }
    // The procedure's own totals for a customer.
    std::pair<double, double> toplamlar(const QString& cari)
    {
        // Sums TBLCAHAR directly, without going through the page, so the page can be compared
        // against the table. IFNULL makes a customer with no rows give 0 and 0 instead of NULL.
        const db::RowSet r = db::Query(*ctx->company, QStringLiteral("SELECT IFNULL(SUM(BORC),0), IFNULL(SUM(ALACAK),0) "
                                                                     "FROM TBLCAHAR WHERE CARI_KOD = :C"))
                                 .bindText(QStringLiteral("C"), cari)
                                 .open();
        return {r.value(0, 0).toDouble(), r.value(0, 1).toDouble()};
    }
    // Adds one dated movement of type 'D' with the given debit and credit, to shift a customer's
    // balance.
    void hareketEkle(const QString& cari, double borc, double alacak)
    {
        db::Query(*ctx->company, QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, BELGE_NO, HAREKET_TURU, BORC, ALACAK) "
                                                "VALUES (:C, '2026-01-02 00:00:00.000', 'X1', 'D', :B, :A)"))
            .bindText(QStringLiteral("C"), cari)
            .bindFloat(QStringLiteral("B"), borc)
            .bindFloat(QStringLiteral("A"), alacak)
            .exec();
    }
    // Shows the finance page and lets the queued gate run.
    void finansaGit()
    {
        // The window is shown before finans(). Two event-loop passes give the queued gate, and
        // anything it queues in turn, a chance to run.
        host->pencere.show();
        host->finans();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Checks that the dialog is the password dialog with a masked field and a default OK button.
    // It then types the password and presses OK up to kacKez times, stopping once the dialog
    // accepts. With kacKez 2, a wrong password is tried twice, so a test can see that the dialog
    // stays open and how many messages appear.
    static ScriptedDialogs::ExecHandler sifreGir(const QString& sifre, int kacKez = 1)
    {
        return [sifre, kacKez](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("TfrmNetsisSifre"));
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Şifrenizi giriniz.."));
            auto* kullanici = d.findChild<QLineEdit*>(QStringLiteral("edtKullaniciAdi"));
            auto* alan = d.findChild<QLineEdit*>(QStringLiteral("edtSifre"));
            auto* tamam = d.findChild<QPushButton*>(QStringLiteral("btnTamam"));
            // Missing controls fail the test and reject the dialog, so the page takes its cancel
            // path.
            if (!alan || !tamam || !kullanici) {
                ADD_FAILURE() << "password controls missing";
                return int(QDialog::Rejected);
            }
            EXPECT_EQ(alan->echoMode(), QLineEdit::Password);
            EXPECT_TRUE(tamam->isDefault());
            alan->setText(sifre);
            for (int i = 0; i < kacKez && d.result() != QDialog::Accepted; ++i) tamam->click();
            // Reports Accepted only when the dialog itself accepted, not merely because OK was
            // clicked.
            return d.result() == QDialog::Accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    }

    testsupport::TestDatabase db;
    ScriptedDialogs dialogs;
    QTemporaryDir iniDir;
    std::unique_ptr<shell::AppContext> ctx;
    std::unique_ptr<FinansPenceresi> host;
    finance::CariHareketSayfasi* sayfa = nullptr;
    // Every URL passed to adresAc, in order.
    QStringList acilan;
};

}  // namespace

TEST_F(CariHareketSayfasiTest, LoadShowsTheProcedureTotalsAndEveryCustomerChangeEmptiesIt)
{
    // With this setting on, loading also fills the monthly debt grid checked below.
    ctx->properties->AylikBorcGoster = true;
    sayfa->btnCariHesapClick();
    const auto [borc, alacak] = toplamlar(QStringLiteral("120"));
    ASSERT_GT(sayfa->hareketler().rowCount(), 0);
    // The format has a thousands separator, two decimals and a leading minus for negatives; in
    // this locale zero shows as "0,00".
    EXPECT_EQ(metin("numBorcToplami"), grid::formatNumber(borc, QStringLiteral(",0.00;-,0.00")));
    EXPECT_EQ(metin("numAlacakToplami"), grid::formatNumber(alacak, QStringLiteral(",0.00;-,0.00")));
    // bakiyeGosterimi picks both the amount and the group box title from the two totals, and the
    // page must show the same.
    const finance::BakiyeGosterimi b = finance::bakiyeGosterimi(borc, alacak);
    EXPECT_EQ(metin("numBakiye"), grid::formatNumber(b.tutar, QStringLiteral(",0.00;-,0.00")));
    EXPECT_EQ(bakiyeBasligi(), b.baslik);
    const db::RowSet& h = sayfa->hareketler();
    // The running BAKIYE on the last row must equal debit minus credit within half a cent, so the
    // balance adds up over every row.
    EXPECT_NEAR(h.toDouble(h.rowCount() - 1, QStringLiteral("BAKIYE")), borc - alacak, 0.005);
    auto* aylik = sayfa->findChild<grid::DataGrid*>(QStringLiteral("grdAylikBorc"));
    ASSERT_NE(aylik, nullptr);
    const int aylikSatir = aylik->model()->rowCount();
    EXPECT_GT(aylikSatir, 0);

    // The customer changes (any path through MusteriYukle, or the salesman's
    // choice however it ends): the statement empties.
    ctx->customerChanged();
    EXPECT_EQ(sayfa->hareketler().rowCount(), 0);
    for (const char* ad : {"numBorcToplami", "numAlacakToplami", "numBakiye"}) EXPECT_EQ(metin(ad), QStringLiteral("0,00")) << ad;
    sayfa->btnCariHesapClick();
    ASSERT_GT(sayfa->hareketler().rowCount(), 0);
    // The host exposes this callable, and calling it must clear the statement just as a customer
    // change does.
    ASSERT_TRUE(host->CariHareketiBosalt);
    host->CariHareketiBosalt();
    EXPECT_EQ(sayfa->hareketler().rowCount(), 0);

    // A customer without movements: empty, totals 0, and the monthly debt
    // still asked for.
    ctx->user->CariKodu = QStringLiteral("YOK-1");
    ctx->company->trace().clear();
    sayfa->btnCariHesapClick();
    EXPECT_EQ(sayfa->hareketler().rowCount(), 0);
    EXPECT_EQ(metin("numBakiye"), QStringLiteral("0,00"));
    EXPECT_EQ(aylik->model()->rowCount(), 0);
    // An account with no movements loads silently, with no message box.
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(CariHareketSayfasiTest, EvenAndCreditAccountsShowUnderAlacakBakiye)
{
    // Customer 121 evened out, then in credit by 250.
    const auto [borc, alacak] = toplamlar(QStringLiteral("121"));
    // If the customer has debit 1000 and credit 400, this adds a credit of 600 and no debit, which
    // makes the two sums equal. If credit is larger, the difference goes in as debit instead.
    hareketEkle(QStringLiteral("121"), alacak > borc ? alacak - borc : 0, borc > alacak ? borc - alacak : 0);
    ctx->user->CariKodu = QStringLiteral("121");
    sayfa->btnCariHesapClick();
    EXPECT_EQ(metin("numBakiye"), QStringLiteral("0,00"));
    // A zero balance gets the same "Alacak Bakiye" title as a credit. The credit of 250 then shows
    // as a positive 250,00.
    EXPECT_EQ(bakiyeBasligi(), QStringLiteral("Alacak Bakiye"));
    hareketEkle(QStringLiteral("121"), 0, 250);
    sayfa->btnCariHesapClick();
    EXPECT_EQ(metin("numBakiye"), QStringLiteral("250,00"));
    EXPECT_EQ(bakiyeBasligi(), QStringLiteral("Alacak Bakiye"));
}

TEST_F(CariHareketSayfasiTest, DoubleClicksOpenTheDemoDocumentsAndTheInvoiceHook)
{
    // The base for e-document links; the page appends the path and query itself.
    sayfa->setEBelgePortali(QStringLiteral("https://portal.test"));
    sayfa->btnCariHesapClick();
    const db::RowSet& h = sayfa->hareketler();
    int ebelge = -1, kargo = -1, tahsilat = -1;
    // Finds the first e-document row, the first cargo row and the first collection row
    // (HAREKET_TURU 'D').
    for (int i = 0; i < h.rowCount(); ++i) {
        if (ebelge < 0 && h.text(i, QStringLiteral("EBELGE")) == u"Getir") ebelge = i;
        if (kargo < 0 && h.text(i, QStringLiteral("KARGO")) == u"Getir") kargo = i;
        if (tahsilat < 0 && h.text(i, QStringLiteral("HAREKET_TURU")) == u"D") tahsilat = i;
    }
    ASSERT_GE(ebelge, 0) << "the demo dealer has e-documents";
    ASSERT_GE(kargo, 0) << "and a cargo page";
    ASSERT_GE(tahsilat, 0);

    QStringList fatura;
    sayfa->faturaDetayi = [&](const QString& no, const QString& cari, const QDate& t, const QString& ad) {
        fatura << no << cari << t.toString(Qt::ISODate) << ad;
    };
    // The column decides the action. EBELGE opens the portal link, KARGO opens KARGOHTML as it
    // stands, and BORC on a collection row opens nothing.
    sayfa->grdCarihareketViewCellDblClick(ebelge, QStringLiteral("EBELGE"));
    sayfa->grdCarihareketViewCellDblClick(kargo, QStringLiteral("KARGO"));
    sayfa->grdCarihareketViewCellDblClick(tahsilat, QStringLiteral("BORC"));
    ASSERT_EQ(acilan.size(), 2);
    // Built from MusteriID plus the row's UUID and TIP.
    EXPECT_EQ(acilan[0], QStringLiteral("https://portal.test/home/index?MusteriId=%1&uuid=%2&Tip=%3")
                             .arg(ctx->properties->MusteriID, h.text(ebelge, QStringLiteral("UUID")),
                                  h.text(ebelge, QStringLiteral("TIP"))));
    EXPECT_EQ(acilan[1], h.text(kargo, QStringLiteral("KARGOHTML")));
    EXPECT_TRUE(fatura.isEmpty()) << "a collection opens nothing";
    // Any other column on a document row calls faturaDetayi. It passes the document number, the
    // account code, the date (the first 10 characters of TARIH) and the customer name.
    sayfa->grdCarihareketViewCellDblClick(ebelge, QStringLiteral("TARIH"));
    EXPECT_EQ(fatura, (QStringList{h.text(ebelge, QStringLiteral("BELGE_NO")), QStringLiteral("120"),
                                   h.text(ebelge, QStringLiteral("TARIH")).left(10), QStringLiteral("AKYOL OTOMOTİV")}));
}

TEST_F(CariHareketSayfasiTest, PrintoutsCheckTheTotalsFirstAndSaveThePdf)
{
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("ekstre.pdf"));
    QString onerilen;
    // One answer for the save dialog, and a preview handler that triggers the "PDF Kaydet" action
    // so the file is written to yol.
    dialogs.answerSaveFile(yol);
    dialogs.answerExec([&](QDialog& d) {
        EXPECT_NE(qobject_cast<QPrintPreviewDialog*>(&d), nullptr);
        for (QAction* a : d.findChildren<QAction*>())
            if (a->text() == u"PDF Kaydet") a->trigger();
        return int(QDialog::Accepted);
    });
    sayfa->btnCariPrintClick();
    ASSERT_EQ(dialogs.filePrompts().size(), 1u);
    // The suggested file name is Ekstre_, the account code, today's date as yyyyMMdd, then ".pdf".
    EXPECT_EQ(dialogs.filePrompts()[0].suggestedName,
              QStringLiteral("Ekstre_120_%1.pdf").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
    EXPECT_TRUE(QFile::exists(yol));
    EXPECT_TRUE(dialogs.messages().empty());

    // Last year: the demo dealer has movements in it; a customer without
    // any is told so.
    dialogs.answerExec(int(QDialog::Rejected));
    sayfa->btnOncekiSeneClick();
    EXPECT_EQ(dialogs.executed().size(), 2);
    ctx->user->CariKodu = QStringLiteral("YOK-1");
    sayfa->btnOncekiSeneClick();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Önceki seneden cari hareketi bulunmamaktadır.")});

    // A printout whose lines do not add up (a movement skipped in the
    // running balance): a message naming it, and no preview.
    QTemporaryDir procs;
    // The procedure reports totals of 500 and 200. After F1's debit of 500, T7's credit of 200
    // should leave a balance of 300, but the row carries 500. The page checks each running balance
    // before previewing, so it names T7 with both values.
    testsupport::writeProcedure(procs.path(), QStringLiteral("ap_CariHareketDokumu"),
                                QStringLiteral("-- PARAM @CARIKOD text\n-- PARAM @TBORC float out\n-- PARAM @TALACAK float out\n"
                                               "-- PARAM @CARIISIM text out\n-- PARAM @CARIADRES text out\n"
                                               "-- PARAM @CARIL text out\n-- PARAM @CARIILCE text out\n-- PARAM @CARITEL text out\n"
                                               "SET @TBORC = 500; SET @TALACAK = 200;\n"
                                               "SELECT '2026-01-02' AS TARIH, 'F1' AS BELGE_NO, '' AS ACIKLAMA, NULL AS VADE_TARIHI, "
                                               "500.0 AS BORC, 0.0 AS ALACAK, 500.0 AS BAKIYE UNION ALL "
                                               "SELECT '2026-01-03', 'T7', '', NULL, 0.0, 200.0, 500.0;"));
    // The company is swapped so the next query finds this procedure; the page uses it without
    // being placed again.
    ctx->company = db.company({procs.path()});
    // Clears the executed and message records, so only this printout's are checked.
    dialogs.clearRecord();
    sayfa->CariHareketYazdir(QStringLiteral("120"));
    EXPECT_TRUE(dialogs.executed().isEmpty());
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{QStringLiteral("Ekstre toplamları tutmuyor, yazdırılmadı. Belge T7: bakiye 300,00 olmalı, 500,00 bulundu.")});
}

// The password gate, as each kind of user meets it.
TEST_F(CariHareketSayfasiTest, GateAsksCustomersOnceWhileTheyStayOnTheFinancePage)
{
    // Turns the gate on. The statement is loaded first so the cancel path can be seen to clear it.
    ctx->properties->IsHesapPassword = true;
    sayfa->btnCariHesapClick();
    ASSERT_GT(sayfa->hareketler().rowCount(), 0);

    // Cancel: back to the search page, nothing of the statement left, nor
    // shown behind the prompt.
    int arkada = -1;
    // The row count is taken while the prompt is open; 0 shows that the statement was emptied
    // before asking.
    dialogs.answerExec([&](QDialog&) {
        arkada = sayfa->hareketler().rowCount();
        return int(QDialog::Rejected);
    });
    // (brought forward by another screen, not by "Finans")
    host->pencere.show();
    // A direct showPage, not finans(), still triggers the gate.
    host->showPage(host->page(QStringLiteral("tabFinans")));
    QCoreApplication::processEvents();
    EXPECT_EQ(arkada, 0);
    EXPECT_EQ(dialogs.executed(), QStringList{QStringLiteral("TfrmNetsisSifre")});
    EXPECT_EQ(sayfa->hareketler().rowCount(), 0);
    // gosterilen lists the pages shown in order; after a cancel the last one is the search page.
    EXPECT_EQ(host->gosterilen.last(), QStringLiteral("tabArama"));
    EXPECT_FALSE(sayfa->sifreGecildi());

    // Wrong, then right: a message, then through.
    dialogs.clearRecord();
    dialogs.answerExec(sifreGir(QStringLiteral("yanlis")));
    finansaGit();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Gridiğiniz bilgiler yanlış tekrar deneyiniz..")});
    EXPECT_EQ(host->gosterilen.last(), QStringLiteral("tabArama"));
    dialogs.clearRecord();
    dialogs.answerExec(sifreGir(QStringLiteral("1234")));
    finansaGit();
    EXPECT_TRUE(sayfa->sifreGecildi());
    EXPECT_EQ(host->gosterilen.last(), QStringLiteral("tabFinans"));
    sayfa->btnCariHesapClick();
    EXPECT_GT(sayfa->hareketler().rowCount(), 0);

    // Another finance tab and back: no question.
    auto* pgc = host->page(QStringLiteral("tabFinans"))->findChild<QTabWidget*>(QStringLiteral("pgcFinans"));
    ASSERT_NE(pgc, nullptr);
    auto* diger = new QWidget;
    diger->setObjectName(QStringLiteral("tabYaslandirma"));
    pgc->addTab(diger, QStringLiteral("Yaşlandırma"));
    pgc->setCurrentWidget(diger);
    // Switching tabs inside pgcFinans does not ask again. The count stays 1 because the record was
    // cleared before the right password.
    pgc->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.executed().size(), 1);
    EXPECT_GT(sayfa->hareketler().rowCount(), 0);

    // Leaving the page forgets the password and the statement; coming back asks.
    host->showPage(host->page(QStringLiteral("tabArama")));
    EXPECT_FALSE(sayfa->sifreGecildi());
    EXPECT_EQ(sayfa->hareketler().rowCount(), 0);
    dialogs.answerExec(sifreGir(QStringLiteral("1234")));
    finansaGit();
    EXPECT_EQ(dialogs.executed().size(), 2);
    EXPECT_TRUE(sayfa->sifreGecildi());
    // "Finans" pressed on the finance page itself asks again too.
    dialogs.answerExec(sifreGir(QStringLiteral("1234")));
    host->finans();
    QCoreApplication::processEvents();
    // Three prompts since the last clear: the right password, the return after leaving, and this
    // finans().
    EXPECT_EQ(dialogs.executed().size(), 3);
}

// The page brought forward while a statement of another action is on its way
// asks for the password only once that statement has ended.
TEST_F(CariHareketSayfasiTest, GateWaitsForTheStatementOnItsWay)
{
    ctx->properties->IsHesapPassword = true;
    host->pencere.show();
    bool icinde = true;
    int soruldu = 0;
    dialogs.answerExec([&](QDialog& d) {
        ++soruldu;
        icinde = db::StatementWait::inFlight();
        return sifreGir(QStringLiteral("1234"))(d);
    });
    // The page switch is queued to fire while StatementWait::run is busy. The gate must hold the
    // prompt until no statement is in flight, so nothing has been asked when run returns.
    QTimer::singleShot(0, &host->pencere, [&] { host->showPage(host->page(QStringLiteral("tabFinans"))); });
    db::StatementWait::run([] { std::this_thread::sleep_for(std::chrono::milliseconds(150)); });
    EXPECT_EQ(soruldu, 0);
    QElapsedTimer saat;
    saat.start();
    // Waits up to 2 seconds in 20 ms slices for the delayed prompt. icinde false shows it came
    // only after the statement had ended.
    while (soruldu == 0 && saat.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(soruldu, 1);
    EXPECT_FALSE(icinde);
    EXPECT_TRUE(sayfa->sifreGecildi());
}

TEST_F(CariHareketSayfasiTest, GateNeverAsksSalesmenNorWithTheSettingOffAndNeedsARowAndAColumn)
{
    // Setting off, then a salesman with it on: no question.
    finansaGit();
    ctx->properties->IsHesapPassword = true;
    // Makes the user a salesman with the gate on. The account code is set again for finansaGit.
    testsupport::demoPlasiyer(*ctx->user);
    ctx->user->CariKodu = QStringLiteral("120");
    host->showPage(host->page(QStringLiteral("tabArama")));
    finansaGit();
    EXPECT_TRUE(dialogs.executed().isEmpty());

    // A login code without a tb_carisabit row stays in the dialog silently;
    // a terminal with no password column cannot pass.
    struct Durum {
        const char* kod;
        int terminal;
        const char* sifre;
        bool gecer;
        bool mesaj;
    };
    // Each case gives the login code, terminal, typed password, whether the gate passes and
    // whether messages appear. Two clicks per case mean a wrong password shows 2 messages. YOK-1
    // has no tb_carisabit row, so it stays in the dialog with none. Terminals 13 and 0 fail even
    // with "1234", while terminal 2 accepts "1234" but not "12345".
    const Durum durumlar[] = {
        {"120", 1, "1234", true, false},
        {"120", 2, "1234", true, false},
        {"120", 2, "12345", false, true},
        {"YOK-1", 1, "1234", false, false},
        {"120", 13, "1234", false, true},
        {"120", 0, "1234", false, true},
    };
    for (const Durum& d : durumlar) {
        // Each case starts from the search page, so finansaGit brings the gate up fresh.
        host->showPage(host->page(QStringLiteral("tabArama")));
        testsupport::demoBayi(*ctx->user, QString::fromLatin1(d.kod), d.terminal);
        dialogs.clearRecord();
        dialogs.answerExec(sifreGir(QString::fromLatin1(d.sifre), 2));
        finansaGit();
        EXPECT_EQ(sayfa->sifreGecildi(), d.gecer) << d.kod << "/" << d.terminal;
        EXPECT_EQ(dialogs.messages().size(), d.mesaj ? 2u : 0u) << d.kod << "/" << d.terminal;
    }
}

TEST_F(CariHareketSayfasiTest, WithoutHareketGormeFinansOpensAnotherTab)
{
    auto* pgc = host->page(QStringLiteral("tabFinans"))->findChild<QTabWidget*>(QStringLiteral("pgcFinans"));
    auto* banka = new QWidget;
    banka->setObjectName(QStringLiteral("tabBankaHesaplari"));
    pgc->addTab(banka, QStringLiteral("Banka Hesapları"));
    ctx->properties->IsHesapPassword = true;
    // Without HAREKET_GORME, the Cari Hareket tab at index 0 is hidden and another tab is
    // selected. No password is asked even with the gate on.
    ctx->yetkiler.HAREKET_GORME = false;
    finansaGit();
    EXPECT_EQ(pgc->currentWidget(), banka);
    EXPECT_FALSE(pgc->isTabVisible(0));
    EXPECT_TRUE(dialogs.executed().isEmpty());
    // Placing again finds the same tab.
    EXPECT_EQ(finance::finansSayfasiniYerlestir(*host), sayfa);
}
