/*
 * Formats traced statements for logs with secrets masked, keeps them in memory per connection, and
 * appends them to one process-wide log file. Trace hands each entry to its sink and stores it only
 * when enabled. TraceLog keeps its path behind a mutex and an atomic flag in one shared state, so
 * active() can be checked without locking while the path is always read under the lock.
 */
#include "platform/db/Trace.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <atomic>

namespace db {

namespace {

// Upper case with the Turkish dotted and dotless i folded to I, so that
// "Şifre", "SIFRE" and "sifre" all read the same.
QString foldName(const QString& name)
{
    // toUpper runs first so that lower-case letters reach the replacements as capitals: "Şifre"
    // becomes "ŞIFRE", then "SIFRE".
    QString n = name.toUpper();
    n.replace(u'İ', u'I').replace(u'Ş', u'S').replace(u'Ğ', u'G').replace(u'Ü', u'U').replace(u'Ö', u'O').replace(u'Ç', u'C');
    return n;
}

}  // namespace

bool isSecretName(const QString& name)
{
    // Matching is by substring, so "KULLANICI_SIFRESI" and "YENISIFRE" both count as secret.
    const QString n = foldName(name);
    // "PASSIVE" flags are not passwords.
    static const char* words[] = {"SIFRE", "PAROLA", "PASSWORD", "PWD", "SECRET", "GIZLI", "TOKEN", "CVV", "CVC", "KARTNO", "KART_NO"};
    for (const char* w : words)
        if (n.contains(QLatin1String(w))) return true;
    // "PASSWD" is secret; "PASSIVE" contains PASS but also PASSIV, so it is not.
    return n.contains(QLatin1String("PASS")) && !n.contains(QLatin1String("PASSIV"));
}

QString maskSecretLiterals(const QString& sql)
{
    // A column whose name looks secret, compared or set to a quoted value.
    static const QRegularExpression re(
        QStringLiteral("([A-Za-z_ÇĞİÖŞÜçğıöşü][A-Za-z0-9_ÇĞİÖŞÜçğıöşü]*)(\\s*(?:=|<>|!=)\\s*N?)'(?:[^']|'')*'"));
    // Text between masked matches is copied unchanged; last marks where the previous masked match
    // ended.
    QString out;
    qsizetype last = 0;
    for (auto it = re.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A match whose name is not secret is skipped and stays in place, copied with the next
        // stretch.
        if (!isSecretName(m.captured(1))) continue;
        out += QStringView(sql).mid(last, m.capturedStart(0) - last);
        // Group 2 keeps the operator and any N prefix, so "sifre1 = N'x'" becomes "sifre1 =
        // N'***'".
        out += m.captured(1) + m.captured(2) + QStringLiteral("'***'");
        last = m.capturedEnd(0);
    }
    out += QStringView(sql).mid(last);
    return out;
}

QString TraceEntry::describe() const
{
    QStringList ps;
    for (const Param& p : params) {
        // NULL is decided first, so a null parameter of any type prints NULL, never quoted, sized
        // or masked.
        QString v = p.isNull() ? QStringLiteral("NULL") : p.value.toString();
        if (p.type == ParamType::Text && !p.isNull()) v = u'\'' + v + u'\'';
        if (p.type == ParamType::Blob && !p.isNull()) v = QStringLiteral("<%1 bytes>").arg(p.value.toByteArray().size());
        // Checked last, so it overrides the quoted text and blob-size forms.
        if (!p.isNull() && isSecretName(p.name)) v = QStringLiteral("***");
        QString dir;
        if (p.direction == Direction::Out) dir = QStringLiteral(" out");
        if (p.direction == Direction::InOut) dir = QStringLiteral(" inout");
        ps << QStringLiteral("%1=%2%3").arg(p.name, v, dir);
    }
    // simplified() collapses line breaks and runs of blanks into single spaces, so each entry
    // stays on one line.
    QString line = maskSecretLiterals(QString(text).simplified());
    if (!ps.isEmpty()) line += QStringLiteral(" [") + ps.join(QStringLiteral(", ")) + u']';
    // 1234 micros gives "(1.2 ms)".
    line += QStringLiteral(" (%1 ms)").arg(double(micros) / 1000.0, 0, 'f', 1);
    if (rows >= 0 && error.isEmpty()) line += QStringLiteral(" %1 satır").arg(rows);
    if (!error.isEmpty()) line += QStringLiteral(" HATA: ") + QString(error).simplified();
    return line;
}

void Trace::record(TraceEntry entry)
{
    // The sink sees each entry even when the trace itself is disabled.
    if (m_sink) m_sink(entry);
    if (m_enabled) m_entries.push_back(std::move(entry));
}

// ---------------------------------------------------------------- TraceLog

namespace {

struct LogState {
    QMutex mutex;
    QString path;
    std::atomic<bool> active{false};
};

LogState& logState()
{
    // Initialised once on first use, so BAYI_TRACE turns the log on before configure() is called.
    static LogState* state = [] {
        auto* s = new LogState;  // lives to the end of the process
        const QString env = qEnvironmentVariable("BAYI_TRACE");
        if (!env.isEmpty()) {
            s->path = env;
            s->active = true;
        }
        return s;
    }();
    return *state;
}

}  // namespace

QString TraceLog::configure(bool settingsSwitch, const QString& defaultPath)
{
    const QString env = qEnvironmentVariable("BAYI_TRACE");
    const QString chosen = !env.isEmpty() ? env : settingsSwitch ? defaultPath : QString();
    start(chosen);
    return chosen;
}

void TraceLog::start(const QString& path)
{
    LogState& s = logState();
    QMutexLocker lock(&s.mutex);
    s.path = path;
    s.active = !path.isEmpty();
}

// A lock-free check only; the path itself is always read under the mutex.
bool TraceLog::active() { return logState().active.load(std::memory_order_relaxed); }

QString TraceLog::path()
{
    LogState& s = logState();
    QMutexLocker lock(&s.mutex);
    return s.path;
}

void TraceLog::write(const TraceEntry& entry, const QString& source)
{
    LogState& s = logState();
    // An inactive log costs one atomic load and no formatting.
    if (!s.active) return;
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + u' ' + source
                         + u' ' + entry.describe() + u'\n';
    QMutexLocker lock(&s.mutex);
    // Checked again under the lock, since start() with an empty path may run between the flag
    // check and here.
    if (s.path.isEmpty()) return;
    // Opening and writing under the mutex keeps lines from different threads of this process from
    // interleaving.
    QFile f(s.path);
    // A log that cannot be written must not stop the statement.
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write(line.toUtf8());
}

}  // namespace db
