// Reading a wide result over ODBC three ways, on one throw-away PostgreSQL
// server, one driver and one statement: 10,000 rows of 20 columns (integers,
// decimals and texts).
//
//   Odbc/okuma/bayi   our backend, through db::Query into a RowSet, as the
//                     program reads
//   Odbc/okuma/ham    the floor: SQLExecDirect, then SQLFetch and SQLGetData
//                     per column into C buffers, nothing turned into Qt types
//   Odbc/okuma/qodbc  Qt's own ODBC plugin, forward-only, every value read
//
// Each reports rows_per_s, the rows read per second of wall time over all
// iterations, and page_faults, the pages mapped afresh per read. The server
// is started on the first Odbc case and stopped when the program ends; when
// it cannot start, the three cases say so and the other benchmarks still run.
//
//   ./build/bench/bayi-bench --benchmark_filter=Odbc --benchmark_format=json
#include "LivePg.h"
#include "platform/db/Query.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>
#include <string>

#include <sys/resource.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 20;

// The same text for every reader; the columns are listed, as the program lists them.
const char* const kSelect =
    "SELECT no, stok_id, depo, adet, koli, durum, fiyat, iskonto, kdv, tutar, kur, agirlik, "
    "kod, ad, marka, grup, oem, birim, aciklama, raf FROM okuma ORDER BY no";

// How the bare loop reads each column: 64-bit integers, doubles, or UTF-16
// text into a buffer wide enough for the longest declared text.
enum class CTur { Tamsayi, Ondalik, Metin };
constexpr CTur kTurler[kColumns] = {
    CTur::Tamsayi, CTur::Tamsayi, CTur::Tamsayi, CTur::Tamsayi, CTur::Tamsayi, CTur::Tamsayi,
    CTur::Ondalik, CTur::Ondalik, CTur::Ondalik, CTur::Ondalik, CTur::Ondalik, CTur::Ondalik,
    CTur::Metin,   CTur::Metin,   CTur::Metin,   CTur::Metin,   CTur::Metin,   CTur::Metin,
    CTur::Metin,   CTur::Metin};

// The server with its table, made once for the run.
class OkumaVerisi {
public:
    static OkumaVerisi& ortak()
    {
        static OkumaVerisi veri;
        return veri;
    }

    ~OkumaVerisi()
    {
        if (!m_sema.isEmpty()) m_pg->dropSchema(m_sema);
    }

    bool hazir() const { return m_hata.isEmpty(); }
    const std::string& hata() const { return m_hataMetni; }
    db::OdbcSettings ayarlar() const { return m_pg->settings(m_sema); }
    QString baglantiMetni() const { return m_pg->connectionString(m_sema); }

private:
    OkumaVerisi()
    {
        m_pg = &LivePg::shared();
        if (!m_pg->ok()) {
            hataVer(QStringLiteral("the PostgreSQL server did not start: ") + m_pg->error());
            return;
        }
        try {
            m_sema = m_pg->newSchema();
            auto c = db::Connection::odbc(m_pg->settings(m_sema));
            c->open();
            db::Query(*c, QStringLiteral(
                              "CREATE TABLE okuma (no INTEGER PRIMARY KEY, stok_id BIGINT, depo SMALLINT, adet INTEGER, "
                              "koli INTEGER, durum INTEGER, fiyat NUMERIC(18,4), iskonto NUMERIC(5,2), kdv NUMERIC(5,2), "
                              "tutar NUMERIC(18,2), kur NUMERIC(12,6), agirlik DOUBLE PRECISION, kod VARCHAR(25), "
                              "ad VARCHAR(100), marka VARCHAR(30), grup VARCHAR(30), oem VARCHAR(40), birim VARCHAR(10), "
                              "aciklama VARCHAR(200), raf VARCHAR(12))"))
                .exec();
            // Made by the server: names of every length up to their sizes,
            // Turkish letters, and a NULL in every fifth OEM number.
            db::Query(*c, QStringLiteral(
                              "INSERT INTO okuma SELECT i, 1000000000000 + i * 7, i % 12, (i * 37) % 500, 1 + i % 24, i % 4, "
                              "round((i % 9973) * 1.2345 + 0.0001, 4), (i % 40) * 0.25, CASE WHEN i % 3 = 0 THEN 8 ELSE 18 END, "
                              "round((i % 9973) * 12.3456, 2), 30.123456 + (i % 100) * 0.000001, (i % 250) / 8.0, "
                              "'DMF-' || lpad(i::text, 7, '0'), "
                              "left(repeat('ÖN FREN BALATASI DİSKLİ ŞANZIMAN YAĞ KEÇESİ ', 3), 20 + i % 70) || ' ' || i, "
                              "CASE i % 4 WHEN 0 THEN 'DEMİRFREN' WHEN 1 THEN 'GÜÇLÜ' WHEN 2 THEN 'ÇELİK' ELSE 'IŞIK' END, "
                              "'GRUP ' || (i % 60), CASE WHEN i % 5 = 0 THEN NULL ELSE 'OEM' || (i * 13) END, "
                              "CASE WHEN i % 2 = 0 THEN 'ADET' ELSE 'TAKIM' END, "
                              "left(repeat('Araç uyumluluğu için kataloğa bakınız; ', 5), i % 200), 'R' || (i % 90) || '-' || (i % 7) "
                              "FROM generate_series(1, :N) AS i"))
                .bindInt(QStringLiteral("N"), kRows)
                .exec();
            // Visibility and statistics settled, and the table read once, so
            // that the case run first does not pay for the fresh rows.
            db::Query(*c, QStringLiteral("VACUUM ANALYZE okuma")).exec();
            db::Query(*c, QString::fromLatin1(kSelect)).open();
        } catch (const db::Error& e) {
            hataVer(QStringLiteral("the table could not be made: ") + e.driverText());
        }
    }

