// Cost of the embedded data layer (dialect rewrite, named binding, full
// fetch into a RowSet) over raw SQLite for the same statement on the demo data.
// Run: ./build/bench/db_bench [--benchmark_filter=...]; set BAYI_BENCH_PRODUCTS to scale.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "server/demo/DemoData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Builds the demo databases in a temporary directory when constructed, and the files last as long
// as the object. A positive BAYI_BENCH_PRODUCTS sets the product count; an unset, zero or
// non-numeric value gives 5000.
struct DemoFiles {
    QTemporaryDir dir;
    DemoFiles()
    {
        demo::DemoOptions o;
        o.products = qEnvironmentVariableIntValue("BAYI_BENCH_PRODUCTS") > 0 ? qEnvironmentVariableIntValue("BAYI_BENCH_PRODUCTS") : 5000;
        demo::createDemoDatabases(dir.path(), o);
    }
    QString company() const { return QDir(dir.path()).filePath(QStringLiteral("company.db")); }
    QString erp() const { return QDir(dir.path()).filePath(QStringLiteral("erp.db")); }
};

// The function-local static builds the demo data once, on the first call, and every benchmark
// shares it. That first call happens inside a benchmark, so QCoreApplication already exists.
DemoFiles& files()
{
    static DemoFiles f;
    return f;
}

// Each call opens a new embedded connection over both demo files. Each benchmark pays for this
// once, outside its timed loop.
std::shared_ptr<db::Connection> open()
{
    db::EmbeddedSettings s;
    s.companyPath = files().company();
    s.erpPath = files().erp();
    auto c = db::Connection::embedded(s);
    c->open();
    return c;
}

// The T-SQL pair goes through the data layer's rewrite. The raw pair is the same query written for
// SQLite by hand: ?1 for the named parameter, || instead of +, and LIMIT instead of TOP.
const char* kLookupTsql = "SELECT stok_kodu, Stok_adi, alis_fiat1 FROM dbo.tb_stoksabit WITH(NOLOCK) WHERE stok_kodu = :KOD";
const char* kLookupRaw = "SELECT stok_kodu, Stok_adi, alis_fiat1 FROM tb_stoksabit WHERE stok_kodu = ?1";
const char* kScanTsql = "SELECT TOP 200 stok_kodu, Stok_adi FROM tb_stoksabit WHERE Stok_adi LIKE '%' + :ARA + '%'";
const char* kScanRaw = "SELECT stok_kodu, Stok_adi FROM tb_stoksabit WHERE Stok_adi LIKE '%' || ?1 || '%' LIMIT 200";

// Takes the code of the 101st product so the lookup hits an existing row. This needs at least 101
// products.
QString someCode()
{
    auto c = open();
    return db::Query(*c, QStringLiteral("SELECT stok_kodu FROM tb_stoksabit LIMIT 1 OFFSET 100")).open().text(0, QStringLiteral("stok_kodu"));
}

void BM_LookupDataLayer(benchmark::State& state)
{
    auto c = open();
    // Picked before the loop, so only the rewrite, the binding and the fetch are timed.
    const QString code = someCode();
    for (auto _ : state) {
        db::RowSet r = db::Query(*c, QString::fromLatin1(kLookupTsql)).bindText(QStringLiteral("KOD"), code).open();
        benchmark::DoNotOptimize(r.rowCount());
    }
}

// Prepares, binds one text and steps through every row, as the data layer does per call.
void runRaw(benchmark::State& state, const char* sql, const QByteArray& text)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(files().company()).constData(), &db);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // Prepared again on every iteration so that preparation is part of the cost. SQLITE_STATIC
        // needs `text` to outlive the statement, which holds because the caller keeps it alive for
        // the whole call.
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        sqlite3_bind_text(st, 1, text.constData(), int(text.size()), SQLITE_STATIC);
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
            ++rows;
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_close(db);
}

// The temporary QByteArray lives until runRaw returns, covering every step that binds it.
void BM_LookupRawSqlite(benchmark::State& state) { runRaw(state, kLookupRaw, someCode().toUtf8()); }

void BM_ScanDataLayer(benchmark::State& state)
{
    auto c = open();
    for (auto _ : state) {
        db::RowSet r = db::Query(*c, QString::fromLatin1(kScanTsql)).bindText(QStringLiteral("ARA"), QStringLiteral("fren")).open();
        benchmark::DoNotOptimize(r.rowCount());
    }
}

void BM_ScanRawSqlite(benchmark::State& state) { runRaw(state, kScanRaw, QByteArrayLiteral("fren")); }

}  // namespace

BENCHMARK(BM_LookupDataLayer);
BENCHMARK(BM_LookupRawSqlite);
BENCHMARK(BM_ScanDataLayer);
BENCHMARK(BM_ScanRawSqlite);

int main(int argc, char** argv)
{
    // Constructed before any benchmark runs and kept for the whole run, so the Qt calls inside the
    // benchmarks have an application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
