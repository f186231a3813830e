// The ODBC backend: connection strings, and fetching, binding and errors
// against SQLite's ODBC driver. What every backend must do alike lives in
// ContractTest.cpp; this file covers what is particular to ODBC.
#include "platform/db/Error.h"
#include "platform/db/odbc/OdbcBackend.h"
#include "platform/db/odbc/OdbcCommon.h"
#include "platform/db/odbc/OdbcParams.h"

#include <QTemporaryDir>
#include <clocale>
#include <langinfo.h>
#include <gtest/gtest.h>

using namespace db;

namespace {

// ---------------------------------------------------------------- connection string

struct ConnectionStringCase {
    const char* what;
    OdbcSettings settings;
    // what labels a failing case; expected is UTF-8 and is compared whole after QString::fromUtf8,
    // so key order matters as much as content.
    const char* expected;
};

// Fills every SQL Server field, so the cases differ only in driver, port and password; port 0
// gives a string with no port at all.
OdbcSettings sqlServer(const char* driver, int port, const char* password)
{
    OdbcSettings s;
    s.driver = QString::fromUtf8(driver);
    s.server = QStringLiteral("db.bayi.local");
    s.port = port;
    s.database = QStringLiteral("BAYI");
    s.user = QStringLiteral("b2b");
    s.password = QString::fromUtf8(password);
    s.applicationName = QStringLiteral("Bayi");
    return s;
}

TEST(OdbcConnectionString, BuiltFromTheSettings)
{
    // Only driver and extra are set, so the expected string shows empty fields dropped and extra
    // appended as given.
    OdbcSettings bare;
    bare.driver = QStringLiteral("SQLite3");
    bare.extra = QStringLiteral("Database=/tmp/a.db;LongNames=1");

    OdbcSettings raw = sqlServer("FreeTDS", 1433, "secret");
    // With rawConnectionString set, the expected result is exactly that string; the server, user
    // and password fields that sqlServer filled in do not appear.
    raw.rawConnectionString = QStringLiteral("DSN=bayi;UID=x");

    OdbcSettings instance = sqlServer("ODBC Driver 18 for SQL Server", 0, "secret");
    // A backslash in the server name passes through unescaped, as the expected string shows.
    instance.server = QStringLiteral("srv\\SQLEXPRESS");
    instance.extra = QStringLiteral("TrustServerCertificate=yes");

    // Where the port goes depends on the driver: FreeTDS, recognized by its name or by its library
    // path, gets a separate PORT=1433, while Microsoft's driver gets SERVER=db.bayi.local,1433.
    const ConnectionStringCase cases[] = {
        {"FreeTDS takes the port as its own key", sqlServer("FreeTDS", 1433, "secret"),
         "DRIVER={FreeTDS};SERVER=db.bayi.local;PORT=1433;DATABASE=BAYI;UID=b2b;PWD=secret;APP=Bayi"},
        {"a FreeTDS library path counts as FreeTDS",
         sqlServer("/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so", 1500, "secret"),
         "DRIVER={/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so};SERVER=db.bayi.local;PORT=1500;DATABASE=BAYI;"
         "UID=b2b;PWD=secret;APP=Bayi"},
        {"Microsoft's driver takes host,port", sqlServer("ODBC Driver 18 for SQL Server", 1433, "secret"),
         "DRIVER={ODBC Driver 18 for SQL Server};SERVER=db.bayi.local,1433;DATABASE=BAYI;UID=b2b;PWD=secret;APP=Bayi"},
        {"no port, named instance, extra pairs", instance,
         "DRIVER={ODBC Driver 18 for SQL Server};SERVER=srv\\SQLEXPRESS;DATABASE=BAYI;UID=b2b;PWD=secret;APP=Bayi;"
         "TrustServerCertificate=yes"},
        {"a ';' in the password cannot add a key", sqlServer("FreeTDS", 0, "x;DATABASE=master"),
         "DRIVER={FreeTDS};SERVER=db.bayi.local;DATABASE=BAYI;UID=b2b;PWD={x;DATABASE=master};APP=Bayi"},
        {"a '}' in the password is doubled inside braces", sqlServer("FreeTDS", 0, "a}b{c"),
         "DRIVER={FreeTDS};SERVER=db.bayi.local;DATABASE=BAYI;UID=b2b;PWD={a}}b{c};APP=Bayi"},
        {"blanks at the ends are kept by braces", sqlServer("FreeTDS", 0, " pw "),
         "DRIVER={FreeTDS};SERVER=db.bayi.local;DATABASE=BAYI;UID=b2b;PWD={ pw };APP=Bayi"},
        {"Turkish letters need no braces", sqlServer("FreeTDS", 0, "Şifre=1ı"),
         "DRIVER={FreeTDS};SERVER=db.bayi.local;DATABASE=BAYI;UID=b2b;PWD=Şifre=1ı;APP=Bayi"},
        {"empty values are left out", bare, "DRIVER={SQLite3};Database=/tmp/a.db;LongNames=1"},
        {"a raw string is used as it is", raw, "DSN=bayi;UID=x"},
    };
    // The case text rides on the failure message, since the loop runs every case even after one
    // fails.
    for (const auto& c : cases)
        EXPECT_EQ(c.settings.connectionString(), QString::fromUtf8(c.expected)) << c.what;
}

// ---------------------------------------------------------------- error kinds

// What each driver really reports, with the kind the callers must see. The
// texts are the drivers' own wording (prefixes shortened).
struct KindCase {
    const char* driver;
    // state is the five-character SQLSTATE and native the driver's own error number; the two
    // together with text decide the kind.
    const char* state;
    int native;
    const char* text;
    Error::Kind kind;
};

// Several rows share a state but differ in kind, e.g. HY000 with native 596 is ConnectionLost
// while HY000 with native 0 and "results pending" wording is General.
const KindCase kKindCases[] = {
    // SQL Server through Microsoft's ODBC drivers and the native client.
    {"mssql", "08S01", 10054, "TCP Provider: An existing connection was forcibly closed by the remote host.", Error::Kind::ConnectionLost},
    {"mssql", "08S01", 0, "Communication link failure", Error::Kind::ConnectionLost},
    {"mssql", "08001", 53, "Named Pipes Provider: Could not open a connection to SQL Server [53].", Error::Kind::ConnectionLost},
    {"mssql", "08003", 0, "Connection not open", Error::Kind::ConnectionLost},
    {"mssql", "08007", 0, "Connection failure during transaction", Error::Kind::ConnectionLost},
    {"mssql", "HY000", 596, "Cannot continue the execution because the session is in the kill state.", Error::Kind::ConnectionLost},
    {"mssql", "42000", 6005, "SHUTDOWN is in progress.", Error::Kind::ConnectionLost},
    {"mssql", "HYT00", 0, "Query timeout expired", Error::Kind::Timeout},
    {"mssql", "HYT00", 0, "Login timeout expired", Error::Kind::Timeout},
    {"mssql", "HYT01", 0, "Connection timeout expired", Error::Kind::Timeout},
    // A connection still busy with another statement's rows is alive: no
    // silent reconnect may hide the statement that was left unread.
    {"mssql", "HY000", 0, "Connection is busy with results for another command", Error::Kind::General},
    {"mssql", "42S02", 208, "Invalid object name 'x'.", Error::Kind::UnknownObject},
    {"mssql", "42S22", 207, "Invalid column name 'x'.", Error::Kind::UnknownObject},
    {"mssql", "42000", 2812, "Could not find stored procedure 'ap_x'.", Error::Kind::UnknownObject},
    {"mssql", "42000", 102, "Incorrect syntax near 'x'.", Error::Kind::General},
    {"mssql", "23000", 2627, "Violation of PRIMARY KEY constraint", Error::Kind::General},
    {"mssql", "40001", 1205, "Transaction (Process ID 61) was deadlocked on lock resources", Error::Kind::General},
    // FreeTDS.
    {"freetds", "08S01", 20006, "Write to the server failed", Error::Kind::ConnectionLost},
    {"freetds", "08S01", 20004, "Read from the server failed", Error::Kind::ConnectionLost},
    {"freetds", "08001", 20009, "Unable to connect: Adaptive Server is unavailable or does not exist", Error::Kind::ConnectionLost},
    {"freetds", "HYT00", 0, "Timeout expired", Error::Kind::Timeout},
    {"freetds", "24000", 0, "Invalid cursor state: results pending", Error::Kind::General},
    {"freetds", "HY000", 0, "Attempt to initiate a new Adaptive Server operation with results pending", Error::Kind::General},
    // PostgreSQL's driver.
    {"postgres", "57014", 7, "ERROR: canceling statement due to statement timeout;", Error::Kind::Timeout},
    {"postgres", "57014", 7, "ERROR: canceling statement due to user request;", Error::Kind::Timeout},
    {"postgres", "57P01", 7, "FATAL: terminating connection due to administrator command", Error::Kind::ConnectionLost},
    {"postgres", "57P02", 7, "FATAL: terminating connection because of crash of another server process", Error::Kind::ConnectionLost},
    {"postgres", "57P03", 0, "FATAL: the database system is starting up", Error::Kind::ConnectionLost},
    {"postgres", "08S01", 35, "SQLPrepare unable due to the connection lost", Error::Kind::ConnectionLost},
    {"postgres", "HY000", 35, "The connection has been lost", Error::Kind::ConnectionLost},
    {"postgres", "42P01", 7, "ERROR: relation \"x\" does not exist;", Error::Kind::UnknownObject},
    {"postgres", "42703", 7, "ERROR: column \"x\" does not exist;", Error::Kind::UnknownObject},
    {"postgres", "42883", 7, "ERROR: function x(integer) does not exist;", Error::Kind::UnknownObject},
    {"postgres", "23505", 7, "ERROR: duplicate key value violates unique constraint", Error::Kind::General},
    {"postgres", "22012", 7, "ERROR: division by zero;", Error::Kind::General},
    // SQLite's driver: every engine error is HY000.
    {"sqlite", "HY000", 1, "[SQLite]no such table: x (1)", Error::Kind::UnknownObject},
    {"sqlite", "HY000", 1, "[SQLite]no such column: x (1)", Error::Kind::UnknownObject},
    {"sqlite", "HY000", 19, "[SQLite]UNIQUE constraint failed: t.id (19)", Error::Kind::General},
};

TEST(OdbcErrorKind, WhatEachDriverReports)
{
    for (const KindCase& c : kKindCases) {
        const QString text = QString::fromUtf8(c.text);
        // Passing state, native number and text lets a case be decided by any of them; HYT00 with
        // native 0 must map to Timeout for both query and login wording.
        EXPECT_EQ(odbc::errorKind(QLatin1String(c.state), c.native, text), c.kind) << c.driver << " " << c.state << " " << c.text;
        // The error handler has only the message of errors that did not come
        // through db::Error; it must agree on lost connections.
        EXPECT_EQ(Error::looksLikeLostConnection(text), c.kind == Error::Kind::ConnectionLost)
            << c.driver << " " << c.state << " " << c.text;
    }
}

// ---------------------------------------------------------------- against SQLite's driver

class OdbcSqlite : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database file goes inside dir, so a temporary directory that could not be made would
        // leave nothing to open.
        ASSERT_TRUE(dir.isValid());
        settings.driver = QStringLiteral("SQLite3");
        // QTemporaryDir removes itself when the fixture is destroyed, so every test opens a fresh
        // empty database.
        settings.extra = QStringLiteral("Database=") + dir.filePath(QStringLiteral("odbc.db"));
        backend = std::make_unique<OdbcBackend>(settings);
        backend->open();
    }

    // timeout is in seconds; 5 is the default every test uses unless it passes one.
    ExecResult run(const QString& sql, const Params& params = {}, int timeout = 5)
    {
        return backend->execute(sql, params, timeout);
    }

    // These helpers build In parameters only; the name is given without its colon and matched
    // against :NAME markers.
    static Param text(const char* name, const QString& v) { return Param{QLatin1String(name), ParamType::Text, Direction::In, v}; }
    static Param integer(const char* name, int v) { return Param{QLatin1String(name), ParamType::Int32, Direction::In, v}; }
    static Param blob(const char* name, const QByteArray& v) { return Param{QLatin1String(name), ParamType::Blob, Direction::In, v}; }

    QTemporaryDir dir;
    OdbcSettings settings;
    std::unique_ptr<OdbcBackend> backend;
};

