// The banners and the footer strip: what a load reads and how it pages, the
// load on its own thread and connection, the rotation, the double clicks,
// the arrows, F11 and the start from the settings; and a dealer's first
// show on the demo data.
#include "content/BannerEkrani.h"
#include "content/BannerYukleme.h"

#include "catalogue/AramaSayfasi.h"
#include "data/DataFixture.h"
#include "frame/AyarlarYukle.h"
#include "frame/TfrmListeMain.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "platform/grid/DataGrid.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/AyarlarTablosu.h"
#include "shell/Properties.h"

#include "support/DemoUsers.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMutex>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <set>
#include <stdexcept>

namespace {

using content::BannerEkrani;
using content::BannerSeridi;

// Builds a timestamp string for the day `gun` days from today at `saat`, in the text form the
// entries' start and end columns are written with. For example, zaman(-5, 08:00) is five days ago
// at eight in the morning.
QString zaman(int gun, const QTime& saat)
{
    return QDateTime(QDate::currentDate().addDays(gun), saat).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// Encodes a 40×20 image of one colour as JPEG bytes, so every stored entry has a picture the load
// can decode.
QByteArray jpeg(int renk)
{
    QImage img(40, 20, QImage::Format_RGB32);
    // The hue steps by 37 degrees and wraps at 360, so neighbouring entries get different colours.
    // Entry 10 gets 370 % 360 = 10.
    img.fill(QColor::fromHsv(renk * 37 % 360, 200, 200));
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPG");
    return bytes;
}

// One row to store. The defaults make an entry valid today: it started five days ago at 08:00,
// ends thirty days ahead at 23:59, and has ISLINK "A". Tests override single fields to build edge
// cases.
struct Giris {
    QString islink = QStringLiteral("A");
    QString aramaText;
    QString marka;
    QString link;
    QString bitis = zaman(30, QTime(23, 59));
    QString baslama = zaman(-5, QTime(8, 0));
};

// Replaces the demo's entries of a strip ("L", "R", or "" for the footer).
void girisleriYaz(db::Connection& c, const QString& konum, const std::vector<Giris>& girisler)
{
    // An empty position selects the footer table, which has no KONUM column. That is why the
    // delete and insert statements differ below.
    const bool footer = konum.isEmpty();
    if (footer)
        db::Query(c, QStringLiteral("DELETE FROM TB_FOOTER")).exec();
    else
        db::Query(c, QStringLiteral("DELETE FROM TB_BANNER WHERE KONUM = :K")).bindText(QStringLiteral("K"), konum).exec();
    // Counts the stored entries so each one's picture gets its own colour.
    int n = 0;
    for (const Giris& g : girisler) {
        db::Query q(c, footer ? QStringLiteral("INSERT INTO TB_FOOTER (RESIM, ARAMATEXT, MARKA, LINK, ISLINK, "
                                               "BASLAMA_ZAMANI, BITIS_ZAMANI) VALUES (:R, :A, :M, :L, :I, :B, :E)")
                              : QStringLiteral("INSERT INTO TB_BANNER (KONUM, RESIM, ARAMATEXT, MARKA, LINK, ISLINK, "
                                               "BASLAMA_ZAMANI, BITIS_ZAMANI) VALUES (:K, :R, :A, :M, :L, :I, :B, :E)"));
        // Only banner rows carry the position; the footer statement has no :K parameter to bind.
        if (!footer)
            q.bindText(QStringLiteral("K"), konum);
        q.bindBlob(QStringLiteral("R"), jpeg(n++));
        q.bindText(QStringLiteral("A"), g.aramaText).bindText(QStringLiteral("M"), g.marka);
        q.bindText(QStringLiteral("L"), g.link).bindText(QStringLiteral("I"), g.islink);
        q.bindText(QStringLiteral("B"), g.baslama).bindText(QStringLiteral("E"), g.bitis);
        q.exec();
    }
}

// Gives `adet` entries that are all valid by Giris's defaults.
std::vector<Giris> gecerli(int adet)
{
    return std::vector<Giris>(size_t(adet));
}

// Counts the traced statements whose text equals `metin` exactly. Each match adds one, because the
// bool converts to 0 or 1.
int cagriSayisi(const db::Trace& trace, const QString& metin)
{
    int n = 0;
    for (const db::TraceEntry& e : trace.entries())
        n += e.text == metin;
    return n;
}

// ---------------------------------------------------------------- loading

TEST(BannerYukleme, PageCallsFollowTheCountOfValidEntries)
{
    // Each test gets fresh demo databases, so entries written here do not reach other tests.
    testsupport::TestDatabase db;
    auto c = db.company();
    // Pairs of valid left entries and the page statements the load is expected to issue. No
    // entries means no page call at all, and 20 entries take three calls while 25 also take three.
    const struct {
        int adet;
        int cagri;
    } cases[] = {{0, 0}, {10, 1}, {11, 2}, {20, 3}, {25, 3}};
    for (const auto& k : cases) {
        // Rewriting the left entries on each case replaces the previous case's rows instead of
        // adding to them.
        girisleriYaz(*c, QStringLiteral("L"), gecerli(k.adet));
        // Clears the trace so only this load's statements are counted and checked.
        c->trace().clear();
        content::BannerTablosu tablo;
        content::bannerOku(*c, QStringLiteral("L"), tablo);
        EXPECT_EQ(tablo.size(), k.adet) << k.adet;
        EXPECT_EQ(cagriSayisi(c->trace(), content::kBannerSayfasi), k.cagri) << k.adet;
        // Pages are asked for at 0, 10, 20 with the position bound.
        int sayfa = 0;
        for (const db::TraceEntry& e : c->trace().entries()) {
            if (e.text != content::kBannerSayfasi)
                continue;
            for (const db::Param& p : e.params) {
                if (p.name == QLatin1String("IPOS"))
                    EXPECT_EQ(p.value.toInt(), 10 * sayfa++) << k.adet;
                if (p.name == QLatin1String("KONUM"))
                    EXPECT_EQ(p.value.toString(), QStringLiteral("L"));
            }
        }
        // Banners come oldest entry first, every picture decoded.
        for (int i = 1; i < tablo.size(); ++i)
            EXPECT_LT(tablo[i - 1].INCKEYNO, tablo[i].INCKEYNO);
        for (const auto& s : tablo)
            EXPECT_FALSE(s.resim.isNull());
    }
    // The other position's entries are not counted.
    EXPECT_EQ(db::Query(*c, QStringLiteral("SELECT COUNT(*) FROM TB_BANNER WHERE KONUM = 'R'")).open().value(0, 0).toInt(), 3);

    // The footer: newest first, two pages for eleven.
    girisleriYaz(*c, QString(), gecerli(11));
    c->trace().clear();
    content::BannerTablosu footer;
    content::bannerOku(*c, QString(), footer);
    ASSERT_EQ(footer.size(), 11);
    EXPECT_EQ(cagriSayisi(c->trace(), content::kFooterSayfasi), 2);
    EXPECT_EQ(cagriSayisi(c->trace(), content::kFooterSayimi), 1);
    for (int i = 1; i < footer.size(); ++i)
        EXPECT_GT(footer[i - 1].INCKEYNO, footer[i].INCKEYNO);
}

// Six entries around today's boundaries. One ended yesterday, one ends today at 00:00, one starts
// tomorrow, one is running, one starts an hour from now and one started today at midnight.
TEST(BannerYukleme, AnEntryIsShownFromItsStartThroughTheWholeDayOfItsEnd)
{
    testsupport::TestDatabase db;
    auto c = db.company();
    // Only "bugün bitiyor", "sürüyor" and "bugün başladı" may be shown. An end time is compared
    // with the whole end day, but a start time is compared with the current moment, so the entry
    // starting in an hour is left out.
    std::vector<Giris> g(6);
    g[0].aramaText = QStringLiteral("dün bitti");
    g[0].bitis = zaman(-1, QTime(23, 59, 59));
    g[1].aramaText = QStringLiteral("bugün bitiyor");
    g[1].bitis = zaman(0, QTime(0, 0));
    g[2].aramaText = QStringLiteral("yarın başlıyor");
    g[2].baslama = zaman(1, QTime(0, 0));
    g[3].aramaText = QStringLiteral("sürüyor");
    g[4].aramaText = QStringLiteral("bir saat sonra başlıyor");
    g[4].baslama = QDateTime::currentDateTime().addSecs(3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    g[5].aramaText = QStringLiteral("bugün başladı");
    g[5].baslama = zaman(0, QTime(0, 0));
    // Runs the same entries through the right strip and then the footer.
    for (const QString konum : {QStringLiteral("R"), QString()}) {
        girisleriYaz(*c, konum, g);
        content::BannerTablosu tablo;
        content::bannerOku(*c, konum, tablo);
        QStringList metinler;
        for (const auto& s : tablo)
            metinler << s.ARAMATEXT;
        QStringList beklenen{QStringLiteral("bugün bitiyor"), QStringLiteral("sürüyor"), QStringLiteral("bugün başladı")};
        // The footer lists newest first, so the expected order is turned around.
        if (konum.isEmpty())
            std::reverse(beklenen.begin(), beklenen.end());
        EXPECT_EQ(metinler, beklenen) << konum.toStdString();
    }
}

// ---------------------------------------------------------------- the strips

// The main window with its search page and strips on the demo databases,
// without a login: dealer 120 filled in by hand. Each strip's loads open a
// new connection to the test's files, traced, and note from which thread
// their statements ran.
class BannerTest : public ::testing::Test {
protected:
    // Builds the window with its strips and gives each strip a traced connection source. It also
    // sets high repeat counts, so a test ticking a few times does not trigger a reload.
    void SetUp() override
    {
        // Points the user-scope QSettings files of both formats into a temporary directory, so the
        // window's stored settings stay inside the test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_userSettings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_userSettings.path());
        ctx.properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(m_dir.filePath(QStringLiteral("Ayarlar.ini"))));
        ctx.company = db.company();
        ctx.user = std::make_unique<data::TProgramUser>();
        // Fills in dealer 120 directly, since no login dialog runs here.
        testsupport::demoBayi(*ctx.user, QStringLiteral("120"), 1);
        window = std::make_unique<shell::TfrmListeMain>(ctx);
        window->resize(1400, 860);
        window->show();
        // The banner screen belongs to the window; ekran only points into it.
        ekran = BannerEkrani::bul(*window);
        ASSERT_NE(ekran, nullptr);
        for (BannerSeridi* s : {&ekran->sol(), &ekran->sag(), &ekran->alt()}) {
            // Records which strip asked for a connection, using "F" for the footer. It then opens
            // a new connection and keeps it in baglantilar, so its trace can be read after the
            // worker has closed it.
            s->baglantiKaynagi = [this, s] {
                baglantiSirasi << (s->konum().isEmpty() ? QStringLiteral("F") : s->konum());
                auto c = db.company();
                // The sink may run on the worker thread, so the set of threads is written under
                // m_mutex.
                c->trace().setSink([this](const db::TraceEntry&) {
                    QMutexLocker lock(&m_mutex);
                    threadler.insert(QThread::currentThread());
                });
                baglantilar.push_back(c);
                return c;
            };
        }
        // Addresses are recorded instead of being handed to the system.
        ekran->adresAc = [this](const QUrl& u) { acilanlar << u.toString(); };
        ctx.properties->BannerLeftTekrar = ctx.properties->BannerRightTekrar = ctx.properties->FootherTekrar = 100;
    }

    // Waits for loads still running to end. Their connections use the test's database files, which
    // go away when `db` is destroyed after this.
    void TearDown() override
    {
        // Loads still running finish before the files go.
        if (ekran)
            for (BannerSeridi* s : {&ekran->sol(), &ekran->sag(), &ekran->alt()})
            if (s->yukleme())
                s->yukleme()->wait();
    }

    // Runs a tick and, when it started a load, waits for the hand-over.
    static bool tikVeBekle(BannerSeridi& s)
    {
        // Returns true at once when the tick started no load. Otherwise it spins the event loop
        // until the hand-over clears yukleniyor, and returns false if that takes more than ten
        // seconds.
        s.tick();
        return !s.yukleniyor() || QTest::qWaitFor([&s] { return !s.yukleniyor(); }, 10000);
    }

    // Runs a statement on the window's connection. This is the same database files the strips' own
    // connections open.
    void sql(const QString& statement) { db::Query(*ctx.company, statement).exec(); }

    // Counts the search procedure calls on the window's connection. The double-click tests use it
    // to see whether a banner ran a search.
    int aramaSayisi() const
    {
        int n = 0;
        for (const db::TraceEntry& e : ctx.company->trace().entries())
            n += e.text.startsWith(QLatin1String("EXEC ap_Liste "));
        return n;
    }

    // Both lookups go by object name and give null when no widget has that name.
    QLineEdit* hizliArama() const { return window->findChild<QLineEdit*>(QStringLiteral("edtHizliArama")); }
    QComboBox* marka() const { return window->findChild<QComboBox*>(QStringLiteral("cmbMarka")); }

    QTemporaryDir m_dir;
    QTemporaryDir m_userSettings;
    testsupport::TestDatabase db;
    ScriptedDialogs dialogs;
    // ctx takes `dialogs` at construction, so `dialogs` must be declared before it.
    shell::AppContext ctx{dialogs};
    std::unique_ptr<shell::TfrmListeMain> window;
    BannerEkrani* ekran = nullptr;
    // The order in which strips asked for connections, filled by baglantiKaynagi.
    QStringList baglantiSirasi;
    QStringList acilanlar;
    std::vector<db::ConnectionPtr> baglantilar;
    QMutex m_mutex;
    // The threads that ran the strips' statements, guarded by m_mutex.
    std::set<QThread*> threadler;
};

TEST_F(BannerTest, TheLoadRunsOnItsOwnThreadAndConnectionAndHandsOverOnTheUiThread)
{
    BannerSeridi& sol = ekran->sol();
    // No load has run yet, so the strip is not open.
    EXPECT_FALSE(sol.acik());
    // The timer is started by hand so the test can see the tick stop it.
    sol.timer()->start();
    sol.tick();
    // While the worker reads, the timer is off and the picture detached.
    EXPECT_TRUE(sol.yukleniyor());
    EXPECT_FALSE(sol.timer()->isActive());
    EXPECT_FALSE(sol.bagli());
    EXPECT_EQ(sol.sayac(), 1);
    // The spy is attached after the tick. It still sees the signal only if the hand-over waits for
    // the event loop, which qWaitFor runs.
    QSignalSpy bitti(&sol, &BannerSeridi::yuklendi);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bitti.count() == 1; }, 10000));

    // One tick asked for exactly one connection, and it is separate from the window's.
    ASSERT_EQ(baglantilar.size(), 1u);
    EXPECT_NE(baglantilar[0].get(), ctx.company.get());
    EXPECT_FALSE(baglantilar[0]->isOpen());  // closed by the worker
    {
        QMutexLocker lock(&m_mutex);
        // All of the load's statements ran on one thread, and it is not the test's thread.
        ASSERT_EQ(threadler.size(), 1u);
        EXPECT_NE(*threadler.begin(), QThread::currentThread());
    }
    // The demo's eleven valid left banners, in two pages.
    EXPECT_EQ(cagriSayisi(baglantilar[0]->trace(), content::kBannerSayfasi), 2);
    EXPECT_EQ(sol.tablo().size(), 11);
    EXPECT_TRUE(sol.timer()->isActive());
    EXPECT_TRUE(sol.bagli());
    EXPECT_EQ(sol.cariSatir(), 0);
    EXPECT_FALSE(sol.resim()->pixmap().isNull());
    // Every statement on the window's connection is checked, so no banner query went through it.
    for (const db::TraceEntry& e : ctx.company->trace().entries())  // not on the window's connection
        EXPECT_FALSE(e.text.contains(QLatin1String("BANNER"), Qt::CaseInsensitive)) << e.text.toStdString();
}

