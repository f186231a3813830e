#pragma once

// Pieces shared by the ODBC backend's files: return-code checks, turning
// diagnostic records into db::Error, and UTF-16 text at the API boundary.
// Only the odbc/ sources include this header; the rest of the program never
// sees the ODBC headers.

#include "platform/db/Error.h"

#include <QString>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the ODBC wide API must use UTF-16 code units");

namespace db::odbc {

inline bool succeeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

inline SQLWCHAR* wide(const QString& s)
{
    return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(s.utf16()));
}

inline QString fromWide(const SQLWCHAR* text, qsizetype length)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
}

// Text the driver manager wrote into a buffer of `capacity` units, stopping
// at its terminator. The length it reports is not to be trusted: behind an
// ANSI-only driver unixODBC passes on the driver's byte count, which for
// non-ASCII letters is more than the UTF-16 length.
inline QString fromWideBuffer(const SQLWCHAR* text, qsizetype reportedLength, qsizetype capacity)
{
    const qsizetype limit = qMin(reportedLength, capacity - 1);
    qsizetype n = 0;
    while (n < limit && text[n] != 0) ++n;
    return fromWide(text, n);
}

// What a failure with this SQLSTATE (and the server's native error number)
// means to the callers.
Error::Kind errorKind(const QString& sqlState, int nativeCode, const QString& message);

// All diagnostic records of a handle, joined by line breaks, as one db::Error.
// `what` names the failed call and is used only when the driver left no
// record at all.
Error diagnostics(SQLSMALLINT handleType, SQLHANDLE handle, SQLRETURN rc, const char* what);

// Throws diagnostics() unless rc is a success.
inline void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const char* what)
{
    if (!succeeded(rc)) throw diagnostics(handleType, handle, rc, what);
}

// One statement handle, freed with its pending results when it goes out of scope.
class Statement {
public:
    explicit Statement(SQLHDBC dbc);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    SQLHSTMT handle() const { return m_stmt; }
    void check(SQLRETURN rc, const char* what) const { odbc::check(rc, SQL_HANDLE_STMT, m_stmt, what); }

private:
    SQLHSTMT m_stmt = SQL_NULL_HSTMT;
};

}  // namespace db::odbc
