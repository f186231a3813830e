// The periodic message polls, the salesman's notice list and the repeat
// rule of the stand-in server.
#include "content/Bildirimler.h"

#include "content/TfrmBildirim.h"
#include "data/ProgramUser.h"
#include "frame/TfrmListeMain.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridFooter.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/Properties.h"
#include "support/DemoUsers.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Saves a picture of a window when BAYI_SCREENSHOT_DIR is set.
void resim(QWidget& w, const char* ad)
{
    // An empty or unset variable skips the picture, so normal runs write no files.
    const QString dir = qEnvironmentVariable("BAYI_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w.grab().save(QDir(dir).filePath(QString::fromLatin1(ad)));
}

// Builds an in-memory PNG of one solid colour with the given size. It is used as a RESIM blob, so
// a picture message of 320x180 gives a real 320x180 image.
QByteArray png(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return out;
}

// A main window on the demo database with dealer 120 logged in on terminal 3
// (no data module: the first showing runs only the frame). The demo's own
// messages are removed so each test sets its own.
class BildirimTest : public ::testing::Test {
protected:
    // Points user-scope QSettings in both formats at a temporary directory, so the window reads
    // and writes no real user settings.
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_userSettings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_userSettings.path());
        ctx.properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(m_dir.filePath(QStringLiteral("Ayarlar.ini"))));
        ctx.properties->Company = QStringLiteral("DOVANEL OTOMOTİV");
        ctx.properties->MesajBaslik = QStringLiteral("DUYURU");
        ctx.company = m_db.company();
        ctx.user = std::make_unique<data::TProgramUser>();
        // Terminal 3 is what the view-record queries below filter on.
        testsupport::demoBayi(*ctx.user, QStringLiteral("120"), 3);
        ctx.GirisYapildi = true;
        // The demo messages are removed before the window exists, so the first poll can only see
        // messages the test inserts.
        sql(QStringLiteral("DELETE FROM tb_reklam"));
        m_window = std::make_unique<shell::TfrmListeMain>(ctx);
        // Starts the polls and places the screens on the window; TheEndOfTheFirstShowing calls it
        // a second time to show it adds nothing.
        content::bildirimleriBaslat(*m_window);
    }

    void sql(const QString& s) { db::Query(*ctx.company, s).exec(); }
    // Reads column N of the first row, so every count query must alias its count as N.
    int sayi(const QString& s) { return db::Query(*ctx.company, s).open().toInt(0, QStringLiteral("N")); }
    QTimer* timer(const char* ad) { return m_window->timer(ad); }
    // Relies on bildirimleriBaslat in SetUp having created the poller as a child of the window.
    content::ReklamYoklayici& yoklayici() { return *m_window->findChild<content::ReklamYoklayici*>(); }

    // A message of place "P" for everybody.
    void mesaj(int no, const char* tip, int tekrar = 0, const QByteArray& resim = {})
    {
        // Every message gets place 'P' and the same text. A tekrar of 0 means no repeat period
        // (see TheRepeatList…), and an empty resim binds an empty blob.
        db::Query(*ctx.company, QStringLiteral("INSERT INTO tb_reklam (INCKEYNO, TIP, ACIKLAMA, YERI, RESIM, TEKRAR_DAKIKA) "
                                               "VALUES (:NO, :TIP, 'Ay sonuna kadar fren balatalarında %15 ek iskonto.', "
                                               "'P', :RESIM, :TEKRAR)"))
            .bindInt(QStringLiteral("NO"), no)
            .bindText(QStringLiteral("TIP"), QString::fromLatin1(tip))
            .bindBlob(QStringLiteral("RESIM"), resim)
            .bindInt(QStringLiteral("TEKRAR"), tekrar)
            .exec();
    }

    // Answers the next window with a click on it, noting what it showed.
    struct Gosterilen {
        QString tip, islem, yeri;
        // no and sonuc stay -1 when no window was answered, so a missing showing fails the
        // equality checks.
        int no = -1;
        QSize boy;
        // Captured while the window is still open, so it tells whether the poll stopped its timer
        // during the showing.
        bool panel = false, resim = false, zamanlayiciDurdu = false;
        int sonuc = -1;
    };
    // Queues exactly one answer. zamanlayici names the timer that should be stopped while the
    // window shows; resimAdi, when given, saves a screenshot.
    void tikla(Gosterilen& g, const char* zamanlayici, const char* resimAdi = nullptr)
    {
        dialogs.answerExec([this, &g, zamanlayici, resimAdi](QDialog& d) {
            auto* b = qobject_cast<shell::TfrmBildirim*>(&d);
            if (!b) {
                ADD_FAILURE() << "not the notification window";
                return int(QDialog::Rejected);
            }
            // The window is shown first because isVisible() on Panel2 and imgResim is false while
            // their window is hidden.
            b->show();
            g.tip = b->fTip;
            g.islem = b->fIslem;
            g.yeri = b->fYeri;
            g.no = b->finckeyno;
            g.boy = b->size();
            g.panel = b->findChild<QWidget*>(QStringLiteral("Panel2"))->isVisible();
            g.resim = b->findChild<QLabel*>(QStringLiteral("imgResim"))->isVisible();
            g.zamanlayiciDurdu = !timer(zamanlayici)->isActive();
            if (resimAdi) {
                EXPECT_TRUE(QTest::qWaitForWindowExposed(b));
                resim(*b, resimAdi);
            }
            // The click closes the window; its result is read afterwards, so sonuc is what the
            // click produced.
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(20, 20));
            g.sonuc = b->result();
            return b->result();
        });
    }

    QTemporaryDir m_dir;
    QTemporaryDir m_userSettings;
    testsupport::TestDatabase m_db;
    ScriptedDialogs dialogs;
    // Declared after dialogs because members are built in declaration order and ctx takes dialogs;
    // m_window, declared last, is destroyed first, before the context it uses.
    shell::AppContext ctx{dialogs};
    std::unique_ptr<shell::TfrmListeMain> m_window;
};

