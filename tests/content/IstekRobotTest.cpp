// The request window and the search-word correction window.
#include "content/Bildirimler.h"
#include "content/TfrmIstekOneri.h"
#include "content/TfrmRobot.h"

#include "data/ProgramUser.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"
#include "support/DemoUsers.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

void resim(QWidget& w, const char* ad)
{
    const QString dir = qEnvironmentVariable("BAYI_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w.grab().save(QDir(dir).filePath(QString::fromLatin1(ad)));
}

// Types text as the keyboard does, Turkish letters included.
void yaz(QWidget* w, const QString& metin)
{
    // Each character goes as its own press and release, with Key_unknown and the character as the
    // event text, so the widget gets the text as it stands.
    for (const QChar c : metin) {
        QKeyEvent bas(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &bas);
        QKeyEvent birak(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &birak);
    }
}

// Dealer 120 is logged in on terminal 1 on the test database. No main window is built; each test
// makes its own window.
class IstekRobotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.company = m_db.company();
        ctx.user = std::make_unique<data::TProgramUser>();
        testsupport::demoBayi(*ctx.user, QStringLiteral("120"), 1);
        ctx.GirisYapildi = true;
    }

    db::RowSet rows(const QString& s) { return db::Query(*ctx.company, s).open(); }
    // Reads column N of the first row, so count queries must alias their count as N.
    int sayi(const QString& s) { return rows(s).toInt(0, QStringLiteral("N")); }
    int robotSayisi() { return sayi(QStringLiteral("SELECT count(*) AS N FROM tb_robot")); }

    testsupport::TestDatabase m_db;
    ScriptedDialogs dialogs;
    shell::AppContext ctx{dialogs};
};

// ---------------------------------------------------------------- requests

TEST_F(IstekRobotTest, ARequestIsStoredUnderTheCustomerAndItsWriter)
{
    struct Durum {
        const char* ad;
        bool plasiyer;
        const char* kayitId;
    };
    // Both writers store the request under customer 120. KAYITID holds the writer: 120 for the
    // customer and P01 for the salesman.
    const Durum durumlar[] = {{"customer", false, "120"}, {"salesman", true, "P01"}};
    for (const Durum& d : durumlar) {
        // The user is switched at the top of each pass, and CariKodu is set to 120 afterwards for
        // both.
        if (d.plasiyer)
            testsupport::demoPlasiyer(*ctx.user);
        else
            testsupport::demoBayi(*ctx.user, QStringLiteral("120"), 1);
        ctx.user->CariKodu = QStringLiteral("120");
        // The table is emptied each pass, so exactly one row is expected.
        db::Query(*ctx.company, QStringLiteral("DELETE FROM TB_ISTEKSIKAYET")).exec();
        content::TfrmIstekOneri pencere(ctx);
        EXPECT_EQ(pencere.windowTitle(), "İstek Öneri Bildirimi");
        pencere.findChild<QPlainTextEdit*>(QStringLiteral("memNote"))->setPlainText(QStringLiteral("Katalogda resimler büyük olsun"));
        pencere.findChild<QPushButton*>(QStringLiteral("btnSepeteEkle"))->click();
        EXPECT_EQ(pencere.result(), int(QDialog::Accepted)) << d.ad;
        const db::RowSet r = rows(QStringLiteral("SELECT CARI_KOD, KAYITID, MESSAGE FROM TB_ISTEKSIKAYET"));
        ASSERT_EQ(r.rowCount(), 1) << d.ad;
        EXPECT_EQ(r.text(0, QStringLiteral("CARI_KOD")), "120") << d.ad;
        EXPECT_EQ(r.text(0, QStringLiteral("KAYITID")), QString::fromLatin1(d.kayitId)) << d.ad;
        EXPECT_EQ(r.text(0, QStringLiteral("MESSAGE")), "Katalogda resimler büyük olsun") << d.ad;
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(IstekRobotTest, AnEmptyOrBlankRequestIsRefusedAndTheWindowStays)
{
    // Empty, spaces only, and spaces with a tab are all treated as blank.
    for (const char* metin : {"", "   ", " \t  "}) {
        // Clears the recorded messages, so each pass expects exactly one.
        dialogs.clearRecord();
        content::TfrmIstekOneri pencere(ctx);
        pencere.findChild<QPlainTextEdit*>(QStringLiteral("memNote"))->setPlainText(QString::fromLatin1(metin));
        pencere.btnSepeteEkleClick();
        // The window is not accepted; the one Attention message is the only reaction.
        EXPECT_NE(pencere.result(), int(QDialog::Accepted)) << '"' << metin << '"';
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, "Mesaj Boş geçilemez");
        EXPECT_EQ(dialogs.messages()[0].kind, shell::MessageKind::Attention);
    }
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) AS N FROM TB_ISTEKSIKAYET")), 0);
}