TEST_F(BannerTest, AFailedLoadStillHandsOverAndRunsTheTimerAgain)
{
    BannerSeridi& sag = ekran->sag();
    // The first load reads the demo's three right banners.
    ASSERT_TRUE(tikVeBekle(sag));
    ASSERT_EQ(sag.tablo().size(), 3);

    // The table is gone: the load fails, shows nothing and tries again later.
    sql(QStringLiteral("DROP TABLE TB_BANNER"));
    // After the first load the counter is 1, so with a repeat of 2 the next tick reaches it and
    // reloads.
    ctx.properties->BannerRightTekrar = 2;
    sag.tick();  // counter 2: reload
    ASSERT_TRUE(sag.yukleniyor());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sag.yukleniyor(); }, 10000));
    EXPECT_TRUE(sag.timer()->isActive());
    EXPECT_TRUE(sag.tablo().isEmpty());
    EXPECT_TRUE(sag.sonHata().contains(QStringLiteral("TB_BANNER"), Qt::CaseInsensitive))
        << sag.sonHata().toStdString();
    EXPECT_TRUE(sag.resim()->pixmap().isNull());
    EXPECT_TRUE(dialogs.messages().empty());

    // A tick that cannot start a load says so, with the strip's prefix.
    ekran->sol().baglantiKaynagi = []() -> db::ConnectionPtr { throw std::runtime_error("sunucu yok"); };
    ekran->sol().tick();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Hata L: sunucu yok"));
    EXPECT_EQ(dialogs.messages()[0].kind, shell::MessageKind::Attention);
}

