/*
 * Runs the client's T-SQL against a local SQLite file and returns it through the same ExecResult
 * interface the database server would use. A batch is split and tokenized by statements(), and
 * runOne() handles DECLARE, SET, IF, RAISERROR, EXEC and SELECT-assignment itself, while other SQL
 * is rewritten by toSqlite and run by runSql through a cache of prepared statements. Procedures
 * come from a ProcedureCatalog: invoke() fills a Vars map that every statement of the body shares
 * and wraps the body in a savepoint per nesting depth. open() must succeed before other calls;
 * startClock sets a deadline the progress handler enforces, and a FaultPlan can drop the
 * connection around a chosen call. Memos keyed by text or text buffer are cleared wholesale when
 * they grow, so readers copy entries before running nested work.
 */
#include "platform/db/embedded/EmbeddedBackend.h"
#include "platform/db/embedded/EmulatedLink.h"

#include "platform/db/Error.h"
#include "platform/db/SqlLexer.h"
#include "platform/db/embedded/Dialect.h"
#include "platform/db/embedded/SqlFunctions.h"

#include <QFileInfo>
#include <type_traits>
#include <sqlite3.h>

namespace db {

using sql::Tok;
using sql::Token;

namespace {

// Prepared statements a connection keeps for reuse.
constexpr int kCachedStatements = 200;

// The server takes at most this many parameters in one request; a statement
// with more is refused before it runs, here as there.
constexpr int kMaxRequestParams = 2100;

// Always throws; the SQL state and native code are those the client sees when the server refuses
// too many parameters.
[[noreturn]] void tooManyParams(int count)
{
    throw Error(QStringLiteral("Too many parameters in one request: %1 sent, the server takes at most %2.")
                    .arg(count)
                    .arg(kMaxRequestParams),
                Error::Kind::Parameter, QStringLiteral("42000"), 8003);
}

// Statement text is sent with one positional marker per placeholder, so a
// name used twice counts twice. Texts with fewer colons than the limit are
// not looked at further.
void checkParamCount(const QString& text)
{
    // The colon count is only a cheap first filter. A text with 2100 colons or fewer is never
    // tokenized, and one with more is converted to positional form so that its markers can be
    // counted exactly.
    if (text.count(u':') <= kMaxRequestParams) return;
    const int markers = int(sql::toPositional(text).names.size());
    if (markers > kMaxRequestParams) tooManyParams(markers);
}

// Binds text as UTF-16 so Turkish letters arrive unchanged.
void bindValue(sqlite3_stmt* st, int index, const QVariant& v)
{
    // An invalid QVariant and a null one of any type both become SQL NULL.
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, index);
        return;
    }
    switch (v.typeId()) {
    // SQLite has no boolean type, so true and false are stored as the integers 1 and 0.
    case QMetaType::Bool: sqlite3_bind_int(st, index, v.toBool() ? 1 : 0); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    // Every integer width goes through toLongLong into SQLite's 64-bit integer.
    case QMetaType::UShort: sqlite3_bind_int64(st, index, v.toLongLong()); break;
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_bind_double(st, index, v.toDouble()); break;
    case QMetaType::QDateTime: {
        // Date-times are stored as text in the layout formatDateText produces, so that
        // columnValue's parseDateText can read them back.
        const QString t = embedded::formatDateText(v.toDateTime());
        // The length is in bytes, two per UTF-16 unit. SQLITE_TRANSIENT makes SQLite copy the
        // text, which is needed because t is destroyed when this case ends.
        sqlite3_bind_text16(st, index, t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDate: {
        // A bare date binds as that date at midnight, using the same text layout as a date-time.
        const QString t = embedded::formatDateText(QDateTime(v.toDate(), QTime(0, 0)));
        sqlite3_bind_text16(st, index, t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(st, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        // Any other type, strings included, binds as its toString() text.
        const QString t = v.toString();
        sqlite3_bind_text16(st, index, t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
        break;
    }
    }
}

// The value a parameter of the given type carries.
QVariant convertTo(ParamType type, const QVariant& v)
{
    // A missing value stays null whatever the parameter's type.
    if (!v.isValid() || v.isNull()) return QVariant();
    switch (type) {
    // A value that is already a QString is returned as it is, and anything else is converted
    // through toString().
    case ParamType::Text: return v.typeId() == QMetaType::QString ? v : QVariant(v.toString());
    case ParamType::Int32: return QVariant(v.toInt());
    case ParamType::Bool: {
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            // Only "1" and "true" in any letter case, after trimming, count as true. For example,
            // " TRUE " gives true, while "yes" and "0" give false.
            return QVariant(s == QLatin1String("1") || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
        }
        return QVariant(v.toBool());
    }
    case ParamType::Float: return QVariant(v.toDouble());
    case ParamType::DateTime: {
        // Text is parsed with the same routine used for columns read back from the file.
        if (v.typeId() == QMetaType::QString) return QVariant(embedded::parseDateText(v.toString()));
        if (v.typeId() == QMetaType::QDate) return QVariant(QDateTime(v.toDate(), QTime(0, 0)));
        return QVariant(v.toDateTime());
    }
    case ParamType::Blob: return QVariant(v.toByteArray());
    // An untyped parameter keeps whatever type the value arrived with.
    case ParamType::Null: return v;
    }
    return v;
}

// What a result column's declared type makes of its values.
enum class ColumnKind { Plain, Bit, DateTime };

// The declared type is searched for substrings, with BIT and BOOL checked first. So DATETIME,
// SMALLDATETIME and TIMESTAMP all give DateTime. An expression column has no declared type, its
// decltype is null, and it stays Plain.
ColumnKind columnKind(sqlite3_stmt* st, int c)
{
    const char* decl = sqlite3_column_decltype(st, c);
    const QByteArray d = decl ? QByteArray(decl).toUpper() : QByteArray();
    if (d.contains("BIT") || d.contains("BOOL")) return ColumnKind::Bit;
    if (d.contains("DATE") || d.contains("TIME")) return ColumnKind::DateTime;
    return ColumnKind::Plain;
}

// Reads one result column the way SQL Server would hand it over: bit columns
// as booleans, date-time columns as QDateTime, whole numbers as int when they fit.
QVariant columnValue(sqlite3_stmt* st, int c, ColumnKind kind)
{
    const int type = sqlite3_column_type(st, c);
    // NULL and blob values are returned before the column kind is considered, so a bit or date
    // column holding a blob still yields bytes.
    if (type == SQLITE_NULL) return QVariant();
    if (type == SQLITE_BLOB) {
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c));
    }
    // Any nonzero stored value counts as true in a bit column, and SQLite converts stored text to
    // an integer first.
    if (kind == ColumnKind::Bit) return QVariant(sqlite3_column_int64(st, c) != 0);
    if (type == SQLITE_INTEGER) {
        const qint64 n = sqlite3_column_int64(st, c);
        // For example, 42 becomes an int, while 3000000000 is outside the 32-bit range and stays a
        // qint64.
        if (n >= INT32_MIN && n <= INT32_MAX) return QVariant(int(n));
        return QVariant(n);
    }
    if (type == SQLITE_FLOAT) return QVariant(sqlite3_column_double(st, c));
    const auto* p = static_cast<const char16_t*>(sqlite3_column_text16(st, c));
    // sqlite3_column_bytes16 counts bytes, so it is halved to get UTF-16 units; it has to be
    // called after column_text16.
    const QString text = QString::fromUtf16(p, sqlite3_column_bytes16(st, c) / 2);
    if (kind == ColumnKind::DateTime) {
        const QDateTime dt = embedded::parseDateText(text);
        // Text in a date column that does not parse is returned as plain text rather than an
        // invalid date.
        if (dt.isValid()) return dt;
    }
    return text;
}

// How deeply procedures may call each other.
constexpr int kMaxDepth = 16;

// "SAVEPOINT bayi_proc_<depth>" or "RELEASE bayi_proc_<depth>", made once per
// depth, so that the kept statements are found by their text's buffer.
const QString& savepointStatement(const char* verb, int depth)
{
    // Builds kMaxDepth + 1 texts, one for each depth from 0 to 16. invoke rejects depths above
    // kMaxDepth before it asks for one.
    static const auto made = [](const char* v) {
        QStringList l;
        for (int d = 0; d <= kMaxDepth; ++d)
            l << QString::fromLatin1(v) + QStringLiteral(" bayi_proc_") + QString::number(d);
        return l;
    };
    static const QStringList savepoints = made("SAVEPOINT");
    static const QStringList releases = made("RELEASE");
    // Any verb other than "RELEASE" gives the SAVEPOINT text. The same QString object is returned
    // on every call, which is what lets the by-buffer caches match it.
    return (qstrcmp(verb, "RELEASE") == 0 ? releases : savepoints).at(depth);
}

// Drops whitespace and comments so that index 0 is the statement's first keyword and callers can
// test neighbouring tokens by index.
QVector<Token> solidTokens(const QString& s)
{
    QVector<Token> out;
    for (const Token& t : sql::tokenize(s))
        if (t.kind != Tok::Space && t.kind != Tok::Comment) out.push_back(t);
    return out;
}

QString tokenName(const Token& t)
{
    // Removes the first and last characters of a quoted name, so "[ap_X]" becomes "ap_X".
    if (t.kind == Tok::QuotedIdent) return t.text.mid(1, t.text.size() - 2);
    return t.text;
}

// Text of tokens [from, to) of the original statement.
QString slice(const QString& s, const QVector<Token>& t, int from, int to)
{
    // Positions come from the original text, so spacing and comments between the tokens are kept.
    // For example, tokens 3 to the end of "SET @a = 1 + 2" give "1 + 2". When to is past the last
    // token, the slice runs to the end of the text.
    if (from >= t.size() || from >= to) return QString();
    const int start = t[from].pos;
    const int end = to < t.size() ? t[to].pos : int(s.size());
    return s.mid(start, end - start);
}

}  // namespace

EmbeddedBackend::EmbeddedBackend(EmbeddedSettings settings) : m_settings(std::move(settings))
{
    // Deadlines are measured against this clock's elapsed milliseconds.
    m_clock.start();
}

EmbeddedBackend::~EmbeddedBackend() { close(); }

QStringList EmbeddedBackend::defaultProcedureFolders()
{
    return {QStringLiteral(":/server/company/procedures")};
}

void EmbeddedBackend::open()
{
    // Calling open on a connection that is already open does nothing.
    if (m_db) return;
    // erpAsMain decides which of the two files is opened as the main database; the other one, if
    // set, is attached as "erp" below.
    const QString mainPath = m_settings.erpAsMain ? m_settings.erpPath : m_settings.companyPath;
    if (!QFileInfo::exists(mainPath))
        throw Error(QStringLiteral("Unable to connect: database file '%1' does not exist").arg(mainPath),
                    Error::Kind::ConnectionLost);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(mainPath).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        throw Error(QStringLiteral("Unable to connect: %1").arg(msg), Error::Kind::ConnectionLost);
    }
    m_db = db;
    // A statement that meets a lock waits up to five seconds before reporting SQLITE_BUSY.
    sqlite3_busy_timeout(m_db, 5000);
    // Extended codes are on, so fail() masks them down to the primary code.
    sqlite3_extended_result_codes(m_db, 1);
    // A page cache that holds the working set of a large catalogue; SQLite's
    // default of 2 MB sends most look-ups of a search to the file.
    execPlain("PRAGMA cache_size = -65536");
    // The C++ functions are registered before any procedure or rewritten statement can call them.
    embedded::registerFunctions(m_db, m_settings.databaseName);
    // SQLite calls progress() about every 2000 virtual machine instructions; a nonzero return
    // interrupts the statement.
    sqlite3_progress_handler(m_db, 2000, &EmbeddedBackend::progress, this);
    if (!m_settings.erpAsMain && !m_settings.erpPath.isEmpty()) {
        if (!QFileInfo::exists(m_settings.erpPath)) {
            // The connection opened above is closed again so that a failed open leaves no handle
            // behind.
            close();
            throw Error(QStringLiteral("Unable to connect: database file '%1' does not exist").arg(m_settings.erpPath),
                        Error::Kind::ConnectionLost);
        }
        Vars vars;
        vars.insert(QStringLiteral("path"), {m_settings.erpPath, ParamType::Text});
        // The path is bound as a parameter, so quotes in it need no escaping.
        runSql(QStringLiteral("ATTACH DATABASE :path AS erp"), vars);
        execPlain("PRAGMA erp.cache_size = -32768");
    }
    const QStringList folders =
        m_settings.procedureFolders.isEmpty() ? defaultProcedureFolders() : m_settings.procedureFolders;
    // The catalog is built only once and survives close() and a later open(). Changing
    // procedureFolders after the first open has no effect.
    if (!m_catalog) m_catalog = std::make_unique<embedded::ProcedureCatalog>(folders);
    // Connecting and logging in to a server: one round trip counted (a real
    // one takes a few more).
    EmulatedLink::call();
}

void EmbeddedBackend::close()
{
    if (!m_db) return;
    // Cached statements are finalized first; sqlite3_close_v2 would otherwise keep the connection
    // alive until they are finalized.
    clearStatements();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void EmbeddedBackend::ensureOpen() const
{
    if (!m_db) throw Error(QStringLiteral("Connection is closed"), Error::Kind::ConnectionLost, QStringLiteral("08003"));
}

void EmbeddedBackend::fail(int rc, const QString& context) const
{
    // The low byte of an extended code is its primary code. For example, SQLITE_IOERR_READ (266) &
    // 0xff gives SQLITE_IOERR (10), which is reported as a lost connection.
    const int primary = rc & 0xff;
    QString text = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
    Error::Kind kind = Error::Kind::General;
    if (primary == SQLITE_INTERRUPT) {
        // An interrupt here can only come from progress(), so it is reported as a timeout with its
        // own text.
        kind = Error::Kind::Timeout;
        text = QStringLiteral("Query timeout expired");
    } else if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_NOTADB) {
        kind = Error::Kind::ConnectionLost;
    } else if (text.startsWith(QLatin1String("no such table")) || text.startsWith(QLatin1String("no such column")) ||
               text.startsWith(QLatin1String("no such function"))) {
        kind = Error::Kind::UnknownObject;
    }
    // The statement text is collapsed to single spaces and cut to 300 characters so that the
    // message stays readable.
    if (!context.isEmpty()) text += QStringLiteral(" [") + context.simplified().left(300) + u']';
    throw Error(text, kind, QString(), rc);
}

int EmbeddedBackend::progress(void* p)
{
    auto* self = static_cast<EmbeddedBackend*>(p);
    // A negative deadline means no limit. For example, with a deadline of 31200 the statement is
    // interrupted once the clock passes 31200 ms.
    return (self->m_deadlineMs >= 0 && self->m_clock.elapsed() > self->m_deadlineMs) ? 1 : 0;
}

void EmbeddedBackend::startClock(int timeoutSeconds)
{
    // A timeout of 0 or less disables the deadline. For example, 30 seconds at an elapsed time of
    // 1200 ms sets the deadline to 31200.
    m_deadlineMs = timeoutSeconds > 0 ? m_clock.elapsed() + qint64(timeoutSeconds) * 1000 : -1;
}

const QString& EmbeddedBackend::rewritten(const QString& tsql)
{
    // This first probe matches only the same string buffer that was seen before; the second probe
    // compares text.
    if (const QString* known = m_rewriteByBuffer.find(tsql)) return *known;
    auto it = m_rewriteCache.constFind(tsql);
    if (it == m_rewriteCache.constEnd()) {
        // Beyond 2000 entries both maps are emptied together, so the buffer map never points into
        // a cleared cache. References returned earlier must not be used after this point.
        if (m_rewriteCache.size() > 2000) {
            m_rewriteCache.clear();
            m_rewriteByBuffer.clear();
        }
        it = m_rewriteCache.insert(tsql, embedded::toSqlite(tsql));
    }
    // Short texts are mostly made afresh for each call (expressions); only
    // statements of a batch come back in the same buffer.
    if (tsql.size() > 200) m_rewriteByBuffer.insert(tsql, it.value());
    return it.value();
}

void EmbeddedBackend::execPlain(const char* sql)
{
    ensureOpen();
    char* err = nullptr;
    // sqlite3_exec runs every statement in the text; its own error string is freed, and fail()
    // reads the message from the connection instead.
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK) fail(rc, QString::fromLatin1(sql));
}

