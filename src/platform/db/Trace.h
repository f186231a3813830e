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

    // One line, for logs: parameters shown as NAME=value. Values of secret
    // parameters (passwords and the like) are shown as "***", and so are
    // quoted values given to such columns in the statement text.
    QString describe() const;
};

// True for parameter names that carry a secret: passwords and their digests,
// tokens, card numbers. Compared without case and Turkish dots.
bool isSecretName(const QString& name);
// The statement text with quoted values of secret columns replaced by '***'
// ("sifre1 = 'x'" -> "sifre1 = '***'").
QString maskSecretLiterals(const QString& sql);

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

// The statement log for support: every statement of every connection in the
// process, one line each with its parameters (secrets masked), rows and
// duration, appended to one file in UTF-8. Off unless configured; safe to use
// from the banner threads' connections too.
class TraceLog {
public:
    // Decides where the log goes: the file named by the environment variable
    // BAYI_TRACE when it is set, else defaultPath when the settings switch is
    // on, else nowhere. Answers the file chosen (empty: off).
    static QString configure(bool settingsSwitch, const QString& defaultPath);
    // Starts writing to this file (empty: stops).
    static void start(const QString& path);
    static bool active();
    static QString path();
    // Appends the entry; `source` names the backend ("odbc", "embedded").
    static void write(const TraceEntry& entry, const QString& source);
};

}  // namespace db