// What row i of the block-fetch table holds; NULLs and long values are
// spread so that they fall in every block and on block edges.
QVariant expectedName(int i)
{
    // The NULL test comes first, so an i that is a multiple of both 7 and 97, such as 679, is NULL
    // rather than long.
    if (i % 7 == 0) return QVariant();
    // A long value is 1900 copies of one letter plus up to five digits, at most 1905 characters,
    // which fits VARCHAR(2000).
    if (i % 97 == 0 || i % 256 == 255) return QString(1900, QChar(u'ğ')) + QString::number(i);
    return QStringLiteral("Ürün-%1").arg(i);
}

TEST_F(OdbcSqlite, BlockFetchReturnsEveryRowAcrossBlocks)
{
    const int rows = 10000;  // 39 full blocks and a short one
    run(QStringLiteral("CREATE TABLE big (id INTEGER, name VARCHAR(2000), amount FLOAT, at DATETIME, ok BIT)"));
    // The rows are made by SQLite itself so the test does not lean on the
    // code it checks; only the text pieces are bound.
    run(QStringLiteral(
            "INSERT INTO big WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :ROWS) "
            "SELECT i, CASE WHEN i % 7 = 0 THEN NULL WHEN i % 97 = 0 OR i % 256 = 255 THEN :LONG || i "
            "ELSE :SHORT || i END, CASE WHEN i % 11 = 0 THEN NULL ELSE i * 1.25 END, "
            "datetime('2026-01-01 00:00:00', '+' || i || ' minutes'), i % 2 FROM n"),
        {integer("ROWS", rows), text("LONG", QString(1900, QChar(u'ğ'))), text("SHORT", QStringLiteral("Ürün-"))});

    // ORDER BY id makes row index equal id - 1, which the loop relies on.
    const RowSet r = run(QStringLiteral("SELECT id, name, amount, at, ok FROM big ORDER BY id")).rows;
    ASSERT_EQ(r.rowCount(), rows);
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0));
    for (int row = 0; row < rows; ++row) {
        const int i = row + 1;
        ASSERT_EQ(r.value(row, 0), QVariant(i)) << "row " << row;
        ASSERT_EQ(r.value(row, 1), expectedName(i)) << "row " << row;
        // Every eleventh amount is NULL, e.g. id 22; the rest are i * 1.25, which a double holds
        // exactly, so exact comparison is sound.
        if (i % 11 == 0)
            ASSERT_TRUE(r.isNull(row, QStringLiteral("amount"))) << "row " << row;
        else
            ASSERT_EQ(r.value(row, 2), QVariant(i * 1.25)) << "row " << row;
        // Row 0 has id 1 and so expects 00:01 on the start day; id 1440 lands exactly on the next
        // midnight.
        ASSERT_EQ(r.value(row, 3).toDateTime(), start.addSecs(60 * i)) << "row " << row;
        // The BIT column comes back as a bool: odd ids true, even ids false.
        ASSERT_EQ(r.value(row, 4), QVariant(i % 2 == 1)) << "row " << row;
    }
}

