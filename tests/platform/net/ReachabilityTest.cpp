#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// A tiny HTTP server on its own thread (the checks block the test's thread):
// answers each path with the status the path names, "/200", "/302", ...;
// "/ip-long" and "/ip" answer address texts.
class TinyHttpServer {
public:
    TinyHttpServer()
    {
        std::promise<quint16> ready;
        auto port = ready.get_future();
        m_thread = std::thread([this, &ready] { serve(ready); });
        m_port = port.get();
    }
    ~TinyHttpServer()
    {
        m_stop = true;
        m_thread.join();
    }
    quint16 port() const { return m_port; }
    QString url(const char* path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QLatin1String(path));
    }
    QByteArray lastRequest() const
    {
        std::lock_guard lock(m_mutex);
        return m_lastRequest;
    }

private:
    void serve(std::promise<quint16>& ready)
    {
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost)) {
            ready.set_value(0);
            return;
        }
        ready.set_value(server.serverPort());
        while (!m_stop) {
            if (!server.waitForNewConnection(50))
                continue;
            std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
            QByteArray request;
            while (!request.contains("\r\n\r\n") && socket->waitForReadyRead(2000))
                request += socket->readAll();
            {
                std::lock_guard lock(m_mutex);
                m_lastRequest = request;
            }
            socket->write(answerFor(request));
            socket->waitForBytesWritten(2000);
            socket->disconnectFromHost();
            if (socket->state() != QAbstractSocket::UnconnectedState)
                socket->waitForDisconnected(2000);
        }
    }

    static QByteArray answerFor(const QByteArray& request)
    {
        const QByteArray path = request.split(' ').value(1);
        QByteArray status = "404 Not Found";
        QByteArray body = "yok";
        if (path == "/200") {
            status = "200 OK";
            body = QByteArray(100000, 'x');  // more than the check reads
        } else if (path == "/302") {
            status = "302 Found";
        } else if (path == "/301") {
            status = "301 Moved Permanently";
        } else if (path == "/ip") {
            status = "200 OK";
            body = " 203.0.113.7\r\n";
        } else if (path == "/ip-long") {
            status = "200 OK";
            body = "2001:db8:85a3:0000:0000:8a2e:0370:7334\n";
        } else if (path == "/500") {
            status = "500 Internal Server Error";
        }
        QByteArray reply = "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: "
                           + QByteArray::number(body.size()) + "\r\nConnection: close\r\n";
        if (path == "/302" || path == "/301")
            reply += "Location: /200\r\n";
        return reply + "\r\n" + body;
    }

    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    quint16 m_port = 0;
    mutable std::mutex m_mutex;
    QByteArray m_lastRequest;
};

quint16 closedPort()
{
    QTcpServer server;
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

TEST(UrlCheck, ReachableOn200And302Only)
{
    TinyHttpServer server;
    ASSERT_NE(server.port(), 0);
    const struct {
        const char* path;
        bool reachable;
    } cases[] = {{"/200", true}, {"/302", true}, {"/301", false}, {"/404", false}, {"/500", false}};
    for (const auto& c : cases)
        EXPECT_EQ(net::urlReachable(server.url(c.path)), c.reachable) << c.path;

    const QByteArray request = server.lastRequest();
    EXPECT_TRUE(request.contains("User-Agent: InetURL:/1.0\r\n")) << request.constData();
    EXPECT_TRUE(request.contains("Cache-Control: no-cache\r\n")) << request.constData();
}

TEST(UrlCheck, AddressWithoutSchemeIsTakenAsHttp)
{
    TinyHttpServer server;
    EXPECT_TRUE(net::urlReachable(QStringLiteral("127.0.0.1:%1/200").arg(server.port())));
    EXPECT_TRUE(net::urlReachable(QStringLiteral("HTTP://127.0.0.1:%1/302").arg(server.port())));
}

TEST(UrlCheck, FailuresAnswerFalse)
{
    EXPECT_FALSE(net::urlReachable(QString()));
    EXPECT_FALSE(net::urlReachable(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort())));
    // Only web addresses are fetched, even when a scheme is written.
    EXPECT_FALSE(net::urlReachable(QStringLiteral("file:///etc/hostname")));
}

TEST(PortCheck, OpenAndClosedPorts)
{
    QTcpServer listening;
    ASSERT_TRUE(listening.listen(QHostAddress::LocalHost));
    EXPECT_TRUE(net::portOpen(QStringLiteral("127.0.0.1"), listening.serverPort()));
    EXPECT_FALSE(net::portOpen(QStringLiteral("127.0.0.1"), closedPort()));
    EXPECT_FALSE(net::portOpen(QString(), listening.serverPort()));
    EXPECT_FALSE(net::portOpen(QStringLiteral("127.0.0.1"), 0));
}

TEST(PublicAddress, TrimmedReplyAtMostTwentyCharacters)
{
    TinyHttpServer server;
    EXPECT_EQ(net::publicAddress(server.url("/ip")), QStringLiteral("203.0.113.7"));
    EXPECT_EQ(net::publicAddress(server.url("/ip-long")), QStringLiteral("2001:db8:85a3:0000:0"));
    EXPECT_EQ(net::publicAddress(server.url("/404")), QString());
    EXPECT_EQ(net::publicAddress(QString()), QString());
    EXPECT_EQ(net::publicAddress(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort())), QString());
}

}  // namespace
