#pragma once

#include "platform/db/Connection.h"

namespace db {

// A stored-procedure call with '@NAME' parameters, each created by name with
// its type and direction. Output and in-out values are read after execute()
// has fetched the whole result.
//
//   StoredProc p(conn, "ap_LoginKontrolNew");
//   p.addInput("@CARIKOD", ParamType::Text, code);
//   p.addOutput("@SONUC", ParamType::Int32);
//   RowSet r = p.execute();
//   int result = p.output("@SONUC").toInt();
class StoredProc {
public:
    StoredProc(Connection& connection, QString name);

    StoredProc& addInput(const QString& name, ParamType type, const QVariant& value);
    StoredProc& addNullInput(const QString& name, ParamType type);
    StoredProc& addOutput(const QString& name, ParamType type, int size = 0);
    StoredProc& addInOut(const QString& name, ParamType type, const QVariant& value, int size = 0);
    // Sets the value of a parameter added before (for calls repeated with new values).
    StoredProc& setValue(const QString& name, const QVariant& value);

    StoredProc& setTimeout(int seconds) { m_timeout = seconds; return *this; }
    // A call that only reads, run once more after a lost connection was
    // re-opened (see Connection::retryingRead).
    StoredProc& setRetryAfterReconnect(bool on = true) { m_retry = on; return *this; }

    RowSet execute();
    // Value of an output or in-out parameter after execute(); throws when the
    // name was never added.
    QVariant output(const QString& name) const;

    // The parameters as the server declares them (name, type, direction).
    QVector<ParamDesc> describe();

    const QString& name() const { return m_name; }
    const Params& params() const { return m_params; }

private:
    StoredProc& add(const QString& name, ParamType type, Direction dir, const QVariant& value, int size);

    Connection& m_conn;
    QString m_name;
    Params m_params;
    int m_timeout = -1;
    bool m_retry = false;
};

}  // namespace db