TEST_F(OdbcSqlite, LongColumnsAreReadValueByValue)
{
    // TEXT has no usable size, so "body" is read with SQLGetData; the column
    // before it stays bound and the one after it is read piece-wise too.
    run(QStringLiteral("CREATE TABLE doc (id INTEGER, body TEXT, pic BLOB, n INTEGER)"));
    QString huge;
    // Each of the 20000 pieces is four characters, so the text is 80000 characters long.
    for (int i = 0; i < 20000; ++i) huge += QStringLiteral("ıŞ%1|").arg(i % 10);  // well past one piece
    QByteArray picture;
    // i * 7 % 256 is zero at i = 0, 256, 512 and so on, so the blob has embedded zero bytes that a
    // reader must not treat as an end.
    for (int i = 0; i < 300000; ++i) picture.append(char(i * 7 % 256));  // zeros included
    const struct {
        int id;
        QVariant body;
        QVariant pic;
    } docs[] = {
        {1, huge, picture},
        {2, QVariant(), QVariant()},
        {3, QStringLiteral("kısa"), QByteArray("\0", 1)},
    };
    for (const auto& d : docs) {
        // :ID appears twice, so n = id * 10 checks that the column read after the long ones still
        // lines up.
        run(QStringLiteral("INSERT INTO doc VALUES (:ID, :BODY, :PIC, :ID * 10)"),
            {integer("ID", d.id), Param{QStringLiteral("BODY"), ParamType::Text, Direction::In, d.body},
             Param{QStringLiteral("PIC"), ParamType::Blob, Direction::In, d.pic}});
    }

    const RowSet r = run(QStringLiteral("SELECT id, body, pic, n FROM doc ORDER BY id")).rows;
    ASSERT_EQ(r.rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(r.value(row, 0).toInt(), docs[row].id);
        EXPECT_EQ(r.value(row, 1), docs[row].body) << "row " << row;
        EXPECT_EQ(r.value(row, 2), docs[row].pic) << "row " << row;
        EXPECT_EQ(r.value(row, 3).toInt(), docs[row].id * 10);
    }
}

