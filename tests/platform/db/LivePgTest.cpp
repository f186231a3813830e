// The ODBC backend against a live server (PostgreSQL through its own ODBC
// driver): what SQLite's driver cannot show. Output parameters of a call,
// long and Turkish texts both ways, the block-fetch edges, time-outs, and
// connections the server ends, with the reconnect that follows.
//
// Where PostgreSQL differs from SQL Server, the difference is in each test's
// set-up (table types, the procedure's body); the statements and calls the
// client sends are the ones it sends to SQL Server.
#include "LivePg.h"
#include "data/DataListeModul.h"
#include "data/ProgramUser.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "shell/AppContext.h"
#include "shell/AyarlarIni.h"
#include "shell/Properties.h"
#include "support/ScriptedDialogs.h"

#include <QElapsedTimer>
#include <optional>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;

namespace {

class LivePgOdbc : public ::testing::Test {
protected:
    void SetUp() override { start(LivePg::shared()); }

    void start(LivePg& server)
    {
        pg = &server;
        ASSERT_TRUE(pg->ok()) << pg->error().toStdString();
        schema = pg->newSchema();
        conn = connect();
    }

    void TearDown() override
    {
        conn.reset();
        if (pg && !schema.isEmpty()) pg->dropSchema(schema);
    }

    ConnectionPtr connect()
    {
        auto c = Connection::odbc(pg->settings(schema));
        c->open();
        return c;
    }

    RowSet q(const QString& sql) { return Query(*conn, sql).open(); }
    int backendPid(Connection& c) { return Query(c, QStringLiteral("SELECT pg_backend_pid() AS PID")).open().toInt(0, QStringLiteral("PID")); }

