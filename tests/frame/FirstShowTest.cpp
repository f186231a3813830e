// The main window's first showing with a real login on the demo databases:
// the dealer, the salesman who must pick a customer, and a cancelled login;
// and what follows a change of the customer worked for.
#include "data/DataFixture.h"

#include "catalogue/AramaSayfasi.h"
#include "orders/basket/SepetSayfasi.h"
#include "data/CariIslemleri.h"
#include "finance/BolgeYaslandirma.h"
#include "platform/grid/DataGrid.h"
#include "frame/TfrmListeMain.h"
#include "support/TraceAssert.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

class FirstShow : public DataFixture {
protected:
    // Saves a picture of the window when BAYI_SCREENSHOT_DIR is set.
    static void picture(QWidget& w, const char* name)
    {
        const QString dir = qEnvironmentVariable("BAYI_SCREENSHOT_DIR");
        if (!dir.isEmpty()) w.grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
    }
};

TEST_F(FirstShow, DealerLogsInAndTheWindowShowsTheCustomer)
{
    workstation("Musteri", 1);
    dialogs.allowUnusedAnswers();
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("120"), QStringLiteral("1234")); });
    shell::TfrmListeMain w(*ctx);
    w.resize(1280, 800);
    w.show();
    ASSERT_TRUE(ctx->GirisYapildi);
    EXPECT_EQ(ctx->user->CariKodu, QStringLiteral("120"));
    EXPECT_EQ(ctx->user->Plasiyermi, QStringLiteral("H"));
    const QString nameBar = w.findChild<QLabel*>(QStringLiteral("pnlMusteriAdi"))->text();
    EXPECT_FALSE(nameBar.isEmpty());
    EXPECT_TRUE(nameBar.contains(ctx->user->Cariisim)) << nameBar.toStdString();
    EXPECT_TRUE(w.findChild<QToolButton*>(QStringLiteral("btnSifreDegistir"))->isEnabled());
    // Dealer 120 shares its owner group with another account and the demo
    // settings switch multi-account work on: the customer choice is offered.
    EXPECT_TRUE(ctx->properties->CokluCari);
    EXPECT_TRUE(w.findChild<QAction*>(QStringLiteral("ackCariSecim"))->isVisible());
    // The settings table was read and the filter lists were filled.
    EXPECT_GT(w.findChild<QComboBox*>(QStringLiteral("cmbMarka"))->count(), 1);
    // The demo dealer's oldest open debt is due: the special aging brings the
    // finance page forward on its aging tab.
    EXPECT_EQ(w.findChild<QTabWidget*>(QStringLiteral("pgcWorkArea"))->currentWidget()->objectName(), "tabFinans");
    auto* finans = w.findChild<QTabWidget*>(QStringLiteral("pgcFinans"));
    ASSERT_NE(finans, nullptr);
    EXPECT_EQ(finans->currentWidget()->objectName(), "tabYaslandirma");
    EXPECT_TRUE(finans->isTabVisible(finans->currentIndex()));
    // "Yaşlandırma Hesapla" stands among the statement's buttons.
    auto* yaslandirma = w.findChild<QPushButton*>(QStringLiteral("btnYaslandirmaHesapla"));
    ASSERT_NE(yaslandirma, nullptr);
    EXPECT_EQ(yaslandirma->parentWidget()->objectName(), "pnlCariToplam");
    // The region aging list prints an account's statement through the finance page.
    auto* bolge = w.findChild<finance::BolgeYaslandirmaSayfasi*>();
    ASSERT_NE(bolge, nullptr);
    EXPECT_TRUE(bool(bolge->CariHareketYazdir));
    EXPECT_TRUE(w.isVisible());
    picture(w, "ana-pencere-bayi.png");
}

TEST_F(FirstShow, TheTerminalsPermissionsReachTheSearchGridAndThePaymentButton)
{
    workstation("Musteri", 1);
    q(QStringLiteral("UPDATE tb_caridetay SET POS_KULLANIM = 0, RESIM_GOSTER = 0, MIKTAR_GOSTERME = 1, "
                     "ENCOKSATAN_GORME = 0 WHERE cari_kod = '120' AND terminalno = 1"));
    dialogs.allowUnusedAnswers();
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("120"), QStringLiteral("1234")); });
    shell::TfrmListeMain w(*ctx);
    w.show();
    ASSERT_TRUE(ctx->GirisYapildi);
    // The virtual POS is on in the demo settings; the terminal may not use it.
    ASSERT_TRUE(ctx->properties->SanalPos);
    EXPECT_FALSE(w.isButtonVisible(QStringLiteral("btnSanalPos")));
    const grid::DataGrid* g = w.arama()->grid();
    EXPECT_FALSE(g->isColumnVisible(QStringLiteral("colResim")));
    EXPECT_FALSE(g->isColumnVisible(QStringLiteral("stok_bakiye")));
    EXPECT_TRUE(g->isColumnVisible(QStringLiteral("muadil")));
    // The pages still to come read theirs from the context.
    EXPECT_FALSE(ctx->yetkiler.ENCOKSATAN_GORME);
    EXPECT_TRUE(ctx->yetkiler.HAREKET_GORME);
}