void EmbeddedBackend::injectFault(FaultPlan plan)
{
    m_fault = std::move(plan);
    // Resetting the counter makes FaultPlan::call count from the first matching call after this
    // one.
    m_faultCount = 0;
    m_faultFired = false;
}

bool EmbeddedBackend::faultDue(const QString& text)
{
    if (m_fault.when == FaultPlan::When::Never) return false;
    // Only texts containing m_fault.matching, in any letter case, are counted. For example, with
    // call = 2 and matching "INSERT", the second INSERT fires the fault.
    if (!m_fault.matching.isEmpty() && !text.contains(m_fault.matching, Qt::CaseInsensitive)) return false;
    return ++m_faultCount == m_fault.call;
}

void EmbeddedBackend::dropConnection()
{
    // The plan is switched off before closing, so it fires only once.
    m_fault.when = FaultPlan::When::Never;
    m_faultFired = true;
    // Closing a SQLite connection rolls back what it had not committed.
    close();
    throw Error(QStringLiteral("[08S01] Communication link failure"), Error::Kind::ConnectionLost,
                QStringLiteral("08S01"));
}

template <typename F>
auto EmbeddedBackend::underFaultPlan(const QString& text, F&& call) -> decltype(call())
{
    if (!faultDue(text)) return call();
    // With BeforeCall nothing runs before the link drops.
    if (m_fault.when == FaultPlan::When::BeforeCall) dropConnection();
    if constexpr (std::is_void_v<decltype(call())>) {
        // The work is done and, for COMMIT, committed, yet the caller sees a link failure; this is
        // how a lost reply is shown.
        call();
        dropConnection();
    } else {
        auto answer = call();
        (void)answer;
        // dropConnection never returns, so a missing return value here is never read.
        dropConnection();
    }
}

