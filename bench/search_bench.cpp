// The product search (ap_Liste) on demo databases of 100,000 and 1,000,000
// products: a stock-code prefix, an OEM number typed with other separators
// and a two-word name search. Each iteration runs
//   client  the client's path: "EXEC ap_Liste :METIN,..." through db::Query
//           on the embedded backend, the RowSet, and the grid's RowSetModel;
//   raw     the same SQL the procedure runs (its DECLARE expressions and its
//           result statement, after the dialect rewrite), prepared once as the
//           backend keeps it prepared, then bound and stepped through the
//           sqlite3 C API, every column of every row read;
// one after the other, so both see the same machine. The benchmark time is the
// client path with the first paint of the result grid; the counters give the
// data path (query_ms), the paint (paint_ms), the raw execution (raw_ms), the
// data path's ratio to the raw execution (ratio), the whole client path's
// ratio (ratio_paint), and what preparing the procedure's statements once
// costs (prepare_ms).
//
//   ./build/bench/bayi-bench [--benchmark_filter=1000000]
//   BAYI_BENCH_DIR=/var/tmp/bayi-bench  keeps the databases (DIR/100000, DIR/1000000)
//   BAYI_BENCH_SIZES=100000,1000000     product counts to measure
//
// User actions (bench/eylem): Eylem/<action>/<latency ms> through the real
// windows on 5,000 demo products (BAYI_BENCH_EYLEM_URUN for another count),
// with the counters round_trips, wall_ms and max_block_ms; Acilis/bayi and
// Acilis/bos time the program's start to its login window and a bare window.
//   ./build/bench/bayi-bench --benchmark_filter='Eylem|Acilis' --benchmark_format=json
#include "eylem/EylemOlcumu.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/RowSetModel.h"
#include "platform/db/SqlLexer.h"
#include "platform/db/embedded/Dialect.h"
#include "platform/db/embedded/ProcedureCatalog.h"
#include "platform/db/embedded/SqlFunctions.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumn.h"
#include "server/demo/DemoData.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cctype>
#include <ctime>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const QString kListe =
    QStringLiteral("EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,"
                   ":MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER");
const QString kCustomer = QStringLiteral("120");

// Processor time of the calling thread; the data path and the raw execution
// run on this thread only.
double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Demo databases by product count, made once and, with BAYI_BENCH_DIR, kept.
QString databaseDir(int products)
{
    static QTemporaryDir temporary;
    const QString root = qEnvironmentVariable("BAYI_BENCH_DIR", temporary.path());
    const QString dir = QDir(root).filePath(QString::number(products));
    if (!QFile::exists(QDir(dir).filePath(QStringLiteral("company.db")))) {
        std::fprintf(stderr, "creating %d demo products in %s ...\n", products, qPrintable(dir));
        demo::DemoOptions options;
        options.products = products;
        demo::createDemoDatabases(dir, options);
    }
    return dir;
}

// ---------------------------------------------------------------------------
// Raw SQLite: the procedure's statements without the data layer.
// ---------------------------------------------------------------------------

[[noreturn]] void fail(sqlite3* db, const QString& what)
{
    throw std::runtime_error(what.toStdString() + ": " + sqlite3_errmsg(db));
}