TEST_F(BannerTest, TheStripWrapsAfterTheLastPictureStayedTwoTicks)
{
    // The expected row sequence after the load is 1, 2, 2, 0, 1, 2. The first and middle pictures
    // stay one tick, the last stays two and then wraps to 0.
    BannerSeridi& sag = ekran->sag();  // the demo's three right banners
    ASSERT_TRUE(tikVeBekle(sag));
    ASSERT_EQ(sag.tablo().size(), 3);
    std::vector<int> satirlar{sag.cariSatir()};
    for (int i = 0; i < 6; ++i) {
        sag.tick();
        satirlar.push_back(sag.cariSatir());
    }
    EXPECT_EQ(satirlar, (std::vector<int>{0, 1, 2, 2, 0, 1, 2}));
    // Six ticks stay well below the repeat count of 100, so no second load ran.
    EXPECT_EQ(sag.yuklemeSayisi(), 1);
}

// Each case builds a new left strip, so the repeat count is set from scratch before every load.
TEST_F(BannerTest, TheStripReloadsAfterItsRepeatCountAndFewEntriesReloadRarely)
{
    // BANNER_TEKRAR 50 counts as 100.
    const struct {
        int adet;
        int tekrar;  // after the load
    } cases[] = {{11, 100}, {5, 100}, {4, 1000}, {0, 1000}};
    for (const auto& k : cases) {
        girisleriYaz(*ctx.company, QStringLiteral("L"), gecerli(k.adet));
        ctx.properties->BannerLeftTekrar = shell::bannerTekrari(50);
        // The timer and picture label are parented to the window, so they outlive the strip built
        // for each case.
        auto yeni = std::make_unique<BannerSeridi>(QStringLiteral("L"), new QTimer(window.get()),
                                                   new content::BannerResmi(QStringLiteral("img"), window.get()));
        BannerSeridi& s = *yeni;
        // Shares the fixture's connection source, so these loads are traced and recorded the same
        // way.
        s.baglantiKaynagi = ekran->sol().baglantiKaynagi;
        // Returns a reference, so the load can rewrite the setting itself. The expectation on
        // BannerLeftTekrar below depends on this.
        s.tekrar = [this]() -> int& { return ctx.properties->BannerLeftTekrar; };
        ASSERT_TRUE(tikVeBekle(s));
        EXPECT_EQ(s.tablo().size(), k.adet);
        EXPECT_EQ(ctx.properties->BannerLeftTekrar, k.tekrar) << k.adet;
        if (k.tekrar != 100)
            continue;
        // The load's own tick left the counter at 1. After these 98 ticks it stands at 99, one
        // short of 100, so no reload has happened.
        for (int i = 0; i < 98; ++i)
            s.tick();
        EXPECT_EQ(s.yuklemeSayisi(), 1) << k.adet;
        EXPECT_FALSE(s.yukleniyor());
        ASSERT_TRUE(tikVeBekle(s));  // the 99th tick after the load: counter 100
        EXPECT_EQ(s.yuklemeSayisi(), 2) << k.adet;
        EXPECT_EQ(s.sayac(), 1);
        EXPECT_EQ(s.cariSatir(), 0);
    }
}