// Makes LC_CTYPE a UTF-8 one while it lives.
class Utf8CType {
public:
    // setlocale with nullptr returns the current name, copied here because later setlocale calls
    // may overwrite the returned string.
    Utf8CType() : m_saved(setlocale(LC_CTYPE, nullptr))
    {
        // The locale is changed only when the current codeset is not UTF-8; if C.UTF-8 does not
        // exist, setlocale fails and LC_CTYPE stays as it was.
        if (!QByteArray(nl_langinfo(CODESET)).contains("UTF-8")) setlocale(LC_CTYPE, "C.UTF-8");
    }
    // Restores the saved name on scope exit, so later tests see the original LC_CTYPE.
    ~Utf8CType() { setlocale(LC_CTYPE, m_saved.constData()); }

private:
    QByteArray m_saved;
};

TEST_F(OdbcSqlite, TurkishTextRoundTrips)
{
    const QString letters = QStringLiteral("ÇçĞğİıÖöŞşÜü â î û");
    run(QStringLiteral("CREATE TABLE tr (name VARCHAR(100))"));
    run(QStringLiteral("INSERT INTO tr VALUES (:N)"), {text("N", letters)});
    // The same text bound in the WHERE clause must match the stored value, so the comparison
    // proves both directions of the round trip.
    EXPECT_EQ(run(QStringLiteral("SELECT name FROM tr WHERE name = :N"), {text("N", letters)}).rows.text(0, QStringLiteral("name")),
              letters);
    // Letters in the statement text and in column names travel too. SQLite's
    // driver has only narrow entry points, so unixODBC converts our UTF-16
    // text to the character set of LC_CTYPE when the connection opens; under
    // a non-UTF-8 locale that conversion would lose letters before the
    // driver saw them. (SQL Server's drivers take UTF-16 as it is.)
    Utf8CType utf8;
    backend->close();
    // Reopening while utf8 is alive makes the new connection pick up the UTF-8 LC_CTYPE.
    backend->open();
    const RowSet r = run(QStringLiteral("SELECT 'Işık Ağır' AS \"Borç Toplamı\"")).rows;
    EXPECT_EQ(r.columnName(0), QStringLiteral("Borç Toplamı"));
    // The lookup by "borç toplamı" finds the column "Borç Toplamı", so text() matches names
    // regardless of the case of B and T.
    EXPECT_EQ(r.text(0, QStringLiteral("borç toplamı")), QStringLiteral("Işık Ağır"));
}

