// The same data-layer contract on every backend: the embedded SQLite stand-in,
// ODBC through SQLite's ODBC driver, and ODBC against a live PostgreSQL
// server through its own driver (the LivePg instantiation).
#include "LivePg.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace db;

namespace {

// Parameterised by backend name. Each test gets a new file in its own temporary directory and, for
// the live server, a new schema.
class Contract : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        const QString path = dir.filePath(QStringLiteral("contract.db"));
        sqlite3* raw = nullptr;
        // sqlite3_open creates the empty file, so the embedded and ODBC backends open a file that
        // already exists. The handle is closed straight away, and the postgres case never uses the
        // file.
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
        sqlite3_close(raw);
        const QString backend = QString::fromLatin1(GetParam());
        if (backend == QLatin1String("postgres")) {
            LivePg& pg = LivePg::shared();
            ASSERT_TRUE(pg.ok()) << pg.error().toStdString();
            // The schema name is kept so TearDown can drop it.
            schema = pg.newSchema();
            conn = Connection::odbc(pg.settings(schema));
        } else if (backend == QLatin1String("odbc")) {
            OdbcSettings s;
            // The ODBC backend reaches the same file through the SQLite ODBC driver.
            s.rawConnectionString = QStringLiteral("DRIVER=SQLite3;Database=%1").arg(path);
            conn = Connection::odbc(s);
        } else {
            EmbeddedSettings s;
            s.companyPath = path;
            conn = Connection::embedded(s);
        }
        conn->open();
        // Tracing is switched on because several tests read the trace entries.
        conn->trace().setEnabled(true);
        // PostgreSQL spells the bit, date-time and binary types its own way;
        // what the client sends stays the same.
        if (backend == QLatin1String("postgres"))
            Query(*conn, QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, txt VARCHAR(200), n INTEGER, b BOOLEAN, "
                                        "f FLOAT, d TIMESTAMP(3), bl BYTEA)")).exec();
        else
            Query(*conn, QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, txt VARCHAR(200), n INTEGER, b BIT, "
                                        "f FLOAT, d DATETIME, bl BLOB)")).exec();
    }

    void TearDown() override
    {
        // Releases the connection first, so the schema is dropped only after the connection using
        // it is gone.
        conn.reset();
        if (!schema.isEmpty()) LivePg::shared().dropSchema(schema);
    }

    // The where text is pasted into the statement rather than bound, so only the tests' fixed
    // conditions should pass through it.
    qint64 count(const QString& where = QStringLiteral("1=1"))
    {
        return Query(*conn, QStringLiteral("SELECT COUNT(*) AS C FROM t WHERE ") + where).open().value(0, 0).toLongLong();
    }

    QTemporaryDir dir;
    QString schema;
    std::shared_ptr<Connection> conn;
};

TEST_P(Contract, BindsEveryTypeAndReadsItBack)
{
    const QDateTime when(QDate(2026, 12, 31), QTime(23, 59, 58));
    // The length is given explicitly because the literal starts with a zero byte. The bytes 0x00
    // and 0xff check that binary data survives unchanged.
    const QByteArray blob("\x00\x01\xfe\xff", 4);
    Query ins(*conn, QStringLiteral("INSERT INTO t (id, txt, n, b, f, d, bl) VALUES (:ID, :TXT, :N, :B, :F, :D, :BL)"));
    // The text uses letters outside Latin-1, and N is one above the lowest 32-bit value, so the
    // round trip tests the edges of both types.
    ins.bindInt(QStringLiteral("ID"), 1)
        .bindText(QStringLiteral("TXT"), QStringLiteral("Şişli Fren Balatası ığüöç"))
        .bindInt(QStringLiteral("N"), -2147483647)
        .bindBool(QStringLiteral("B"), true)
        .bindFloat(QStringLiteral("F"), 1234.5)
        .bindDateTime(QStringLiteral("D"), when)
        .bindBlob(QStringLiteral("BL"), blob);
    EXPECT_EQ(ins.exec(), 1);

    const RowSet r = Query(*conn, QStringLiteral("SELECT txt, n, b, f, d, bl FROM t WHERE id = :ID"))
                         .bindInt(QStringLiteral("ID"), 1)
                         .open();
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.text(0, QStringLiteral("txt")), QStringLiteral("Şişli Fren Balatası ığüöç"));
    EXPECT_EQ(r.value(0, QStringLiteral("n")).toLongLong(), -2147483647LL);
    EXPECT_TRUE(r.toBool(0, QStringLiteral("b")));
    EXPECT_DOUBLE_EQ(r.toDouble(0, QStringLiteral("f")), 1234.5);
    // The timestamp is compared whole, so every backend must keep its seconds.
    EXPECT_EQ(r.value(0, QStringLiteral("d")).toDateTime(), when);
    EXPECT_EQ(r.value(0, QStringLiteral("bl")).toByteArray(), blob);
}