TEST_F(BannerTest, ArrowsMoveBothBannersOnlyOnceBothAreLoaded)
{
    // Only the left strip is loaded. The next click below must move neither strip.
    ASSERT_TRUE(tikVeBekle(ekran->sol()));
    ekran->btnNextClick();  // the right banner has not loaded yet
    EXPECT_EQ(ekran->sol().cariSatir(), 0);
    ASSERT_TRUE(tikVeBekle(ekran->sag()));
    // On the first picture, "prior" keeps both strips at row 0 instead of wrapping back.
    ekran->btnPriorClick();  // stays on the first
    EXPECT_EQ(ekran->sol().cariSatir(), 0);
    EXPECT_EQ(ekran->sag().cariSatir(), 0);
    for (int i = 0; i < 3; ++i)
        ekran->btnNextClick();
    // Three steps take the left strip to row 3 and the right strip to its last row, 2.
    EXPECT_EQ(ekran->sol().cariSatir(), 3);
    EXPECT_EQ(ekran->sag().cariSatir(), 2);
    EXPECT_TRUE(ekran->sag().sonda());
    ekran->btnNextClick();
    EXPECT_EQ(ekran->sag().cariSatir(), 0);  // wrapped
    ekran->btnPriorClick();
    // "Prior" takes the left strip back from 4 to 3.
    EXPECT_EQ(ekran->sol().cariSatir(), 3);
    // The footer's own arrows.
    ekran->btnFooterNextClick();
    // The footer has not loaded, so its current row is -1 and the arrow leaves it there.
    EXPECT_EQ(ekran->alt().cariSatir(), -1);
    ASSERT_TRUE(tikVeBekle(ekran->alt()));
    ekran->btnFooterNextClick();
    EXPECT_EQ(ekran->alt().cariSatir(), 1);
    // Placed at the right edge of their strips.
    const QWidget* panel = ekran->bannerPaneli();
    // The next arrow sits 40 pixels and the prior arrow 64 pixels in from the banner panel's right
    // edge.
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("btnNext"))->x(), panel->width() - 40);
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("btnPrior"))->x(), panel->width() - 64);
}

