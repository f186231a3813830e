/*
 * Gives each test its own copy of the company and ERP database files. templateDir builds at most
 * one demo template and one empty template per test process and copies them on demand. The
 * constructor copies both files into a temporary folder owned by the object. company() and erp()
 * open embedded connections over those copies with tracing on. writeProcedure saves a procedure
 * text as a .sql file.
 */
#include "support/TestDatabase.h"

#include "platform/db/embedded/EmbeddedBackend.h"
#include "server/demo/DemoData.h"

#include <QDir>
#include <QFile>
#include <mutex>
#include <stdexcept>

namespace testsupport {

namespace {

// One template per content kind for the whole test process.
QString templateDir(TestDatabase::Content content)
{
    // The statics live for the whole process; the mutex serialises building them when tests call
    // this from several threads.
    static std::mutex mutex;
    static QTemporaryDir demoDir, emptyDir;
    static bool demoReady = false, emptyReady = false;
    std::lock_guard<std::mutex> lock(mutex);
    if (content == TestDatabase::Content::Demo) {
        // Under ctest the template was made once for the whole run.
        const QString prepared = qEnvironmentVariable("BAYI_TEST_TEMPLATE");
        if (!prepared.isEmpty() && QFile::exists(QDir(prepared).filePath(QStringLiteral("company.db")))) return prepared;
        if (!demoReady) {
            demo::DemoOptions opt;
            opt.products = TestDatabase::demoProducts();
            // The fixed seed makes the generated rows the same on every run.
            opt.seed = 7;
            demo::createDemoDatabases(demoDir.path(), opt);
            demoReady = true;
        }
        return demoDir.path();
    }
    if (!emptyReady) {
        demo::createEmptyDatabases(emptyDir.path());
        emptyReady = true;
    }
    return emptyDir.path();
}

}  // namespace

TestDatabase::TestDatabase(Content content)
{
    const QString from = templateDir(content);
    for (const char* name : {"company.db", "erp.db"}) {
        const QString n = QString::fromLatin1(name);
        // The destination folder is fresh for each object, so a failed copy means the template
        // file is missing or unreadable, and the constructor throws.
        if (!QFile::copy(QDir(from).filePath(n), QDir(m_dir.path()).filePath(n)))
            throw std::runtime_error("could not copy the template database");
    }
}

QString TestDatabase::companyPath() const { return QDir(m_dir.path()).filePath(QStringLiteral("company.db")); }
QString TestDatabase::erpPath() const { return QDir(m_dir.path()).filePath(QStringLiteral("erp.db")); }

std::shared_ptr<db::Connection> TestDatabase::company(const QStringList& extraProcedureFolders)
{
    db::EmbeddedSettings s;
    s.companyPath = companyPath();
    s.erpPath = erpPath();
    if (!extraProcedureFolders.isEmpty())
        s.procedureFolders = db::EmbeddedBackend::defaultProcedureFolders() + extraProcedureFolders;
    auto conn = db::Connection::embedded(s);
    conn->open();
    conn->trace().setEnabled(true);
    return conn;
}

std::shared_ptr<db::Connection> TestDatabase::erp()
{
    db::EmbeddedSettings s;
    s.companyPath = companyPath();
    s.erpPath = erpPath();
    // The same two files are opened the other way round, with the ERP file as the main database.
    s.erpAsMain = true;
    auto conn = db::Connection::embedded(s);
    conn->open();
    conn->trace().setEnabled(true);
    return conn;
}

QString writeProcedure(const QString& folder, const QString& name, const QString& text)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".sql"));
    QFile f(path);
    // An existing file with the same name is overwritten; failing to open it throws.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("could not write procedure");
    // The text is written as UTF-8.
    f.write(text.toUtf8());
    return path;
}

}  // namespace testsupport