TEST_F(FirstShow, SalesmanMustPickACustomerAndCancellingEndsTheRun)
{
    workstation("Plasiyer", 1);
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("P01"), QStringLiteral("1234")); });
    dialogs.answerExec([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Cari Rehber"));
        return int(QDialog::Rejected);  // no customer chosen
    });
    shell::TfrmListeMain w(*ctx);
    w.show();
    EXPECT_FALSE(ctx->GirisYapildi);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(FirstShow, SalesmanChoosesACustomer)
{
    workstation("Plasiyer", 1);
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("P01"), QStringLiteral("1234")); });
    QString chosen;
    dialogs.answerExec([&chosen](QDialog& d) { return firstCustomer(d, &chosen); });
    dialogs.allowUnusedAnswers();
    shell::TfrmListeMain w(*ctx);
    w.show();
    ASSERT_TRUE(ctx->GirisYapildi);
    EXPECT_EQ(ctx->user->Plasiyermi, QStringLiteral("E"));
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(ctx->user->CariKodu, chosen);
    auto* cariSecim = w.findChild<QAction*>(QStringLiteral("ackCariSecim"));
    EXPECT_TRUE(cariSecim->isVisible());

    // The action opens the customer look-up again (cancelled here: nothing changes).
    const qsizetype opened = dialogs.executed().size();
    dialogs.answerExec(int(QDialog::Rejected));
    cariSecim->trigger();
    EXPECT_EQ(dialogs.executed().size(), opened + 1);
    EXPECT_EQ(ctx->user->CariKodu, chosen);
}

TEST_F(FirstShow, AnotherCustomerRepeatsTheSearchForItsPricesUnlessTheBasketIsInFront)
{
    workstation("Plasiyer", 1);
    dialogs.allowUnusedAnswers();
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("P01"), QStringLiteral("1234")); });
    dialogs.answerExec([](QDialog& d) { return firstCustomer(d); });
    shell::TfrmListeMain w(*ctx);
    w.show();
    ASSERT_TRUE(ctx->GirisYapildi);
    w.arama()->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->setText(QStringLiteral("FREN"));
    w.arama()->actBulExecute();

    const QString liste = QStringLiteral(
        "EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,"
        ":TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER");
    const auto aramaSayisi = [&] {
        int n = 0;
        for (const db::TraceEntry& e : trace().entries())
            if (testsupport::normalizedSql(e.text) == testsupport::normalizedSql(liste)) ++n;
        return n;
    };
    const auto sonAramaCarisi = [&] {
        QString kod;
        for (const db::TraceEntry& e : trace().entries())
            if (testsupport::normalizedSql(e.text) == testsupport::normalizedSql(liste))
                for (const db::Param& p : e.params)
                    if (p.name.compare(QLatin1String("CARIKOD"), Qt::CaseInsensitive) == 0) kod = p.value.toString();
        return kod;
    };

    // On the search page the search runs again for the new customer.
    const int once = aramaSayisi();
    data::MusteriYukle(*ctx, QStringLiteral("121"), 1);
    EXPECT_EQ(aramaSayisi(), once + 1);
    EXPECT_EQ(sonAramaCarisi(), QStringLiteral("121"));

    // With the basket in front only the basket follows.
    w.showPage(w.page(QStringLiteral("tabSepet")));
    data::MusteriYukle(*ctx, QStringLiteral("122"), 1);
    EXPECT_EQ(aramaSayisi(), once + 1);
    EXPECT_EQ(w.workArea()->currentWidget(), w.page(QStringLiteral("tabSepet")));
}

// The login window opens before the pages' screens are placed; they are
// placed one per event-loop turn while it waits, and all are in place once
// the login is through.
TEST_F(FirstShow, TheLoginWindowOpensBeforeThePagesAreFilled)
{
    workstation("Musteri", 1);
    dialogs.allowUnusedAnswers();
    shell::TfrmListeMain w(*ctx);
    bool aramaGiristeVar = true;
    bool aramaBirTurSonraVar = false;
    bool sepetBirTurSonraVar = true;
    dialogs.answerExec([&](QDialog& d) {
        if (d.objectName() == QLatin1String("frmGirisEkrani")) {
            aramaGiristeVar = w.arama() != nullptr;
            QCoreApplication::processEvents();
            aramaBirTurSonraVar = w.arama() != nullptr;
            sepetBirTurSonraVar = w.findChild<orders::SepetSayfasi*>() != nullptr;
        }
        return login(d, QStringLiteral("120"), QStringLiteral("1234"));
    });
    w.show();
    ASSERT_TRUE(ctx->GirisYapildi);
    EXPECT_FALSE(aramaGiristeVar);
    EXPECT_TRUE(aramaBirTurSonraVar);
    EXPECT_FALSE(sepetBirTurSonraVar);
    EXPECT_NE(w.findChild<orders::SepetSayfasi*>(), nullptr);
    EXPECT_NE(w.findChild<QPushButton*>(QStringLiteral("btnYaslandirmaHesapla")), nullptr);
}

TEST_F(FirstShow, CancelledLoginClosesWithoutQuestionsOrLogout)
{
    workstation("Musteri", 1);
    dialogs.answerExec([](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("btnHayir"))->click();
        return int(QDialog::Rejected);
    });
    shell::TfrmListeMain w(*ctx);
    w.show();
    EXPECT_FALSE(ctx->GirisYapildi);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(testsupport::findTraced(ctx->dataModule->trace(), QStringLiteral("exec ap_Logout :ID")), -1);
}

}  // namespace
