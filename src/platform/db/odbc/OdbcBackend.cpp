/*
 * Runs statements, stored-procedure calls, parameter lookups and transactions over one ODBC
 * connection. open() allocates the environment once and then a connection handle, and each
 * operation fetches that handle through connection(), which refuses a closed or lost link. Every
 * failure inside an operation passes through noteFailure(), which sets the lost flag and drops the
 * transaction flag; after that, open() must be called again, and it closes and reconnects.
 * Statements are prepared with positional markers, bound, and drained by run(). begin() turns
 * autocommit off, and commit() or rollback() end the transaction and turn it back on.
 */
#include "platform/db/odbc/OdbcBackend.h"

#include "platform/db/SqlLexer.h"
#include "platform/db/odbc/OdbcCommon.h"
#include "platform/db/odbc/OdbcParams.h"
#include "platform/db/odbc/OdbcResult.h"

#include <algorithm>

namespace db {

using odbc::check;
using odbc::succeeded;
using odbc::wide;

namespace {

// The members keep handles as void*; these casts give them back their ODBC types.
SQLHENV env(void* h) { return static_cast<SQLHENV>(h); }
SQLHDBC dbc(void* h) { return static_cast<SQLHDBC>(h); }

void setTimeout(const odbc::Statement& st, int seconds)
{
    // A zero or negative value becomes 0, so -5 gives no limit and 30 stays 30. As with every
    // integer attribute, ODBC takes the value in the pointer argument itself.
    const SQLULEN value = seconds > 0 ? SQLULEN(seconds) : 0;  // 0: no limit
    st.check(SQLSetStmtAttr(st.handle(), SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(value), 0),
             "SQLSetStmtAttr(SQL_ATTR_QUERY_TIMEOUT)");
}

// Executes a prepared, bound statement and consumes everything it returns:
// the first result that has columns is the rows, a batch of several results
// keeps them all in `sets`, and the row count is that of the last statement
// that changed rows. Output parameters are complete only once this has
// returned.
ExecResult run(const odbc::Statement& st)
{
    SQLHSTMT h = st.handle();
    SQLRETURN rc = SQLExecute(h);
    // SQL_NO_DATA: a searched UPDATE or DELETE that touched no row.
    if (rc != SQL_NO_DATA) st.check(rc, "SQLExecute");

    ExecResult out;
    QList<RowSet> sets;
    for (;;) {
        SQLSMALLINT columns = 0;
        // The column count tells a row-returning result from a count-only one, result by result.
        st.check(SQLNumResultCols(h, &columns), "SQLNumResultCols");
        if (columns > 0) {
            sets.push_back(odbc::fetchAll(h, columns));
        } else {
            SQLLEN count = -1;
            // Each non-negative count overwrites the previous one, so the last count reported
            // stands. A count of -1 (unknown) leaves it untouched.
            if (succeeded(SQLRowCount(h, &count)) && count >= 0) out.rowsAffected = count;
        }
        // Moves to the next result of a batch; SQL_NO_DATA means everything has been consumed.
        rc = SQLMoreResults(h);
        if (rc == SQL_NO_DATA) break;
        st.check(rc, "SQLMoreResults");
    }
    // For a batch SELECT; UPDATE; SELECT, sets holds two row sets, rows is the first and sets
    // keeps both. A single result leaves sets empty.
    if (!sets.isEmpty()) out.rows = sets.first();
    if (sets.size() > 1) out.sets = std::move(sets);
    return out;
}

// Procedure names come from our own code, but they are still spliced into
// the call text, so only identifier characters are let through.
bool isProcedureName(const QString& name)
{
    if (name.isEmpty()) return false;
    for (QChar c : name) {
        // Brackets and dots pass, so "[dbo].[ap_X]" is accepted. Blanks, quotes, semicolons and
        // parentheses are refused.
        if (c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$' || c == u'#' || c == u'[' || c == u']')
            continue;
        return false;
    }
    return true;
}

// "[dbo].[ap_X]" -> {"dbo", "ap_X"}.
QStringList nameParts(const QString& name)
{
    // Splits on every dot, and brackets are stripped only when a part both starts and ends with
    // one.
    QStringList parts = name.split(u'.');
    for (QString& p : parts) {
        if (p.startsWith(u'[') && p.endsWith(u']')) p = p.mid(1, p.size() - 2);
    }
    return parts;
}

// Escapes '_' and '%' for catalog functions, which take patterns.
QString pattern(const QString& name, const QString& escape)
{
    // Without an escape character from the driver the name goes unchanged, and a '_' in it then
    // matches any character.
    if (escape.isEmpty()) return name;
    QString out;
    for (QChar c : name) {
        // With the escape "\", "ap_X" becomes "ap\_X", and the escape character itself is doubled.
        if (c == u'_' || c == u'%' || QString(c) == escape) out += escape;
        out += c;
    }
    return out;
}

// Maps a catalog data-type code to a ParamType. Every integer width, BIGINT included, maps to
// Int32, decimals map to Float, and character and unknown types map to Text.
ParamType paramTypeForSql(int sqlType)
{
    switch (sqlType) {
    case SQL_BIT: return ParamType::Bool;
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT: return ParamType::Int32;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_DECIMAL:
    case SQL_NUMERIC: return ParamType::Float;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP: return ParamType::DateTime;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return ParamType::Blob;
    default: return ParamType::Text;
    }
}

}  // namespace

OdbcBackend::OdbcBackend(OdbcSettings settings) : m_settings(std::move(settings)) {}

OdbcBackend::~OdbcBackend()
{
    // close() disconnects and frees the connection first, because the environment must outlive
    // every connection allocated from it.
    close();
    if (m_env) SQLFreeHandle(SQL_HANDLE_ENV, env(m_env));
}

void OdbcBackend::open()
{
    // Calling open() on a live connection does nothing; a connection marked lost is closed and
    // opened again.
    if (m_dbc) {
        if (!m_lost) return;
        close();
    }
    // The environment is allocated once and kept across reopens. ODBC 3 behaviour is set before
    // any connection handle is allocated from it.
    if (!m_env) {
        SQLHENV h = SQL_NULL_HENV;
        if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h)))
            throw Error(QStringLiteral("The ODBC driver manager could not be initialised"));
        const SQLRETURN rc = SQLSetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        if (!succeeded(rc)) {
            // The diagnostics live on the handle, so they are read before the handle is freed.
            const Error e = odbc::diagnostics(SQL_HANDLE_ENV, h, rc, "SQLSetEnvAttr");
            SQLFreeHandle(SQL_HANDLE_ENV, h);
            throw e;
        }
        m_env = h;
    }

    SQLHDBC h = SQL_NULL_HDBC;
    // A failed allocation reports its diagnostics on the environment handle, so that handle is the
    // one checked.
    check(SQLAllocHandle(SQL_HANDLE_DBC, env(m_env), &h), SQL_HANDLE_ENV, env(m_env), "SQLAllocHandle");
    if (m_settings.loginTimeoutSeconds > 0) {
        // A driver that cannot limit the login wait still connects; nothing
        // is gained by refusing it.
        SQLSetConnectAttr(h, SQL_ATTR_LOGIN_TIMEOUT,
                          reinterpret_cast<SQLPOINTER>(SQLULEN(m_settings.loginTimeoutSeconds)), 0);
    }
    // The string holds the password: it goes to the driver and nowhere else.
    const QString connectionString = m_settings.connectionString();
    // With SQL_DRIVER_NOPROMPT the driver never shows a dialog, and missing connection details
    // make the call fail instead.
    const SQLRETURN rc = SQLDriverConnectW(h, nullptr, wide(connectionString), SQL_NTS, nullptr, 0, nullptr,
                                           SQL_DRIVER_NOPROMPT);
    if (!succeeded(rc)) {
        const Error e = odbc::diagnostics(SQL_HANDLE_DBC, h, rc, "SQLDriverConnect");
        SQLFreeHandle(SQL_HANDLE_DBC, h);
        throw e;
    }
    m_dbc = h;
    m_lost = false;
    m_inTransaction = false;
}

