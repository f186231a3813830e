/*
 * Query gathers typed parameters keyed by bare name and hands the statement text and parameters to
 * Connection::run. open and openAll go through Connection::retryingRead when retry is on, so a
 * lost connection may be re-opened and the read run again; exec never retries, as it may have
 * changed rows. A negative timeout, the default, leaves the choice to the connection.
 */
#include "platform/db/Query.h"

namespace db {

Query::Query(Connection& connection, QString sql) : m_conn(connection), m_sql(std::move(sql)) {}

Query::Query(Connection& connection, const QStringList& lines)
    : m_conn(connection), m_sql(lines.join(u'\n'))
{
}

Query& Query::bind(const Param& param)
{
    // The name is stored in bare form, and binding a name already bound replaces that entry in
    // place instead of adding a second one.
    Param p = param;
    p.name = bareName(p.name);
    const int i = findParam(m_params, p.name);
    if (i >= 0) m_params[i] = p;
    else m_params.push_back(p);
    return *this;
}

Query& Query::bindText(const QString& name, const QString& value)
{
    // A null QString binds as empty text, not as SQL NULL; use bindNull for NULL.
    return bind({name, ParamType::Text, Direction::In, value.isNull() ? QString(QLatin1String("")) : value});
}
Query& Query::bindInt(const QString& name, qint32 value) { return bind({name, ParamType::Int32, Direction::In, value}); }
Query& Query::bindBool(const QString& name, bool value) { return bind({name, ParamType::Bool, Direction::In, value}); }
Query& Query::bindFloat(const QString& name, double value) { return bind({name, ParamType::Float, Direction::In, value}); }
Query& Query::bindDateTime(const QString& name, const QDateTime& value)
{
    return bind({name, ParamType::DateTime, Direction::In, value});
}
Query& Query::bindDate(const QString& name, const QDate& value)
{
    // A date is sent as a DateTime at midnight.
    return bind({name, ParamType::DateTime, Direction::In, QDateTime(value, QTime(0, 0))});
}
Query& Query::bindBlob(const QString& name, const QByteArray& value)
{
    return bind({name, ParamType::Blob, Direction::In, value});
}
Query& Query::bindNull(const QString& name, ParamType type) { return bind({name, type, Direction::In, QVariant()}); }

RowSet Query::open()
{
    if (m_retry) return m_conn.retryingRead([&] { return m_conn.run(m_sql, m_params, m_timeout).rows; });
    return m_conn.run(m_sql, m_params, m_timeout).rows;
}

QList<RowSet> Query::openAll()
{
    const auto read = [&] {
        ExecResult r = m_conn.run(m_sql, m_params, m_timeout);
        // A batch with several result sets returns them all; otherwise the single set counts only
        // if it has columns, so a statement that returns no result gives an empty list.
        if (!r.sets.isEmpty()) return r.sets;
        return r.rows.columnCount() > 0 ? QList<RowSet>{r.rows} : QList<RowSet>{};
    };
    if (m_retry) return m_conn.retryingRead(read);
    return read();
}

// Not retried even when retry is on.
qint64 Query::exec() { return m_conn.run(m_sql, m_params, m_timeout).rowsAffected; }

}  // namespace db
