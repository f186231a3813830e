/*
 * Turns each Param into a buffer the ODBC driver can bind, and reads output buffers back into
 * QVariant after execution. bind appends a Slot, fill picks its C type, SQL type, size and
 * indicator, and SQLBindParameter then points the driver at that slot's data and indicator; value
 * later reads the same slot by its 0-based index. Markers are numbered in bind order, so value(i)
 * answers marker i+1. A value that cannot be taken as its type throws Kind::Parameter before
 * anything is bound.
 */
#include "platform/db/odbc/OdbcParams.h"

#include <QDateTime>
#include <cstring>

namespace db::odbc {

namespace {

[[noreturn]] void badValue(const QString& name, const char* what)
{
    // The value itself stays out of the message: it may be a password.
    throw Error(QStringLiteral("Parameter '%1' cannot be taken as %2").arg(name, QLatin1String(what)),
                Error::Kind::Parameter);
}

template <typename T>
void store(std::vector<char>& data, const T& value)
{
    // The vector is sized to exactly sizeof(T) because bind passes data.size() to the driver as
    // the buffer length.
    data.resize(sizeof(T));
    std::memcpy(data.data(), &value, sizeof(T));
}

SQLSMALLINT ioType(Direction d)
{
    switch (d) {
    case Direction::In: return SQL_PARAM_INPUT;
    case Direction::Out: return SQL_PARAM_OUTPUT;
    case Direction::InOut: return SQL_PARAM_INPUT_OUTPUT;
    }
    // Reached only for a Direction outside the enum; such a parameter is bound as input.
    return SQL_PARAM_INPUT;
}

}  // namespace

void ParamBuffers::fill(Slot& s, const Param& p, Direction dir)
{
    // Out and InOut both count as output and get a buffer big enough for the driver to write into.
    const bool output = dir != Direction::In;
    // An output of no declared type comes back as text.
    const ParamType type = p.type == ParamType::Null && output ? ParamType::Text : p.type;
    // False for pure outputs, null values and untyped NULLs; the buffer is still allocated and
    // zeroed, but the indicator stays SQL_NULL_DATA so nothing is sent.
    const bool sendsValue = dir != Direction::Out && !p.isNull() && type != ParamType::Null;
    s.name = p.name;
    s.type = type;
    // Every case below overwrites this only when a value is sent; for outputs the driver
    // overwrites it after execution.
    s.indicator = SQL_NULL_DATA;

    switch (type) {
    case ParamType::Text: {
        QString text;
        if (sendsValue) {
            if (!p.value.canConvert<QString>()) badValue(p.name, "text");
            text = p.value.toString();
        }
        const qsizetype chars = text.size();
        const qsizetype bytes = chars * qsizetype(sizeof(SQLWCHAR));
        s.cType = SQL_C_WCHAR;
        if (output) {
            // With Param::size 0 and no input text the capacity is 4000 characters, so data holds
            // 4001 units (8002 bytes) including the terminator; an InOut text of 5000 characters
            // raises it to 5000 and makes the type SQL_WLONGVARCHAR.
            const qsizetype capacity = qMax<qsizetype>(p.size > 0 ? p.size : kDefaultOutputTextChars, chars);
            s.data.assign(size_t(capacity + 1) * sizeof(SQLWCHAR), 0);
            s.columnSize = SQLULEN(capacity);
            s.sqlType = capacity > kMaxShortTextChars ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
        } else {
            s.data.assign(size_t(bytes) + sizeof(SQLWCHAR), 0);
            // A 10-character input is declared with column size 4000 as SQL_WVARCHAR; a
            // 5000-character one gets 5000 as SQL_WLONGVARCHAR.
            s.columnSize = SQLULEN(qMax<qsizetype>(chars, kMaxShortTextChars));
            s.sqlType = chars > kMaxShortTextChars ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
        }
        // Only the text's bytes are copied, so the last unit of the buffer stays zero as the
        // terminator; with nothing sent this copies zero bytes.
        std::memcpy(s.data.data(), text.utf16(), size_t(bytes));
        if (sendsValue) s.indicator = SQLLEN(bytes);
        return;
    }
    case ParamType::Int32: {
        qint32 v = 0;
        if (sendsValue) {
            bool ok = false;
            v = p.value.toInt(&ok);
            if (!ok) badValue(p.name, "a 32-bit integer");
        }
        store(s.data, v);
        s.cType = SQL_C_SLONG;
        s.sqlType = SQL_INTEGER;
        if (sendsValue) s.indicator = 0;
        return;
    }
    case ParamType::Bool: {
        // toBool has no failure flag, so any value that does not read as true is sent as 0.
        const unsigned char v = sendsValue && p.value.toBool() ? 1 : 0;
        store(s.data, v);
        s.cType = SQL_C_BIT;
        s.sqlType = SQL_BIT;
        if (sendsValue) s.indicator = 0;
        return;
    }
    case ParamType::Float: {
        double v = 0;
        if (sendsValue) {
            bool ok = false;
            v = p.value.toDouble(&ok);
            if (!ok) badValue(p.name, "a number");
        }
        store(s.data, v);
        s.cType = SQL_C_DOUBLE;
        s.sqlType = SQL_DOUBLE;
        s.columnSize = 15;
        if (sendsValue) s.indicator = 0;
        return;
    }
    case ParamType::DateTime: {
        SQL_TIMESTAMP_STRUCT ts{};
        if (sendsValue) {
            const QDateTime dt = p.value.metaType().id() == QMetaType::QDate
                                     ? QDateTime(p.value.toDate(), QTime(0, 0))
                                     : p.value.toDateTime();
            if (!dt.isValid()) badValue(p.name, "a date");
            const QDate d = dt.date();
            const QTime t = dt.time();
            ts.year = SQLSMALLINT(d.year());
            ts.month = SQLUSMALLINT(d.month());
            ts.day = SQLUSMALLINT(d.day());
            ts.hour = SQLUSMALLINT(t.hour());
            ts.minute = SQLUSMALLINT(t.minute());
            ts.second = SQLUSMALLINT(t.second());
            // Milliseconds become the nanosecond fraction ODBC expects: 250 ms gives 250000000.
            ts.fraction = SQLUINTEGER(t.msec()) * 1000000u;
            s.indicator = sizeof ts;
        }
        store(s.data, ts);
        s.cType = SQL_C_TYPE_TIMESTAMP;
        s.sqlType = SQL_TYPE_TIMESTAMP;
        // yyyy-mm-dd hh:mm:ss.fff: what SQL Server's datetime holds.
        s.columnSize = 23;
        // Three fractional digits, matching the millisecond precision written into fraction.
        s.digits = 3;
        return;
    }
    case ParamType::Blob: {
        QByteArray bytes;
        if (sendsValue) {
            if (!p.value.canConvert<QByteArray>()) badValue(p.name, "binary data");
            bytes = p.value.toByteArray();
        }
        s.cType = SQL_C_BINARY;
        if (output) {
            // Binary outputs default to 8000 bytes and hold no terminator, so capacity is the
            // whole buffer.
            const qsizetype capacity = qMax<qsizetype>(p.size > 0 ? p.size : kDefaultOutputBlobBytes, bytes.size());
            s.data.assign(size_t(capacity), 0);
            s.columnSize = SQLULEN(capacity);
            s.sqlType = capacity > kMaxShortBlobBytes ? SQL_LONGVARBINARY : SQL_VARBINARY;
        } else {
            // Never a zero-length buffer: some drivers take a null pointer for "no buffer".
            s.data.assign(size_t(bytes.size()) + 1, 0);
            s.columnSize = SQLULEN(qMax<qsizetype>(bytes.size(), kMaxShortBlobBytes));
            s.sqlType = bytes.size() > kMaxShortBlobBytes ? SQL_LONGVARBINARY : SQL_VARBINARY;
        }
        std::memcpy(s.data.data(), bytes.constData(), size_t(bytes.size()));
        if (sendsValue) s.indicator = SQLLEN(bytes.size());
        return;
    }
    case ParamType::Null:
        // NULL of no particular type: varchar converts to whatever the
        // server compares or stores it with.
        s.data.assign(1, 0);
        // One zeroed byte as the buffer; the indicator stays SQL_NULL_DATA, so the driver sends
        // NULL.
        s.cType = SQL_C_CHAR;
        s.sqlType = SQL_VARCHAR;
        s.columnSize = 1;
        return;
    }
}

void ParamBuffers::bind(SQLHSTMT stmt, const Param& param, Direction direction)
{
    // emplace_back on a deque leaves earlier slots in place, so pointers already given to the
    // driver stay valid; the new size is the marker number, starting at 1.
    Slot& s = m_slots.emplace_back();
    fill(s, param, direction);
    const SQLUSMALLINT number = SQLUSMALLINT(m_slots.size());
    // The driver keeps the addresses of s.data and s.indicator, reading them at execution and
    // writing outputs back into them later.
    check(SQLBindParameter(stmt, number, ioType(direction), s.cType, s.sqlType, s.columnSize, s.digits,
                           s.data.data(), SQLLEN(s.data.size()), &s.indicator),
          SQL_HANDLE_STMT, stmt, "SQLBindParameter");
}

QVariant ParamBuffers::value(qsizetype index) const
{
    // at() throws std::out_of_range for an index no bind produced.
    const Slot& s = m_slots.at(size_t(index));
    if (s.indicator == SQL_NULL_DATA) return QVariant();
    const char* p = s.data.data();
    switch (s.type) {
    case ParamType::Text: {
        // Room excludes the terminator: a 4000-character buffer of 8002 bytes leaves 8000. A
        // longer reported length, or SQL_NO_TOTAL, means the value was cut, and it throws instead
        // of returning a partial text.
        const SQLLEN room = SQLLEN(s.data.size()) - SQLLEN(sizeof(SQLWCHAR));
        if (s.indicator == SQL_NO_TOTAL || s.indicator > room)
            throw Error(QStringLiteral("Output parameter '%1' is longer than its %2-character buffer")
                            .arg(s.name)
                            .arg(room / SQLLEN(sizeof(SQLWCHAR))),
                        Error::Kind::Parameter);
        // The indicator counts bytes; halving it gives the UTF-16 length.
        return QVariant(QString::fromUtf16(reinterpret_cast<const char16_t*>(p), s.indicator / SQLLEN(sizeof(SQLWCHAR))));
    }
    case ParamType::Int32: {
        qint32 v;
        std::memcpy(&v, p, sizeof v);
        return QVariant(v);
    }
    case ParamType::Bool:
        return QVariant(*reinterpret_cast<const unsigned char*>(p) != 0);
    case ParamType::Float: {
        double v;
        std::memcpy(&v, p, sizeof v);
        return QVariant(v);
    }
    case ParamType::DateTime: {
        SQL_TIMESTAMP_STRUCT t;
        std::memcpy(&t, p, sizeof t);
        // The nanosecond fraction is divided back to milliseconds, undoing what fill did.
        return QVariant(QDateTime(QDate(t.year, t.month, t.day),
                                  QTime(t.hour, t.minute, t.second, int(t.fraction / 1000000))));
    }
    case ParamType::Blob: {
        // Without a terminator, the full buffer size is the limit for the reported byte count.
        if (s.indicator == SQL_NO_TOTAL || s.indicator > SQLLEN(s.data.size()))
            throw Error(QStringLiteral("Output parameter '%1' is longer than its %2-byte buffer")
                            .arg(s.name)
                            .arg(s.data.size()),
                        Error::Kind::Parameter);
        return QVariant(QByteArray(p, qsizetype(s.indicator)));
    }
    case ParamType::Null:
        break;
    }
    // Untyped slots, and any type outside the enum, read as a null QVariant.
    return QVariant();
}

}  // namespace db::odbc