TEST_F(OdbcSqlite, ValuesComeBackAsTheirTypes)
{
    run(QStringLiteral("CREATE TABLE v (i INTEGER, big BIGINT, b BIT, f FLOAT, d DATE, ts DATETIME)"));
    // 9000000000 is past the int32 range, so big must come back as qint64; TS is bound from a
    // QDate with the DateTime type.
    run(QStringLiteral("INSERT INTO v VALUES (:I, 9000000000, :B, :F, '2026-02-28', :TS)"),
        {integer("I", -7), Param{QStringLiteral("B"), ParamType::Bool, Direction::In, false},
         Param{QStringLiteral("F"), ParamType::Float, Direction::In, 0.1},
         Param{QStringLiteral("TS"), ParamType::DateTime, Direction::In, QDate(2026, 3, 1)}});
    const RowSet r = run(QStringLiteral("SELECT * FROM v")).rows;
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, QStringLiteral("i")), QVariant(-7));
    EXPECT_EQ(r.value(0, QStringLiteral("big")), QVariant(qint64(9000000000)));
    EXPECT_EQ(r.value(0, QStringLiteral("b")), QVariant(false));
    // Exact equality holds because the double bound for 0.1 is stored and read back unchanged.
    EXPECT_EQ(r.value(0, QStringLiteral("f")), QVariant(0.1));
    EXPECT_EQ(r.value(0, QStringLiteral("d")), QVariant(QDate(2026, 2, 28)));
    // A date bound as a time stamp is midnight of that day.
    EXPECT_EQ(r.value(0, QStringLiteral("ts")), QVariant(QDateTime(QDate(2026, 3, 1), QTime(0, 0))));
}