TEST_P(Contract, NullsBindAndReadAsNull)
{
    Query ins(*conn, QStringLiteral("INSERT INTO t (id, txt, n, b, f, d, bl) VALUES (2, :TXT, :N, :B, :F, :D, :BL)"));
    // Each null is bound with its type, so the backend knows the parameter type even though no
    // value is given.
    ins.bindNull(QStringLiteral("TXT"), db::ParamType::Text)
        .bindNull(QStringLiteral("N"), db::ParamType::Int32)
        .bindNull(QStringLiteral("B"), db::ParamType::Bool)
        .bindNull(QStringLiteral("F"), db::ParamType::Float)
        .bindNull(QStringLiteral("D"), db::ParamType::DateTime)
        .bindNull(QStringLiteral("BL"), db::ParamType::Blob);
    ins.exec();
    EXPECT_EQ(count(QStringLiteral("txt IS NULL AND n IS NULL AND b IS NULL AND f IS NULL AND d IS NULL AND bl IS NULL")), 1);
    const RowSet r = Query(*conn, QStringLiteral("SELECT txt, n, d FROM t")).open();
    for (const char* c : {"txt", "n", "d"}) EXPECT_TRUE(r.isNull(0, QString::fromLatin1(c))) << c;
    // An empty text is not NULL.
    Query(*conn, QStringLiteral("UPDATE t SET txt = :T")).bindText(QStringLiteral("T"), QString()).exec();
    EXPECT_EQ(count(QStringLiteral("txt = ''")), 1);
}

TEST_P(Contract, ResultSetsAndColumnLookup)
{
    // Five rows in which id and n hold the same value.
    for (int i = 1; i <= 5; ++i)
        Query(*conn, QStringLiteral("INSERT INTO t (id, txt, n) VALUES (:ID, :T, :ID)"))
            .bindInt(QStringLiteral("ID"), i)
            .bindText(QStringLiteral("T"), QStringLiteral("satır %1").arg(i))
            .exec();
    // n >= 2 keeps ids 2 to 5, which is four rows. The third column is an unnamed expression, so
    // it is reached by position: row 2 has id 4, and 4 * 2 = 8.
    const RowSet r = Query(*conn, QStringLiteral("SELECT id AS Kod, txt, n * 2 FROM t WHERE n >= :ALT ORDER BY id"))
                         .bindInt(QStringLiteral("ALT"), 2)
                         .open();
    ASSERT_EQ(r.rowCount(), 4);
    ASSERT_EQ(r.columnCount(), 3);
    // By name in any case, and by position.
    EXPECT_EQ(r.toInt(0, QStringLiteral("KOD")), 2);
    EXPECT_EQ(r.toInt(3, QStringLiteral("kod")), 5);
    EXPECT_EQ(r.text(1, QStringLiteral("TXT")), QStringLiteral("satır 3"));
    EXPECT_EQ(r.value(2, 2).toInt(), 8);
    // An unknown column name or a row outside the set throws Error instead of returning an empty
    // value.
    EXPECT_THROW(r.value(0, QStringLiteral("YOK")), Error);
    EXPECT_THROW(r.value(9, 0), Error);

    // An empty result still keeps its column list, so code can check column names on it.
    const RowSet none = Query(*conn, QStringLiteral("SELECT id, txt FROM t WHERE id < 0")).open();
    EXPECT_EQ(none.rowCount(), 0);
    EXPECT_EQ(none.columnCount(), 2);
    EXPECT_TRUE(none.hasColumn(QStringLiteral("TXT")));
}

TEST_P(Contract, PlaceholderUsedTwiceAndInsideStringsLeftAlone)
{
    // :ID appears twice outside quotes and once inside a string literal. Only the two outside the
    // literal are bound to 7.
    Query(*conn, QStringLiteral("INSERT INTO t (id, txt, n) VALUES (:ID, 'saat 10:30 :ID', :ID)"))
        .bindInt(QStringLiteral("ID"), 7)
        .exec();
    // The value is bound as "id" while the text says :ID, so placeholder names match without
    // regard to case.
    const RowSet r = Query(*conn, QStringLiteral("SELECT txt, n FROM t WHERE id = :ID")).bindInt(QStringLiteral("id"), 7).open();
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.text(0, QStringLiteral("txt")), QStringLiteral("saat 10:30 :ID"));
    EXPECT_EQ(r.toInt(0, QStringLiteral("n")), 7);
}

