#pragma once

#include <QByteArray>
#include <QString>

namespace net {

struct HttpRequest {
    QString url;                 // http:// or https:// only; other schemes are refused
    QString userAgent;
    int timeoutMs = 5000;        // whole exchange, connection included
    bool noCache = false;        // ask every cache on the way for a fresh answer
    qint64 maxBodyBytes = 1 << 20;  // the transfer stops once this much body has arrived
};

struct HttpResponse {
    bool answered = false;  // a status line arrived
    int status = 0;         // the HTTP status code, 0 when there was no answer
    QByteArray body;        // at most maxBodyBytes
    QString error;          // why there was no answer
};

// One GET through libcurl. Redirects are not followed: their status is the
// answer.
HttpResponse httpGet(const HttpRequest& request);

}  // namespace net