TEST_F(IstekRobotTest, TheRequestTextTakesNoLineBreak)
{
    content::TfrmIstekOneri pencere(ctx);
    auto* not_ = pencere.findChild<QPlainTextEdit*>(QStringLiteral("memNote"));
    QTest::keyClicks(not_, QStringLiteral("iade"));
    // Both Return and keypad Enter are swallowed, so the two typed parts join into "iade formu".
    QTest::keyClick(not_, Qt::Key_Return);
    QTest::keyClick(not_, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClicks(not_, QStringLiteral(" formu"));
    EXPECT_EQ(not_->toPlainText(), "iade formu");
    // Pasted lines join into one paragraph.
    QApplication::clipboard()->setText(QStringLiteral(" hızlı\r\nolsun\n"));
    not_->paste();
    EXPECT_FALSE(not_->toPlainText().contains(QLatin1Char('\n')));
    EXPECT_EQ(not_->document()->blockCount(), 1);
    // The window was never closed, so its result is still 0.
    EXPECT_EQ(pencere.result(), 0);
    pencere.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&pencere));
    resim(pencere, "istek-oneri.png");
}

TEST_F(IstekRobotTest, TheToolButtonOpensTheRequestWindow)
{
    // Answers the request window with Rejected; the executed list records it by its object name.
    dialogs.answerExec(int(QDialog::Rejected));
    content::btnIstekSikayetClick(ctx, nullptr);
    EXPECT_EQ(dialogs.executed(), QStringList{QStringLiteral("frmIstekOneri")});
}

// ---------------------------------------------------------------- corrections

TEST_F(IstekRobotTest, WordsAreFoldedToLatinCapitals)
{
    // Turkish letters fold to Latin capitals, dotless ı and dotted i both to I. Outer spaces are
    // trimmed and inner ones kept. Empty input stays empty.
    const std::pair<const char*, const char*> durumlar[] = {
        {"şaft", "SAFT"},   {"ŞİŞ", "SIS"},         {"ĞÇÖÜ", "GCOU"},     {"ğçöü", "GCOU"},
        {"ılık", "ILIK"},   {"istanbul", "ISTANBUL"}, {"  aks  ", "AKS"}, {"fren balatası", "FREN BALATASI"},
        {"AMORTİSÖR", "AMORTISOR"}, {"", ""},
    };
    for (const auto& [girdi, beklenen] : durumlar)
        EXPECT_EQ(content::robotKelimesi(QString::fromUtf8(girdi)), QString::fromUtf8(beklenen)) << girdi;
}

class RobotTest : public IstekRobotTest {
protected:
    void SetUp() override
    {
        IstekRobotTest::SetUp();
        m_pencere = std::make_unique<content::TfrmRobot>(ctx);
        // Every RobotTest starts from a shown window, which is already in insert state (see
        // ShowingListsTheRecords…).
        m_pencere->show();
    }

    content::TfrmRobot& w() { return *m_pencere; }
    QToolButton* dugme(const char* ad) { return w().findChild<QToolButton*>(QString::fromLatin1(ad)); }

    // Types a correct word and leaves the box.
    void dogruYaz(const QString& kelime)
    {
        // Clears, types, then calls edtDogruExit directly in place of a focus change.
        w().dogru().clear();
        yaz(&w().dogru(), kelime);
        w().edtDogruExit();
    }
    // Types the wrong words as a user does (the box is bound to the record).
    void yanlisYaz(const QString& metin)
    {
        // Select-all and Delete empty the box through the keyboard, as a user would, before
        // typing.
        w().yanlis().selectAll();
        QTest::keyClick(&w().yanlis(), Qt::Key_Delete);
        yaz(&w().yanlis(), metin);
    }
    db::RowSet kayit(const char* dogru)
    {
        // Matches d_kelime exactly, so callers pass the folded word, e.g. "SIS".
        return db::Query(*ctx.company, QStringLiteral("SELECT * FROM tb_robot WHERE d_kelime = :D"))
            .bindText(QStringLiteral("D"), QString::fromUtf8(dogru))
            .open();
    }
    // Walks the shown rows, compares the d_kelime column, and returns the matching row in the
    // underlying model, which the double-click slot takes. Returns -1 when the word is not listed.
    int listeSatiri(const char* dogru)
    {
        auto& m = w().liste().gridModel();
        const int kolon = w().liste().columnOf(QStringLiteral("d_kelime"));
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.index(r, kolon).data().toString() == QString::fromUtf8(dogru))
                return m.sourceRow(r);
        return -1;
    }

    std::unique_ptr<content::TfrmRobot> m_pencere;
};