TEST_P(Contract, TransactionsCommitRollBackAndJoin)
{
    {
        Transaction tx(*conn);
        Query(*conn, QStringLiteral("INSERT INTO t (id) VALUES (10)")).exec();
        EXPECT_TRUE(conn->inTransaction());
    }  // no commit: rolled back
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(count(), 0);

    {
        Transaction outer(*conn);
        {
            // Inside an active transaction, JoinActive does not own the transaction. Its commit
            // therefore leaves the outer transaction open.
            Transaction inner(*conn, Transaction::Mode::JoinActive);
            EXPECT_FALSE(inner.owns());
            Query(*conn, QStringLiteral("INSERT INTO t (id) VALUES (11)")).exec();
            inner.commit();  // leaves the outer one open
        }
        EXPECT_TRUE(conn->inTransaction());
        outer.commit();
    }
    EXPECT_EQ(count(), 1);

    // With no transaction active, JoinActive starts one and owns it. Its rollback undoes row 12,
    // so the count stays 1 (row 11).
    Transaction alone(*conn, Transaction::Mode::JoinActive);
    EXPECT_TRUE(alone.owns());
    Query(*conn, QStringLiteral("INSERT INTO t (id) VALUES (12)")).exec();
    alone.rollback();
    EXPECT_EQ(count(), 1);
}

TEST_P(Contract, ErrorsCarryTheDriverText)
{
    try {
        Query(*conn, QStringLiteral("SELECT * FROM olmayan_tablo")).open();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.driverText().contains(QLatin1String("olmayan_tablo"))) << e.driverText().toStdString();
        // A statement error must not be reported as a lost connection, so callers can tell the two
        // cases apart.
        EXPECT_FALSE(e.isConnectionLost());
    }
    EXPECT_THROW(Query(*conn, QStringLiteral("SELEC 1")).open(), Error);
    // A placeholder without a value is refused, not sent as NULL.
    EXPECT_THROW(Query(*conn, QStringLiteral("SELECT * FROM t WHERE id = :YOK")).open(), Error);
    // The failure is traced with its text.
    ASSERT_FALSE(conn->trace().entries().isEmpty());
    // The failed statement's last trace entry keeps the error text.
    EXPECT_FALSE(conn->trace().entries().last().error.isEmpty());
}

TEST_P(Contract, ClosedConnectionIsReportedAsLost)
{
    // Querying a closed connection must report a lost connection. After reopen, table t from SetUp
    // is still there; COUNT returns exactly one row.
    conn->close();
    try {
        Query(*conn, QStringLiteral("SELECT 1")).open();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.isConnectionLost());
    }
    conn->reopen();
    EXPECT_EQ(Query(*conn, QStringLiteral("SELECT COUNT(*) FROM t")).open().rowCount(), 1);
}

TEST_P(Contract, TraceRecordsTextParametersAndDuration)
{
    conn->trace().clear();
    Query(*conn, QStringLiteral("SELECT * FROM t WHERE txt = :T")).bindText(QStringLiteral("T"), QStringLiteral("x")).open();
    ASSERT_EQ(conn->trace().entries().size(), 1);
    const TraceEntry& e = conn->trace().entries().first();
    // The entry keeps the statement text as written, with the placeholder unexpanded. Its
    // parameters are listed by name, and rows is 0 because the table is empty.
    EXPECT_EQ(e.text, QStringLiteral("SELECT * FROM t WHERE txt = :T"));
    ASSERT_EQ(e.params.size(), 1);
    EXPECT_EQ(e.params[0].name, QStringLiteral("T"));
    EXPECT_EQ(e.rows, 0);
    EXPECT_GE(e.micros, 0);
}

// The name lambda puts the backend into each test name. The live-server backend is instantiated
// separately so it can run only where that server is provided.
INSTANTIATE_TEST_SUITE_P(Backends, Contract, ::testing::Values("embedded", "odbc"),
                         [](const auto& info) { return std::string(info.param); });
// The live server's run; ctest gives these the server fixture.
INSTANTIATE_TEST_SUITE_P(LivePg, Contract, ::testing::Values("postgres"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
