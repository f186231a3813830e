// The campaign, announcement and web catalogue pages: which addresses they
// open, when they load, their refresh buttons, and one real page from a
// local server.
#include "content/KampanyaSayfasi.h"
#include "content/WebSayfalari.h"

#include "frame/TfrmListeMain.h"
#include "platform/web/Tarayici.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/Properties.h"

#include "support/SahteTarayici.h"
#include "support/ScriptedDialogs.h"
#include "support/TinyHttpServer.h"

#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Web addresses and the program's own built-in pages open; nothing else
// does, and a built-in address cannot climb out of the pages' folder.
TEST(WebSayfalari, OnlyWebAddressesAndBuiltInPagesOpen)
{
    // The fake records each URL handed to a browser for loading, and here it stands in for the
    // real engine.
    testsupport::SahteTarayici sahte;
    web::Tarayici t;
    const std::tuple<const char*, bool, const char*> durumlar[] = {
        {"https://www.example.com/kampanyalar", true, "https://www.example.com/kampanyalar"},
        {" http://duyuru.example.net/a?b=1 ", true, "http://duyuru.example.net/a?b=1"},
        {"qrc:/web/kampanyalar.html", true, "qrc:/web/kampanyalar.html"},
        {"qrc:///web/duyurular.html", true, "qrc:/web/duyurular.html"},
        {"qrc:/web/katalog.html", true, "qrc:/web/katalog.html"},
        {"qrc:/web/yok.html", false, ""},
        {"qrc:/web/../server/company/schema.sql", false, ""},
        {"qrc:/server/company/schema.sql", false, ""},
        {"qrc:/web/", false, ""},
        {"file:///etc/passwd", false, ""},
        {"javascript:alert(1)", false, ""},
        {"", false, ""},
    };
    for (const auto& [adres, acilir, yuklenen] : durumlar) {
        // Clearing per case lets each address's loads be checked on their own.
        sahte.yuklenen.clear();
        EXPECT_EQ(content::WebBrowserOpen(t, QString::fromUtf8(adres)), acilir) << adres;
        // yerlesikSayfaMi must be true only for qrc addresses that also open, so refused qrc
        // addresses count as not built in.
        EXPECT_EQ(content::yerlesikSayfaMi(QString::fromUtf8(adres)),
                  acilir && QByteArray(adres).startsWith("qrc:")) << adres;
        if (acilir) {
            ASSERT_EQ(sahte.yuklenen.size(), 1) << adres;
            EXPECT_EQ(sahte.yuklenen.at(0), QUrl(QString::fromUtf8(yuklenen))) << adres;
        } else {
            EXPECT_TRUE(sahte.yuklenen.isEmpty()) << adres;
        }
    }
}

// The pages in the main window, placed by its first show: the campaign and
// announcement tabs load on every showing, the catalogue once per run, and
// the three "Sayfayı Yenile" buttons reload.
class WebSekmeleri : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Points both settings formats at a temporary folder, so the window's settings reads and
        // writes stay inside the test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_userSettings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_userSettings.path());
        // The properties, with an ini file in a temporary folder and the three page addresses,
        // must exist before the window is constructed from ctx.
        ctx.properties =
            std::make_unique<shell::TProperties>(shell::AyarlarIni(m_dir.filePath(QStringLiteral("Ayarlar.ini"))));
        ctx.properties->KampanyaWeAdres = QStringLiteral("https://web.example.com/kampanyalar");
        ctx.properties->DuyuruWebAdres = QStringLiteral("https://web.example.com/duyurular");
        ctx.properties->katalogAdresi = QStringLiteral("qrc:/web/katalog.html");
        window = std::make_unique<shell::TfrmListeMain>(ctx);
        // As the settings do when the pages are switched on.
        window->setButtonVisible(QStringLiteral("btnKampanya"), true);
        window->setButtonVisible(QStringLiteral("btnTaccat"), true);
        // The pages are placed by this first show, and nothing is loaded until a page itself is
        // shown.
        window->show();
    }

    template <typename T>
    T* bul(const char* ad) { return window->findChild<T*>(QLatin1String(ad)); }

    void git(const char* buton) { bul<QToolButton>(buton)->click(); }

    // The addresses loaded so far, one text.
    std::string yuklenenler() const
    {
        QStringList out;
        for (const QUrl& u : sahte.yuklenen)
            out << u.toString();
        return out.join(QLatin1Char(' ')).toStdString();
    }
    static std::string adresler(const QStringList& l) { return l.join(QLatin1Char(' ')).toStdString(); }

    testsupport::SahteTarayici sahte;
    QTemporaryDir m_dir;
    QTemporaryDir m_userSettings;
    ScriptedDialogs dialogs;
    shell::AppContext ctx{dialogs};
    std::unique_ptr<shell::TfrmListeMain> window;
};

