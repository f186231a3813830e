// The demo dealer's statement through the real main window: with the account
// password switched on it opens "Finans", passes the password, fetches the
// statement and saves it as a PDF from the preview.
#include "data/DataFixture.h"

#include "finance/CariHareketSayfasi.h"
#include "frame/TfrmListeMain.h"
#include "platform/db/Query.h"
#include "platform/grid/DisplayFormat.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The shared data fixture, unchanged; db, q, workstation, dialogs and ctx below come from it.
class EkstreAkisi : public DataFixture {};

TEST_F(EkstreAkisi, DealerPassesThePasswordFetchesTheStatementAndSavesItsPdf)
{
    // Turns the account password on in every settings row before the window reads its settings.
    db::Query(*db.company(), QStringLiteral("UPDATE tb_ayarlar SET HDOKUM_ISPASSWORD = 1")).exec();
    // The totals are summed straight from the movement table, so the page's figures are compared
    // with an independent result.
    const db::RowSet toplam = q(QStringLiteral("SELECT SUM(BORC), SUM(ALACAK) FROM TBLCAHAR WHERE CARI_KOD = '120'"));
    const double borc = toplam.value(0, 0).toDouble(), alacak = toplam.value(0, 1).toDouble();

    workstation("Musteri", 1);
    // Queued before the window is built, so the login it asks for is answered with the dealer's
    // code and password.
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("120"), QStringLiteral("1234")); });
    shell::TfrmListeMain w(*ctx);
    w.resize(1400, 900);
    w.show();
    // Without these the rest would test a logged-out window, or one that never asks for the
    // password.
    ASSERT_TRUE(ctx->GirisYapildi);
    ASSERT_TRUE(ctx->properties->IsHesapPassword);

    // "Finans": the password prompt, answered right.
    bool soruldu = false;
    // The password dialog's answer checks the dialog by its object name, types the right password
    // and presses OK. It returns whatever result the dialog then holds.
    dialogs.answerExec([&](QDialog& d) {
        soruldu = d.objectName() == u"TfrmNetsisSifre";
        d.findChild<QLineEdit*>(QStringLiteral("edtSifre"))->setText(QStringLiteral("1234"));
        d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
        return d.result();
    });
    w.findChild<QToolButton*>(QStringLiteral("btnFinans"))->click();
    // Waits up to three seconds each for the prompt and for the page to mark the password as
    // passed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return soruldu; }, 3000));
    auto* sayfa = w.findChild<finance::CariHareketSayfasi*>();
    ASSERT_NE(sayfa, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sayfa->sifreGecildi(); }, 3000));
    EXPECT_TRUE(sayfa->isVisible());
    auto* pgc = w.findChild<QTabWidget*>(QStringLiteral("pgcFinans"));
    ASSERT_NE(pgc, nullptr);
    // The Finans tabs open on the account movement tab.
    EXPECT_EQ(pgc->currentWidget()->objectName(), QStringLiteral("tabCariHareket"));
    EXPECT_EQ(pgc->tabText(pgc->currentIndex()), QStringLiteral("Cari Hareket"));
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("pnlAylikCari"))->isVisible()) << "the demo shows the monthly debt";

    // "Cari Hesap Getir": the procedure's totals.
    sayfa->findChild<QPushButton*>(QStringLiteral("btnCariHesap"))->click();
    // Two sections: positive amounts with grouping and two decimals, negative ones the same with a
    // leading minus.
    const QString bicim = QStringLiteral(",0.00;-,0.00");
    EXPECT_EQ(sayfa->findChild<QLineEdit*>(QStringLiteral("numBorcToplami"))->text(), grid::formatNumber(borc, bicim));
    EXPECT_EQ(sayfa->findChild<QLineEdit*>(QStringLiteral("numAlacakToplami"))->text(), grid::formatNumber(alacak, bicim));
    // The balance box holds the difference without its sign. Its caption turns to debit only when
    // debit exceeds credit by more than half a kuruş.
    EXPECT_EQ(sayfa->findChild<QLineEdit*>(QStringLiteral("numBakiye"))->text(),
              grid::formatNumber(std::abs(borc - alacak), bicim));
    EXPECT_EQ(sayfa->findChild<QGroupBox*>(QStringLiteral("grpBakiye"))->title(),
              borc - alacak > 0.005 ? QStringLiteral("Borç Bakiye") : QStringLiteral("Alacak Bakiye"));
    EXPECT_GT(sayfa->hareketler().rowCount(), 0);

    // "Cari Hesap Yazdır": the preview, "PDF Kaydet", a whole file.
    const QString yol = iniFolder() + QStringLiteral("/ekstre-120.pdf");
    // The save path is queued before the preview opens, so the save dialog raised by "PDF Kaydet"
    // receives it.
    dialogs.answerSaveFile(yol);
    // The preview is answered by triggering its "PDF Kaydet" action and is then closed as
    // accepted.
    dialogs.answerExec([](QDialog& d) {
        for (QAction* a : d.findChildren<QAction*>())
            if (a->text() == u"PDF Kaydet") a->trigger();
        return int(QDialog::Accepted);
    });
    sayfa->findChild<QPushButton*>(QStringLiteral("btnCariPrint"))->click();
    QFile pdf(yol);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray icerik = pdf.readAll();
    EXPECT_TRUE(icerik.startsWith("%PDF"));
    EXPECT_TRUE(icerik.trimmed().endsWith("%%EOF"));
    EXPECT_TRUE(icerik.contains("/Author"));
    // The last dialog run is the statement report's preview.
    EXPECT_EQ(dialogs.executed().last(), QStringLiteral("CariHareketReport"));
}

}  // namespace
