#pragma once

#include "platform/db/Types.h"

#include <QString>
#include <QVector>
#include <functional>

namespace db {

// One traced statement: what was sent, with what, and how long it took.
struct TraceEntry {
    enum class Kind { Statement, Procedure, Transaction };
    Kind kind = Kind::Statement;
    QString text;      // statement text, or the procedure name
    Params params;     // as bound (outputs as returned)
    qint64 micros = 0; // wall time of the call
    int rows = -1;     // rows returned, -1 when the call failed
    QString error;     // driver text when it failed

    QString describe() const;  // one line, for logs: parameters shown as NAME=value
};

// Keeps the statements a connection ran. Off by default in the program; tests
// and the diagnostic log switch it on. A sink, when set, sees every entry.
class Trace {
public:
    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled || bool(m_sink); }
    void setSink(std::function<void(const TraceEntry&)> sink) { m_sink = std::move(sink); }

    void record(TraceEntry entry);
    const QVector<TraceEntry>& entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

private:
    bool m_enabled = false;
    std::function<void(const TraceEntry&)> m_sink;
    QVector<TraceEntry> m_entries;
};

}  // namespace db