    void hataVer(const QString& metin)
    {
        m_hata = metin;
        m_hataMetni = metin.toStdString();
    }

    LivePg* m_pg = nullptr;
    QString m_sema;
    QString m_hata;
    std::string m_hataMetni;
};

// Times each iteration on the wall clock (the server's and the driver's work
// count, not only our process's CPU time) and reports the rows per second.
template <typename Oku>
void olc(benchmark::State& state, Oku&& oku)
{
    double saniye = 0;
    qint64 satirlar = 0;
    rusage ilk{};
    getrusage(RUSAGE_SELF, &ilk);
    for (auto _ : state) {
        const auto basla = std::chrono::steady_clock::now();
        const std::optional<int> okunan = oku();
        const double gecen = std::chrono::duration<double>(std::chrono::steady_clock::now() - basla).count();
        if (!okunan) return;  // oku() has said why
        if (*okunan != kRows) {
            state.SkipWithError(("read " + std::to_string(*okunan) + " rows instead of " + std::to_string(kRows)).c_str());
            return;
        }
        saniye += gecen;
        satirlar += *okunan;
    }
    state.counters["rows_per_s"] = saniye > 0 ? double(satirlar) / saniye : 0;
    // Pages the process had to map afresh per read: memory given back to the
    // system between reads and taken again costs more than the reading on a
    // virtual machine, and explains most of the spread between runs.
    rusage son{};
    getrusage(RUSAGE_SELF, &son);
    state.counters["page_faults"] = double(son.ru_minflt - ilk.ru_minflt) / double(qMax<qint64>(state.iterations(), 1));
}

void okumaBayi(benchmark::State& state)
{
    OkumaVerisi& veri = OkumaVerisi::ortak();
    if (!veri.hazir()) return state.SkipWithError(veri.hata().c_str());
    db::ConnectionPtr c;
    try {
        c = db::Connection::odbc(veri.ayarlar());
        c->open();
    } catch (const db::Error& e) {
        return state.SkipWithError(e.driverText().toStdString().c_str());
    }
    const QString sql = QString::fromLatin1(kSelect);
    olc(state, [&]() -> std::optional<int> {
        try {
            const db::RowSet r = db::Query(*c, sql).open();
            benchmark::DoNotOptimize(r.row(r.rowCount() - 1).constData());
            if (r.columnCount() != kColumns) {
                state.SkipWithError("the result has the wrong number of columns");
                return std::nullopt;
            }
            return r.rowCount();
        } catch (const db::Error& e) {
            state.SkipWithError(e.driverText().toStdString().c_str());
            return std::nullopt;
        }
    });
}