TEST_F(RobotTest, ShowingListsTheRecordsAndStartsANewOne)
{
    EXPECT_EQ(w().windowTitle(), "Robot Kelime Kayıtları");
    // The list holds every tb_robot row, and the demo has at least one.
    EXPECT_EQ(w().liste().gridModel().rowCount(), robotSayisi());
    EXPECT_GT(robotSayisi(), 0);
    EXPECT_EQ(w().kayit().state(), grid::EditState::Insert);
    const char* basliklar[] = {"Sıra No", "Doğru Kelime", "Yanlış Kelimeler"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w().liste().model()->headerData(i, Qt::Horizontal).toString(), QString::fromUtf8(basliklar[i]));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w()));
    EXPECT_EQ(w().findChild<QWidget*>(QStringLiteral("pnlIslemler"))->width(), 64);
    resim(w(), "robot.png");
}

TEST_F(RobotTest, ANewWordIsStoredFoldedAndTheWindowStartsOver)
{
    const int once = robotSayisi();
    dogruYaz(QStringLiteral("şiş"));
    // The box shows ŞİŞ, but the stored word below is folded to SIS.
    EXPECT_EQ(w().dogru().text(), "ŞİŞ");  // capitals as typed
    yanlisYaz(QStringLiteral("şşş, sis"));
    dugme("btnKAYDET")->click();
    EXPECT_EQ(robotSayisi(), once + 1);
    const db::RowSet r = kayit("SIS");
    ASSERT_EQ(r.rowCount(), 1);
    // The wrong words are folded too: "şşş, sis" becomes "SSS, SIS".
    EXPECT_EQ(r.text(0, QStringLiteral("y_kelime")), "SSS, SIS");
    // Emptied, list reloaded, no current record.
    EXPECT_TRUE(w().dogru().text().isEmpty());
    EXPECT_TRUE(w().yanlis().text().isEmpty());
    EXPECT_EQ(w().liste().gridModel().rowCount(), once + 1);
    EXPECT_EQ(w().kayit().recordCount(), 0);
    EXPECT_EQ(w().kayit().state(), grid::EditState::Browse);
}

// "şaft" is the stored "SAFT": its record opens instead of a duplicate.
TEST_F(RobotTest, AnExistingWordOpensItsRecord)
{
    const int once = robotSayisi();
    dogruYaz(QStringLiteral("şaft"));
    EXPECT_EQ(w().kayit().state(), grid::EditState::Browse);
    ASSERT_EQ(w().kayit().recordCount(), 1);
    EXPECT_EQ(w().kayit().record(0).text(QStringLiteral("d_kelime")), "SAFT");
    EXPECT_EQ(w().dogru().text(), "SAFT");
    EXPECT_EQ(w().yanlis().text(), "SAFF, SHAFT");
    yanlisYaz(QStringLiteral("saff, shaft, şaf"));
    EXPECT_EQ(w().kayit().state(), grid::EditState::Edit);
    // Leaving the box again keeps the pending change.
    w().edtDogruExit();
    EXPECT_EQ(w().kayit().state(), grid::EditState::Edit);
    dugme("btnKAYDET")->click();
    // The count is unchanged: the save went into the existing SAFT record, and "şaf" was stored as
    // "SAF".
    EXPECT_EQ(robotSayisi(), once);
    const db::RowSet r = kayit("SAFT");
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.text(0, QStringLiteral("y_kelime")), "SAFF, SHAFT, SAF");
}

TEST_F(RobotTest, TypingAnotherWordNeverRenamesTheShownRecord)
{
    // Loads BALATA as the current record, as a double-click on its row does.
    w().grdStokDBTableView1DblClick(listeSatiri("BALATA"));
    EXPECT_EQ(w().dogru().text(), "BALATA");
    yanlisYaz(QStringLiteral("BALATS, BALETA"));
    dogruYaz(QStringLiteral("kampana"));
    // The pending change went to BALATA under its own word; a new record
    // holds the new word.
    EXPECT_EQ(kayit("BALATA").text(0, QStringLiteral("y_kelime")), "BALATS, BALETA");
    // The new word is not stored until it is saved.
    EXPECT_EQ(kayit("KAMPANA").rowCount(), 0);
    EXPECT_EQ(w().kayit().state(), grid::EditState::Insert);
    EXPECT_EQ(w().dogru().text(), "KAMPANA");
    yanlisYaz(QStringLiteral("kampena"));
    dugme("btnKAYDET")->click();
    EXPECT_EQ(kayit("KAMPANA").text(0, QStringLiteral("y_kelime")), "KAMPENA");
    EXPECT_EQ(kayit("BALATA").rowCount(), 1);
}

