/*
 * Answers three network questions: whether a web address responds, whether a TCP port accepts
 * connections, and which public address an echo service reports. The two web checks go through
 * httpGet with no-cache headers and a small body cap; portOpen uses a blocking QTcpSocket.
 */
#include "platform/net/Reachability.h"

#include "platform/net/Http.h"

#include <QTcpSocket>

namespace net {

bool urlReachable(const QString& address, int timeoutMs)
{
    QString url = address.trimmed();
    if (url.isEmpty())
        return false;
    const QString lower = url.toLower();
    if (!lower.startsWith(u"http://") && !lower.startsWith(u"https://"))
        url.prepend(QStringLiteral("http://"));

    HttpRequest request;
    request.url = url;
    request.userAgent = QStringLiteral("InetURL:/1.0");
    request.timeoutMs = timeoutMs;
    request.noCache = true;
    // With limit 0, the first body bytes end the transfer, yet httpGet still counts the request as
    // answered.
    request.maxBodyBytes = 0;  // the status line is all we need
    const HttpResponse response = httpGet(request);
    // 302 counts as reachable because httpGet does not follow redirects.
    return response.answered && (response.status == 200 || response.status == 302);
}

bool portOpen(const QString& host, quint16 port, int timeoutMs)
{
    if (host.trimmed().isEmpty() || port == 0)
        return false;
    QTcpSocket socket;
    socket.connectToHost(host.trimmed(), port);
    const bool connected = socket.waitForConnected(timeoutMs);
    // abort drops the connection at once, without waiting for a clean close.
    socket.abort();
    return connected;
}

QString publicAddress(const QString& echoUrl, int timeoutMs)
{
    if (echoUrl.trimmed().isEmpty())
        return {};
    HttpRequest request;
    request.url = echoUrl;
    request.timeoutMs = timeoutMs;
    request.noCache = true;
    request.maxBodyBytes = 256;
    const HttpResponse response = httpGet(request);
    if (!response.answered || response.status < 200 || response.status > 299)
        return {};
    return QString::fromUtf8(response.body).trimmed().left(20);
}

}  // namespace net
