/*
 * Wraps one sqlite3 connection and its prepared statements. Every failing SQLite call becomes a
 * std::runtime_error carrying SQLite's message and at most 160 characters of the SQL. SqliteFile
 * owns the connection and hands out SqliteStatement objects for inserts. A statement binds values
 * in order through a running parameter counter, and run() steps it once, then rewinds it so the
 * same statement serves the next row.
 */
#include "server/demo/SqliteWriter.h"

#include <sqlite3.h>

#include <stdexcept>

namespace demo {

namespace {

[[noreturn]] void fail(sqlite3* db, const std::string& what)
{
    // With no handle there is no SQLite message to read, so the text falls back to out of memory.
    throw std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

std::string shortened(const std::string& sql)
{
    constexpr size_t kShown = 160;
    return sql.size() <= kShown ? sql : std::string(std::string_view(sql).substr(0, kShown)).append(3, '.');
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql) : m_db(db), m_sql(sql)
{
    if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK)
        fail(db, "prepare failed for " + shortened(sql));
    // The parameter count lets run() refuse a row with missing or extra values.
    m_count = sqlite3_bind_parameter_count(m_stmt);
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::check(int rc, const char* what)
{
    if (rc != SQLITE_OK) fail(m_db, std::string(what) + " in " + shortened(m_sql));
}

SqliteStatement& SqliteStatement::text(std::string_view value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes. This lets the QString overload pass a view of
    // a UTF-8 buffer that dies on return.
    check(sqlite3_bind_text(m_stmt, m_next++, value.data(), int(value.size()), SQLITE_TRANSIENT), "bind");
    return *this;
}

SqliteStatement& SqliteStatement::text(const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    return text(std::string_view(utf8.constData(), size_t(utf8.size())));
}

SqliteStatement& SqliteStatement::textOrNull(std::string_view value)
{
    return value.empty() ? null() : text(value);
}

SqliteStatement& SqliteStatement::integer(qint64 value)
{
    check(sqlite3_bind_int64(m_stmt, m_next++, value), "bind");
    return *this;
}

SqliteStatement& SqliteStatement::real(double value)
{
    check(sqlite3_bind_double(m_stmt, m_next++, value), "bind");
    return *this;
}

SqliteStatement& SqliteStatement::null()
{
    check(sqlite3_bind_null(m_stmt, m_next++), "bind");
    return *this;
}

SqliteStatement& SqliteStatement::blob(const QByteArray& value)
{
    check(sqlite3_bind_blob(m_stmt, m_next++, value.constData(), int(value.size()), SQLITE_TRANSIENT),
          "bind");
    return *this;
}

SqliteStatement& SqliteStatement::value(const QVariant& v)
{
    // Invalid and null variants both bind NULL, and booleans bind 1 or 0. Types without a case
    // below, such as dates, bind as their text form.
    if (!v.isValid() || v.isNull()) return null();
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return integer(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return real(v.toDouble());
    case QMetaType::QByteArray:
        return blob(v.toByteArray());
    default:
        return text(v.toString());
    }
}

void SqliteStatement::run()
{
    // m_next is one past the last bound parameter, so a three-parameter insert with three binds
    // has m_next = 4 and passes.
    if (m_next - 1 != m_count)
        throw std::runtime_error("bound " + std::to_string(m_next - 1) + " of " + std::to_string(m_count) +
                                 " parameters in " + shortened(m_sql));
    // Only SQLITE_DONE counts as success, so a statement that yields a row also throws. Reset
    // keeps the old bindings, but m_next returns to 1, so each row binds every parameter again.
    if (sqlite3_step(m_stmt) != SQLITE_DONE) fail(m_db, "insert failed in " + shortened(m_sql));
    sqlite3_reset(m_stmt);
    m_next = 1;
}

SqliteFile::SqliteFile(const QString& path) : m_path(path)
{
    const QByteArray p = path.toUtf8();
    // NOMUTEX turns off SQLite's own locking for this connection, so only one thread at a time may
    // use it.
    if (sqlite3_open_v2(p.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::string msg = "cannot open " + p.toStdString();
        // SQLite may hand back a handle even when opening fails. The handle is read for the
        // message and closed before throwing.
        if (m_db) msg += std::string(": ") + sqlite3_errmsg(m_db);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw std::runtime_error(msg);
    }
}

SqliteFile::~SqliteFile()
{
    sqlite3_close(m_db);
}

void SqliteFile::exec(const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string msg = error ? error : sqlite3_errmsg(m_db);
        sqlite3_free(error);
        throw std::runtime_error(m_path.toStdString() + ": " + msg + " in " + shortened(sql));
    }
}

SqliteStatement SqliteFile::insert(const char* table, const char* columns)
{
    std::string marks = "?";
    // Adds one ? per column of the comma-separated list: "a,b,c" gives "?,?,?".
    for (const char* c = columns; *c; ++c)
        if (*c == ',') marks += ",?";
    return SqliteStatement(m_db, std::string("INSERT INTO ") + table + " (" + columns + ") VALUES (" + marks + ")");
}

void SqliteFile::insertRow(const char* table, const std::vector<std::pair<const char*, QVariant>>& values)
{
    std::string columns;
    for (const auto& [name, value] : values) {
        if (!columns.empty()) columns += ',';
        columns += name;
    }
    SqliteStatement st = insert(table, columns.c_str());
    for (const auto& [name, value] : values) st.value(value);
    st.run();
}

qint64 SqliteFile::scalar(const std::string& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) fail(m_db, "prepare " + sql);
    qint64 v = 0;
    // Reads only the first column of the first row, and no row yields 0.
    if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

}  // namespace demo
