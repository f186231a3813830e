#pragma once

#include "platform/db/Connection.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>

namespace db {

// One parameterised statement with ':NAME' placeholders. Every placeholder is
// bound by name with its type before the statement runs; values never become
// part of the SQL text.
//
//   Query q(conn, "SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = :DOVIZ_ID");
//   q.bindInt("DOVIZ_ID", 2);
//   RowSet r = q.open();
class Query {
public:
    Query(Connection& connection, QString sql);
    // Multi-line statements: lines joined by line breaks.
    Query(Connection& connection, const QStringList& lines);

    Query& bindText(const QString& name, const QString& value);
    Query& bindInt(const QString& name, qint32 value);
    Query& bindBool(const QString& name, bool value);
    Query& bindFloat(const QString& name, double value);
    Query& bindDateTime(const QString& name, const QDateTime& value);
    Query& bindDate(const QString& name, const QDate& value);
    Query& bindBlob(const QString& name, const QByteArray& value);
    // SQL NULL; the type says what the server should take it for.
    Query& bindNull(const QString& name, ParamType type = ParamType::Null);
    Query& bind(const Param& param);

    Query& setTimeout(int seconds) { m_timeout = seconds; return *this; }
    // A read that is run once more, silently, after the connection was lost
    // and re-opened (searches, look-ups, the basket).
    Query& setRetryAfterReconnect(bool on = true) { m_retry = on; return *this; }

    // Runs the statement and returns its rows (empty when it returns none).
    RowSet open();
    // Runs a batch and returns every result set it produced, in order: reads
    // that one action needs together cost one trip to the server.
    QList<RowSet> openAll();
    // Runs the statement and returns the number of rows it changed.
    qint64 exec();

    const QString& sql() const { return m_sql; }
    const Params& params() const { return m_params; }

private:
    Connection& m_conn;
    QString m_sql;
    Params m_params;
    int m_timeout = -1;
    bool m_retry = false;
};

}  // namespace db
