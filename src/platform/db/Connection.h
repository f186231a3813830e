#pragma once

#include "platform/db/Backend.h"
#include "platform/db/Error.h"
#include "platform/db/Trace.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

namespace db {

// What the ODBC backend needs to reach a SQL Server database.
struct OdbcSettings {
    QString driver = QStringLiteral("FreeTDS");  // ODBC driver name or library path
    QString server;                               // host, or host\instance
    int port = 0;                                 // 0: the driver's default
    QString database;
    QString user;
    QString password;
    QString applicationName;
    int loginTimeoutSeconds = 5;
    // Extra "key=value;" pairs appended as they are (for drivers that are not
    // SQL Server, such as the SQLite driver the tests use).
    QString extra;
    // When set, used as the whole connection string instead of the fields above.
    QString rawConnectionString;

    // "DRIVER={...};SERVER=...;PORT=...;DATABASE=...;UID=...;PWD=...;APP=..." with
    // values braced where needed so that ';' or '}' in a password cannot add keys.
    QString connectionString() const;
};

// Where the embedded backend finds its two database files.
struct EmbeddedSettings {
    QString companyPath;   // the company (ordering) database
    QString erpPath;       // the ERP database; attached as "erp" to the company connection
    bool erpAsMain = false;  // open the ERP file as the main database (the ERP connection)
    QString databaseName = QStringLiteral("BAYI");  // what DB_NAME() answers
    // Folders of procedure files; empty means the procedures built into the
    // program. Tests add folders of their own.
    QStringList procedureFolders;
};

// One database connection. Queries and procedure calls are made on it; the
// backend behind it is chosen when it is made.
class Connection {
public:
    static std::shared_ptr<Connection> embedded(const EmbeddedSettings& settings);
    static std::shared_ptr<Connection> odbc(const OdbcSettings& settings);
    explicit Connection(std::unique_ptr<Backend> backend);
    ~Connection();

    void open();
    void close();
    bool isOpen() const;
    // Close, then open again.
    void reopen();

    int defaultTimeout() const { return m_timeout; }
    void setDefaultTimeout(int seconds) { m_timeout = seconds; }

    // On: a statement made on the GUI thread runs on a thread of its own
    // while the GUI thread's event loop keeps turning (see StatementWait).
    // Off (the default): every statement runs on the calling thread.
    void setEventLoopWhileWaiting(bool on) { m_turnLoop = on; }

    Trace& trace() { return m_trace; }
    Backend& backend() { return *m_backend; }
    QString kind() const { return m_backend->kind(); }

    bool inTransaction() const;

    // What re-opens this connection after it was lost (the data module's
    // connection check, which ends the run when the server is really gone).
    void setReconnect(std::function<bool()> reconnect) { m_reconnect = std::move(reconnect); }
    // Runs a read once more after a lost connection was re-opened. Only for
    // statements that change nothing: a lost answer may hide a done write.
    // Inside a transaction, or without a way to reconnect, the error stands.
    template <typename F>
    auto retryingRead(F&& read) -> decltype(read());

    // Low-level entry points used by Query, StoredProc and Transaction; they
    // trace the call and rethrow the backend's db::Error.
    ExecResult run(const QString& sql, const Params& params, int timeoutSeconds);
    ExecResult call(const QString& name, Params& params, int timeoutSeconds);
    QVector<ParamDesc> describe(const QString& procedure);
    void begin();
    void commit();
    void rollback();

private:
    // Runs one use of the backend: here, or for the GUI thread of a
    // connection that turns the event loop, on a statement thread. Either way
    // one use at a time.
    template <typename F>
    auto onBackend(F&& use) -> decltype(use());
    static void onStatementThread(const std::function<void()>& use);
    static bool turnsLoopHere();

    std::unique_ptr<Backend> m_backend;
    Trace m_trace;
    int m_timeout = 5;
    std::function<bool()> m_reconnect;
    bool m_turnLoop = false;
    // Held for each use; recursive, as a backend may use its connection again
    // from the same thread.
    mutable std::recursive_mutex m_use;
};

template <typename F>
auto Connection::onBackend(F&& use) -> decltype(use())
{
    using R = decltype(use());
    if (!m_turnLoop || !turnsLoopHere()) {
        std::lock_guard lock(m_use);
        return use();
    }
    if constexpr (std::is_void_v<R>) {
        onStatementThread([&] {
            std::lock_guard lock(m_use);
            use();
        });
    } else {
        std::optional<R> answer;
        onStatementThread([&] {
            std::lock_guard lock(m_use);
            answer.emplace(use());
        });
        return std::move(*answer);
    }
}

template <typename F>
auto Connection::retryingRead(F&& read) -> decltype(read())
{
    const bool inside = inTransaction();
    try {
        return read();
    } catch (const Error& e) {
        if (inside || !e.isConnectionLost() || !m_reconnect || !m_reconnect()) throw;
    }
    return read();
}

using ConnectionPtr = std::shared_ptr<Connection>;

}  // namespace db