ExecResult EmbeddedBackend::execute(const QString& sql, const Params& params, int timeoutSeconds)
{
    ensureOpen();
    checkParamCount(sql);
    ExecResult result = underFaultPlan(sql, [&] {
        Vars vars;
        // Names are stored in lower case; bindVars lowers the names SQLite reports too, so
        // parameter names match in any letter case.
        for (const Param& p : params) vars.insert(p.name.toLower(), {convertTo(p.type, p.value), p.type});
        startClock(timeoutSeconds);
        // Resets the deadline when the lambda is left, whether it returns or throws, so later
        // statements are not interrupted by an old timeout.
        struct Reset { qint64& d; ~Reset() { d = -1; } } reset{m_deadlineMs};
        return runBatch(sql, vars, 0);
    });
    // A single result set travels as rows; several travel as sets.
    if (result.sets.isEmpty())
        EmulatedLink::call(&result.rows);
    else
        EmulatedLink::call(result.sets);
    return result;
}

ExecResult EmbeddedBackend::callProcedure(const QString& name, Params& params, int timeoutSeconds)
{
    ensureOpen();
    // Each argument of a procedure call is one parameter of the request, so the count is checked
    // directly.
    if (params.size() > kMaxRequestParams) tooManyParams(int(params.size()));
    ExecResult result = underFaultPlan(name, [&] {
        startClock(timeoutSeconds);
        struct Reset { qint64& d; ~Reset() { d = -1; } } reset{m_deadlineMs};
        return invoke(procedure(name), params, 0);
    });
    EmulatedLink::call(&result.rows);
    return result;
}