class RawDatabase {
public:
    explicit RawDatabase(const QString& dir)
    {
        if (sqlite3_open_v2(QFile::encodeName(QDir(dir).filePath(QStringLiteral("company.db"))).constData(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            fail(m_db, QStringLiteral("open"));
        db::embedded::registerFunctions(m_db, QStringLiteral("BAYI"));
        const QByteArray attach = "ATTACH DATABASE '" + QFile::encodeName(QDir(dir).filePath(QStringLiteral("erp.db"))) +
                                  "' AS erp";
        if (sqlite3_exec(m_db, attach.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(m_db, "attach");
        // The page caches the embedded backend gives its connections.
        sqlite3_exec(m_db, "PRAGMA cache_size = -65536; PRAGMA erp.cache_size = -32768", nullptr, nullptr, nullptr);
    }
    ~RawDatabase() { sqlite3_close_v2(m_db); }
    sqlite3* handle() const { return m_db; }

    // First column of the first row of a statement without parameters.
    QString text(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK) fail(m_db, QString::fromUtf8(sql));
        QString out;
        if (sqlite3_step(st) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* m_db = nullptr;
};

// The statements of a procedure made ready for raw execution: each DECLARE's
// expression as "SELECT expr" and the result statement, after the dialect
// rewrite the embedded backend applies, prepared once as the backend keeps
// them prepared.
class RawProcedure {
public:
    RawProcedure(const QString& name, sqlite3* db) : m_db(db)
    {
        QFile f(QStringLiteral(":/server/company/procedures/%1.sql").arg(name));
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("no procedure file for " + name.toStdString());
        m_proc = db::embedded::ProcedureCatalog::parse(name, QString::fromUtf8(f.readAll()));
        for (const QString& statement : db::sql::splitStatements(m_proc.body)) {
            QVector<db::sql::Token> solid;
            for (const db::sql::Token& t : db::sql::tokenize(statement))
                if (t.kind != db::sql::Tok::Space && t.kind != db::sql::Tok::Comment) solid.push_back(t);
            if (solid.isEmpty()) continue;
            Step step;
            if (solid[0].isWord("DECLARE")) {
                // DECLARE @X type = expression
                if (solid.size() < 5 || solid[1].kind != db::sql::Tok::Variable || solid[3].text != QLatin1String("="))
                    throw std::runtime_error("unsupported DECLARE in " + name.toStdString());
                step.target = solid[1].text.mid(1).toLower().toStdString();
                step.sql = db::embedded::toSqlite(QStringLiteral("SELECT ") + statement.mid(solid[4].pos)).toUtf8();
            } else if (solid[0].isWord("SELECT") || solid[0].isWord("WITH")) {
                step.sql = db::embedded::toSqlite(statement).toUtf8();
            } else {
                throw std::runtime_error("statement kind not replayed: " + solid[0].text.toStdString());
            }
            m_steps.push_back(step);
        }
        if (m_steps.empty() || !m_steps.back().target.empty())
            throw std::runtime_error(name.toStdString() + " has no result statement");
        QElapsedTimer clock;
        clock.start();
        for (Step& step : m_steps)
            if (sqlite3_prepare_v3(m_db, step.sql.constData(), int(step.sql.size()), SQLITE_PREPARE_PERSISTENT,
                                   &step.st, nullptr) != SQLITE_OK)
                fail(m_db, QString::fromUtf8(step.sql.left(200)));
        m_prepareSeconds = double(clock.nsecsElapsed()) * 1e-9;
    }
    ~RawProcedure()
    {
        for (Step& step : m_steps) sqlite3_finalize(step.st);
    }
    RawProcedure(const RawProcedure&) = delete;
    RawProcedure& operator=(const RawProcedure&) = delete;

    // What preparing every statement once took.
    double prepareSeconds() const { return m_prepareSeconds; }

    const db::embedded::Procedure& procedure() const { return m_proc; }

    // Runs the statements with these parameter values (lower-case names
    // without '@'); returns the number of result rows.
    int run(const std::map<std::string, QVariant>& params) const
    {
        Values values(params);
        int rows = 0;
        for (const Step& step : m_steps) {
            sqlite3_stmt* st = step.st;
            const int n = sqlite3_bind_parameter_count(st);
            for (int p = 1; p <= n; ++p) values.bind(st, p, sqlite3_bind_parameter_name(st, p));
            if (!step.target.empty()) {
                if (sqlite3_step(st) != SQLITE_ROW) fail(m_db, QStringLiteral("DECLARE"));
                values.take(step.target, sqlite3_column_value(st, 0));
            } else {
                const int cols = sqlite3_column_count(st);
                int rc;
                while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                    for (int c = 0; c < cols; ++c) readColumn(st, c);
                    ++rows;
                }
                if (rc != SQLITE_DONE) fail(m_db, QStringLiteral("step"));
            }
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
        return rows;
    }

private:
    struct Step {
        std::string target;  // variable a DECLARE sets; empty for the result statement
        QByteArray sql;
        sqlite3_stmt* st = nullptr;
    };

    // The procedure's parameters as the caller gives them, and the values its
    // DECLAREs produce as SQLite hands them over.
    class Values {
    public:
        explicit Values(const std::map<std::string, QVariant>& params) : m_params(params) {}
        ~Values()
        {
            for (auto& [name, v] : m_declared) sqlite3_value_free(v);
        }
        void take(const std::string& name, sqlite3_value* v)
        {
            auto it = m_declared.find(name);
            if (it != m_declared.end()) sqlite3_value_free(it->second);
            m_declared[name] = sqlite3_value_dup(v);
        }
        void bind(sqlite3_stmt* st, int index, const char* rawName) const
        {
            std::string key(rawName + 1);
            for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
            if (auto d = m_declared.find(key); d != m_declared.end()) {
                sqlite3_bind_value(st, index, d->second);
                return;
            }
            auto p = m_params.find(key);
            if (p == m_params.end()) throw std::runtime_error("unbound variable @" + key);
            const QVariant& v = p->second;
            if (v.isNull()) sqlite3_bind_null(st, index);
            else if (v.typeId() == QMetaType::Bool || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(st, index, v.toLongLong());
            else {
                const QString t = v.toString();
                sqlite3_bind_text16(st, index, t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
            }
        }

    private:
        const std::map<std::string, QVariant>& m_params;
        std::map<std::string, sqlite3_value*> m_declared;
    };

    static void readColumn(sqlite3_stmt* st, int c)
    {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, c)); break;
        case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, c)); break;
        case SQLITE_TEXT: benchmark::DoNotOptimize(sqlite3_column_text(st, c)); break;
        case SQLITE_BLOB: benchmark::DoNotOptimize(sqlite3_column_blob(st, c)); break;
        default: break;
        }
    }

    sqlite3* m_db;
    db::embedded::Procedure m_proc;
    std::vector<Step> m_steps;
    double m_prepareSeconds = 0;
};

// ---------------------------------------------------------------------------
// The searches
// ---------------------------------------------------------------------------

struct Search {
    const char* name;
    QString text;
};

// Typed texts found in the database itself, so that each size has hits.
std::vector<Search> searches(RawDatabase& raw)
{
    // The stock code of a product half-way through the catalogue, its last
    // two digits not yet typed.
    QString code = raw.text("SELECT stok_kodu FROM tb_stoksabit WHERE rowid = (SELECT MAX(rowid) / 2 FROM tb_stoksabit)");
    code.chop(2);
    // An OEM number as a user types it: lower case, dashes for blanks, the
    // first eight characters.
    QString oem = raw.text("SELECT OEM_KODU FROM tb_stokoem WHERE rowid = (SELECT MAX(rowid) / 2 FROM tb_stokoem)");
    oem = oem.toLower().replace(u' ', u'-').left(8);
    return {{"kod", code}, {"oem", oem}, {"ad", QStringLiteral("balata clio")}};
}

std::shared_ptr<db::Connection> clientConnection(const QString& dir)
{
    db::EmbeddedSettings s;
    s.companyPath = QDir(dir).filePath(QStringLiteral("company.db"));
    s.erpPath = QDir(dir).filePath(QStringLiteral("erp.db"));
    auto conn = db::Connection::embedded(s);
    conn->open();
    return conn;
}

// The first paint of new results in the result grid, offscreen. As in the
// program the grid already exists and keeps its columns; it gets the new rows
// (one column per result column, the product name wide enough to wrap, rows
// growing to fit their text) and paints once.
void firstPaint(db::RowSetModel& model)
{
    static grid::DataGrid* grid = nullptr;
    static QStringList shownColumns;
    if (!grid) {
        grid = new grid::DataGrid;
        grid->setObjectName(QStringLiteral("grdArama"));
        grid->resize(1280, 600);
    }
    if (shownColumns != model.rowSet().columns()) {
        shownColumns = model.rowSet().columns();
        std::vector<grid::GridColumn> columns;
        for (const QString& name : shownColumns) {
            grid::GridColumn c;
            c.field = name;
            c.caption = name;
            c.width = name.compare(QLatin1String("stok_adi"), Qt::CaseInsensitive) == 0 ? 160 : 80;
            columns.push_back(c);
        }
        grid->setColumns(std::move(columns));
    }
    grid->setSourceModel(&model);
    QImage image(grid->size(), QImage::Format_ARGB32_Premultiplied);
    grid->render(&image);
    benchmark::DoNotOptimize(image.constBits());
    grid->setSourceModel(nullptr);
}

// The client's search: the request as the result query sends it and the
// rows handed to the grid's model. The first paint is timed on its own.
std::unique_ptr<db::RowSetModel> clientQuery(db::Connection& conn, const QString& text)
{
    db::RowSet rows = db::Query(conn, kListe)
                          .bindText(QStringLiteral("METIN"), text)
                          .bindText(QStringLiteral("MARKA"), QString())
                          .bindText(QStringLiteral("CARIKOD"), kCustomer)
                          .bindText(QStringLiteral("ANAGRUP"), QString())
                          .bindText(QStringLiteral("ALTGRUP1"), QString())
                          .bindText(QStringLiteral("ALTGRUP2"), QString())
                          .bindText(QStringLiteral("ARACMARKA"), QString())
                          .bindText(QStringLiteral("ARACMODEL"), QString())
                          .bindText(QStringLiteral("MUADIL"), QString())
                          .bindText(QStringLiteral("TAMAMLAYICI"), QString())
                          .bindText(QStringLiteral("STOKDURUM"), QString())
                          .bindBool(QStringLiteral("KMP"), false)
                          .bindBool(QStringLiteral("YENI"), false)
                          .bindBool(QStringLiteral("ISPLASIYER"), false)
                          .open();
    auto model = std::make_unique<db::RowSetModel>();
    model->setRowSet(std::move(rows));
    return model;
}

// The procedure's parameters for the raw path: the client's values, then the
// procedure's own defaults for those the client does not send.
std::map<std::string, QVariant> rawParams(const db::embedded::Procedure& proc, const QString& text)
{
    std::map<std::string, QVariant> p;
    for (const db::ParamDesc& d : proc.params) {
        const std::string name = d.name.mid(1).toLower().toStdString();
        p[name] = d.hasDefault ? d.defaultValue : (d.type == db::ParamType::Bool ? QVariant(false) : QVariant(QString()));
    }
    p["metin"] = text;
    p["carikod"] = kCustomer;
    return p;
}

void runSearch(benchmark::State& state, int products, int which)
{
    const QString dir = databaseDir(products);
    RawDatabase raw(dir);
    const Search search = searches(raw)[size_t(which)];
    const RawProcedure procedure(QStringLiteral("ap_Liste"), raw.handle());
    const auto params = rawParams(procedure.procedure(), search.text);
    auto conn = clientConnection(dir);

    // Both paths must see the same rows.
    const int clientRows = clientQuery(*conn, search.text)->rowCount();
    const int rawRows = procedure.run(params);
    if (clientRows != rawRows || clientRows == 0) {
        state.SkipWithError(qPrintable(QStringLiteral("'%1': client %2 rows, raw %3 rows")
                                           .arg(search.text).arg(clientRows).arg(rawRows)));
        return;
    }

    double querySeconds = 0, paintSeconds = 0, rawSeconds = 0, queryCpu = 0, rawCpu = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        double cpu = threadCpuSeconds();
        std::unique_ptr<db::RowSetModel> model = clientQuery(*conn, search.text);
        queryCpu += threadCpuSeconds() - cpu;
        const double q = double(clock.nsecsElapsed()) * 1e-9;
        clock.start();
        firstPaint(*model);
        const double p = double(clock.nsecsElapsed()) * 1e-9;
        model.reset();
        clock.start();
        cpu = threadCpuSeconds();
        benchmark::DoNotOptimize(procedure.run(params));
        rawCpu += threadCpuSeconds() - cpu;
        const double r = double(clock.nsecsElapsed()) * 1e-9;
        state.SetIterationTime(q + p);
        querySeconds += q;
        paintSeconds += p;
        rawSeconds += r;
    }
    const double n = double(state.iterations());
    state.counters["rows"] = clientRows;
    // query_ms: statement, RowSet and model; client_ms adds the first paint.
    state.counters["query_ms"] = querySeconds / n * 1e3;
    state.counters["paint_ms"] = paintSeconds / n * 1e3;
    state.counters["client_ms"] = (querySeconds + paintSeconds) / n * 1e3;
    state.counters["raw_ms"] = rawSeconds / n * 1e3;
    // The data path against the raw execution of the same statements.
    state.counters["ratio"] = rawSeconds > 0 ? querySeconds / rawSeconds : 0;
    // The same on the thread's processor time: steadier on a busy machine.
    state.counters["ratio_cpu"] = rawCpu > 0 ? queryCpu / rawCpu : 0;
    state.counters["ratio_paint"] = rawSeconds > 0 ? (querySeconds + paintSeconds) / rawSeconds : 0;
    state.counters["prepare_ms"] = procedure.prepareSeconds() * 1e3;
    state.SetLabel(search.text.toStdString());
}

// A result of n rows shaped like the search's, with product names long
// enough to wrap in their column.
db::RowSet syntheticResult(int n)
{
    db::RowSet rows(QStringList{QStringLiteral("stok_kodu"), QStringLiteral("stok_adi"), QStringLiteral("Marka"),
                                QStringLiteral("stok_bakiye"), QStringLiteral("LISTE_FIAT")});
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QString name = (i % 3 == 0) ? QStringLiteral("ÖN FREN BALATASI TAKIMI DİSKLİ SİSTEM İÇİN UZUN ÜRÜN ADI %1").arg(i)
                                          : QStringLiteral("YAĞ FİLTRESİ %1").arg(i);
        rows.addRow({QStringLiteral("DMF-%1").arg(i, 7, 10, QLatin1Char('0')), name, QStringLiteral("DEMİRFREN"),
                     QVariant(i % 50), QVariant(12.5 + i % 1000)});
    }
    return rows;
}

// The first paint of a 100,000-row result against a 1,000-row one: rows are
// measured only where they are seen, so the two should cost about the same.
void paintScaling(benchmark::State& state)
{
    db::RowSetModel small, large;
    small.setRowSet(syntheticResult(1000));
    large.setRowSet(syntheticResult(100000));
    double smallSeconds = 0, largeSeconds = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        firstPaint(small);
        const double a = double(clock.nsecsElapsed()) * 1e-9;
        clock.start();
        firstPaint(large);
        const double b = double(clock.nsecsElapsed()) * 1e-9;
        state.SetIterationTime(b);
        smallSeconds += a;
        largeSeconds += b;
    }
    const double n = double(state.iterations());
    state.counters["paint_1000_ms"] = smallSeconds / n * 1e3;
    state.counters["paint_100000_ms"] = largeSeconds / n * 1e3;
    state.counters["ratio"] = smallSeconds > 0 ? largeSeconds / smallSeconds : 0;
}

std::vector<int> sizes()
{
    std::vector<int> out;
    const QString env = qEnvironmentVariable("BAYI_BENCH_SIZES", QStringLiteral("100000,1000000"));
    for (const QString& s : env.split(u',', Qt::SkipEmptyParts))
        if (s.trimmed().toInt() > 0) out.push_back(s.trimmed().toInt());
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(server);
    // Widgets offscreen, for the grid's first paint in the client path.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const char* names[] = {"kod", "oem", "ad"};
    for (int products : sizes())
        for (int which = 0; which < 3; ++which)
            benchmark::RegisterBenchmark(
                (std::string("Arama/") + names[which] + "/" + std::to_string(products)).c_str(),
                [products, which](benchmark::State& state) { runSearch(state, products, which); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->MinTime(2.0);
    eylem::kaydet(BAYI_EXE, BOS_PENCERE_EXE);
    benchmark::RegisterBenchmark("Boyama/ilk", paintScaling)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