    // Ends the session of `victim` from another connection, as an
    // administrator or a server-side idle limit would.
    void terminate(Connection& victim)
    {
        const int pid = backendPid(victim);
        auto admin = connect();
        Query(*admin, QStringLiteral("SELECT pg_terminate_backend(:PID)")).bindInt(QStringLiteral("PID"), pid).open();
        // The server acknowledges at once but ends the process a moment later.
        for (int i = 0; i < 100; ++i) {
            const RowSet r = Query(*admin, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = :PID"))
                                 .bindInt(QStringLiteral("PID"), pid)
                                 .open();
            if (r.value(0, 0).toInt() == 0) return;
            QThread::msleep(20);
        }
        FAIL() << "the server did not end session " << pid;
    }

    // Runs `call` and answers the kind of the db::Error it threw.
    template <typename F>
    std::optional<Error::Kind> failureKind(F&& call, QString* text = nullptr)
    {
        try {
            call();
        } catch (const Error& e) {
            if (text) *text = e.driverText();
            return e.kind();
        }
        return std::nullopt;
    }

    LivePg* pg = nullptr;
    QString schema;
    ConnectionPtr conn;
};

TEST_F(LivePgOdbc, TurkishAndLongTextsTravelBothWays)
{
    q(QStringLiteral("CREATE TABLE metin (id INTEGER, kisa VARCHAR(4000), uzun TEXT)"));
    const QString turkish = QStringLiteral("ÇçĞğİıÖöŞşÜü Fren Balatası âîû");
    QString exactly4000;
    while (exactly4000.size() < 4000) exactly4000 += QStringLiteral("ığüşöçİĞÜŞÖÇ ");
    exactly4000.truncate(4000);
    const QString past4000 = exactly4000 + exactly4000.left(2000);  // goes as the long type
    const QString values[] = {turkish, exactly4000, past4000, QString()};
    for (int i = 0; i < 4; ++i) {
        Query(*conn, QStringLiteral("INSERT INTO metin (id, kisa, uzun) VALUES (:ID, :KISA, :UZUN)"))
            .bindInt(QStringLiteral("ID"), i)
            .bindText(QStringLiteral("KISA"), values[i].left(4000))
            .bindText(QStringLiteral("UZUN"), values[i])
            .exec();
    }
    // What the server stored, measured by the server.
    const RowSet lengths = q(QStringLiteral("SELECT id, char_length(kisa) AS K, char_length(uzun) AS U FROM metin ORDER BY id"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lengths.toInt(i, QStringLiteral("K")), qMin<qsizetype>(values[i].size(), 4000)) << i;
        EXPECT_EQ(lengths.toInt(i, QStringLiteral("U")), values[i].size()) << i;
    }
    const RowSet r = q(QStringLiteral("SELECT id, kisa, uzun FROM metin ORDER BY id"));
    ASSERT_EQ(r.rowCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.text(i, QStringLiteral("kisa")), values[i].left(4000)) << i;
        EXPECT_EQ(r.text(i, QStringLiteral("uzun")), values[i]) << i;
    }
    // A Turkish text as a search value finds its row; case folding is the server's.
    EXPECT_EQ(Query(*conn, QStringLiteral("SELECT id FROM metin WHERE kisa = :K")).bindText(QStringLiteral("K"), turkish).open().rowCount(), 1);
}

TEST_F(LivePgOdbc, DatesTimesAndDecimalsKeepTheirValues)
{
    q(QStringLiteral("CREATE TABLE tarih (gun DATE, saat TIME, an TIMESTAMP(3), tutar NUMERIC(18,4), oran FLOAT)"));
    const QDateTime an(QDate(2026, 2, 28), QTime(23, 59, 58, 125));
    Query(*conn, QStringLiteral("INSERT INTO tarih VALUES (:GUN, '08:30:15', :AN, :TUTAR, :ORAN)"))
        .bindDate(QStringLiteral("GUN"), QDate(2024, 2, 29))
        .bindDateTime(QStringLiteral("AN"), an)
        .bindFloat(QStringLiteral("TUTAR"), 1234567.8912)
        .bindFloat(QStringLiteral("ORAN"), -0.1)
        .exec();
    const RowSet r = q(QStringLiteral("SELECT gun, saat, an, tutar, oran, tutar * 2 AS iki_kat FROM tarih"));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, QStringLiteral("gun")).toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(r.value(0, QStringLiteral("saat")).toTime(), QTime(8, 30, 15));
    EXPECT_EQ(r.value(0, QStringLiteral("an")).toDateTime(), an);
    EXPECT_DOUBLE_EQ(r.toDouble(0, QStringLiteral("tutar")), 1234567.8912);
    EXPECT_DOUBLE_EQ(r.toDouble(0, QStringLiteral("iki_kat")), 2469135.7824);
    EXPECT_DOUBLE_EQ(r.toDouble(0, QStringLiteral("oran")), -0.1);
    // The server compares a bound date-time with its own column exactly.
    EXPECT_EQ(Query(*conn, QStringLiteral("SELECT 1 FROM tarih WHERE an = :AN")).bindDateTime(QStringLiteral("AN"), an).open().rowCount(), 1);
}

TEST_F(LivePgOdbc, EveryRowComesBackAroundTheFetchBlockEdges)
{
    for (int rows : {0, 1, 255, 256, 257, 10000}) {
        // Made by the server; every seventh name is NULL so that NULLs fall
        // in every block.
        const RowSet r = Query(*conn, QStringLiteral("SELECT i AS NO, CASE WHEN i % 7 = 0 THEN NULL ELSE 'Ürün-' || i END AS ADI "
                                                     "FROM generate_series(1, :N) AS i ORDER BY i"))
                             .bindInt(QStringLiteral("N"), rows)
                             .open();
        ASSERT_EQ(r.rowCount(), rows);
        ASSERT_EQ(r.columnCount(), 2);
        for (int row = 0; row < rows; ++row) {
            const int i = row + 1;
            ASSERT_EQ(r.toInt(row, QStringLiteral("NO")), i) << rows << " rows, row " << row;
            if (i % 7 == 0)
                ASSERT_TRUE(r.isNull(row, QStringLiteral("ADI"))) << rows << " rows, row " << row;
            else
                ASSERT_EQ(r.text(row, QStringLiteral("ADI")), QStringLiteral("Ürün-%1").arg(i)) << rows << " rows, row " << row;
        }
    }
}