QVector<ParamDesc> EmbeddedBackend::describeProcedure(const QString& name)
{
    ensureOpen();
    EmulatedLink::call();
    // Throws UnknownObject for a name the catalog does not know.
    return procedure(name).params;
}

const embedded::Procedure& EmbeddedBackend::procedure(const QString& name) const
{
    QString bare = name;
    // Only a "dbo." prefix is removed, in any letter case. "DBO.ap_X" looks up "ap_X", while other
    // schema prefixes stay part of the name.
    if (bare.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive)) bare = bare.mid(4);
    const embedded::Procedure* p = m_catalog ? m_catalog->find(bare) : nullptr;
    if (!p)
        throw Error(QStringLiteral("Could not find stored procedure '%1'.").arg(bare), Error::Kind::UnknownObject,
                    QStringLiteral("42000"), 2812);
    return *p;
}

ExecResult EmbeddedBackend::invoke(const embedded::Procedure& proc, Params& params, int depth)
{
    // Depth counts nested procedure calls, starting at 0 for the client's call.
    if (depth > kMaxDepth) throw Error(QStringLiteral("%1: procedures nested too deeply").arg(proc.name));
    for (const Param& p : params) {
        // Every supplied name is checked before any work starts, so an unknown parameter runs
        // nothing.
        if (!proc.bareNames.contains(p.name, Qt::CaseInsensitive))
            throw Error(QStringLiteral("Procedure or function %1 has no parameter named @%2.").arg(proc.name, p.name),
                        Error::Kind::Parameter, QStringLiteral("42000"), 8145);
    }
    Vars vars;
    vars.reserve(proc.params.size() + 16);
    for (int k = 0; k < proc.params.size(); ++k) {
        const ParamDesc& d = proc.params[k];
        const QString& bare = proc.bareNames[k];
        const int i = findParam(params, bare);
        QVariant v;
        // The caller's value wins unless the parameter is Out-only; otherwise the declared default
        // is used. An In parameter with neither is an error, and an output one with neither starts
        // as null.
        if (i >= 0 && params[i].direction != Direction::Out) v = params[i].value;
        else if (d.hasDefault) v = d.defaultValue;
        else if (d.direction == Direction::In)
            throw Error(QStringLiteral("Procedure or function '%1' expects parameter '%2', which was not supplied.")
                            .arg(proc.name, d.name),
                        Error::Kind::Parameter, QStringLiteral("42000"), 201);
        // Parameters are stored under their bare lower-case names, which is how body statements
        // reference them through bindVars.
        vars.insert(bare, {convertTo(d.type, v), d.type});
    }

    // A failing procedure leaves no half-done work behind. One savepoint
    // name per nesting depth: a call's savepoint is always the latest of
    // its name when it is released or rolled back to.
    const QByteArray sp = "bayi_proc_" + QByteArray::number(depth);
    // The savepoint text comes from savepointStatement so that the statement prepared for it is
    // reused on every call.
    stepPlain(savepointStatement("SAVEPOINT", depth));
    ExecResult result;
    try {
        result = runBatch(proc.body, vars, depth + 1);
    } catch (...) {
        // m_db may already be null if a nested fault dropped the connection. Errors from the
        // rollback are ignored so that the original exception is the one rethrown.
        if (m_db) {
            sqlite3_exec(m_db, ("ROLLBACK TO " + sp).constData(), nullptr, nullptr, nullptr);
            sqlite3_exec(m_db, ("RELEASE " + sp).constData(), nullptr, nullptr, nullptr);
        }
        throw;
    }
    stepPlain(savepointStatement("RELEASE", depth));

    for (Param& p : params) {
        if (p.direction == Direction::In) continue;
        // A caller's output name must match the procedure's parameter once lowered; a missing one
        // reads an empty Variable.
        const Variable& v = vars.value(p.name.toLower());
        // A caller parameter typed Null takes the type the procedure declared for the variable.
        p.value = convertTo(p.type == ParamType::Null ? v.type : p.type, v.value);
    }
    return result;
}

const QVector<EmbeddedBackend::Statement>& EmbeddedBackend::statements(const QString& batch)
{
    // Same two-level lookup as rewritten(), with a limit of 500 batches.
    if (const QVector<Statement>* known = m_batchByBuffer.find(batch)) return *known;
    auto it = m_batchCache.constFind(batch);
    if (it == m_batchCache.constEnd()) {
        if (m_batchCache.size() > 500) {
            m_batchCache.clear();
            m_batchByBuffer.clear();
        }
        QVector<Statement> parsed;
        for (const QString& statement : sql::splitStatements(batch))
            parsed.push_back({statement, solidTokens(statement)});
        it = m_batchCache.insert(batch, std::move(parsed));
    }
    m_batchByBuffer.insert(batch, it.value());
    return it.value();
}