TEST_F(OdbcSqlite, BindsByNameIncludingRepeatsAndRefusesMissingOnes)
{
    // Marker order differs from the order the values were given in.
    const RowSet r = run(QStringLiteral("SELECT :B - :A AS d, :A + :A AS twice"), {integer("a", 5), integer("B", 12)}).rows;
    EXPECT_EQ(r.toInt(0, QStringLiteral("d")), 7);
    EXPECT_EQ(r.toInt(0, QStringLiteral("twice")), 10);

    try {
        // No value is given for :KAYIT_ID, so the statement is refused with a Parameter error
        // whose text names the missing marker.
        run(QStringLiteral("SELECT :A, :KAYIT_ID"), {integer("A", 1)});
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::Parameter);
        EXPECT_TRUE(e.driverText().contains(QLatin1String("KAYIT_ID"))) << e.driverText().toStdString();
    }
    // The text "on iki" cannot become an Int32, so binding throws; only the exception type is
    // checked here.
    EXPECT_THROW(run(QStringLiteral("SELECT :N"), {Param{QStringLiteral("N"), ParamType::Int32, Direction::In, QStringLiteral("on iki")}}),
                 Error);
}

TEST_F(OdbcSqlite, RowsAffectedComesFromTheDriver)
{
    run(QStringLiteral("CREATE TABLE ra (id INTEGER)"));
    EXPECT_EQ(run(QStringLiteral("INSERT INTO ra VALUES (1), (2), (3)")).rowsAffected, 3);
    // After the insert the ids are 1, 2 and 3; id >= 2 matches two rows, whatever they become.
    EXPECT_EQ(run(QStringLiteral("UPDATE ra SET id = id + 1 WHERE id >= :F"), {integer("F", 2)}).rowsAffected, 2);
    // A statement that matches nothing reports 0, not an error.
    EXPECT_EQ(run(QStringLiteral("DELETE FROM ra WHERE id > 100")).rowsAffected, 0);
}