TEST_F(WebSekmeleri, CampaignsAndAnnouncementsLoadOnEveryShowingTheCatalogueOnce)
{
    const QString kampanya = QStringLiteral("https://web.example.com/kampanyalar");
    const QString duyuru = QStringLiteral("https://web.example.com/duyurular");
    const QString katalog = QStringLiteral("qrc:/web/katalog.html");
    EXPECT_TRUE(sahte.yuklenen.isEmpty()) << "nothing loads before a page is shown";

    auto* sekmeler = bul<QTabWidget>("pgcKampanya");
    ASSERT_NE(sekmeler, nullptr);
    // The tab texts keep their surrounding spaces exactly.
    EXPECT_EQ(sekmeler->tabText(0), QStringLiteral("   Kampanyalar  "));
    EXPECT_EQ(sekmeler->tabText(1), QStringLiteral("   Duyurular   "));

    git("btnKampanya");
    EXPECT_EQ(yuklenenler(), adresler(QStringList{kampanya}));
    // Switching tabs counts as a showing: the announcements load on their first showing and the
    // campaigns load again on returning.
    sekmeler->setCurrentIndex(1);
    EXPECT_EQ(yuklenenler(), adresler(QStringList{kampanya, duyuru}));
    sekmeler->setCurrentIndex(0);
    EXPECT_EQ(yuklenenler(), adresler(QStringList{kampanya, duyuru, kampanya}));
    // Leaving for the search page and coming back loads the campaigns once more.
    git("btnArama");
    git("btnKampanya");
    EXPECT_EQ(yuklenenler(), adresler(QStringList{kampanya, duyuru, kampanya, kampanya}));

    sahte.yuklenen.clear();
    // The catalogue loads on its first showing only, and later visits keep the page already
    // loaded.
    git("btnTaccat");
    git("btnArama");
    git("btnTaccat");
    EXPECT_EQ(yuklenenler(), adresler(QStringList{katalog})) << "the catalogue keeps its page";

    // Each refresh button reloads its own browser.
    const std::pair<const char*, const char*> yenileme[] = {
        {"btnTeccatRefresh", "WebBrowserTeccat"},
        {"btnKampanyaRefresh", "WebKampanyalar"},
        {"btnDuyuruRefresh", "WebDuyurular"},
    };
    for (const auto& [buton, tarayici] : yenileme) {
        // The fake counts reloads, and each click must add exactly one.
        const int once = sahte.yenilenen;
        bul<QPushButton>(buton)->click();
        EXPECT_EQ(sahte.yenilenen, once + 1) << buton;
        EXPECT_EQ(bul<QPushButton>(buton)->text(), QStringLiteral("Sayfayı Yenile"));
        // Having loaded a page, each browser must have its engine.
        EXPECT_TRUE(bul<web::Tarayici>(tarayici)->motorVar()) << tarayici;
    }
}

TEST_F(WebSekmeleri, AnAddressThatIsNoWebPageLeavesTheBrowserBlank)
{
    // A file address is refused for the campaigns, and an empty catalogue address loads nothing.
    ctx.properties->KampanyaWeAdres = QStringLiteral("file:///etc/passwd");
    ctx.properties->katalogAdresi.clear();
    git("btnKampanya");
    git("btnTaccat");
    EXPECT_TRUE(sahte.yuklenen.isEmpty());
    // A refused address leaves the campaign browser without an engine.
    EXPECT_FALSE(bul<web::Tarayici>("WebKampanyalar")->motorVar());
    // The catalogue address set later still opens at the next showing.
    ctx.properties->katalogAdresi = QStringLiteral("https://katalog.example.com/");
    // An empty catalogue address does not count as the catalogue's one load, so after leaving and
    // returning the newly set address is loaded.
    git("btnArama");
    git("btnTaccat");
    EXPECT_EQ(yuklenenler(), adresler(QStringList{QStringLiteral("https://katalog.example.com/")}));
}

// The one test with the real engine: the campaign tab fetches its page from
// a local server each time it is shown, and its refresh button fetches it
// again.
TEST(WebSayfalariGercek, CampaignPageComesFromTheServerAndRefreshFetchesItAgain)
{
    // Every request is answered with the same page, whose body names the requested path. Port 0
    // means the server did not start.
    testsupport::TinyHttpServer sunucu([](const testsupport::TinyHttpServer::Request& r) {
        return testsupport::TinyHttpServer::page("Kampanyalar", "istek " + r.path);
    });
    ASSERT_NE(sunucu.port(), 0);
    // The web cache is set up before any browser is created.
    web::TWebCache::kur();
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    shell::AppContext ctx{dialogs};
    ctx.properties =
        std::make_unique<shell::TProperties>(shell::AyarlarIni(dir.filePath(QStringLiteral("Ayarlar.ini"))));
    ctx.properties->KampanyaWeAdres = sunucu.url("/kampanyalar");
    ctx.properties->DuyuruWebAdres = sunucu.url("/duyurular");

    content::KampanyaSayfasi sayfa(ctx);
    sayfa.resize(600, 400);
    // yuklendi carries a success flag as its first argument, which must be true for the first
    // load.
    QSignalSpy yuklendi(sayfa.kampanyalar(), &web::Tarayici::yuklendi);
    sayfa.show();
    // Waits up to 30 seconds for the real engine to finish loading from the local server.
    ASSERT_TRUE(QTest::qWaitFor([&] { return yuklendi.count() >= 1; }, 30000));
    EXPECT_TRUE(yuklendi.at(0).at(0).toBool());
    EXPECT_EQ(sunucu.paths().count(QByteArray("/kampanyalar")), 1);

    // The refresh must fetch the campaign page from the server a second time rather than reuse the
    // first answer.
    sayfa.findChild<QPushButton*>(QStringLiteral("btnKampanyaRefresh"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return yuklendi.count() >= 2; }, 30000));
    EXPECT_EQ(sunucu.paths().count(QByteArray("/kampanyalar")), 2);
    EXPECT_EQ(sunucu.paths().size(), 2) << "the announcement tab, not shown, asked for nothing";
}

}  // namespace