TEST_F(RobotTest, AnIncompleteRecordIsRefusedSilently)
{
    // Each pair is a correct and a wrong text. Each has one side empty or blank.
    const std::pair<const char*, const char*> durumlar[] = {
        {"", "kampena"}, {"kampana", ""}, {"kampana", "   "}, {"   ", "kampena"},
    };
    const int once = robotSayisi();
    for (const auto& [dogru, yanlis] : durumlar) {
        SCOPED_TRACE(std::string(dogru) + "|" + yanlis);
        // Cancel, then Ekle, starts each pass with a fresh new record.
        dugme("btnVAZGEC")->click();
        dugme("btnEkle")->click();
        dogruYaz(QString::fromLatin1(dogru));
        yanlisYaz(QString::fromLatin1(yanlis));
        dugme("btnKAYDET")->click();
        // Nothing is stored, the record stays in insert state, and the loop ends with no message
        // shown.
        EXPECT_EQ(robotSayisi(), once);
        EXPECT_EQ(w().kayit().state(), grid::EditState::Insert);
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(RobotTest, ARecordIsDeletedOnlyAfterYes)
{
    const int once = robotSayisi();
    w().grdStokDBTableView1DblClick(listeSatiri("BUJI"));
    ASSERT_EQ(w().kayit().recordCount(), 1);
    // The first confirmation is answered no: the record and the box stay. The second is answered
    // yes.
    dialogs.answerConfirm(false);
    dugme("btnSIL")->click();
    EXPECT_EQ(dialogs.confirmations(), QStringList{QStringLiteral("Kayıt Silinecek eminmisiniz")});
    EXPECT_EQ(robotSayisi(), once);
    EXPECT_EQ(w().dogru().text(), "BUJI");

    dialogs.answerConfirm(true);
    dugme("btnSIL")->click();
    EXPECT_EQ(robotSayisi(), once - 1);
    EXPECT_EQ(kayit("BUJI").rowCount(), 0);
    EXPECT_TRUE(w().dogru().text().isEmpty());
    // After the delete, the list is reloaded and the box emptied.
    EXPECT_EQ(w().liste().gridModel().rowCount(), once - 1);
}

TEST_F(RobotTest, TheButtonsFollowTheRecordsState)
{
    struct Durum {
        const char* ad;
        std::function<void()> adim;
        bool ekleSil, kaydetVazgec;
    };
    // A window that was never shown has all four buttons disabled.
    content::TfrmRobot kapali(ctx);
    for (const char* ad : {"btnEkle", "btnSIL", "btnKAYDET", "btnVAZGEC"})
        EXPECT_FALSE(kapali.findChild<QToolButton*>(QString::fromLatin1(ad))->isEnabled()) << "closed " << ad;

    // The steps run in order on the shown window, each starting from the state the previous one
    // left. Ekle and Sil follow ekleSil; Kaydet and Vazgeç follow kaydetVazgec. In every row the
    // two flags are opposite.
    const Durum durumlar[] = {
        {"new on showing", [] {}, false, true},
        {"cancelled", [this] { dugme("btnVAZGEC")->click(); }, true, false},
        {"loaded", [this] { w().grdStokDBTableView1DblClick(listeSatiri("ROTIL")); }, true, false},
        {"edited", [this] { yanlisYaz(QStringLiteral("ROTUL")); }, false, true},
        {"cancelled edit", [this] { dugme("btnVAZGEC")->click(); }, true, false},
        {"added", [this] { dugme("btnEkle")->click(); }, false, true},
    };
    for (const Durum& d : durumlar) {
        d.adim();
        EXPECT_EQ(dugme("btnEkle")->isEnabled(), d.ekleSil) << d.ad;
        EXPECT_EQ(dugme("btnSIL")->isEnabled(), d.ekleSil) << d.ad;
        EXPECT_EQ(dugme("btnKAYDET")->isEnabled(), d.kaydetVazgec) << d.ad;
        EXPECT_EQ(dugme("btnVAZGEC")->isEnabled(), d.kaydetVazgec) << d.ad;
    }
    // A cancelled edit shows the record's own word again.
    EXPECT_EQ(kayit("ROTIL").text(0, QStringLiteral("y_kelime")), "ROTILL, ROTUL");
}

TEST_F(RobotTest, EnterMovesToTheNextBoxLikeTab)
{
    w().activateWindow();
    // The window must be active before focus can be set and checked.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    w().dogru().setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return w().dogru().hasFocus(); }));
    yaz(&w().dogru(), QStringLiteral("şaft"));
    // Return moves focus to the next box like Tab, and leaving the first box opens the stored SAFT
    // record.
    QTest::keyClick(&w().dogru(), Qt::Key_Return);
    EXPECT_TRUE(w().yanlis().hasFocus());
    // Leaving the box opened the stored record.
    EXPECT_EQ(w().yanlis().text(), "SAFF, SHAFT");
    // Return does not close the window.
    EXPECT_TRUE(w().isVisible());
}

}  // namespace