ExecResult EmbeddedBackend::runBatch(const QString& text, Vars& vars, int depth)
{
    ExecResult last;
    QList<RowSet> sets;
    BatchState state;
    // A copy: a nested call may clear the cache while this batch runs.
    const QVector<Statement> parsed = statements(text);
    // Statements run in order, and all of them share one Vars map, so a DECLARE in one is seen by
    // the next.
    for (const Statement& statement : parsed) {
        bool hasResult = false;
        ExecResult r = runOne(statement.text, statement.solid, vars, depth, state, &hasResult);
        if (hasResult) sets.push_back(std::move(r.rows));
        // rowsAffected is taken from the last statement that reported one. A SELECT reports none,
        // so "UPDATE ...; SELECT ..." keeps the UPDATE's count.
        if (r.rowsAffected >= 0) last.rowsAffected = r.rowsAffected;
        // A RETURN, even one inside an IF, ends the batch.
        if (state.returned) break;
    }
    // The last result is the batch's rows; a batch of several keeps them all.
    if (!sets.isEmpty()) last.rows = sets.last();
    // For example, "SELECT a; SELECT b" gives rows from b and sets holding both. A single result
    // leaves sets empty.
    if (sets.size() > 1) last.sets = std::move(sets);
    return last;
}

ExecResult EmbeddedBackend::runOne(const QString& statement, const QVector<Token>& t, Vars& vars, int depth,
                                   BatchState& state, bool* hasResult)
{
    // A statement with no solid tokens does nothing and reports no result.
    if (t.isEmpty()) return {};
    const Token& first = t[0];

    // The order of these checks matters. Keyword forms come first, then INSERT…EXEC and procedure
    // calls, then SELECT-assignment, and finally plain SQL.
    if (first.isWord("RETURN")) {
        state.returned = true;
        return {};
    }
    if (first.isWord("DECLARE")) {
        // DECLARE @A type [= expr] [, @B type ...]
        int i = 1;
        while (i < t.size()) {
            if (t[i].kind != Tok::Variable)
                throw Error(QStringLiteral("Incorrect syntax near '%1'.").arg(t[i].text), Error::Kind::General);
            const QString name = t[i].text.mid(1).toLower();
            ParamType type = ParamType::Null;
            int j = i + 1;
            if (j < t.size() && t[j].kind == Tok::Word) {
                // The type word is passed to parseParamType, which writes the type it finds into
                // type.
                parseParamType(t[j].text, &type);
                ++j;
            }
            if (j < t.size() && t[j].isPunct('(')) {  // varchar(20)
                while (j < t.size() && !t[j].isPunct(')')) ++j;
                ++j;
            }
            QVariant value;
            int next = j;
            if (j < t.size() && t[j].kind == Tok::Op && t[j].text == QLatin1String("=")) {
                int depthP = 0;
                next = j + 1;
                // The initializer runs to the next comma outside parentheses. For example, in "@a
                // int = f(1, 2), @b int" the comma inside f(...) does not end it.
                while (next < t.size() && !(depthP == 0 && t[next].isPunct(','))) {
                    depthP += t[next].isPunct('(') ? 1 : t[next].isPunct(')') ? -1 : 0;
                    ++next;
                }
                value = evaluate(slice(statement, t, j + 1, next), vars);
            }
            vars.insert(name, {convertTo(type, value), type});
            // The index after the comma starts the next variable. Without an initializer, next
            // points at that comma or at the end of the statement.
            i = next + 1;
        }
        return {};
    }
    if (first.isWord("SET") && t.size() > 2 && t[1].kind == Tok::Variable && t[2].text == QLatin1String("=")) {
        const QString name = t[1].text.mid(1).toLower();
        // The variable keeps the type it was declared with, and the new value is converted to that
        // type.
        Variable& v = vars[name];
        v.value = convertTo(v.type, evaluate(slice(statement, t, 3, int(t.size())), vars));
        return {};
    }
    if (first.isWord("IF")) {
        // The parse is memoised per statement buffer, so a procedure body's IF is taken apart only
        // once.
        const IfParts* parts = m_ifByBuffer.find(statement);
        if (!parts) {
            if (t.size() < 3 || !t[1].isPunct('('))
                throw Error(QStringLiteral("IF needs a condition in parentheses: %1").arg(statement.simplified()));
            // Finds the parenthesis that closes the condition by counting depth from the opening
            // one.
            int close = 1, d = 0;
            for (; close < t.size(); ++close) {
                d += t[close].isPunct('(') ? 1 : t[close].isPunct(')') ? -1 : 0;
                if (d == 0) break;
            }
            IfParts made;
            // Wrapping in CASE turns a T-SQL predicate into 1 or 0. A NULL comparison falls to
            // ELSE 0, so the branch is skipped. For example, "IF (@n > 0) RETURN" evaluates "CASE
            // WHEN (@n > 0) THEN 1 ELSE 0 END" and then runs "RETURN".
            made.condition = QStringLiteral("CASE WHEN ") + slice(statement, t, 1, close + 1) +
                             QStringLiteral(" THEN 1 ELSE 0 END");
            made.then = slice(statement, t, close + 1, int(t.size()));
            made.thenTokens = solidTokens(made.then);
            m_ifByBuffer.insert(statement, std::move(made));
            parts = m_ifByBuffer.find(statement);
        }
        // A copy: the memo may be cleared by what the branch runs.
        const IfParts branch = *parts;
        const QVariant ok = evaluate(branch.condition, vars);
        if (ok.toInt() != 1) return {};
        // The rest of the statement after the condition runs as one statement through the same
        // dispatch.
        return runOne(branch.then, branch.thenTokens, vars, depth, state, hasResult);
    }
    if (first.isWord("RAISERROR")) {
        // raiseError either throws or does nothing, so the statement produces no rows.
        raiseError(statement, t, vars);
        return {};
    }
    // INSERT INTO table EXEC proc ...: the procedure's rows into the table.
    if (first.isWord("INSERT") && t.size() > 3 && t[1].isWord("INTO")) {
        // The table's name: one identifier, or several joined by dots.
        const auto ident = [&t](int i) {
            return i < t.size() && (t[i].kind == Tok::Word || t[i].kind == Tok::QuotedIdent);
        };
        // For example, in "INSERT INTO erp.Items EXEC ap_List 5", e moves from 2 past "erp", ".",
        // "Items" to 5, which is the EXEC token.
        int e = 2;
        if (ident(e)) {
            ++e;
            while (e + 1 < t.size() && t[e].isPunct('.') && ident(e + 1)) e += 2;
        }
        // An INSERT that is not followed by EXEC falls through and runs as ordinary SQL.
        if (e > 2 && e < t.size() && (t[e].isWord("EXEC") || t[e].isWord("EXECUTE")))
            return insertExec(slice(statement, t, 2, e).trimmed(), slice(statement, t, e, int(t.size())), vars,
                              depth);
    }
    const bool isExec = first.isWord("EXEC") || first.isWord("EXECUTE");
    // A statement that starts with a catalog procedure's name, followed by nothing, a comma or a
    // non-punctuation token, is a call without EXEC. For example, "ap_X 1, 2" is a call, while
    // "ap_X(1)" is not.
    const bool bareCall = !isExec && first.kind == Tok::Word && m_catalog &&
                          (t.size() == 1 || t[1].kind != Tok::Punct || t[1].isPunct(',')) &&
                          m_catalog->find(tokenName(first)) &&
                          !first.isWord("SELECT") && !first.isWord("INSERT") && !first.isWord("UPDATE") &&
                          !first.isWord("DELETE") && !first.isWord("WITH");
    if (isExec || bareCall) {
        ExecResult r = runExec(statement, t, vars, depth);
        *hasResult = r.rows.columnCount() > 0;
        return r;
    }

    // SELECT @A = expr, @B = expr FROM ...: assignment from the last row.
    if (first.isWord("SELECT") && t.size() > 2 && t[1].kind == Tok::Variable && t[2].text == QLatin1String("=")) {
        // The parse is memoised per statement buffer, like IF.
        const Assignment* known = m_assignmentByBuffer.find(statement);
        if (!known) {
            // Full tokens, whitespace included, are used so that sql::join rebuilds the text with
            // only the assignments removed.
            QVector<Token> all = sql::tokenize(statement);
            Assignment made;
            int depthP = 0;
            for (int i = 0; i < all.size(); ++i) {
                const Token& k = all[i];
                if (k.isPunct('(')) ++depthP;
                else if (k.isPunct(')')) --depthP;
                // Only the select list before a top-level FROM is searched, so "@x = 1" in a WHERE
                // clause stays a comparison.
                if (depthP == 0 && k.isWord("FROM")) break;
                if (depthP != 0 || k.kind != Tok::Variable) continue;
                const int eq = sql::nextSolid(all, i + 1);
                const int before = sql::prevSolid(all, i);
                if (eq < all.size() && all[eq].text == QLatin1String("=") && before >= 0 &&
                    (all[before].isWord("SELECT") || all[before].isPunct(','))) {
                    made.targets << k.text.mid(1).toLower();
                    // Clearing the tokens from the variable through '=' turns "SELECT @a = x, @b =
                    // y FROM t" into a select of x and y.
                    for (int r = i; r <= eq; ++r) all[r].text.clear();
                }
            }
            made.select = sql::join(all);
            m_assignmentByBuffer.insert(statement, std::move(made));
            known = m_assignmentByBuffer.find(statement);
        }
        const Assignment assignment = *known;
        ExecResult r = runSql(rewritten(assignment.select), vars);
        if (r.rows.rowCount() > 0) {
            const int lastRow = r.rows.rowCount() - 1;
            // Targets and columns are paired by position. Values come from the last row only, and
            // an empty result leaves the variables unchanged.
            for (int c = 0; c < assignment.targets.size() && c < r.rows.columnCount(); ++c) {
                Variable& v = vars[assignment.targets[c]];
                v.value = convertTo(v.type, r.rows.value(lastRow, c));
            }
        }
        return {};
    }

    ExecResult r = runSql(rewritten(statement), vars);
    *hasResult = r.rows.columnCount() > 0;
    return r;
}