TEST_F(BannerTest, DoubleClickRunsTheEntrysSearchOrOpensOnlyWebAddresses)
{
    // Nine left entries, one for each combination of ISLINK with a search text, a brand or a link.
    std::vector<Giris> g(9);
    g[0] = {QStringLiteral("A"), QStringLiteral("FREN"), QString(), QString()};
    g[1] = {QStringLiteral("A"), QString(), QStringLiteral("KORVAN"), QString()};
    g[2] = {QStringLiteral("A"), QString(), QString(), QStringLiteral("https://a.example/x")};
    g[3] = {QStringLiteral("W"), QString(), QString(), QStringLiteral("http://b.example/kampanya")};
    g[4] = {QStringLiteral("W"), QString(), QString(), QStringLiteral("https://c.example/") + QString(300, u'y')};
    g[5] = {QStringLiteral("W"), QString(), QString(), QStringLiteral("file:///x")};
    g[6] = {QStringLiteral("W"), QString(), QString(), QStringLiteral("C:\\x.exe")};
    g[7] = {QStringLiteral("X"), QStringLiteral("FREN"), QString(), QStringLiteral("https://d.example/")};
    g[8] = {QStringLiteral("W"), QStringLiteral("FREN"), QString(), QString()};
    girisleriYaz(*ctx.company, QStringLiteral("L"), g);
    BannerSeridi& sol = ekran->sol();
    ASSERT_TRUE(tikVeBekle(sol));
    ASSERT_EQ(sol.tablo().size(), 9);

    // The expected results for each entry. With ISLINK "A", a search text or a brand runs one
    // search, while a link alone does nothing. With ISLINK "W", only http and https links open.
    // Other ISLINK values and links without a web scheme do nothing.
    const struct {
        int aramalar;   // searches run by the click
        QString acilan; // address handed to the system
    } beklenen[] = {
        {1, {}}, {1, {}}, {0, {}}, {0, QStringLiteral("http://b.example/kampanya")},
        {0, QStringLiteral("https://c.example/") + QString(299 - 18, u'y')}, {0, {}}, {0, {}}, {0, {}}, {0, {}},
    };
    // Left banners come oldest first, so row i shows entry g[i], as the assertion checks.
    for (int i = 0; i < 9; ++i) {
        ASSERT_EQ(sol.cariSatir(), i);
        // Fills the quick search box before each click to show that the click empties it.
        hizliArama()->setText(QStringLiteral("yazılan"));
        ctx.company->trace().clear();
        acilanlar.clear();
        ekran->imgLeftBannerDblClick();
        EXPECT_EQ(aramaSayisi(), beklenen[i].aramalar) << i;
        EXPECT_EQ(acilanlar, beklenen[i].acilan.isEmpty() ? QStringList() : QStringList{beklenen[i].acilan}) << i;
        // A banner leaves both search boxes empty, whatever it did.
        EXPECT_TRUE(hizliArama()->text().isEmpty()) << i;
        EXPECT_TRUE(marka()->currentText().isEmpty()) << i;
        EXPECT_TRUE(sol.timer()->isActive()) << i;
        // Moves to the next entry for the next case.
        sol.ileri();
    }
    // The first search found brake parts, the second the brand's products.
    EXPECT_GT(window->arama()->sonuc().rowCount(), 0);
}

