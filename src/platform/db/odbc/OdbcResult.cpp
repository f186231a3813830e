#include "platform/db/odbc/OdbcResult.h"

#include <QDateTime>
#include <QStringView>
#include <cstring>
#include <limits>
#include <vector>

namespace db::odbc {

namespace {

// SQL Server's own type codes that we read as something better than text.
constexpr SQLSMALLINT kSqlServerTime2 = -154;

enum class ValueKind { Int32, Int64, Bool, Double, Date, Time, Timestamp, Text, Binary };

// The last few distinct texts of one column. Columns such as brand, unit or
// group repeat a handful of values down a whole result; a value met again is
// handed out as another reference to the same text, so a large result holds
// one copy of each instead of one allocation per row. A column that seldom
// repeats itself (codes, names) stops being looked up after a trial.
class RecentTexts {
public:
    QString take(const char16_t* text, qsizetype length)
    {
        if (m_looking) {
            for (const QString& s : m_texts) {
                // A slot never filled is null and stands for no value, not
                // for the empty text.
                if (s.size() == length && !s.isNull() &&
                    std::memcmp(s.utf16(), text, size_t(length) * sizeof(char16_t)) == 0) {
                    ++m_hits;
                    return s;
                }
            }
        }
        QString s = QString::fromUtf16(text, length);
        if (m_looking) {
            m_texts[m_next] = s;
            m_next = (m_next + 1) % kSlots;
            if (++m_misses == kTrial && m_hits < kTrial) {
                m_looking = false;
                for (QString& t : m_texts) t = QString();
            }
        }
        return s;
    }

private:
    static constexpr int kSlots = 8;
    // Misses after which a column that found fewer repeats than that is no
    // longer looked up.
    static constexpr int kTrial = 64;
    QString m_texts[kSlots];
    int m_next = 0;
    int m_hits = 0;
    int m_misses = 0;
    bool m_looking = true;
};

struct Column {
    QString name;
    ValueKind kind = ValueKind::Text;
    SQLSMALLINT cType = SQL_C_WCHAR;
    SQLLEN elemBytes = 0;     // bytes per row in the bound buffer
    SQLULEN declaredSize = 0;
    bool isLong = false;      // read with SQLGetData
    std::vector<char> buffer; // elemBytes * rowset size, column-wise
    std::vector<SQLLEN> indicators;
    RecentTexts recent;       // bound text only
};

void setKind(Column& c, ValueKind kind, SQLSMALLINT cType, SQLLEN bytes)
{
    c.kind = kind;
    c.cType = cType;
    c.elemBytes = bytes;
}

Column describeColumn(SQLHSTMT stmt, SQLUSMALLINT number)
{
    std::vector<SQLWCHAR> name(256);
    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    SQLRETURN rc = SQLDescribeColW(stmt, number, name.data(), SQLSMALLINT(name.size()), &nameLength, &type, &size,
                                   &digits, &nullable);
    if (rc == SQL_SUCCESS_WITH_INFO && size_t(nameLength) >= name.size()) {
        name.resize(size_t(nameLength) + 1);
        rc = SQLDescribeColW(stmt, number, name.data(), SQLSMALLINT(name.size()), &nameLength, &type, &size, &digits,
                             &nullable);
    }
    check(rc, SQL_HANDLE_STMT, stmt, "SQLDescribeCol");

    Column c;
    c.name = fromWideBuffer(name.data(), nameLength, qsizetype(name.size()));
    c.declaredSize = size;
    switch (type) {
    case SQL_BIT:
        setKind(c, ValueKind::Bool, SQL_C_BIT, sizeof(unsigned char));
        break;
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
        // Read as 64 bits: SQLite keeps any integer in a column declared INTEGER.
        setKind(c, ValueKind::Int32, SQL_C_SBIGINT, sizeof(qint64));
        break;
    case SQL_BIGINT:
        setKind(c, ValueKind::Int64, SQL_C_SBIGINT, sizeof(qint64));
        break;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        setKind(c, ValueKind::Double, SQL_C_DOUBLE, sizeof(double));
        break;
    case SQL_TYPE_DATE:
    case SQL_DATE:
        setKind(c, ValueKind::Date, SQL_C_TYPE_DATE, sizeof(SQL_DATE_STRUCT));
        break;
    case SQL_TYPE_TIME:
    case SQL_TIME:
    case kSqlServerTime2:
        setKind(c, ValueKind::Time, SQL_C_TYPE_TIME, sizeof(SQL_TIME_STRUCT));
        break;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        setKind(c, ValueKind::Timestamp, SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT));
        break;
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_GUID:
        setKind(c, ValueKind::Text, SQL_C_WCHAR, SQLLEN(size + 1) * SQLLEN(sizeof(SQLWCHAR)));
        c.isLong = size == 0 || size > SQLULEN(kMaxBoundTextChars);
        break;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        // Binary sizes are not to be trusted (SQLite declares every blob as
        // 255 bytes), and pictures are the only blobs we read anyway.
        setKind(c, ValueKind::Binary, SQL_C_BINARY, 0);
        c.isLong = true;
        break;
    default:
        // Long text, XML, variants and anything newer: as text, value by value.
        setKind(c, ValueKind::Text, SQL_C_WCHAR, 0);
        c.isLong = true;
        break;
    }
    return c;
}

// A value of a fixed-size kind from its C buffer.
QVariant fixedValue(ValueKind kind, const char* p)
{
    switch (kind) {
    case ValueKind::Int32:
    case ValueKind::Int64: {
        qint64 v;
        std::memcpy(&v, p, sizeof v);
        if (kind == ValueKind::Int32 && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return QVariant(int(v));
        return QVariant(v);
    }
    case ValueKind::Bool:
        return QVariant(*reinterpret_cast<const unsigned char*>(p) != 0);
    case ValueKind::Double: {
        double v;
        std::memcpy(&v, p, sizeof v);
        return QVariant(v);
    }
    case ValueKind::Date: {
        SQL_DATE_STRUCT d;
        std::memcpy(&d, p, sizeof d);
        return QVariant(QDate(d.year, d.month, d.day));
    }
    case ValueKind::Time: {
        SQL_TIME_STRUCT t;
        std::memcpy(&t, p, sizeof t);
        return QVariant(QTime(t.hour, t.minute, t.second));
    }
    case ValueKind::Timestamp: {
        SQL_TIMESTAMP_STRUCT t;
        std::memcpy(&t, p, sizeof t);
        return QVariant(QDateTime(QDate(t.year, t.month, t.day),
                                  QTime(t.hour, t.minute, t.second, int(t.fraction / 1000000))));
    }
    case ValueKind::Text:
    case ValueKind::Binary:
        break;
    }
    return QVariant();
}

[[noreturn]] void throwTruncated(const Column& c)
{
    throw Error(QStringLiteral("Column '%1' holds a value longer than the %2 characters its type declares")
                    .arg(c.name)
                    .arg(c.declaredSize));
}

QVariant boundValue(Column& c, SQLULEN row)
{
    const SQLLEN ind = c.indicators[row];
    if (ind == SQL_NULL_DATA) return QVariant();
    const char* p = c.buffer.data() + row * SQLULEN(c.elemBytes);
    if (c.kind != ValueKind::Text) return fixedValue(c.kind, p);
    // The indicator gives the whole value's length; more than the buffer
    // holds means the driver cut it.
    if (ind == SQL_NO_TOTAL || ind > c.elemBytes - SQLLEN(sizeof(SQLWCHAR))) throwTruncated(c);
    return QVariant(c.recent.take(reinterpret_cast<const char16_t*>(p), ind / SQLLEN(sizeof(SQLWCHAR))));
}

// Reads a long value piece by piece. Text comes null-terminated in each
// piece, binary does not.
QVariant longValue(SQLHSTMT stmt, SQLUSMALLINT number, const Column& c)
{
    const bool text = c.kind == ValueKind::Text;
    const SQLLEN terminator = text ? SQLLEN(sizeof(SQLWCHAR)) : 0;
    std::vector<char> buffer(64 * 1024);
    QByteArray bytes;
    bool any = false;
    for (;;) {
        SQLLEN ind = 0;
        const SQLRETURN rc = SQLGetData(stmt, number, c.cType, buffer.data(), SQLLEN(buffer.size()), &ind);
        if (rc == SQL_NO_DATA) break;
        check(rc, SQL_HANDLE_STMT, stmt, "SQLGetData");
        if (ind == SQL_NULL_DATA) return QVariant();
        any = true;
        const SQLLEN room = SQLLEN(buffer.size()) - terminator;
        const bool more = ind == SQL_NO_TOTAL || ind > room;
        bytes.append(buffer.data(), more ? room : ind);
        if (!more) break;
        // The driver told the remaining length: take the rest in one piece.
        if (ind != SQL_NO_TOTAL) buffer.resize(size_t(ind - room + terminator));
    }
    if (!text) return QVariant(any ? bytes : QByteArray(""));
    return QVariant(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                       bytes.size() / qsizetype(sizeof(SQLWCHAR))));
}

QVariant unboundValue(SQLHSTMT stmt, SQLUSMALLINT number, const Column& c)
{
    if (c.kind == ValueKind::Text || c.kind == ValueKind::Binary) return longValue(stmt, number, c);
    alignas(8) char buffer[sizeof(SQL_TIMESTAMP_STRUCT) + 8];
    SQLLEN ind = 0;
    check(SQLGetData(stmt, number, c.cType, buffer, SQLLEN(sizeof buffer), &ind), SQL_HANDLE_STMT, stmt,
          "SQLGetData");
    return ind == SQL_NULL_DATA ? QVariant() : fixedValue(c.kind, buffer);
}

// Drops the bindings and rowset attributes when fetching ends, whichever way
// it ends, so no pointer into our buffers outlives them.
struct BindingReset {
    SQLHSTMT stmt;
    ~BindingReset()
    {
        SQLFreeStmt(stmt, SQL_UNBIND);
        SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0);
        SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
        SQLSetStmtAttr(stmt, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
    }
};

}  // namespace