TEST_F(LivePgOdbc, RepeatedTextsComeBackExactlyWhateverTheirPattern)
{
    // Bounded texts (bound to fetch buffers) over several blocks: a column of
    // a few values with empty texts and NULLs among them, one cycling through
    // more values than a reader might keep at hand, one whose values differ
    // only in their last letter, and one that is unique for a long stretch
    // before it starts repeating.
    const RowSet r = Query(*conn, QStringLiteral(
                                      "SELECT i AS NO, "
                                      "CAST(CASE WHEN i % 11 = 0 THEN NULL WHEN i % 11 = 1 THEN '' ELSE 'Şube-' || (i % 3) END AS VARCHAR(20)) AS AZ, "
                                      "CAST('Ürün-' || (i % 13) AS VARCHAR(20)) AS DONGU, "
                                      "CAST('KODÇ' || chr(65 + i % 9) AS VARCHAR(20)) AS SON_HARF, "
                                      "CAST(CASE WHEN i <= 300 THEN 'Tek-' || i ELSE 'Çok' END AS VARCHAR(20)) AS SONRA "
                                      "FROM generate_series(1, 1000) AS i ORDER BY i"))
                           .open();
    ASSERT_EQ(r.rowCount(), 1000);
    for (int row = 0; row < 1000; ++row) {
        const int i = row + 1;
        if (i % 11 == 0) {
            ASSERT_TRUE(r.isNull(row, QStringLiteral("AZ"))) << row;
        } else {
            ASSERT_FALSE(r.isNull(row, QStringLiteral("AZ"))) << row;
            ASSERT_EQ(r.text(row, QStringLiteral("AZ")), i % 11 == 1 ? QString() : QStringLiteral("Şube-%1").arg(i % 3)) << row;
        }
        ASSERT_EQ(r.text(row, QStringLiteral("DONGU")), QStringLiteral("Ürün-%1").arg(i % 13)) << row;
        ASSERT_EQ(r.text(row, QStringLiteral("SON_HARF")), QStringLiteral("KODÇ") + QChar(u'A' + i % 9)) << row;
        ASSERT_EQ(r.text(row, QStringLiteral("SONRA")), i <= 300 ? QStringLiteral("Tek-%1").arg(i) : QStringLiteral("Çok")) << row;
    }
    // A value met again is the same text, not a copy of it: rows far apart,
    // in different fetch blocks.
    EXPECT_EQ(r.value(1, QStringLiteral("AZ")).toString().constData(),
              r.value(997, QStringLiteral("AZ")).toString().constData());
}
TEST_F(LivePgOdbc, ProcedureCallGivesBackOutputAndInOutParameters)
{
    // SQL Server: ap_Topla @A int, @SONUC int OUTPUT, @ETIKET varchar OUTPUT.
    // PostgreSQL's driver hands a function's result row back as the output
    // parameters, in marker order.
    q(QStringLiteral("CREATE FUNCTION ap_topla(a integer, OUT sonuc integer, INOUT etiket varchar) AS $$ "
                     "BEGIN sonuc := a + 10; etiket := etiket || ' tamam'; END $$ LANGUAGE plpgsql"));
    StoredProc p(*conn, QStringLiteral("ap_topla"));
    p.addInput(QStringLiteral("@A"), ParamType::Int32, 32)
        .addOutput(QStringLiteral("@SONUC"), ParamType::Int32)
        .addInOut(QStringLiteral("@ETIKET"), ParamType::Text, QStringLiteral("Şişli"), 100);
    p.execute();
    EXPECT_EQ(p.output(QStringLiteral("@SONUC")).toInt(), 42);
    EXPECT_EQ(p.output(QStringLiteral("@ETIKET")).toString(), QStringLiteral("Şişli tamam"));

    // Called again with new values, on the same object.
    p.setValue(QStringLiteral("@A"), -10).setValue(QStringLiteral("@ETIKET"), QString());
    p.execute();
    EXPECT_EQ(p.output(QStringLiteral("@SONUC")).toInt(), 0);
    EXPECT_EQ(p.output(QStringLiteral("@ETIKET")).toString(), QStringLiteral(" tamam"));
}