TEST_F(BannerTest, TheFooterKeepsTheSearchBoxesUnlessItSearchedAndAnEmptyStripDoesNothing)
{
    // Nothing loaded: neither action, the timer stays as it was.
    hizliArama()->setText(QStringLiteral("DİSK"));
    // With no footer loaded, the double click neither searches nor opens anything. The box keeps
    // its text and the timer stays off.
    ekran->imgFooterDblClick();
    EXPECT_EQ(hizliArama()->text(), QStringLiteral("DİSK"));
    EXPECT_FALSE(ekran->alt().timer()->isActive());
    EXPECT_TRUE(acilanlar.isEmpty());
    ekran->imgRightBannerDblClick();  // a banner empties the boxes even so
    EXPECT_TRUE(hizliArama()->text().isEmpty());
    EXPECT_EQ(aramaSayisi(), 0);

    std::vector<Giris> g(2);
    g[0] = {QStringLiteral("W"), QString(), QString(), QStringLiteral("https://e.example/")};
    g[1] = {QStringLiteral("A"), QStringLiteral("DISK"), QString(), QString()};
    girisleriYaz(*ctx.company, QString(), g);
    ASSERT_TRUE(tikVeBekle(ekran->alt()));
    // The footer lists newest first, so the search entry written second is shown before the web
    // entry.
    ASSERT_EQ(ekran->alt().cari()->ISLINK, QStringLiteral("A"));  // newest first
    hizliArama()->setText(QStringLiteral("ROT"));
    ekran->imgFooterDblClick();
    EXPECT_EQ(aramaSayisi(), 1);
    EXPECT_TRUE(hizliArama()->text().isEmpty());
    EXPECT_GT(window->arama()->sonuc().rowCount(), 0);
    // Moves to the web entry. Opening an address leaves the search box's text as it was.
    ekran->alt().ileri();
    hizliArama()->setText(QStringLiteral("ROT"));
    ekran->imgFooterDblClick();
    EXPECT_EQ(acilanlar, QStringList{QStringLiteral("https://e.example/")});
    EXPECT_EQ(hizliArama()->text(), QStringLiteral("ROT"));
    EXPECT_TRUE(ekran->alt().timer()->isActive());
}