QVariant EmbeddedBackend::evaluate(const QString& expression, Vars& vars)
{
    // The first column of the first row, read straight from the statement:
    // procedures evaluate many small expressions on every call.
    const QString& sqliteText = rewritten(QStringLiteral("SELECT ") + expression);
    ensureOpen();
    const Held guard{acquire(sqliteText)};
    sqlite3_stmt* const st = guard.p.st;
    // A null statement means the text was only blanks, which gives a null value.
    if (!st) return {};
    bindVars(st, vars);
    const int s = sqlite3_step(st);
    // A query with no rows gives a null value.
    if (s == SQLITE_DONE) return {};
    if (s != SQLITE_ROW) fail(s, sqliteText);
    return columnValue(st, 0, columnKind(st, 0));
}

ExecResult EmbeddedBackend::runExec(const QString& statement, const QVector<Token>& t, Vars& vars, int depth)
{
    int i = (t[0].isWord("EXEC") || t[0].isWord("EXECUTE")) ? 1 : 0;
    // EXEC @ret = proc ... : the return value is not used by the client.
    if (i + 1 < t.size() && t[i].kind == Tok::Variable && t[i + 1].text == QLatin1String("=")) i += 2;
    if (i >= t.size()) throw Error(QStringLiteral("Incorrect syntax near 'EXEC'."));
    // Procedure name, possibly with a schema in front: dbo.ap_X, [dbo].[ap_X].
    QString name = tokenName(t[i]);
    // Only the last part of a dotted name is kept, so "[dbo].[ap_X]" looks up "ap_X".
    while (i + 2 < t.size() && t[i + 1].isPunct('.')) {
        i += 2;
        name = tokenName(t[i]);
    }
    ++i;
    const embedded::Procedure& proc = procedure(name);

    Params params;
    QVector<QPair<int, QString>> outputsToVars;  // param index -> caller variable
    int position = 0;
    while (i < t.size()) {
        int end = i, d = 0;
        // Each argument ends at a comma outside parentheses.
        while (end < t.size() && !(d == 0 && t[end].isPunct(','))) {
            d += t[end].isPunct('(') ? 1 : t[end].isPunct(')') ? -1 : 0;
            ++end;
        }
        int from = i, to = end;
        QString target;
        // A named argument "@p = value" takes its target from the name without the '@'.
        if (to - from >= 2 && t[from].kind == Tok::Variable && t[from + 1].text == QLatin1String("=")) {
            target = t[from].text.mid(1);
            from += 2;
        }
        bool output = false;
        // A trailing OUTPUT or OUT marks the argument as InOut and is not part of the value.
        if (to - 1 > from && (t[to - 1].isWord("OUTPUT") || t[to - 1].isWord("OUT"))) {
            output = true;
            --to;
        }
        if (target.isEmpty()) {
            if (position >= proc.params.size())
                throw Error(QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(proc.name),
                            Error::Kind::Parameter, QStringLiteral("42000"), 8144);
            // A positional argument takes the procedure's parameter at the same position. position
            // also advances past named arguments.
            target = proc.bareNames[position];
        }
        ParamType type = ParamType::Text;
        // An argument whose name the procedure does not declare is typed Text; invoke then rejects
        // it by name.
        const qsizetype known = proc.bareNames.indexOf(target.toLower());
        if (known >= 0) type = proc.params[known].type;
        QVariant value;
        if (to - from == 1 && (t[from].kind == Tok::Placeholder || t[from].kind == Tok::Variable)) {
            const QString ref = t[from].text.mid(1).toLower();
            if (!vars.contains(ref))
                throw Error(QStringLiteral("Parameter '%1' was not bound.").arg(t[from].text), Error::Kind::Parameter);
            value = vars.value(ref).value;
            // Only a variable given as OUTPUT receives the result. For example, in "EXEC ap_X 5,
            // @n OUTPUT", vars["n"] is set to ap_X's second parameter after the call.
            if (output && t[from].kind == Tok::Variable) outputsToVars.push_back({int(params.size()), ref});
        } else if (to > from) {
            // Any other expression is evaluated first, and an empty argument stays null.
            value = evaluate(slice(statement, t, from, to), vars);
        }
        params.push_back({target, type, output ? Direction::InOut : Direction::In, value});
        ++position;
        i = end + 1;
    }
    ExecResult r = invoke(proc, params, depth);
    for (const auto& [index, var] : outputsToVars) vars[var].value = params[index].value;
    return r;
}