TEST_F(OdbcSqlite, ErrorsCarryDriverTextStateAndKind)
{
    run(QStringLiteral("CREATE TABLE e (id INTEGER PRIMARY KEY)"));
    run(QStringLiteral("INSERT INTO e VALUES (1)"));
    const struct {
        const char* sql;
        const char* text;
        Error::Kind kind;
    } cases[] = {
        {"SELECT * FROM yok_tablo", "no such table: yok_tablo", Error::Kind::UnknownObject},
        {"SELECT yok_kolon FROM e", "no such column: yok_kolon", Error::Kind::UnknownObject},
        {"INSERT INTO e VALUES (1)", "UNIQUE constraint failed", Error::Kind::General},
        {"SELEC 1", "syntax error", Error::Kind::General},
    };
    for (const auto& c : cases) {
        try {
            run(QLatin1String(c.sql));
            ADD_FAILURE() << c.sql << ": no error";
        } catch (const Error& e) {
            EXPECT_TRUE(e.driverText().contains(QLatin1String(c.text))) << c.sql << ": " << e.driverText().toStdString();
            // what() carries the same text as driverText, so a handler that sees only
            // std::exception gets the driver's message.
            EXPECT_EQ(QString::fromUtf8(e.what()), e.driverText());
            EXPECT_EQ(e.sqlState(), QStringLiteral("HY000")) << c.sql;
            EXPECT_EQ(e.kind(), c.kind) << c.sql;
        }
    }
    // A failed statement leaves the connection usable.
    EXPECT_TRUE(backend->isOpen());
    // The count is 1 because the duplicate insert in the cases failed without adding a row.
    EXPECT_EQ(run(QStringLiteral("SELECT COUNT(*) FROM e")).rows.value(0, 0).toInt(), 1);
}

TEST_F(OdbcSqlite, TextLongerThanItsDeclaredSizeIsRefusedNotCut)
{
    // SQLite does not hold a column to its declared size; a bound buffer of
    // that size would cut the value, which must not pass silently.
    run(QStringLiteral("CREATE TABLE cut (code VARCHAR(10))"));
    // SQLite stores all 300 characters in VARCHAR(10), so the SELECT must fail, naming the column
    // in quotes, rather than return 10 characters.
    run(QStringLiteral("INSERT INTO cut VALUES (:C)"), {text("C", QString(300, QChar(u'x')))});
    try {
        run(QStringLiteral("SELECT code FROM cut"));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.driverText().contains(QLatin1String("'code'"))) << e.driverText().toStdString();
    }
}

TEST_F(OdbcSqlite, StatementTimeoutsAreAccepted)
{
    // 0 is included alongside small and large values, and every one must still return the row.
    for (int seconds : {0, 1, 5, 90})
        EXPECT_EQ(run(QStringLiteral("SELECT 1 AS one"), {}, seconds).rows.value(0, 0).toInt(), 1) << seconds;
}

TEST_F(OdbcSqlite, EveryCallOnAClosedBackendIsALostConnection)
{
    // One backend that was never opened and one that was opened and then closed must fail the same
    // way on every call.
    OdbcBackend never(settings);
    backend->close();
    for (OdbcBackend* b : {&never, backend.get()}) {
        EXPECT_FALSE(b->isOpen());
        Params none;
        auto expectLost = [&](const char* what, const std::function<void()>& call) {
            try {
                call();
                ADD_FAILURE() << what << ": no error";
            } catch (const Error& e) {
                EXPECT_TRUE(e.isConnectionLost()) << what;
                // Also checks the message alone, so a handler that has only the text sees these
                // errors as lost connections.
                EXPECT_TRUE(Error::looksLikeLostConnection(e.driverText())) << what;
            }
        };
        expectLost("execute", [&] { b->execute(QStringLiteral("SELECT 1"), none, 5); });
        expectLost("call", [&] { b->callProcedure(QStringLiteral("ap_Sepet"), none, 5); });
        expectLost("describe", [&] { b->describeProcedure(QStringLiteral("ap_Sepet")); });
        expectLost("begin", [&] { b->begin(); });
    }
    // A closed backend can be opened again and is usable.
    backend->open();
    EXPECT_TRUE(backend->isOpen());
}

