#include "platform/db/odbc/OdbcCommon.h"

#include <QStringList>
#include <vector>

namespace db::odbc {

Error::Kind errorKind(const QString& sqlState, int nativeCode, const QString& message)
{
    // Class 08 is the connection class: refused, gone, or closed under us.
    if (sqlState.startsWith(QLatin1String("08"))) return Error::Kind::ConnectionLost;
    // HYT00 is a statement time-out; HYT01 a login/connection time-out, which
    // is still a time-out and not a connection that was lost.
    if (sqlState == QLatin1String("HYT00") || sqlState == QLatin1String("HYT01")) return Error::Kind::Timeout;
    if (sqlState == QLatin1String("42S02") || sqlState == QLatin1String("42S22")) return Error::Kind::UnknownObject;
    // SQL Server reports an unknown procedure as a generic syntax-class error.
    if (sqlState == QLatin1String("42000") && nativeCode == 2812) return Error::Kind::UnknownObject;
    // SQLite's driver gives every engine error HY000; its own wording is all
    // there is to go by.
    if (sqlState == QLatin1String("HY000")
        && (message.contains(QLatin1String("no such table")) || message.contains(QLatin1String("no such column"))
            || message.contains(QLatin1String("no such function"))))
        return Error::Kind::UnknownObject;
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