void OdbcBackend::close()
{
    if (!m_dbc) return;
    SQLHDBC h = dbc(m_dbc);
    // With autocommit off, SQLDisconnect refuses a connection that has an open transaction, so it
    // is rolled back first. close() ignores every return value and does not throw.
    if (m_inTransaction) SQLEndTran(SQL_HANDLE_DBC, h, SQL_ROLLBACK);
    SQLDisconnect(h);
    SQLFreeHandle(SQL_HANDLE_DBC, h);
    m_dbc = nullptr;
    m_lost = false;
    m_inTransaction = false;
}

bool OdbcBackend::isOpen() const
{
    if (!m_dbc || m_lost) return false;
    // Drivers that keep track answer without a round trip; the others fail
    // the call and we take the connection as alive.
    SQLUINTEGER dead = SQL_CD_FALSE;
    if (succeeded(SQLGetConnectAttr(dbc(m_dbc), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) && dead == SQL_CD_TRUE)
        return false;
    return true;
}

void* OdbcBackend::connection() const
{
    // Both cases are reported as ConnectionLost, so callers handle a closed link and a broken link
    // alike.
    if (!m_dbc) throw Error(QStringLiteral("Connection is closed"), Error::Kind::ConnectionLost);
    if (m_lost)
        throw Error(QStringLiteral("Connection is closed after a communication failure; it must be opened again"),
                    Error::Kind::ConnectionLost);
    return m_dbc;
}

Error OdbcBackend::noteFailure(const Error& e)
{
    Error out = e;
    // Some failures hide a dead link behind a general state: PostgreSQL's
    // driver, inside a transaction, reports only that its own savepoint
    // failed. The driver's view of the link decides then.
    if (!out.isConnectionLost() && m_dbc) {
        SQLUINTEGER dead = SQL_CD_FALSE;
        // Keeps the driver's text, SQL state and native code, changing only the kind.
        if (succeeded(SQLGetConnectAttr(dbc(m_dbc), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) && dead == SQL_CD_TRUE)
            out = Error(e.driverText(), Error::Kind::ConnectionLost, e.sqlState(), e.nativeCode());
    }
    if (out.isConnectionLost()) {
        // From here on connection() refuses every operation until open() reconnects.
        m_lost = true;
        // The server has rolled back whatever was open.
        m_inTransaction = false;
    }
    return out;
}

ExecResult OdbcBackend::execute(const QString& sql, const Params& params, int timeoutSeconds)
{
    // Called outside the try, so a closed or lost connection is not passed through noteFailure
    // again.
    SQLHDBC h = dbc(connection());
    // toPositional gives SQL with '?' markers and the parameter names in marker order.
    const sql::Positional positional = sql::toPositional(sql);
    for (const QString& name : positional.names) {
        // A missing value is reported as a Parameter error before anything reaches the server.
        if (findParam(params, name) < 0)
            throw Error(QStringLiteral("No value was bound for parameter ':%1'").arg(name), Error::Kind::Parameter);
    }
    try {
        odbc::Statement st(h);
        setTimeout(st, timeoutSeconds);
        st.check(SQLPrepareW(st.handle(), wide(positional.sql), SQL_NTS), "SQLPrepare");
        // The buffers live until run() returns, because ODBC reads bound parameter memory at
        // execution, not at bind time.
        odbc::ParamBuffers buffers;
        // A name used twice is bound twice: markers are positional.
        for (const QString& name : positional.names)
            buffers.bind(st.handle(), params[findParam(params, name)], Direction::In);
        return run(st);
    } catch (const Error& e) {
        throw noteFailure(e);
    }
}

ExecResult OdbcBackend::callProcedure(const QString& name, Params& params, int timeoutSeconds)
{
    SQLHDBC h = dbc(connection());
    if (!isProcedureName(name))
        throw Error(QStringLiteral("'%1' is not a procedure name").arg(name), Error::Kind::Parameter);

    // For "ap_X" with three parameters this gives "{CALL ap_X(?,?,?)}", and with none it gives
    // "{CALL ap_X}". Parameters bind by their position in the list, so the list must follow the
    // procedure's order.
    QString call = QStringLiteral("{CALL ") + name;
    if (!params.isEmpty()) {
        QStringList markers;
        for (qsizetype i = 0; i < params.size(); ++i) markers << QStringLiteral("?");
        call += u'(' + markers.join(u',') + u')';
    }
    call += u'}';

    try {
        odbc::Statement st(h);
        setTimeout(st, timeoutSeconds);
        st.check(SQLPrepareW(st.handle(), wide(call), SQL_NTS), "SQLPrepare");
        odbc::ParamBuffers buffers;
        for (const Param& p : params) buffers.bind(st.handle(), p, p.direction);
        ExecResult result = run(st);
        // Only now, with every result consumed, has the server sent the outputs.
        for (qsizetype i = 0; i < params.size(); ++i) {
            // buffers.value(i) follows bind order, which is list order. Values of In parameters
            // are left unchanged.
            if (params[i].direction != Direction::In) params[i].value = buffers.value(i);
        }
        return result;
    } catch (const Error& e) {
        throw noteFailure(e);
    }
}

QVector<ParamDesc> OdbcBackend::describeProcedure(const QString& name)
{
    SQLHDBC h = dbc(connection());
    // "[dbo].[ap_X]" gives procedure "ap_X" and schema "dbo". A bare "ap_X" has no schema, and the
    // null schema argument then leaves the catalog search unrestricted.
    const QStringList parts = nameParts(name);
    const QString procedure = parts.last();
    const QString schema = parts.size() >= 2 ? parts.at(parts.size() - 2) : QString();

    try {
        SQLWCHAR escapeBuffer[8] = {};
        SQLSMALLINT escapeBytes = 0;
        QString escape;
        // When the driver cannot name an escape character, escape stays empty and the names go to
        // the catalog unescaped.
        if (succeeded(SQLGetInfoW(h, SQL_SEARCH_PATTERN_ESCAPE, escapeBuffer, sizeof escapeBuffer, &escapeBytes)))
            escape = odbc::fromWideBuffer(escapeBuffer, 8, 8);
        const QString procPattern = pattern(procedure, escape);
        const QString schemaPattern = pattern(schema, escape);
        SQLWCHAR* schemaArg = schema.isEmpty() ? nullptr : wide(schemaPattern);
        const SQLSMALLINT schemaLength = schema.isEmpty() ? 0 : SQL_NTS;

        // SQL Server reports procedures as "name;1": compare without the number.
        auto sameProcedure = [&](const QString& reported) {
            // "ap_X;1" is compared as "ap_X", ignoring case.
            return reported.section(u';', 0, 0).compare(procedure, Qt::CaseInsensitive) == 0;
        };

        RowSet columns;
        {
            odbc::Statement st(h);
            st.check(SQLProcedureColumnsW(st.handle(), nullptr, 0, schemaArg, schemaLength, wide(procPattern), SQL_NTS,
                                          nullptr, 0),
                     "SQLProcedureColumns");
            SQLSMALLINT n = 0;
            st.check(SQLNumResultCols(st.handle(), &n), "SQLNumResultCols");
            if (n > 0) columns = odbc::fetchAll(st.handle(), n);
        }

        // Result columns by position: ODBC 2 and 3 drivers name them differently.
        enum { ProcName = 2, ColumnName = 3, ColumnType = 4, DataType = 5, ColumnDef = 13, Ordinal = 17 };
        QVector<QPair<int, ParamDesc>> found;
        bool procedureSeen = false;
        for (int r = 0; r < columns.rowCount(); ++r) {
            // The catalog pattern can match other procedures, for instance through an unescaped
            // '_', so every row is checked again against the exact name.
            if (!sameProcedure(columns.value(r, ProcName).toString())) continue;
            procedureSeen = true;
            ParamDesc d;
            switch (columns.value(r, ColumnType).toInt()) {
            case SQL_PARAM_INPUT: d.direction = Direction::In; break;
            case SQL_PARAM_INPUT_OUTPUT: d.direction = Direction::InOut; break;
            case SQL_PARAM_OUTPUT: d.direction = Direction::Out; break;
            case SQL_RETURN_VALUE:
            // Return values and result columns are not parameters and are skipped, but
            // procedureSeen is already set, so such a procedure still counts as found.
            case SQL_RESULT_COL: continue;
            default: d.direction = Direction::In; break;
            }
            d.name = columns.value(r, ColumnName).toString();
            // Names are given a leading '@' so they all have the same form whatever the driver
            // reports.
            if (!d.name.startsWith(u'@')) d.name.prepend(u'@');
            d.type = paramTypeForSql(columns.value(r, DataType).toInt());
            // COLUMN_DEF and ORDINAL_POSITION exist only in ODBC 3 result sets. Older drivers give
            // no default information and fall back to row order.
            if (columns.columnCount() > ColumnDef) {
                const QVariant def = columns.value(r, ColumnDef);
                // A NULL default counts as no default, though the value is still stored.
                d.hasDefault = def.isValid() && !def.isNull();
                d.defaultValue = def;
            }
            const int ordinal = columns.columnCount() > Ordinal ? columns.value(r, Ordinal).toInt() : r;
            found.append({ordinal, d});
        }

        if (!procedureSeen) {
            // No parameters: either a procedure without any, or no procedure.
            odbc::Statement st(h);
            st.check(SQLProceduresW(st.handle(), nullptr, 0, schemaArg, schemaLength, wide(procPattern), SQL_NTS),
                     "SQLProcedures");
            SQLSMALLINT n = 0;
            st.check(SQLNumResultCols(st.handle(), &n), "SQLNumResultCols");
            const RowSet procs = n > 0 ? odbc::fetchAll(st.handle(), n) : RowSet();
            bool exists = false;
            for (int r = 0; r < procs.rowCount() && !exists; ++r) exists = sameProcedure(procs.value(r, ProcName).toString());
            if (!exists)
                throw Error(QStringLiteral("Could not find stored procedure '%1'").arg(name),
                            Error::Kind::UnknownObject);
        }

        // Orders by ordinal; a stable sort keeps catalog order when ordinals are equal, as in the
        // fallback.
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QVector<ParamDesc> out;
        out.reserve(found.size());
        for (const auto& f : found) out.append(f.second);
        return out;
    } catch (const Error& e) {
        throw noteFailure(e);
    }
}

void OdbcBackend::begin()
{
    SQLHDBC h = dbc(connection());
    // Nested transactions are refused.
    if (m_inTransaction) throw Error(QStringLiteral("A transaction is already active on this connection"));
    try {
        // ODBC has no begin call: turning autocommit off puts the connection in manual mode, and
        // the next statement opens the transaction.
        check(SQLSetConnectAttr(h, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_AUTOCOMMIT_OFF)), 0),
              SQL_HANDLE_DBC, h, "SQLSetConnectAttr(SQL_ATTR_AUTOCOMMIT)");
    } catch (const Error& e) {
        throw noteFailure(e);
    }
    // The flag is set only once autocommit is off.
    m_inTransaction = true;
}

