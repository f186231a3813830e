#include "platform/db/odbc/OdbcCommon.h"

#include <QStringList>
#include <vector>

namespace db::odbc {

namespace {

// One way a driver reports a kind of failure. A rule matches when the state
// matches (exactly, or as a class when it ends in '*'), the native number is
// the one given (0: any) and the text holds the words given (empty: any).
struct KindRule {
    const char* state;
    int native;
    const char* text;
    Error::Kind kind;
};

// What the drivers we reach servers through really report, first match wins.
// SQL Server's drivers (Microsoft's ODBC drivers and the older native
// client), FreeTDS, PostgreSQL's driver (for the live tests) and SQLite's
// driver (for the binding tests).
const KindRule kKindRules[] = {
    // A connection still reading the results of another statement is alive
    // and well; re-opening it would only hide the caller's mistake. SQL
    // Server's drivers say so with HY000, FreeTDS with HY000 or 24000.
    {"*", 0, "Connection is busy", Error::Kind::General},
    {"*", 0, "results pending", Error::Kind::General},

    // Class 08 is the connection class: refused, gone, or closed under us
    // (08S01 communication link failure from every driver; 08001 cannot
    // connect; 08003 not open; 08007 failed during a transaction).
    {"08*", 0, "", Error::Kind::ConnectionLost},
    // SQL Server: the session was killed or the server is shutting down; the
    // statement fails before the link does.
    {"*", 596, "", Error::Kind::ConnectionLost},    // session is in the kill state
    {"*", 6005, "", Error::Kind::ConnectionLost},   // SHUTDOWN is in progress
    {"*", 10053, "", Error::Kind::ConnectionLost},  // connection aborted by the host
    {"*", 10054, "", Error::Kind::ConnectionLost},  // connection reset by the peer
    // PostgreSQL: the server ended the session (pg_terminate_backend, a fast
    // or crash shutdown) or is starting up and takes no one yet.
    {"57P01", 0, "", Error::Kind::ConnectionLost},
    {"57P02", 0, "", Error::Kind::ConnectionLost},
    {"57P03", 0, "", Error::Kind::ConnectionLost},
    // PostgreSQL's driver gives a dead socket found before sending the
    // statement a general state; its own words tell.
    {"HY000", 0, "connection has been lost", Error::Kind::ConnectionLost},
    {"HY000", 0, "server closed the connection", Error::Kind::ConnectionLost},
    {"HY000", 0, "no connection to the server", Error::Kind::ConnectionLost},
    {"HY000", 0, "could not send", Error::Kind::ConnectionLost},

    // HYT00 is a statement time-out (SQL Server's drivers, FreeTDS); HYT01 a
    // login or connection time-out, which is still a time-out and not a
    // connection that was lost.
    {"HYT00", 0, "", Error::Kind::Timeout},
    {"HYT01", 0, "", Error::Kind::Timeout},
    // PostgreSQL's driver lets the server cancel a statement over its
    // time-out; the server answers "query canceled". The client cancels
    // nothing else, so it is the time-out.
    {"57014", 0, "", Error::Kind::Timeout},

    // Unknown table, column or procedure.
    {"42S02", 0, "", Error::Kind::UnknownObject},
    {"42S22", 0, "", Error::Kind::UnknownObject},
    {"42000", 2812, "", Error::Kind::UnknownObject},  // SQL Server: no such procedure
    {"42000", 208, "", Error::Kind::UnknownObject},   // SQL Server through the older drivers
    {"42P01", 0, "", Error::Kind::UnknownObject},     // PostgreSQL: undefined table
    {"42703", 0, "", Error::Kind::UnknownObject},     // PostgreSQL: undefined column
    {"42883", 0, "", Error::Kind::UnknownObject},     // PostgreSQL: undefined function
    // SQLite's driver gives every engine error HY000.
    {"HY000", 0, "no such table", Error::Kind::UnknownObject},
    {"HY000", 0, "no such column", Error::Kind::UnknownObject},
    {"HY000", 0, "no such function", Error::Kind::UnknownObject},
};

bool stateMatches(const char* rule, const QString& state)
{
    const QLatin1String r(rule);
    if (r == QLatin1String("*")) return true;
    if (r.endsWith(u'*')) return state.startsWith(r.chopped(1));
    return state == r;
}

}  // namespace

Error::Kind errorKind(const QString& sqlState, int nativeCode, const QString& message)
{
    for (const KindRule& rule : kKindRules) {
        if (!stateMatches(rule.state, sqlState)) continue;
        if (rule.native != 0 && rule.native != nativeCode) continue;
        if (*rule.text && !message.contains(QLatin1String(rule.text), Qt::CaseInsensitive)) continue;
        return rule.kind;
    }
    return Error::Kind::General;
}

namespace {

int severity(Error::Kind k)
{
    switch (k) {
    case Error::Kind::ConnectionLost: return 4;
    case Error::Kind::Timeout: return 3;
    case Error::Kind::UnknownObject: return 2;
    case Error::Kind::Parameter: return 1;
    case Error::Kind::General: return 0;
    }
    return 0;
}

}  // namespace

Error diagnostics(SQLSMALLINT handleType, SQLHANDLE handle, SQLRETURN rc, const char* what)
{
    QStringList messages;
    QString state;
    int native = 0;
    Error::Kind kind = Error::Kind::General;
    bool first = true;

    if (handle != SQL_NULL_HANDLE) {
        std::vector<SQLWCHAR> text(1024);
        for (SQLSMALLINT rec = 1; rec <= 50; ++rec) {
            SQLWCHAR recState[6] = {};
            SQLINTEGER recNative = 0;
            SQLSMALLINT length = 0;
            SQLRETURN r = SQLGetDiagRecW(handleType, handle, rec, recState, &recNative, text.data(),
                                         SQLSMALLINT(text.size()), &length);
            if (r == SQL_SUCCESS_WITH_INFO && size_t(length) >= text.size()) {
                text.resize(size_t(length) + 1);
                r = SQLGetDiagRecW(handleType, handle, rec, recState, &recNative, text.data(),
                                   SQLSMALLINT(text.size()), &length);
            }
            if (!succeeded(r)) break;
            const QString recText = fromWideBuffer(text.data(), length, qsizetype(text.size()));
            const QString recStateText = fromWide(recState, 5);
            messages << recText;
            const Error::Kind recKind = errorKind(recStateText, int(recNative), recText);
            // The state reported is the first record's, unless a later record
            // says something more telling (a lost connection behind a
            // generic failure, for instance).
            if (first || severity(recKind) > severity(kind)) {
                state = recStateText;
                native = int(recNative);
                kind = recKind;
            }
            first = false;
        }
    }

    if (messages.isEmpty())
        messages << QStringLiteral("ODBC call %1 failed (return code %2)").arg(QLatin1String(what)).arg(int(rc));
    return Error(messages.join(u'\n'), kind, state, native);
}

Statement::Statement(SQLHDBC dbc)
{
    odbc::check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &m_stmt), SQL_HANDLE_DBC, dbc, "SQLAllocHandle");
}

Statement::~Statement()
{
    if (m_stmt != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
}

}  // namespace db::odbc
