/*
 * Runs a small HTTP server for tests on a background thread. The constructor starts serve() on
 * that thread and blocks until it reports the listening port through a promise. serve() owns the
 * event loop, the listening socket and a buffer for each connection. It parses a request once its
 * head and Content-Length body have arrived, records it under the mutex, answers through the
 * handler and closes the connection. The destructor sets an atomic flag that a 20 ms timer in the
 * loop checks, then joins the thread.
 */
#pragma once

#include <QByteArray>
#include <QEventLoop>
#include <QHash>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace testsupport {

// A small HTTP server on the loopback interface, on a port of its own
// (port 0), running its own event loop on its own thread: clients that block
// the test's thread (the network helpers) and the web engine both reach it.
// Every request is recorded; the answer comes from the handler given, by
// default "200 OK" with a small HTML page naming the path.
class TinyHttpServer {
public:
    // The default status and content type apply unless the handler changes them.
    struct Answer {
        QByteArray status = "200 OK";
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray body;
        QByteArray extraHeaders;  // whole lines, each ending in "\r\n"
    };
    struct Request {
        QByteArray method;
        QByteArray path;  // with its query
        QByteArray head;  // the request line and headers
        QByteArray body;
    };
    using Handler = std::function<Answer(const Request&)>;

    // The handler runs on the server thread, so whatever it touches is shared with the test's
    // thread.
    explicit TinyHttpServer(Handler handler = {}) : m_handler(std::move(handler))
    {
        std::promise<quint16> ready;
        auto port = ready.get_future();
        // The promise lives on the constructor's stack; the reference stays valid because the
        // constructor waits in port.get() until serve() has called set_value.
        m_thread = std::thread([this, &ready] { serve(ready); });
        // The port is 0 if listening failed.
        m_port = port.get();
    }
    ~TinyHttpServer()
    {
        // The loop thread is never signalled directly; it sees the flag within one 20 ms timer
        // tick and quits.
        m_stop = true;
        m_thread.join();
    }
    TinyHttpServer(const TinyHttpServer&) = delete;
    TinyHttpServer& operator=(const TinyHttpServer&) = delete;

    quint16 port() const { return m_port; }
    QString url(const char* path) const { return url(QString::fromUtf8(path)); }
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path); }

    QList<Request> requests() const
    {
        // A copy is returned under the lock, so the caller can iterate it while new requests
        // arrive.
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    // The paths asked for, in order (favicon requests left out).
    QList<QByteArray> paths() const
    {
        QList<QByteArray> out;
        for (const Request& r : requests())
            if (!r.path.startsWith("/favicon"))
                out << r.path;
        return out;
    }
    QByteArray lastRequest() const
    {
        std::lock_guard lock(m_mutex);
        // Only the head (request line and headers) of the last request is returned; an empty array
        // means no request has come yet.
        return m_requests.isEmpty() ? QByteArray() : m_requests.last().head;
    }

    static Answer page(const QByteArray& title, const QByteArray& text = {})
    {
        Answer a;
        a.body = "<html><head><title>" + title + "</title></head><body>" + text + "</body></html>";
        return a;
    }

private:
    void serve(std::promise<quint16>& ready)
    {
        QEventLoop loop;
        QTcpServer server;
        // Binding to LocalHost with no port lets the system choose a free port.
        if (!server.listen(QHostAddress::LocalHost)) {
            ready.set_value(0);
            return;
        }
        QHash<QTcpSocket*, QByteArray> pending;
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, &pending] {
                    // Each socket collects its data in its own buffer, because a request may
                    // arrive spread over several readyRead signals.
                    QByteArray& buffer = pending[s];
                    buffer += s->readAll();
                    const int headEnd = buffer.indexOf("\r\n\r\n");
                    // Nothing is parsed until the blank line that ends the headers has arrived.
                    if (headEnd < 0)
                        return;
                    Request r;
                    r.head = buffer.left(headEnd + 4);
                    // The request line is split on spaces: "GET /a?b=1 HTTP/1.1" gives method
                    // "GET" and path "/a?b=1".
                    const QList<QByteArray> line = r.head.left(r.head.indexOf("\r\n")).split(' ');
                    r.method = line.value(0);
                    r.path = line.value(1);
                    qsizetype length = 0;
                    // Header names are compared in lower case; mid(15) skips the 15 characters of
                    // "content-length:". Without that header the length stays 0.
                    for (const QByteArray& h : r.head.split('\n'))
                        if (h.toLower().startsWith("content-length:"))
                            length = h.mid(15).trimmed().toLongLong();
                    // This waits for the whole body: if the head ends at offset 100, the body
                    // starts at 104, and a length of 10 needs at least 114 buffered bytes.
                    if (buffer.size() - (headEnd + 4) < length)
                        return;
                    r.body = buffer.mid(headEnd + 4, length);
                    pending.remove(s);
                    {
                        std::lock_guard lock(m_mutex);
                        m_requests << r;
                    }
                    // Without a handler the answer is a page titled with the request path.
                    Answer a = m_handler ? m_handler(r) : page(r.path);
                    // Content-Length is computed from the body, and "Connection: close" tells the
                    // client that each connection carries only one request.
                    s->write("HTTP/1.1 " + a.status + "\r\nContent-Type: " + a.contentType
                             + "\r\nContent-Length: " + QByteArray::number(a.body.size())
                             + "\r\nConnection: close\r\n" + a.extraHeaders + "\r\n" + a.body);
                    // The connection is closed after each answer, which ends that socket's
                    // handling.
                    s->disconnectFromHost();
                });
                // The buffer of a client that hangs up early is dropped, and the socket is deleted
                // later so that deletion does not happen inside its own signal.
                QObject::connect(s, &QTcpSocket::disconnected, s, [s, &pending] {
                    pending.remove(s);
                    s->deleteLater();
                });
            }
        });
        QTimer stopCheck;
        QObject::connect(&stopCheck, &QTimer::timeout, &loop, [this, &loop] {
            if (m_stop)
                loop.quit();
        });
        // The 20 ms interval sets how quickly the destructor's stop flag is noticed.
        stopCheck.start(20);
        // The port is published only after the connection handler is in place, so a client
        // connecting as soon as the constructor returns is served.
        ready.set_value(server.serverPort());
        loop.exec();
        // Accepted sockets are children of the server, so any still open after the loop ends are
        // aborted here before the server goes away.
        for (QTcpSocket* s : server.findChildren<QTcpSocket*>())
            s->abort();
    }

    Handler m_handler;
    std::thread m_thread;
    // The flag is atomic because the destructor writes it on the test's thread while the timer
    // reads it on the server thread.
    std::atomic<bool> m_stop{false};
    quint16 m_port = 0;
    // The mutex guards m_requests only and is mutable so the const accessors can lock it.
    mutable std::mutex m_mutex;
    QList<Request> m_requests;
};

}  // namespace testsupport