TEST_F(BildirimTest, TheEndOfTheFirstShowingStartsThePollsAndPlacesTheScreensOnce)
{
    EXPECT_TRUE(timer("tmrReklam")->isActive());
    EXPECT_TRUE(timer("tmrReklam2")->isActive());
    // Intervals are in milliseconds; the exact values are pinned so a change to either poll period
    // shows up here.
    EXPECT_EQ(timer("tmrReklam")->interval(), 405000);
    EXPECT_EQ(timer("tmrReklam2")->interval(), 360000);
    // A second call on the same window must not add anything: every count below stays 1.
    content::bildirimleriBaslat(*m_window);
    EXPECT_EQ(m_window->findChildren<content::ReklamYoklayici*>().size(), 1);
    EXPECT_EQ(m_window->findChildren<QToolButton*>(QStringLiteral("btnIstekSikayet")).size(), 1);
    EXPECT_EQ(m_window->findChildren<QPushButton*>(QStringLiteral("btnRobot")).size(), 1);
    EXPECT_EQ(m_window->findChildren<content::PlasiyerBildirimSayfasi*>().size(), 1);
    auto* araclar = m_window->findChild<QToolBar*>(QStringLiteral("tbrAraclar"));
    // The request button sits on the tbrAraclar toolbar, the robot button on the tabIslemler page.
    EXPECT_EQ(m_window->findChild<QToolButton*>(QStringLiteral("btnIstekSikayet"))->parent(), araclar);
    auto* islemler = m_window->findChild<QWidget*>(QStringLiteral("tabIslemler"));
    ASSERT_NE(islemler, nullptr);
    EXPECT_EQ(m_window->findChild<QPushButton*>(QStringLiteral("btnRobot"))->parent(), islemler);
    EXPECT_EQ(m_window->findChild<QPushButton*>(QStringLiteral("btnRobot"))->text(), "Robot Kelime Kayıtları");
    auto* pgc = m_window->findChild<QTabWidget*>(QStringLiteral("pgcPlasiyer"));
    ASSERT_NE(pgc, nullptr);
    EXPECT_EQ(pgc->tabText(pgc->indexOf(m_window->findChild<QWidget*>(QStringLiteral("tabPlasiyerBildirim")))),
              "Plasiyer Bildirim Ekranı");
}