TEST_F(BannerTest, F11TogglesTheFooterOnlyWhenItIsSwitchedOn)
{
    auto* act = window->findChild<QAction*>(QStringLiteral("actFooter"));
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->shortcut(), QKeySequence(Qt::Key_F11));
    QWidget* footer = window->findChild<QWidget*>(QStringLiteral("pnlFooter"));
    ASSERT_NE(footer, nullptr);

    // With ALTBANNER 'H', the settings hide the footer and F11 cannot show it.
    sql(QStringLiteral("UPDATE tb_ayarlar SET ALTBANNER = 'H'"));
    shell::AyarlarYukle(ctx, *window);
    EXPECT_TRUE(footer->isHidden());
    act->trigger();
    EXPECT_TRUE(footer->isHidden());

    // With ALTBANNER 'E', the footer shows at 54 pixels high, and each F11 press toggles it.
    sql(QStringLiteral("UPDATE tb_ayarlar SET ALTBANNER = 'E'"));
    shell::AyarlarYukle(ctx, *window);
    EXPECT_FALSE(footer->isHidden());
    EXPECT_EQ(footer->height(), 54);
    act->trigger();
    EXPECT_TRUE(footer->isHidden());
    act->trigger();
    EXPECT_FALSE(footer->isHidden());
}