TEST_F(LivePgOdbc, StatementOverItsTimeoutIsATimeoutNearTheLimit)
{
    QElapsedTimer t;
    t.start();
    QString text;
    const auto kind = failureKind([&] { Query(*conn, QStringLiteral("SELECT pg_sleep(20)")).setTimeout(1).open(); }, &text);
    const qint64 ms = t.elapsed();
    ASSERT_TRUE(kind.has_value()) << "the statement ran to its end";
    EXPECT_EQ(*kind, Error::Kind::Timeout) << text.toStdString();
    EXPECT_GE(ms, 900);
    EXPECT_LT(ms, 3000) << "the time-out was not honoured";
    // The connection stays usable, and the default time-out applies again.
    EXPECT_TRUE(conn->isOpen());
    EXPECT_EQ(q(QStringLiteral("SELECT 1")).value(0, 0).toInt(), 1);
}

TEST_F(LivePgOdbc, ServerErrorsHaveTheirKinds)
{
    q(QStringLiteral("CREATE TABLE e (id INTEGER PRIMARY KEY)"));
    q(QStringLiteral("INSERT INTO e VALUES (1)"));
    const struct {
        const char* sql;
        Error::Kind kind;
    } cases[] = {
        {"SELECT * FROM yok_tablo", Error::Kind::UnknownObject},
        {"SELECT yok_kolon FROM e", Error::Kind::UnknownObject},
        {"SELECT yok_fonksiyon(1)", Error::Kind::UnknownObject},
        {"INSERT INTO e VALUES (1)", Error::Kind::General},
        {"SELEC 1", Error::Kind::General},
        {"SELECT 1 / 0", Error::Kind::General},
    };
    for (const auto& c : cases) {
        QString text;
        EXPECT_EQ(failureKind([&] { q(QLatin1String(c.sql)); }, &text), c.kind) << c.sql << ": " << text.toStdString();
        EXPECT_FALSE(Error::looksLikeLostConnection(text)) << c.sql << ": " << text.toStdString();
    }
    EXPECT_TRUE(conn->isOpen());
}

TEST_F(LivePgOdbc, ConnectionEndedByTheServerIsLostAndReopens)
{
    terminate(*conn);
    QString text;
    EXPECT_EQ(failureKind([&] { q(QStringLiteral("SELECT 1")); }, &text), Error::Kind::ConnectionLost) << text.toStdString();
    EXPECT_TRUE(Error::looksLikeLostConnection(text)) << text.toStdString();
    EXPECT_FALSE(conn->isOpen());
    // Every later call says so too, without a round trip.
    EXPECT_EQ(failureKind([&] { q(QStringLiteral("SELECT 1")); }), Error::Kind::ConnectionLost);
    conn->reopen();
    EXPECT_EQ(q(QStringLiteral("SELECT 41 + 1")).value(0, 0).toInt(), 42);
}

TEST_F(LivePgOdbc, TransactionWhoseConnectionDropsWritesNothing)
{
    q(QStringLiteral("CREATE TABLE siparis (id INTEGER, adi VARCHAR(50))"));
    std::optional<Error::Kind> kind;
    {
        Transaction tx(*conn);
        Query(*conn, QStringLiteral("INSERT INTO siparis VALUES (1, 'birinci')")).exec();
        Query(*conn, QStringLiteral("INSERT INTO siparis VALUES (2, 'ikinci')")).exec();
        terminate(*conn);
        QString text;
        kind = failureKind([&] {
            Query(*conn, QStringLiteral("INSERT INTO siparis VALUES (3, 'üçüncü')")).exec();
            tx.commit();
        }, &text);
        EXPECT_EQ(kind, Error::Kind::ConnectionLost) << text.toStdString();
        EXPECT_FALSE(conn->inTransaction());
    }  // the rollback of a lost connection must not throw
    conn->reopen();
    EXPECT_EQ(q(QStringLiteral("SELECT COUNT(*) FROM siparis")).value(0, 0).toInt(), 0);
    // The reopened connection is back in autocommit: a write outside a
    // transaction is there for another connection at once.
    Query(*conn, QStringLiteral("INSERT INTO siparis VALUES (4, 'sonra')")).exec();
    auto other = connect();
    EXPECT_EQ(Query(*other, QStringLiteral("SELECT COUNT(*) FROM siparis")).open().value(0, 0).toInt(), 1);
}