// A first showing inserts the view record; a repeat only stamps it.
TEST_F(BildirimTest, TheFirstPollInsertsOneViewRecordAndTheRepeatPollOnlyUpdates)
{
    // Message 41 with a 10-minute repeat period.
    mesaj(41, "M", 10);
    Gosterilen ilk;
    // The answer is queued before the poll because the poll opens the window through the scripted
    // dialogs.
    tikla(ilk, "tmrReklam", "bildirim-metin.png");
    yoklayici().tmrReklamTimer();
    EXPECT_EQ(ilk.no, 41);
    EXPECT_EQ(ilk.islem, "INSERT");
    EXPECT_EQ(ilk.yeri, "P");
    EXPECT_TRUE(ilk.panel);
    EXPECT_FALSE(ilk.resim);
    EXPECT_EQ(ilk.sonuc, int(QDialog::Accepted));
    const QString satir = QStringLiteral("SELECT count(*) AS N FROM tb_reklamdetay WHERE reklam_id = 41 AND "
                                         "terminal_no = 3 AND musteri_id = '120'");
    EXPECT_EQ(sayi(satir), 1);
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) AS N FROM tb_reklamdetay")), 1);
    // The first showing leaves GOSTERIM_ZAMANI empty; only a repeat stamps it, as checked further
    // down.
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) AS N FROM tb_reklamdetay WHERE GOSTERIM_ZAMANI IS NULL")), 1);

    // Seen: the first poll has nothing more; the repeat is due only once
    // the period has passed.
    yoklayici().tmrReklamTimer();
    yoklayici().tmrReklam2Timer();
    // Neither poll used an answer, so only the first window has run.
    EXPECT_EQ(dialogs.executed().size(), 1);
    // Ages the record by 11 minutes, one more than the 10-minute period, so the repeat poll finds
    // it due.
    sql(QStringLiteral("UPDATE tb_reklamdetay SET KAYIT_ZAMANI = DATEADD(minute, -11, GETDATE())"));

    Gosterilen tekrar;
    tikla(tekrar, "tmrReklam2");
    yoklayici().tmrReklam2Timer();
    EXPECT_EQ(tekrar.no, 41);
    EXPECT_EQ(tekrar.islem, "UPDATE");
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) AS N FROM tb_reklamdetay")), 1);
    EXPECT_EQ(sayi(satir + QStringLiteral(" AND GOSTERIM_ZAMANI IS NOT NULL")), 1);
    // Stamped now: not due again yet.
    yoklayici().tmrReklam2Timer();
    EXPECT_EQ(dialogs.executed().size(), 2);
}

TEST_F(BildirimTest, ASalesmansViewRecordCarriesHisOwnCode)
{
    testsupport::demoPlasiyer(*ctx.user);
    ctx.user->CariKodu = QStringLiteral("120");  // the customer he works for
    // Of a message for him and a newer one for the customer, he sees his own.
    sql(QStringLiteral("INSERT INTO tb_reklam (INCKEYNO, TIP, ACIKLAMA, YERI, PLASIYER_KODU, CARI_KOD) VALUES "
                       "(42, 'M', 'Plasiyere', 'P', 'P01', NULL), (47, 'M', 'Müşteriye', 'P', NULL, '120')"));
    Gosterilen g;
    tikla(g, "tmrReklam");
    yoklayici().tmrReklamTimer();
    // Message 42 wins over the newer 47. Its view record is under the salesman's code P01 and
    // terminal 1, with none under the customer 120.
    EXPECT_EQ(g.no, 42);
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) AS N FROM tb_reklamdetay WHERE musteri_id = 'P01' AND terminal_no = 1")),
              1);
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) AS N FROM tb_reklamdetay WHERE musteri_id = '120'")), 0);
}

// What each kind shows, and the window's size.
TEST_F(BildirimTest, EachKindShowsItsContent)
{
    struct Durum {
        const char* tip;
        QByteArray resim;
        QSize boy;
        bool panel, resimGorunur;
        const char* resimAdi;
    };
    // A text message shows its panel at 400x250. A picture with a real PNG takes the picture's
    // size. A picture whose bytes are no image keeps the label visible at 408x371. An unknown kind
    // "X" shows neither part at 400x250.
    const Durum durumlar[] = {
        {"M", {}, QSize(400, 250), true, false, nullptr},
        {"R", png(320, 180), QSize(320, 180), false, true, nullptr},
        {"R", QByteArray("no picture"), QSize(408, 371), false, true, nullptr},
        {"X", {}, QSize(400, 250), false, false, nullptr},
    };
    // ++no gives keys 51 to 54, one per case. Each earlier message already has its view record, so
    // each poll shows the new one.
    int no = 50;
    for (const Durum& d : durumlar) {
        mesaj(++no, d.tip, 0, d.resim);
        Gosterilen g;
        tikla(g, "tmrReklam", d.resimAdi);
        yoklayici().tmrReklamTimer();
        SCOPED_TRACE(d.tip);
        EXPECT_EQ(g.no, no);
        EXPECT_EQ(g.boy, d.boy);
        EXPECT_EQ(g.panel, d.panel);
        EXPECT_EQ(g.resim, d.resimGorunur);
        // Any kind closes on a click and records its showing.
        EXPECT_EQ(g.sonuc, int(QDialog::Accepted));
        // Each case checks its own key, so the count is 1 even though earlier cases left records.
        EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) AS N FROM tb_reklamdetay WHERE reklam_id = %1").arg(no)), 1);
    }
}