TEST_F(OdbcSqlite, FailedOpenTellsWhyButNeverThePassword)
{
    OdbcSettings bad = settings;
    bad.driver = QStringLiteral("Bayi Olmayan Sürücü");
    // The password contains a ';', so it would be wrapped in braces; the checks below look only
    // for its "Parola42" part.
    bad.password = QStringLiteral("Gizli;Parola42");
    OdbcBackend b(bad);
    try {
        b.open();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_FALSE(e.driverText().isEmpty());
        // Both driverText and what() are searched, since either can reach a log.
        EXPECT_FALSE(e.driverText().contains(QLatin1String("Parola42"))) << e.driverText().toStdString();
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QLatin1String("Parola42")));
    }
    EXPECT_FALSE(b.isOpen());
}

TEST_F(OdbcSqlite, DescribingAnUnknownProcedureNamesIt)
{
    // SQLite has no procedures: the catalog answers empty and the name is
    // reported, schema and all.
    try {
        // The name is schema-qualified; the error must name it whole.
        backend->describeProcedure(QStringLiteral("dbo.ap_Yok_Boyle"));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::UnknownObject);
        EXPECT_TRUE(e.driverText().contains(QLatin1String("dbo.ap_Yok_Boyle"))) << e.driverText().toStdString();
    }
}

TEST(OdbcParamBuffers, InOutValuesReadBackAsSent)
{
    // SQLite's driver takes in-out markers but never writes them, so what
    // reads back is what was bound: this checks the output decoding of
    // every type without a server that has procedures.
    QTemporaryDir dir;
    OdbcSettings s;
    s.driver = QStringLiteral("SQLite3");
    s.extra = QStringLiteral("Database=") + dir.filePath(QStringLiteral("p.db"));
    // Raw ODBC handles are used so that ParamBuffers is checked on its own, without OdbcBackend's
    // binding and fetching.
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    ASSERT_TRUE(odbc::succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)));
    // ODBC requires the version attribute on the environment before a connection handle is
    // allocated from it.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    ASSERT_TRUE(odbc::succeeded(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc)));
    ASSERT_TRUE(odbc::succeeded(SQLDriverConnectW(dbc, nullptr, odbc::wide(s.connectionString()), SQL_NTS, nullptr, 0,
                                                  nullptr, SQL_DRIVER_NOPROMPT)));
    {
        const Params params = {
            {QStringLiteral("T"), ParamType::Text, Direction::InOut, QStringLiteral("Çağrı Ödeme")},
            {QStringLiteral("I"), ParamType::Int32, Direction::InOut, -42},
            {QStringLiteral("B"), ParamType::Bool, Direction::InOut, true},
            {QStringLiteral("F"), ParamType::Float, Direction::InOut, 2.5},
            {QStringLiteral("D"), ParamType::DateTime, Direction::InOut, QDateTime(QDate(2026, 5, 19), QTime(8, 30, 1, 250))},
            {QStringLiteral("L"), ParamType::Blob, Direction::InOut, QByteArray("\x00\x7f", 2)},
            {QStringLiteral("N"), ParamType::Int32, Direction::InOut, QVariant()},
        };
        odbc::Statement st(dbc);
        st.check(SQLPrepareW(st.handle(), odbc::wide(QStringLiteral("SELECT ?, ?, ?, ?, ?, ?, ?")), SQL_NTS), "prepare");
        odbc::ParamBuffers buffers;
        // Binding in list order makes parameter i the i-th ? marker, which is what
        // buffers.value(i) reads back.
        for (const Param& p : params) buffers.bind(st.handle(), p, p.direction);
        st.check(SQLExecute(st.handle()), "execute");
        for (qsizetype i = 0; i < params.size(); ++i)
            EXPECT_EQ(buffers.value(i), params[i].value) << params[i].name.toStdString();
    }
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
}

TEST_F(OdbcSqlite, ProcedureCallNamesAreCheckedBeforeUse)
{
    Params none;
    // A semicolon, parentheses, a quote with a comment start and an empty name are each refused
    // with a Parameter error.
    for (const char* name : {"ap_X; DROP TABLE t", "ap_X(1)", "ap_X'--", ""}) {
        try {
            backend->callProcedure(QLatin1String(name), none, 5);
            ADD_FAILURE() << name << ": no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), Error::Kind::Parameter) << name;
        }
    }
}

}  // namespace