void EmbeddedBackend::raiseError(const QString& statement, const QVector<Token>& t, Vars& vars)
{
    // RAISERROR (message, severity, state): severities 11 and above end the
    // procedure with the message as the error; lower ones only inform.
    const int open = 1;
    if (t.size() < 3 || !t[open].isPunct('('))
        throw Error(QStringLiteral("RAISERROR needs its arguments in parentheses: %1").arg(statement.simplified()));
    // The whole argument list runs from the opening parenthesis to its matching close.
    const int close = sql::matchParen(t, open);
    if (close < 0) throw Error(QStringLiteral("Incorrect syntax near 'RAISERROR'."));
    QVector<QString> args;
    int from = open + 1, d = 0;
    for (int i = open + 1; i <= close; ++i) {
        d += t[i].isPunct('(') ? 1 : t[i].isPunct(')') ? -1 : 0;
        // An argument ends at a top-level comma or at the closing parenthesis. For example,
        // "RAISERROR('x', 16, 1)" gives "'x'", "16" and "1".
        if ((d == 0 && t[i].isPunct(',')) || i == close) {
            args.push_back(slice(statement, t, from, i));
            from = i + 1;
        }
    }
    const QString text = evaluate(args.value(0), vars).toString();
    // When the severity is missing it is taken as 16, which throws.
    const int severity = args.size() > 1 ? evaluate(args.at(1), vars).toInt() : 16;
    if (severity >= 11) throw Error(text, Error::Kind::General, QStringLiteral("42000"), 50000);
}

ExecResult EmbeddedBackend::insertExec(const QString& table, const QString& execText, Vars& vars, int depth)
{
    // The procedure runs before the target table is inspected, so its own work is done even when
    // no column matches.
    const ExecResult source = runExec(execText, solidTokens(execText), vars, depth);
    // The table's columns: those of the result with the same name (any letter
    // case) are filled, the others keep their defaults.
    const RowSet target = runSql(rewritten(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" LIMIT 0")), vars).rows;
    QStringList names;
    QVector<int> from;
    for (int c = 0; c < source.rows.columnCount(); ++c) {
        const QString name = source.rows.columnName(c);
        if (name.isEmpty() || !target.hasColumn(name)) continue;
        bool twice = false;
        // If the result repeats a column name, only its first occurrence is used.
        for (const QString& n : std::as_const(names)) twice = twice || n.compare(name, Qt::CaseInsensitive) == 0;
        if (twice) continue;
        // Names are quoted in double quotes, with any quote inside doubled.
        names << QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
        from << c;
    }
    ExecResult result;
    result.rowsAffected = 0;
    // With no shared columns or no rows the result reports 0 rows, and no INSERT is prepared.
    if (names.isEmpty() || source.rows.isEmpty()) return result;
    QStringList marks;
    for (int i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(u',') +
                           QStringLiteral(") VALUES (") + marks.join(u',') + u')';
    struct Guard {
        Prepared p;
        // The destructor returns the statement to the cache or finalizes it, even when fail()
        // throws during a row.
        ~Guard() { release(p); }
    } guard{acquire(insert)};
    sqlite3_stmt* const st = guard.p.st;
    for (int r = 0; r < source.rows.rowCount(); ++r) {
        // Every marker is rebound for each row, so values from the previous row never carry over.
        for (int i = 0; i < from.size(); ++i) bindValue(st, i + 1, source.rows.value(r, from[i]));
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) fail(rc, insert);
        // Reset lets the same prepared INSERT run again for the next row.
        sqlite3_reset(st);
        ++result.rowsAffected;
    }
    return result;
}