// Each timer is off while its window shows, and runs again afterwards,
// after an error too; without a login nothing happens.
TEST_F(BildirimTest, TheTimerRestsWhileItsWindowShowsAndRunsAgainAfterwards)
{
    // A 1-minute repeat period, so the record aged by 5 minutes below is due again.
    mesaj(43, "M", 1);
    Gosterilen g;
    tikla(g, "tmrReklam");
    yoklayici().tmrReklamTimer();
    // The timer was off while the window showed and is active again after the click.
    EXPECT_TRUE(g.zamanlayiciDurdu);
    EXPECT_TRUE(timer("tmrReklam")->isActive());
    EXPECT_TRUE(timer("tmrReklam2")->isActive());

    sql(QStringLiteral("UPDATE tb_reklamdetay SET KAYIT_ZAMANI = DATEADD(minute, -5, GETDATE())"));
    Gosterilen g2;
    tikla(g2, "tmrReklam2");
    yoklayici().tmrReklam2Timer();
    EXPECT_TRUE(g2.zamanlayiciDurdu);
    EXPECT_TRUE(timer("tmrReklam2")->isActive());

    // A failing poll says nothing and runs again.
    sql(QStringLiteral("DROP TABLE tb_reklam"));
    for (const char* ad : {"tmrReklam", "tmrReklam2"}) {
        // Each timer is stopped first, so isActive() afterwards proves the failing poll restarted
        // it.
        timer(ad)->stop();
        if (QByteArray(ad) == "tmrReklam")
            yoklayici().tmrReklamTimer();
        else
            yoklayici().tmrReklam2Timer();
        EXPECT_TRUE(timer(ad)->isActive()) << ad;
    }
    // Neither failure produced a message box.
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(BildirimTest, AShowingThatCannotBeRecordedEndsThePollSilently)
{
    mesaj(44, "M");
    // A view in the table's place: it reads, but takes no rows.
    sql(QStringLiteral("ALTER TABLE tb_reklamdetay RENAME TO tb_reklamdetay_eski"));
    sql(QStringLiteral("CREATE VIEW tb_reklamdetay AS SELECT * FROM tb_reklamdetay_eski"));
    Gosterilen g;
    tikla(g, "tmrReklam");
    yoklayici().tmrReklamTimer();
    // The recording fails, yet the window still closes accepted, the timer runs again, and no
    // message is shown.
    EXPECT_EQ(g.sonuc, int(QDialog::Accepted));
    EXPECT_TRUE(timer("tmrReklam")->isActive());
    EXPECT_TRUE(dialogs.messages().empty());

    // Closing the window itself never throws.
    shell::TfrmBildirim b(ctx);
    b.fTip = QStringLiteral("M");
    b.fYeri = QStringLiteral("P");
    b.finckeyno = 44;
    EXPECT_NO_THROW(b.accept());
    EXPECT_FALSE(b.kayitHatasi().isEmpty());
}

TEST_F(BildirimTest, WithoutALoginThePollsDoNothing)
{
    mesaj(45, "M");
    ctx.GirisYapildi = false;
    // Stopped here so the check below shows the poll did not restart it.
    timer("tmrReklam")->stop();
    // No scripted answer: a window would fail the test.
    yoklayici().tmrReklamTimer();
    yoklayici().tmrReklam2Timer();
    EXPECT_TRUE(dialogs.executed().isEmpty());
    // Without a login, the poll neither restarted the timer nor wrote a view record.
    EXPECT_FALSE(timer("tmrReklam")->isActive());
    EXPECT_EQ(sayi(QStringLiteral("SELECT count(*) AS N FROM tb_reklamdetay")), 0);
}

// ---------------------------------------------------------------- salesman notices

TEST_F(BildirimTest, TheSalesmansNoticesAreReadAgainEachTimeTheTabShows)
{
    testsupport::demoPlasiyer(*ctx.user);
    QWidget kap;
    // The page sits in a container, so hiding and showing the container is what triggers the
    // reload.
    content::PlasiyerBildirimSayfasi sayfa(ctx, &kap);
    kap.show();
    // The demo holds three notices in force today and one that has ended.
    EXPECT_EQ(sayfa.grid().gridModel().rowCount(), 3);
    const int aciklama = sayfa.grid().columnOf(QStringLiteral("ACIKLAMA"));
    // The ACIKLAMA column's footer shows the row count.
    EXPECT_EQ(sayfa.grid().footer().text(aciklama), "3");
    EXPECT_EQ(sayfa.grid().model()->headerData(0, Qt::Horizontal).toString(), "Başlık");
    EXPECT_EQ(sayfa.grid().model()->headerData(1, Qt::Horizontal).toString(), "Açıklama");

    sql(QStringLiteral("INSERT INTO tb_plasiyerbildirim (BASLIK, ACIKLAMA) VALUES ('Yeni', 'Depo sayımı cumartesi.')"));
    sql(QStringLiteral("INSERT INTO tb_plasiyerbildirim (BASLIK, ACIKLAMA, AKTIF) VALUES ('Eski', 'Pasif', 0)"));
    // The insert is not seen until the page shows again.
    EXPECT_EQ(sayfa.grid().gridModel().rowCount(), 3);
    kap.hide();
    kap.show();
    // Only 'Yeni' joins: the row inserted with AKTIF 0 is left out, giving 3 + 1 = 4.
    EXPECT_EQ(sayfa.grid().gridModel().rowCount(), 4);
    EXPECT_EQ(sayfa.grid().footer().text(aciklama), "4");
}

// ---------------------------------------------------------------- the server's repeat rule

TEST_F(BildirimTest, TheRepeatListHoldsSeenMessagesWhosePeriodHasPassed)
{
    struct Durum {
        const char* ad;
        int tekrar;
        const char* ilk;      // first showing, minutes ago (null: not seen)
        const char* sonTekrar; // last repeat, minutes ago
        const char* kim;
        bool gelir;
    };
    // Each case is a fresh message 60 with period tekrar and at most one view record for terminal
    // 3. For example, period 10 with a first showing 30 minutes ago and no repeat is listed, while
    // a repeat 3 minutes ago is not and one 30 minutes ago is. Period 0 is never listed, even 600
    // minutes on.
    const Durum durumlar[] = {
        {"period passed since the first showing", 10, "-30", nullptr, "120", true},
        {"period not passed yet", 60, "-30", nullptr, "120", false},
        {"no repeat period", 0, "-600", nullptr, "120", false},
        {"never seen", 10, nullptr, nullptr, "120", false},
        {"seen by someone else", 10, "-30", nullptr, "121", false},
        {"repeated lately", 10, "-300", "-3", "120", false},
        {"repeated long ago", 10, "-300", "-30", "120", true},
    };
    for (const Durum& d : durumlar) {
        // Both tables are emptied, so each case sees only its own message and record.
        sql(QStringLiteral("DELETE FROM tb_reklam"));
        sql(QStringLiteral("DELETE FROM tb_reklamdetay"));
        mesaj(60, "M", d.tekrar);
        if (d.ilk) {
            // The CASE keeps GOSTERIM_ZAMANI NULL when no repeat time is bound, matching a record
            // that was shown only once.
            db::Query q(*ctx.company, QStringLiteral("INSERT INTO tb_reklamdetay (reklam_id, terminal_no, musteri_id, "
                                                     "KAYIT_ZAMANI, GOSTERIM_ZAMANI) VALUES (60, 3, :KIM, "
                                                     "DATEADD(minute, :ILK, GETDATE()), "
                                                     "CASE WHEN :SON IS NULL THEN NULL ELSE DATEADD(minute, :SON, GETDATE()) END)"));
            q.bindText(QStringLiteral("KIM"), QString::fromLatin1(d.kim));
            // Offsets are parsed from text, so "-30" becomes -30 minutes before now.
            q.bindInt(QStringLiteral("ILK"), QByteArray(d.ilk).toInt());
            if (d.sonTekrar)
                q.bindInt(QStringLiteral("SON"), QByteArray(d.sonTekrar).toInt());
            else
                q.bindNull(QStringLiteral("SON"), db::ParamType::Int32);
            q.exec();
        }
        // The stored procedure is called directly, with no window: an empty salesman code,
        // customer 120 and terminal 3.
        const db::RowSet r = db::Query(*ctx.company, QStringLiteral("EXEC ap_GetMessage2 :PLAKODU,:CARIKOD,:TERMINALNO"))
                                 .bindText(QStringLiteral("PLAKODU"), QString())
                                 .bindText(QStringLiteral("CARIKOD"), QStringLiteral("120"))
                                 .bindInt(QStringLiteral("TERMINALNO"), 3)
                                 .open();
        EXPECT_EQ(r.rowCount(), d.gelir ? 1 : 0) << d.ad;
    }
}

}  // namespace