// The data module on the live server: the connection check re-opens a
// connection the server ended, and the next statement works.
class LivePgDataModule : public LivePgOdbc {
protected:
    void SetUp() override
    {
        LivePgOdbc::SetUp();
        ctx = std::make_unique<shell::AppContext>(dialogs);
        ctx->properties = std::make_unique<shell::TProperties>(shell::AyarlarIni(iniDir.filePath(QStringLiteral("Ayarlar.ini"))));
        ctx->user = std::make_unique<data::TProgramUser>();
        ctx->dataModule = std::make_unique<data::TDataListeModul>(*ctx);
        ctx->closeMainWindow = [this] { ++mainWindowClosed; };
        ctx->dataModule->dbSirket = conn;
        ctx->company = conn;
    }

    void TearDown() override
    {
        ctx.reset();
        LivePgOdbc::TearDown();
    }

    // One product search as the search page sends it.
    int search(const QString& text)
    {
        return Query(*ctx->dataModule->dbSirket, QStringLiteral("SELECT stok_kodu FROM tb_stoksabit WHERE stok_kodu LIKE :ARA"))
            .bindText(QStringLiteral("ARA"), text + u'%')
            .open()
            .rowCount();
    }

    void makeProducts()
    {
        q(QStringLiteral("CREATE TABLE tb_stoksabit (stok_kodu VARCHAR(35), stok_adi VARCHAR(100))"));
        q(QStringLiteral("INSERT INTO tb_stoksabit SELECT 'FR-' || i, 'Fren ' || i FROM generate_series(1, 30) AS i"));
    }

    QTemporaryDir iniDir;
    ScriptedDialogs dialogs;
    std::unique_ptr<shell::AppContext> ctx;
    int mainWindowClosed = 0;
};

TEST_F(LivePgDataModule, BaglantiKontrolReopensWhatTheServerEnded)
{
    makeProducts();
    ASSERT_EQ(search(QStringLiteral("FR-1")), 11);
    terminate(*conn);
    std::optional<Error::Kind> kind = failureKind([&] { search(QStringLiteral("FR-3")); });
    ASSERT_EQ(kind, Error::Kind::ConnectionLost);
    EXPECT_TRUE(ctx->dataModule->BaglantiKontrol());
    EXPECT_EQ(search(QStringLiteral("FR-3")), 2);  // FR-3 and FR-30
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(mainWindowClosed, 0);
}

TEST(LivePgRestart, ServerRestartBetweenTwoSearchesIsSurvived)
{
    // A server of its own: restarting the shared one would cut the other
    // tests' connections.
    LivePg own;
    ASSERT_TRUE(own.ok()) << own.error().toStdString();
    auto conn = Connection::odbc(own.settings());
    conn->open();
    Query(*conn, QStringLiteral("CREATE TABLE tb_stoksabit (stok_kodu VARCHAR(35))")).exec();
    Query(*conn, QStringLiteral("INSERT INTO tb_stoksabit VALUES ('FR-1'), ('FR-2'), ('YG-1')")).exec();
    auto search = [&] {
        return Query(*conn, QStringLiteral("SELECT stok_kodu FROM tb_stoksabit WHERE stok_kodu LIKE :ARA"))
            .bindText(QStringLiteral("ARA"), QStringLiteral("FR%"))
            .open()
            .rowCount();
    };
    ASSERT_EQ(search(), 2);
    ASSERT_TRUE(own.restart()) << own.error().toStdString();

    ScriptedDialogs dialogs;
    shell::AppContext ctx(dialogs);
    QTemporaryDir iniDir;
    ctx.properties = std::make_unique<shell::TProperties>(shell::AyarlarIni(iniDir.filePath(QStringLiteral("Ayarlar.ini"))));
    ctx.user = std::make_unique<data::TProgramUser>();
    int closed = 0;
    ctx.closeMainWindow = [&closed] { ++closed; };
    data::TDataListeModul module(ctx);
    module.dbSirket = conn;

    // The first search after the restart fails as a lost connection, the
    // error handler's reconnect re-opens it, and the repeated search works.
    try {
        search();
        FAIL() << "the search ran on a connection the restart ended";
    } catch (const Error& e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.driverText().toStdString();
    }
    ASSERT_TRUE(module.BaglantiKontrol());
    EXPECT_EQ(search(), 2);
    EXPECT_EQ(closed, 0);
}

}  // namespace
