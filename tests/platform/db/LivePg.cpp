/*
 * Finds or starts the PostgreSQL server for live tests by running a bash script and reading the
 * port it writes into a state folder. shared() chooses once per process between a server whose
 * folder BAYI_TEST_PG names and one the process starts itself. Only a server the object started is
 * stopped and has its folder removed in the destructor. Connection strings point the ODBC driver
 * at that port and can set a schema made by newSchema as the search path.
 */
#include "LivePg.h"

#include "platform/db/Query.h"
#include "TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>

namespace {

QString script() { return QStringLiteral(BAYI_SOURCE_DIR "/tests/platform/db/live-pg-server.sh"); }

}  // namespace

LivePg& LivePg::shared()
{
    // Initialised once, on first call. The instance for a named folder is not destroyed, so
    // nothing here stops that server; the static one is destroyed at exit, which runs the stop
    // script.
    static LivePg* server = [] {
        const QString state = qEnvironmentVariable("BAYI_TEST_PG");
        if (!state.isEmpty()) return new LivePg(state);
        // Started here: stopped when the program ends.
        static LivePg own;
        return &own;
    }();
    return *server;
}

LivePg::LivePg(const QString& sharedState) : m_state(sharedState)
{
    readPort();
    // ok() needs a port above zero, and a missing or unreadable port file leaves it at 0.
    if (!ok())
        m_error = QStringLiteral("no server in %1: the fixture that starts it failed (see its output)").arg(sharedState);
}

LivePg::LivePg() : m_owned(true)
{
    QTemporaryDir dir;
    // The folder outlives this scope; the destructor removes it.
    dir.setAutoRemove(false);
    m_state = dir.path();
    if (runScript(QStringLiteral("start"), m_state)) readPort();
    // runScript has already set its own message on failure; this one is only for a script that
    // succeeded but gave no usable port.
    if (!ok() && m_error.isEmpty()) m_error = QStringLiteral("the server wrote no port");
}

LivePg::~LivePg()
{
    if (!m_owned) return;
    runScript(QStringLiteral("stop"), m_state);
    QDir(m_state).removeRecursively();
}

void LivePg::readPort()
{
    QFile f(QDir(m_state).filePath(QStringLiteral("port")));
    // A file holding "5433\n" gives 5433, while text that is not a number gives 0.
    if (f.open(QIODevice::ReadOnly)) m_port = QString::fromLatin1(f.readAll()).trimmed().toInt();
}

bool LivePg::runScript(const QString& command, const QString& state)
{
    QProcess p;
    // Merged, so the error text below also carries what the script wrote to stderr.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), {script(), command, state});
    // Waits up to 120 s; a time-out, crash or non-zero exit counts as failure.
    const bool finished = p.waitForFinished(120000);
    if (finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return true;
    m_error = QStringLiteral("live-pg-server.sh %1 failed: %2").arg(command, QString::fromLocal8Bit(p.readAll()));
    return false;
}

bool LivePg::restart() { return runScript(QStringLiteral("restart"), m_state); }

QString LivePg::connectionString(const QString& schema) const
{
    QString s = QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=%1;DATABASE=postgres;UID=bayi").arg(m_port);
    if (!schema.isEmpty()) s += QStringLiteral(";ConnSettings=SET search_path TO %1").arg(schema);
    return s;
}

db::OdbcSettings LivePg::settings(const QString& schema) const
{
    db::OdbcSettings s;
    s.rawConnectionString = connectionString(schema);
    s.loginTimeoutSeconds = 5;
    return s;
}

QString LivePg::newSchema()
{
    static std::atomic<int> counter{0};
    // The process id keeps names apart across processes and the counter within one: pid 4321 gives
    // t4321_1, then t4321_2.
    const QString name = QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    auto c = db::Connection::odbc(settings());
    c->open();
    // Clears a schema of the same name left behind by an earlier process that had the same id.
    db::Query(*c, QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(name)).exec();
    db::Query(*c, QStringLiteral("CREATE SCHEMA %1").arg(name)).exec();
    return name;
}

void LivePg::dropSchema(const QString& schema)
{
    try {
        auto c = db::Connection::odbc(settings());
        c->open();
        db::Query(*c, QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema)).exec();
    } catch (...) {
        // A server stopped by the test itself leaves its schema with it.
    }
}