void OdbcBackend::commit() { endTransaction(true); }

void OdbcBackend::rollback() { endTransaction(false); }

void OdbcBackend::endTransaction(bool commit)
{
    SQLHDBC h = dbc(connection());
    if (!m_inTransaction) throw Error(QStringLiteral("No transaction is active on this connection"));
    try {
        auto autocommitOn = [h] {
            return SQLSetConnectAttr(h, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_AUTOCOMMIT_ON)),
                                     0);
        };
        const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, h, commit ? SQL_COMMIT : SQL_ROLLBACK);
        if (!succeeded(rc)) {
            const Error e = odbc::diagnostics(SQL_HANDLE_DBC, h, rc, "SQLEndTran");
            // A failed commit leaves the transaction open for the rollback
            // that follows it; a failed rollback leaves nothing to keep open.
            if (!commit) {
                // After a failed rollback the flag is cleared and autocommit is restored, its
                // result ignored. After a failed commit the flag stays set, so the caller can
                // still roll back.
                m_inTransaction = false;
                autocommitOn();
            }
            throw e;
        }
        m_inTransaction = false;
        // The transaction has already ended when this runs, so a failure here throws with
        // m_inTransaction already false.
        check(autocommitOn(), SQL_HANDLE_DBC, h, "SQLSetConnectAttr(SQL_ATTR_AUTOCOMMIT)");
    } catch (const Error& e) {
        // noteFailure may turn the error into ConnectionLost, which also clears m_inTransaction.
        throw noteFailure(e);
    }
}

}  // namespace db