TEST_F(BannerTest, TheSettingsStartEveryStripAtOnceRightBeforeLeft)
{
    // BANNER_SURE is given in seconds: 25 becomes a timer interval of 25000 ms.
    sql(QStringLiteral("UPDATE tb_ayarlar SET BANNER_SURE = 25"));
    shell::AyarlarYukle(ctx, *window);
    // Each strip's first tick ran without waiting for its timer.
    EXPECT_EQ(baglantiSirasi, (QStringList{QStringLiteral("F"), QStringLiteral("R"), QStringLiteral("L")}));
    for (BannerSeridi* s : {&ekran->sol(), &ekran->sag(), &ekran->alt()}) {
        EXPECT_EQ(s->timer()->interval(), 25000);
        ASSERT_TRUE(QTest::qWaitFor([s] { return !s->yukleniyor(); }, 10000));
        EXPECT_TRUE(s->timer()->isActive());
    }
    EXPECT_EQ(ekran->sol().tablo().size(), 11);
    EXPECT_EQ(ekran->sag().tablo().size(), 3);
    EXPECT_EQ(ekran->alt().tablo().size(), 5);
    // Three right banners reload every thousand ticks; eleven left ones at
    // the setting.
    EXPECT_EQ(ctx.properties->BannerRightTekrar, 1000);
    EXPECT_EQ(ctx.properties->BannerLeftTekrar, 100);
}

TEST_F(BannerTest, ALoadOutlivingTheWindowFreesItself)
{
    BannerSeridi& sol = ekran->sol();
    sol.tick();
    // QPointer turns null when the load's thread object is destroyed.
    QPointer<content::TBannerThread> thread = sol.yukleme();
    ASSERT_FALSE(thread.isNull());
    window.reset();
    // ekran pointed into the destroyed window. Clearing it keeps TearDown from touching the
    // strips.
    ekran = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return thread.isNull(); }, 10000));
}

// ---------------------------------------------------------------- first show

class BannerIlkGosterim : public DataFixture {};

TEST_F(BannerIlkGosterim, DealerSeesTheBannersAndABannersSearchFillsTheResult)
{
    // Goes through the real login dialog, answered as dealer 120. Unused scripted answers are
    // allowed.
    workstation("Musteri", 1);
    dialogs.allowUnusedAnswers();
    dialogs.answerExec([](QDialog& d) { return login(d, QStringLiteral("120"), QStringLiteral("1234")); });
    shell::TfrmListeMain w(*ctx);
    w.resize(1400, 860);
    w.show();
    ASSERT_TRUE(ctx->GirisYapildi);
    BannerEkrani* e = BannerEkrani::bul(w);
    ASSERT_NE(e, nullptr);
    for (BannerSeridi* s : {&e->sol(), &e->sag(), &e->alt()})
        ASSERT_TRUE(QTest::qWaitFor([s] { return s->acik() && !s->yukleniyor(); }, 10000)) << s->konum().toStdString();
    EXPECT_EQ(e->sol().tablo().size(), 11);
    EXPECT_EQ(e->sag().tablo().size(), 3);
    EXPECT_EQ(e->alt().tablo().size(), 5);
    EXPECT_FALSE(w.findChild<QLabel*>(QStringLiteral("imgLeftBanner"))->pixmap().isNull());
    EXPECT_FALSE(w.findChild<QLabel*>(QStringLiteral("imgRightBanner"))->pixmap().isNull());
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("pnlFooter"))->isVisible());
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("imgFooter"))->toolTip(), QStringLiteral("Detaylar için çift tıklayınız.."));
    // The loads stayed off the window's connection.
    EXPECT_EQ(sentCount(content::kBannerSayfasi), 0);

    // The first left banner searches brake parts of its brand.
    const content::BannerSatiri* ilk = e->sol().cari();
    ASSERT_NE(ilk, nullptr);
    ASSERT_EQ(ilk->ISLINK, QStringLiteral("A"));
    // Shows the search page before the double click, whose result is then checked in the page's
    // grid.
    w.showPage(w.page(QStringLiteral("tabArama")));
    QTest::mouseDClick(w.findChild<QLabel*>(QStringLiteral("imgLeftBanner")), Qt::LeftButton);
    EXPECT_GT(w.arama()->sonuc().rowCount(), 0);
    EXPECT_GT(w.arama()->grid()->model()->rowCount(), 0);
    EXPECT_TRUE(w.findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->text().isEmpty());

    // When the environment variable names a directory, a picture of the window is saved there.
    const QString dir = qEnvironmentVariable("BAYI_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w.grab().save(QDir(dir).filePath(QStringLiteral("banner.png")));
}

}  // namespace