// The bare loop: a connection of its own, straight on the driver manager.
class HamBaglanti {
public:
    explicit HamBaglanti(const QString& baglantiMetni)
    {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env))) return;
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc))) return;
        const std::u16string metin = baglantiMetni.toStdU16String();
        m_acik = SQL_SUCCEEDED(SQLDriverConnectW(m_dbc, nullptr, (SQLWCHAR*)metin.c_str(), SQL_NTS, nullptr, 0,
                                                  nullptr, SQL_DRIVER_NOPROMPT));
    }
    ~HamBaglanti()
    {
        if (m_acik) SQLDisconnect(m_dbc);
        if (m_dbc) SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        if (m_env) SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }
    bool acik() const { return m_acik; }

    // Rows read, or nothing when a call failed.
    std::optional<int> oku(const std::u16string& sql)
    {
        SQLHSTMT st = SQL_NULL_HSTMT;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &st))) return std::nullopt;
        int satir = 0;
        bool tamam = SQL_SUCCEEDED(SQLExecDirectW(st, (SQLWCHAR*)sql.c_str(), SQL_NTS));
        SQLWCHAR metin[256];
        while (tamam) {
            const SQLRETURN rc = SQLFetch(st);
            if (rc == SQL_NO_DATA) break;
            if (!SQL_SUCCEEDED(rc)) {
                tamam = false;
                break;
            }
            for (SQLUSMALLINT i = 0; i < kColumns && tamam; ++i) {
                SQLLEN ind = 0;
                SQLRETURN g;
                switch (kTurler[i]) {
                case CTur::Tamsayi: {
                    SQLBIGINT v = 0;
                    g = SQLGetData(st, i + 1, SQL_C_SBIGINT, &v, sizeof v, &ind);
                    benchmark::DoNotOptimize(v);
                    break;
                }
                case CTur::Ondalik: {
                    double v = 0;
                    g = SQLGetData(st, i + 1, SQL_C_DOUBLE, &v, sizeof v, &ind);
                    benchmark::DoNotOptimize(v);
                    break;
                }
                case CTur::Metin:
                    g = SQLGetData(st, i + 1, SQL_C_WCHAR, metin, sizeof metin, &ind);
                    benchmark::DoNotOptimize(metin);
                    break;
                }
                tamam = SQL_SUCCEEDED(g);
            }
            ++satir;
        }
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        return tamam ? std::optional<int>(satir) : std::nullopt;
    }

private:
    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    bool m_acik = false;
};

void okumaHam(benchmark::State& state)
{
    OkumaVerisi& veri = OkumaVerisi::ortak();
    if (!veri.hazir()) return state.SkipWithError(veri.hata().c_str());
    HamBaglanti baglanti(veri.baglantiMetni());
    if (!baglanti.acik()) return state.SkipWithError("the bare ODBC connection could not be opened");
    const std::u16string sql = QString::fromLatin1(kSelect).toStdU16String();
    olc(state, [&]() -> std::optional<int> {
        const std::optional<int> n = baglanti.oku(sql);
        if (!n) state.SkipWithError("an ODBC call of the bare loop failed");
        return n;
    });
}

void okumaQodbc(benchmark::State& state)
{
    OkumaVerisi& veri = OkumaVerisi::ortak();
    if (!veri.hazir()) return state.SkipWithError(veri.hata().c_str());
    const QString ad = QStringLiteral("odbc-okuma");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), ad);
        db.setDatabaseName(veri.baglantiMetni());
        if (!db.open()) {
            const std::string neden = "Qt's ODBC plugin could not connect: " + db.lastError().text().toStdString();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(ad);
            return state.SkipWithError(neden.c_str());
        }
        const QString sql = QString::fromLatin1(kSelect);
        olc(state, [&]() -> std::optional<int> {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.exec(sql)) {
                state.SkipWithError(q.lastError().text().toStdString().c_str());
                return std::nullopt;
            }
            int satir = 0;
            while (q.next()) {
                for (int i = 0; i < kColumns; ++i) {
                    const QVariant v = q.value(i);
                    benchmark::DoNotOptimize(v);
                }
                ++satir;
            }
            return satir;
        });
        db.close();
    }
    QSqlDatabase::removeDatabase(ad);
}

[[maybe_unused]] const bool kayitli = [] {
    for (auto [ad, fn] : {std::pair{"Odbc/okuma/bayi", &okumaBayi}, std::pair{"Odbc/okuma/ham", &okumaHam},
                          std::pair{"Odbc/okuma/qodbc", &okumaQodbc}})
        benchmark::RegisterBenchmark(ad, fn)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
