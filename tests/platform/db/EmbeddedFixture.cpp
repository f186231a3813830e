/*
 * Builds two small SQLite files in the fixture's temporary folder before each test, then connects
 * the embedded backend to them. runScript opens one file through the SQLite C API, runs a
 * multi-statement script on it and closes it, failing the test with SQLite's own message. SetUp
 * must write both files before calling useProcedures, because the connection opens the paths it is
 * given. A test may call useProcedures again to reconnect with its own procedure folders appended
 * to the built-in ones.
 */
#include "EmbeddedFixture.h"

#include "platform/db/embedded/EmbeddedBackend.h"

#include <QFile>
#include <sqlite3.h>

namespace {

void runScript(const QString& path, const char* script)
{
    sqlite3* raw = nullptr;
    // A failed ASSERT here returns from runScript only, so SetUp still goes on to the next script
    // and to the connection.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(raw, script, nullptr, nullptr, &err);
    // Copied before sqlite3_free releases the driver's text, so the assertion below can still
    // print it.
    const std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(raw);
    // Checked only after close, so the handle is released even when the script fails.
    ASSERT_EQ(rc, SQLITE_OK) << msg;
}

}  // namespace

void EmbeddedFixture::SetUp()
{
    runScript(dir.filePath(QStringLiteral("company.db")), R"(
        CREATE TABLE tb_stoksabit (stok_kodu TEXT COLLATE NOCASE PRIMARY KEY, Stok_adi TEXT COLLATE NOCASE,
                                   MARKA TEXT, alis_fiat1 REAL, adet INTEGER, AKTIF BIT, KAYIT_TARIHI DATETIME);
        INSERT INTO tb_stoksabit VALUES ('FR-100', 'Fren Balatası Ön', 'Tekno', 150.5, 7, 1, '2026-12-01 10:00:00.000');
        INSERT INTO tb_stoksabit VALUES ('FR-200', 'Fren Diski Arka', 'Tekno', 420.0, 2, 1, '2026-12-10 08:30:00.000');
        INSERT INTO tb_stoksabit VALUES ('YF-10', 'Yağ Filtresi', 'Filtrak', 85.25, 0, 0, '2026-11-20 00:00:00.000');
        INSERT INTO tb_stoksabit VALUES ('AM-7', 'ŞOK EMİCİ AMORTİSÖR', 'Yaylı', 1999.9, 3, 1, NULL);
        INSERT INTO tb_stoksabit VALUES ('AM-8', 'Þok emici amortisör', 'Yaylı', 2100, 5, 1, NULL);
    )");
    // Holds three of the company table's five stock codes, which leaves AM-7 and AM-8 without an
    // ERP row.
    runScript(dir.filePath(QStringLiteral("erp.db")), R"(
        CREATE TABLE TBLSTSABIT (STOK_KODU TEXT COLLATE NOCASE PRIMARY KEY, STOK_ADI TEXT, GRUP_KODU TEXT);
        INSERT INTO TBLSTSABIT VALUES ('FR-100', 'FREN BALATASI ON', 'FREN');
        INSERT INTO TBLSTSABIT VALUES ('FR-200', 'FREN DISKI ARKA', 'FREN');
        INSERT INTO TBLSTSABIT VALUES ('YF-10', 'YAG FILTRESI', 'FILTRE');
    )");
    useProcedures({});
}

void EmbeddedFixture::useProcedures(const QStringList& folders)
{
    db::EmbeddedSettings s;
    s.companyPath = dir.filePath(QStringLiteral("company.db"));
    s.erpPath = dir.filePath(QStringLiteral("erp.db"));
    s.databaseName = QStringLiteral("BAYIDB");
    s.procedureFolders = db::EmbeddedBackend::defaultProcedureFolders() + folders;
    // Replaces any earlier connection.
    conn = db::Connection::embedded(s);
    conn->open();
    conn->trace().setEnabled(true);
}
