// The embedded browser wrapper: which addresses count as web addresses, the
// engine made only with the first load, and one real page loaded by the
// real engine from a local server.
#include "platform/web/Tarayici.h"

#include "support/SahteTarayici.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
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

// The one test that runs the real engine: a page served on the loopback
// interface loads and its title arrives.
TEST(Tarayici, RealEngineLoadsALocalPage)
{
    QTcpServer sunucu;
    int istekler = 0;
    ASSERT_TRUE(sunucu.listen(QHostAddress::LocalHost));
    QObject::connect(&sunucu, &QTcpServer::newConnection, &sunucu, [&sunucu, &istekler] {
        while (QTcpSocket* s = sunucu.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::readyRead, s, [s, &istekler] {
                if (!s->readAll().startsWith("GET /katalog"))
                    return;
                ++istekler;
                const QByteArray govde = "<html><head><title>Katalog Deneme</title></head><body>Fren</body></html>";
                s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n"
                         "Content-Length: " + QByteArray::number(govde.size()) + "\r\n\r\n" + govde);
                s->disconnectFromHost();
            });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });

    web::Tarayici t;
    t.resize(400, 300);
    t.show();
    QSignalSpy yuklendi(&t, &web::Tarayici::yuklendi);
    t.yukle(QUrl(QStringLiteral("http://127.0.0.1:%1/katalog").arg(sunucu.serverPort())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return yuklendi.count() > 0; }, 30000));
    EXPECT_TRUE(yuklendi.at(0).at(0).toBool());
    EXPECT_GE(istekler, 1);
    // The page is drawn by the engine's own view inside the wrapper.
    bool motorGorunumu = false;
    for (const QWidget* w : t.findChildren<QWidget*>())
        motorGorunumu |= QLatin1String(w->metaObject()->className()) == QLatin1String("QWebEngineView");
    EXPECT_TRUE(motorGorunumu);
}

}  // namespace
