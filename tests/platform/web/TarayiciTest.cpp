// The embedded browser wrapper: which addresses count as web addresses, the
// engine made only with the first load, and one real page loaded by the
// real engine from a local server.
#include "platform/web/Tarayici.h"

#include "support/SahteTarayici.h"
#include "support/TinyHttpServer.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(Tarayici, OnlyHttpAndHttpsAddressesWithAHostAreWebAddresses)
{
    const std::pair<const char*, bool> durumlar[] = {
        {"https://katalog.example.com/fren", true},
        {"http://katalog.example.net/a?b=1", true},
        {"  HTTPS://KATALOG.EXAMPLE.COM  ", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"ftp://example.com/katalog.pdf", false},
        {"katalog.example.com", false},
        {"http://", false},
        {"", false},
    };
    for (const auto& [adres, beklenen] : durumlar)
        EXPECT_EQ(web::webAdresiMi(QString::fromUtf8(adres)), beklenen) << adres;
}

TEST(Tarayici, TheEngineStartsWithTheFirstLoad)
{
    testsupport::SahteTarayici sahte;
    web::Tarayici t;
    EXPECT_FALSE(t.motorVar());
    t.yenile();  // nothing to reload yet
    EXPECT_EQ(sahte.motorSayisi, 0);
    QSignalSpy yuklendi(&t, &web::Tarayici::yuklendi);
    t.yukle(QUrl(QStringLiteral("https://a.example.com/")));
    t.yukle(QUrl(QStringLiteral("https://b.example.com/")));
    EXPECT_TRUE(t.motorVar());
    EXPECT_EQ(sahte.motorSayisi, 1);
    EXPECT_EQ(sahte.yuklenen.size(), 2);
    EXPECT_EQ(t.adres(), QUrl(QStringLiteral("https://b.example.com/")));
    EXPECT_EQ(yuklendi.count(), 2);
}

// The one test that runs the real engine: with the shared in-memory profile
// set up, as after login, a page served on the loopback interface loads.
TEST(Tarayici, RealEngineLoadsALocalPage)
{
    testsupport::TinyHttpServer sunucu;
    ASSERT_NE(sunucu.port(), 0);
    web::TWebCache::kur();
    EXPECT_TRUE(web::TWebCache::kuruldu());

    web::Tarayici t;
    t.resize(400, 300);
    t.show();
    QSignalSpy yuklendi(&t, &web::Tarayici::yuklendi);
    t.yukle(QUrl(sunucu.url("/katalog")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return yuklendi.count() > 0; }, 30000));
    EXPECT_TRUE(yuklendi.at(0).at(0).toBool());
    EXPECT_TRUE(sunucu.paths().contains("/katalog"));
    // The page is drawn by the engine's own view inside the wrapper.
    bool motorGorunumu = false;
    for (const QWidget* w : t.findChildren<QWidget*>())
        motorGorunumu |= w->inherits("QWebEngineView");
    EXPECT_TRUE(motorGorunumu);
}

}  // namespace
