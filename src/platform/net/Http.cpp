/*
 * Performs one HTTP or HTTPS GET with libcurl and reports whether a status line came back, its
 * code, and a capped body. httpGet checks the scheme, sets up an easy handle whose body goes
 * through writeBody into a BodySink with a byte limit, runs the transfer, then sorts the outcome.
 * A transfer the sink cut short at the limit still counts as answered. libcurl's global setup runs
 * once per process, before the first handle is made.
 */
#include "platform/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace net {
namespace {

void initialiseCurlOnce()
{
    static std::once_flag once;
    // libcurl's global setup must run before any handle exists; call_once also covers several
    // threads making their first request at the same moment.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Shared between httpGet and writeBody through CURLOPT_WRITEDATA. full records that the byte
// limit, not the network, ended the transfer.
struct BodySink {
    QByteArray* body;
    qint64 limit;
    bool full = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<BodySink*>(user);
    const qint64 bytes = static_cast<qint64>(size * count);
    // Example: limit 100, 90 bytes stored, a 20-byte chunk arrives, so room is 10; those 10 are
    // kept and full is set. With limit 0, the first chunk ends the transfer with nothing stored.
    const qint64 room = sink->limit - sink->body->size();
    if (bytes > room) {
        sink->body->append(data, room);
        sink->full = true;
        return 0;  // ends the transfer; the status is already known
    }
    sink->body->append(data, bytes);
    return size * count;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

HttpResponse httpGet(const HttpRequest& request)
{
    HttpResponse response;
    const QString lower = request.url.trimmed().toLower();
    // The scheme is checked before libcurl starts; the CURLOPT_PROTOCOLS setting below enforces
    // the same rule inside libcurl.
    if (!lower.startsWith(u"http://") && !lower.startsWith(u"https://")) {
        response.error = QStringLiteral("only http and https addresses are fetched");
        return response;
    }

    initialiseCurlOnce();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        response.error = QStringLiteral("libcurl could not start");
        return response;
    }
    const QByteArray url = request.url.trimmed().toUtf8();
    const QByteArray agent = request.userAgent.toUtf8();
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    if (request.noCache) {
        curl_slist* list = curl_slist_append(nullptr, "Cache-Control: no-cache");
        list = curl_slist_append(list, "Pragma: no-cache");
        headers.reset(list);
    }
    // A negative limit is treated as 0, so room never starts below zero.
    BodySink sink{&response.body, std::max<qint64>(0, request.maxBodyBytes)};

    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(c, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its time-outs, which matters when this runs outside the
    // main thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeoutMs));
    if (!agent.isEmpty())
        curl_easy_setopt(c, CURLOPT_USERAGENT, agent.constData());
    if (headers)
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);

    const CURLcode rc = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // A write error with full set is the byte limit at work, not a failure. status 0 means no
    // status line arrived, so answered stays false.
    if (rc == CURLE_OK || (rc == CURLE_WRITE_ERROR && sink.full)) {
        response.answered = status != 0;
        response.status = static_cast<int>(status);
    } else {
        response.error = QString::fromUtf8(curl_easy_strerror(rc));
    }
    return response;
}

}  // namespace net
