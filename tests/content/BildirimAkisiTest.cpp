// Dealer 120 logs in on the demo databases and clicks the periodic messages away.
#include "data/DataFixture.h"

#include "content/Bildirimler.h"
#include "content/TfrmBildirim.h"
#include "frame/TfrmListeMain.h"

#include <QDir>
#include <QTest>
#include <QTimer>

namespace {

class BildirimAkisi : public DataFixture {};

TEST_F(BildirimAkisi, ADealersPeriodicMessagesAreClickedAwayAndRecorded)
{
    workstation("Musteri", 1);
    dialogs.allowUnusedAnswers();
    // The login answer is queued before show(), because GirisYapildi is asserted right after
    // showing and the scripted answers are used in the order they were queued.
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("120"), QStringLiteral("1234")); });
    shell::TfrmListeMain w(*ctx);
    w.show();
    ASSERT_TRUE(ctx->GirisYapildi);
    EXPECT_TRUE(w.timer("tmrReklam")->isActive());
    EXPECT_TRUE(w.timer("tmrReklam2")->isActive());
    auto* yoklayici = w.findChild<content::ReklamYoklayici*>();
    ASSERT_NE(yoklayici, nullptr);

    // The demo's messages for everybody, newest first: a picture, then a text.
    QStringList gorulen;
    // Answers one notification window. Any other dialog is rejected. The type letter and key are
    // noted, so picture message 102 becomes "R102". A click at (30, 30) closes the window, and the
    // result it leaves is returned.
    const auto tikla = [&gorulen](QDialog& d) {
        auto* b = qobject_cast<shell::TfrmBildirim*>(&d);
        if (!b)
            return int(QDialog::Rejected);
        gorulen << b->fTip + QString::number(b->finckeyno);
        b->show();
        const QString dir = qEnvironmentVariable("BAYI_SCREENSHOT_DIR");
        if (!dir.isEmpty() && b->fTip == QLatin1String("R") && QTest::qWaitForWindowExposed(b))
            b->grab().save(QDir(dir).filePath(QStringLiteral("bildirim-resim.png")));
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(30, 30));
        return b->result();
    };
    // One answer is queued for each window the polls are expected to open: two polls, one message
    // each.
    dialogs.answerExec(tikla).answerExec(tikla);
    yoklayici->tmrReklamTimer();
    yoklayici->tmrReklamTimer();
    // Everything seen: the third poll shows nothing (the salesman's own
    // message is not for a dealer).
    yoklayici->tmrReklamTimer();
    // The order of gorulen shows the newest message, the picture, was shown first.
    EXPECT_EQ(gorulen, (QStringList{QStringLiteral("R102"), QStringLiteral("M101")}));

    const db::RowSet r = q(QStringLiteral("SELECT reklam_id, terminal_no, musteri_id FROM tb_reklamdetay ORDER BY reklam_id"));
    ASSERT_EQ(r.rowCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // Rows are read in reklam_id order, so i = 0 is message 101 and i = 1 is message 102. Both
        // carry the logged-in terminal and dealer code 120.
        EXPECT_EQ(r.toInt(i, QStringLiteral("reklam_id")), 101 + i);
        EXPECT_EQ(r.toInt(i, QStringLiteral("terminal_no")), ctx->user->TerninalNo);
        EXPECT_EQ(r.text(i, QStringLiteral("musteri_id")), "120");
    }
    // Showing and closing the windows leaves the main poll timer running.
    EXPECT_TRUE(w.timer("tmrReklam")->isActive());
}

}  // namespace