RowSet fetchAll(SQLHSTMT stmt, SQLSMALLINT columnCount)
{
    std::vector<Column> columns;
    QStringList names;
    columns.reserve(size_t(columnCount));
    for (SQLSMALLINT i = 1; i <= columnCount; ++i) {
        columns.push_back(describeColumn(stmt, SQLUSMALLINT(i)));
        names << columns.back().name;
    }

    size_t firstLong = columns.size();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].isLong) {
            firstLong = i;
            break;
        }
    }
    SQLULEN rowsetSize = 1;
    if (firstLong == columns.size()) {
        // Wide rows (several nvarchar(4000) columns) get smaller blocks so
        // the buffers stay within a few megabytes.
        SQLULEN rowBytes = 0;
        for (const Column& c : columns) rowBytes += SQLULEN(c.elemBytes) + sizeof(SQLLEN);
        rowsetSize = qBound<SQLULEN>(1, kFetchBufferBytes / qMax<SQLULEN>(rowBytes, 1), kFetchBlockRows);
    }

    BindingReset reset{stmt};
    for (size_t i = 0; i < firstLong; ++i) {
        Column& c = columns[i];
        c.buffer.resize(size_t(c.elemBytes) * rowsetSize);
        c.indicators.resize(rowsetSize);
        check(SQLBindCol(stmt, SQLUSMALLINT(i + 1), c.cType, c.buffer.data(), c.elemBytes, c.indicators.data()),
              SQL_HANDLE_STMT, stmt, "SQLBindCol");
    }

    SQLULEN fetched = 0;
    std::vector<SQLUSMALLINT> status(rowsetSize, SQL_ROW_NOROW);
    check(SQLSetStmtAttr(stmt, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_BIND_BY_COLUMN)), 0),
          SQL_HANDLE_STMT, stmt, "SQLSetStmtAttr");
    check(SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(rowsetSize), 0),
          SQL_HANDLE_STMT, stmt, "SQLSetStmtAttr");
    check(SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0), SQL_HANDLE_STMT, stmt, "SQLSetStmtAttr");
    check(SQLSetStmtAttr(stmt, SQL_ATTR_ROW_STATUS_PTR, status.data(), 0), SQL_HANDLE_STMT, stmt, "SQLSetStmtAttr");

    RowSet result(names);
    for (;;) {
        const SQLRETURN rc = SQLFetch(stmt);
        if (rc == SQL_NO_DATA) break;
        check(rc, SQL_HANDLE_STMT, stmt, "SQLFetch");
        for (SQLULEN r = 0; r < fetched; ++r) {
            if (status[r] == SQL_ROW_ERROR) throw diagnostics(SQL_HANDLE_STMT, stmt, rc, "SQLFetch");
            if (status[r] == SQL_ROW_NOROW) continue;
            QVector<QVariant> row(columnCount);
            for (size_t i = 0; i < firstLong; ++i) row[qsizetype(i)] = boundValue(columns[i], r);
            for (size_t i = firstLong; i < columns.size(); ++i)
                row[qsizetype(i)] = unboundValue(stmt, SQLUSMALLINT(i + 1), columns[i]);
            result.addRow(std::move(row));
        }
    }
    return result;
}

}  // namespace db::odbc
