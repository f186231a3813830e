/*
 * Checks the net helpers against a local HTTP server whose reply depends on the request path.
 * urlReachable is true only for a 200 or 302 status; it is false for other statuses, for a closed
 * port, for empty input and for non-web schemes, and it treats an address without a scheme as
 * http. portOpen is true for a listening local port and false for a closed one, an empty host or
 * port 0. publicAddress returns the trimmed body of a 200 reply cut to 20 characters, and an empty
 * text otherwise.
 */
#include "platform/net/Reachability.h"

#include "support/TinyHttpServer.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Answers each path with the status the path names, "/200", "/302", ...;
// "/ip-long" and "/ip" answer address texts.
testsupport::TinyHttpServer::Answer answerFor(const testsupport::TinyHttpServer::Request& r)
{
    testsupport::TinyHttpServer::Answer a;
    a.contentType = "text/plain";
    // Any path not handled below, such as /404, keeps this 404 reply; publicAddress must still
    // return nothing for it, even though the body is not empty.
    a.status = "404 Not Found";
    a.body = "yok";
    const QByteArray& path = r.path;
    if (path == "/200") {
        a.status = "200 OK";
        a.body = QByteArray(100000, 'x');  // more than the check reads
    } else if (path == "/302") {
        a.status = "302 Found";
    } else if (path == "/301") {
        a.status = "301 Moved Permanently";
    } else if (path == "/ip") {
        a.status = "200 OK";
        // The leading space and the CRLF are there to test the trimming.
        a.body = " 203.0.113.7\r\n";
    } else if (path == "/ip-long") {
        a.status = "200 OK";
        // This body has 39 characters, and publicAddress keeps only the first 20.
        a.body = "2001:db8:85a3:0000:0000:8a2e:0370:7334\n";
    } else if (path == "/500") {
        a.status = "500 Internal Server Error";
    }
    // Both redirects lead to /200, yet only 302 counts as reachable, so the reply's own status
    // decides.
    if (path == "/302" || path == "/301")
        a.extraHeaders = "Location: /200\r\n";
    return a;
}

// Binds answerFor so that each test can build a server with no arguments.
struct TinyHttpServer : testsupport::TinyHttpServer {
    TinyHttpServer() : testsupport::TinyHttpServer(answerFor) {}
};

// Listens on a port the system picks and closes it at once, which gives a local port with nothing
// listening.
quint16 closedPort()
{
    QTcpServer server;
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function that returns
    // void.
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

    // This is the loop's final request, the one for /500, and its headers are checked here.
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
