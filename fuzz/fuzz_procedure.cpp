// The procedure-file parser and the statement language of the embedded
// backend: a procedure file is parsed, then its body runs as a batch on a
// small database of its own. Every failure must be a db::Error.
#include "FuzzInput.h"

#include "platform/db/Error.h"
#include "platform/db/embedded/EmbeddedBackend.h"
#include "platform/db/embedded/ProcedureCatalog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <sqlite3.h>

namespace {

// A company and an ERP file with a table each, and a folder with one
// procedure that the fuzzed text may call.
struct Ortam {
    QTemporaryDir dir;
    std::unique_ptr<db::EmbeddedBackend> backend;

    Ortam()
    {
        const auto make = [this](const char* name, const char* sql) {
            sqlite3* d = nullptr;
            sqlite3_open(QFile::encodeName(dir.filePath(QLatin1String(name))).constData(), &d);
            sqlite3_exec(d, sql, nullptr, nullptr, nullptr);
            sqlite3_close(d);
        };
        make("company.db", "CREATE TABLE t (a INTEGER, b TEXT); INSERT INTO t VALUES (1, 'x'), (2, 'ğ');");
        make("erp.db", "CREATE TABLE TBLX (K TEXT);");
        QDir().mkpath(dir.filePath(QStringLiteral("p")));
        QFile f(dir.filePath(QStringLiteral("p/ap_Kucuk.sql")));
        f.open(QIODevice::WriteOnly);
        f.write("-- PARAM @A int = 1\n-- PARAM @B text out\nSET @B = 'v' || @A;\nSELECT @A AS A;\n");
        f.close();
        db::EmbeddedSettings s;
        s.companyPath = dir.filePath(QStringLiteral("company.db"));
        s.erpPath = dir.filePath(QStringLiteral("erp.db"));
        s.procedureFolders = {dir.filePath(QStringLiteral("p"))};
        backend = std::make_unique<db::EmbeddedBackend>(s);
        backend->open();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 16 * 1024) return 0;
    static Ortam ortam;
    const QString text = fuzz::text(data, size);

    db::embedded::Procedure proc;
    try {
        proc = db::embedded::ProcedureCatalog::parse(QStringLiteral("ap_Fuzz"), text);
        fuzz::require(proc.params.size() == proc.bareNames.size(), "a bare name per parameter");
    } catch (const db::Error&) {
        return 0;
    }
    db::Params params;
    for (const db::ParamDesc& d : proc.params)
        params.push_back({d.name, d.type, d.direction, QVariant(), 0});
    try {
        ortam.backend->begin();
    } catch (const db::Error&) {
    }
    try {
        (void)ortam.backend->execute(proc.body, params, 1);
    } catch (const db::Error&) {
    }
    // Whatever the text did stays out of the next input's database.
    try {
        if (ortam.backend->inTransaction()) ortam.backend->rollback();
    } catch (const db::Error&) {
    }
    if (!ortam.backend->isOpen()) ortam.backend->open();
    return 0;
}