EmbeddedBackend::Prepared EmbeddedBackend::acquire(const QString& sqliteText)
{
    sqlite3_stmt* const* known = m_statementByBuffer.find(sqliteText);
    // The buffer lookup is tried first; a text match is then remembered under this buffer for next
    // time.
    sqlite3_stmt* cached = known ? *known : m_statements.value(sqliteText);
    if (cached && !known) m_statementByBuffer.insert(sqliteText, cached);
    // A cached statement is handed out only while it is not stepping. Otherwise a fresh one is
    // prepared below.
    if (cached && !sqlite3_stmt_busy(cached)) return {cached, true};
    // Not cached yet, or in use further up (a statement never is today; a new
    // one keeps that safe).
    const bool keep = !cached && m_statements.size() < kCachedStatements;
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare16_v3(m_db, sqliteText.utf16(), int(sqliteText.size() * 2),
                                        keep ? SQLITE_PREPARE_PERSISTENT : 0, &st, nullptr);
    // st stays null for a text with no SQL in it; callers treat that as an empty result.
    if (rc != SQLITE_OK) fail(rc, sqliteText);
    if (st && keep) {
        m_statements.insert(sqliteText, st);
        m_statementByBuffer.insert(sqliteText, st);
    }
    return {st, st && keep};
}

void EmbeddedBackend::release(const Prepared& p)
{
    if (!p.st) return;
    // A statement that was not kept belongs to this caller alone and is finalized.
    if (!p.kept) {
        sqlite3_finalize(p.st);
        return;
    }
    sqlite3_reset(p.st);
    // Bindings are cleared as well as the statement reset, so the next user of the cached
    // statement starts with all parameters NULL.
    sqlite3_clear_bindings(p.st);
}

void EmbeddedBackend::clearStatements()
{
    // Every cached statement is finalized here; the buffer map points at the same handles and is
    // only emptied.
    for (sqlite3_stmt* st : std::as_const(m_statements)) sqlite3_finalize(st);
    m_statements.clear();
    m_statementByBuffer.clear();
}

void EmbeddedBackend::bindVars(sqlite3_stmt* st, const Vars& vars)
{
    const int n = sqlite3_bind_parameter_count(st);
    for (int p = 1; p <= n; ++p) {
        // SQLite reports a named parameter with its prefix character, and a bare '?' has no name.
        const char* raw = sqlite3_bind_parameter_name(st, p);
        if (!raw) throw Error(QStringLiteral("Positional '?' parameters are not supported; name them."), Error::Kind::Parameter);
        // The prefix is stripped and the name lowered, so ":Code", "@code" and "$CODE" all read
        // vars["code"].
        const QString name = QString::fromUtf8(raw + 1).toLower();
        auto it = vars.constFind(name);
        if (it == vars.constEnd()) {
            // A missing '@' name is an undeclared procedure variable; a missing ':' name is a
            // client parameter that was not supplied.
            if (raw[0] == '@')
                throw Error(QStringLiteral("Must declare the scalar variable \"%1\".").arg(QString::fromUtf8(raw)),
                            Error::Kind::Parameter, QStringLiteral("42000"), 137);
            throw Error(QStringLiteral("Parameter '%1' was not bound.").arg(QString::fromUtf8(raw)),
                        Error::Kind::Parameter);
        }
        bindValue(st, p, it->value);
    }
}

ExecResult EmbeddedBackend::runSql(const QString& sqliteText, Vars& vars)
{
    ensureOpen();
    const Held guard{acquire(sqliteText)};
    sqlite3_stmt* const st = guard.p.st;
    if (!st) return {};  // only blanks
    bindVars(st, vars);

    // Columns are read after the first step: a kept statement that SQLite
    // prepares again for a changed schema has its new columns only then.
    int s = sqlite3_step(st);
    // An error on the first step is reported before any columns are read.
    if (s != SQLITE_ROW && s != SQLITE_DONE) fail(s, sqliteText);
    const int cols = sqlite3_column_count(st);
    QStringList names;
    QVector<ColumnKind> kinds;
    for (int c = 0; c < cols; ++c) {
        names << QString::fromUtf8(sqlite3_column_name(st, c));
        kinds << columnKind(st, c);
    }
    ExecResult result;
    result.rows = RowSet(names);
    for (; s == SQLITE_ROW; s = sqlite3_step(st)) {
        QVector<QVariant> row(cols);
        for (int c = 0; c < cols; ++c) row[c] = columnValue(st, c, kinds[c]);
        result.rows.addRow(std::move(row));
    }
    if (s != SQLITE_DONE) fail(s, sqliteText);
    // Only statements that write report a change count; a SELECT leaves rowsAffected unset.
    if (!sqlite3_stmt_readonly(st)) result.rowsAffected = sqlite3_changes(m_db);
    return result;
}

void EmbeddedBackend::stepPlain(const QString& sqliteText)
{
    ensureOpen();
    const Held guard{acquire(sqliteText)};
    // Used for the savepoint texts, which return no rows. The statement stays cached and is reset
    // when the guard goes.
    const int rc = sqlite3_step(guard.p.st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) fail(rc, sqliteText);
}

void EmbeddedBackend::begin()
{
    // execPlain checks that the connection is open before it runs.
    execPlain("BEGIN");
    EmulatedLink::call();
}
void EmbeddedBackend::commit()
{
    ensureOpen();
    // COMMIT runs under the fault plan, so a test can make the link drop after a commit has
    // already succeeded.
    underFaultPlan(QStringLiteral("COMMIT"), [&] { execPlain("COMMIT"); });
    EmulatedLink::call();
}
void EmbeddedBackend::rollback()
{
    execPlain("ROLLBACK");
    EmulatedLink::call();
}

// SQLite leaves autocommit mode while a transaction is open.
bool EmbeddedBackend::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

}  // namespace db
