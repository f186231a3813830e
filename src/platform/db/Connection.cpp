/*
 * Connection hands every use of its Backend to onBackend, which holds the recursive m_use lock
 * and, when the event-loop option is on and the caller is on the GUI thread, runs the use on a
 * statement thread. run, call, begin, commit and rollback also pass through traced, which times
 * the call and records it in the connection's Trace and the support log, then returns the result
 * or rethrows the backend's db::Error. A negative timeout on run or call means the connection's
 * default timeout.
 */
#include "platform/db/Connection.h"

#include "platform/db/Error.h"
#include "platform/db/StatementWait.h"

#include <QElapsedTimer>

namespace db {

Connection::Connection(std::unique_ptr<Backend> backend) : m_backend(std::move(backend)) {}

Connection::~Connection()
{
    // A destructor must not throw, so any failure to close is swallowed; a backend that is already
    // closed is left alone.
    try {
        if (m_backend && m_backend->isOpen()) m_backend->close();
    } catch (...) {
    }
}

bool Connection::turnsLoopHere() { return StatementWait::onGuiThread(); }

void Connection::onStatementThread(const std::function<void()>& use) { StatementWait::run(use); }

void Connection::open()
{
    onBackend([&] { m_backend->open(); });
}

void Connection::close()
{
    onBackend([&] { m_backend->close(); });
}

bool Connection::isOpen() const
{
    // Takes the lock on the calling thread rather than through onBackend, so it waits for any use
    // in progress, even one running on a statement thread.
    std::lock_guard lock(m_use);
    return m_backend->isOpen();
}

bool Connection::inTransaction() const
{
    std::lock_guard lock(m_use);
    return m_backend->inTransaction();
}

void Connection::reopen()
{
    // Close and open share one onBackend call, so no other use of the backend can slip in between
    // them.
    onBackend([&] {
        try {
            m_backend->close();
        } catch (const Error&) {
            // A connection that died under us may fail to close; opening decides.
        }
        m_backend->open();
    });
}

namespace {

// Runs one backend call and records it in the trace and the support log,
// failures included.
template <typename F>
ExecResult traced(Trace& trace, const QString& source, TraceEntry::Kind kind, const QString& text,
                  const Params& params, F&& call)
{
    // Whether the support log is active is read once, so the fast path and the recording below
    // agree for this call.
    const bool toLog = TraceLog::active();
    // With neither sink listening the call runs bare: no entry and no timer.
    if (!trace.isEnabled() && !toLog) return call();
    auto record = [&](TraceEntry&& e) {
        if (toLog) TraceLog::write(e, source);
        if (trace.isEnabled()) trace.record(std::move(e));
    };
    TraceEntry e;
    e.kind = kind;
    e.text = text;
    QElapsedTimer timer;
    timer.start();
    try {
        ExecResult r = call();
        // Nanoseconds to microseconds, e.g. 2,500,000 ns gives 2500. The time covers the wait for
        // the lock or statement thread too, as onBackend runs inside call.
        e.micros = timer.nsecsElapsed() / 1000;
        e.rows = r.rows.rowCount();
        // Parameters are copied after the call, so for a procedure the entry holds the output
        // values the backend wrote back.
        e.params = params;
        record(std::move(e));
        return r;
    } catch (const Error& err) {
        e.micros = timer.nsecsElapsed() / 1000;
        e.params = params;
        e.error = err.driverText();
        record(std::move(e));
        throw;
    }
}

}  // namespace

ExecResult Connection::run(const QString& sql, const Params& params, int timeoutSeconds)
{
    const int t = timeoutSeconds < 0 ? m_timeout : timeoutSeconds;
    // traced wraps onBackend, so the entry is recorded on the calling thread after the use has
    // finished.
    return traced(m_trace, m_backend->kind(), TraceEntry::Kind::Statement, sql, params,
                  [&] { return onBackend([&] { return m_backend->execute(sql, params, t); }); });
}

ExecResult Connection::call(const QString& name, Params& params, int timeoutSeconds)
{
    const int t = timeoutSeconds < 0 ? m_timeout : timeoutSeconds;
    // The trace shows the parameters as they came back (outputs filled in).
    return traced(m_trace, m_backend->kind(), TraceEntry::Kind::Procedure, name, params,
                  [&] { return onBackend([&] { return m_backend->callProcedure(name, params, t); }); });
}

QVector<ParamDesc> Connection::describe(const QString& procedure)
{
    return onBackend([&] { return m_backend->describeProcedure(procedure); });
}

void Connection::begin()
{
    // Transaction steps carry no parameters, and the empty ExecResult makes the entry's row count
    // 0.
    traced(m_trace, m_backend->kind(), TraceEntry::Kind::Transaction, QStringLiteral("BEGIN TRANSACTION"), {},
           [&] { onBackend([&] { m_backend->begin(); }); return ExecResult{}; });
}

void Connection::commit()
{
    traced(m_trace, m_backend->kind(), TraceEntry::Kind::Transaction, QStringLiteral("COMMIT"), {},
           [&] { onBackend([&] { m_backend->commit(); }); return ExecResult{}; });
}

void Connection::rollback()
{
    traced(m_trace, m_backend->kind(), TraceEntry::Kind::Transaction, QStringLiteral("ROLLBACK"), {},
           [&] { onBackend([&] { m_backend->rollback(); }); return ExecResult{}; });
}

}  // namespace db
