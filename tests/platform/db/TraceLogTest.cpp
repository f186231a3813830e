// The statement log for support: every statement with its parameters and
// duration, secrets masked, switched on by the settings or the environment.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Trace.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace db;

namespace {

// Checks masking on a single TraceEntry, with no connection involved.
TEST(TraceMasking, SecretParametersAndLiteralsAreHidden)
{
    TraceEntry e;
    // The literals cover a doubled quote inside a string ('Eski''Parola'), an N'' prefix, and an
    // ISPASSIVE comparison that contains "PASS" inside a longer name.
    e.text = QStringLiteral("UPDATE tb_carisabit SET sifre1 = 'Eski''Parola', CARI_ISIM = 'Çağrı Oto' WHERE cari_kod = :CARIKOD "
                            "AND PASS <> N'abc' AND ISPASSIVE = 'H'");
    // Secret-looking names include a Turkish spelling (YeniŞifre) and an output parameter.
    // ISPASSIVE and BOS_SIFRE check what stays visible.
    e.params = {
        {QStringLiteral("CARIKOD"), ParamType::Text, Direction::In, QStringLiteral("120.01")},
        {QStringLiteral("SIFRE"), ParamType::Text, Direction::In, QStringLiteral("Gizli1")},
        {QStringLiteral("YeniŞifre"), ParamType::Text, Direction::In, QStringLiteral("Gizli2")},
        {QStringLiteral("PASS"), ParamType::Text, Direction::In, QStringLiteral("Gizli3")},
        {QStringLiteral("TicarisetPassword"), ParamType::Text, Direction::Out, QStringLiteral("Gizli4")},
        {QStringLiteral("ISPASSIVE"), ParamType::Bool, Direction::In, true},
        {QStringLiteral("BOS_SIFRE"), ParamType::Text, Direction::In, QVariant()},
    };
    // 1500 microseconds must appear as "(1.5 ms)".
    e.micros = 1500;
    e.rows = 0;
    const QString line = e.describe();
    // No part of any secret may appear, not even the part before a doubled quote.
    for (const char* secret : {"Gizli", "Eski", "abc"})
        EXPECT_FALSE(line.contains(QLatin1String(secret))) << secret << ": " << line.toStdString();
    // Literals compared with sifre1 or PASS become '***' and keep their N prefix. Other literals
    // and ISPASSIVE stay, text values are quoted and the bool is not, a NULL value shows as NULL
    // even under a secret name, and an output parameter is marked "out".
    for (const char* kept : {"sifre1 = '***'", "PASS <> N'***'", "CARI_ISIM = 'Çağrı Oto'", "ISPASSIVE = 'H'", "CARIKOD='120.01'",
                             "SIFRE=***", "TicarisetPassword=*** out", "ISPASSIVE=true", "BOS_SIFRE=NULL", "(1.5 ms)"})
        EXPECT_TRUE(line.contains(QString::fromUtf8(kept))) << kept << ": " << line.toStdString();
}

// Each test gets a connection to a new, empty embedded company database in its own temporary
// folder.
class TraceLogFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // BAYI_TRACE is cleared first, so a value from the environment the tests run in cannot
        // turn the log on.
        qunsetenv("BAYI_TRACE");
        EmbeddedSettings s;
        s.companyPath = dir.filePath(QStringLiteral("c.db"));
        sqlite3* raw = nullptr;
        // sqlite3_open creates the empty company file before Connection::embedded opens it.
        ASSERT_EQ(sqlite3_open(QFile::encodeName(s.companyPath).constData(), &raw), SQLITE_OK);
        sqlite3_close(raw);
        conn = Connection::embedded(s);
        conn->open();
    }
    void TearDown() override
    {
        // Starting with an empty path stops the log, so a later test does not write into this
        // test's folder.
        TraceLog::start(QString());
        qunsetenv("BAYI_TRACE");
    }
    QString read(const QString& path)
    {
        // A file that cannot be opened reads as an empty string, which lets a test check for a log
        // that was never written.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir dir;
    ConnectionPtr conn;
};

TEST_F(TraceLogFile, EveryStatementIsWrittenWithParametersDurationAndErrors)
{
    const QString path = dir.filePath(QStringLiteral("izle.log"));
    // This runs before the log starts and must not appear in it.
    Query(*conn, QStringLiteral("CREATE TABLE k (kod TEXT, sifre TEXT)")).exec();  // before: not logged
    TraceLog::start(path);
    // The log works even though the connection's own test trace stays off.
    EXPECT_FALSE(conn->trace().isEnabled());  // the log needs no test trace
    Query(*conn, QStringLiteral("INSERT INTO k VALUES (:KOD, :SIFRE)"))
        .bindText(QStringLiteral("KOD"), QStringLiteral("Şişli"))
        .bindText(QStringLiteral("SIFRE"), QStringLiteral("CokGizli"))
        .exec();
    EXPECT_THROW(Query(*conn, QStringLiteral("SELECT * FROM yok_tablo")).open(), Error);
    TraceLog::start(QString());
    Query(*conn, QStringLiteral("SELECT kod FROM k")).open();  // after: not logged

    // SkipEmptyParts drops the empty part after the last newline, so the count is exactly the
    // statements that were logged.
    const QStringList lines = read(path).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << read(path).toStdString();
    EXPECT_TRUE(lines[0].contains(QString::fromUtf8("embedded INSERT INTO k VALUES (:KOD, :SIFRE) [KOD='Şişli', SIFRE=***]")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QLatin1String(" ms)"))) << lines[0].toStdString();
    EXPECT_FALSE(lines[0].contains(QLatin1String("CokGizli")));
    // The failing SELECT is logged with an error marker and the name of the missing table.
    EXPECT_TRUE(lines[1].contains(QLatin1String("HATA:")) && lines[1].contains(QLatin1String("yok_tablo"))) << lines[1].toStdString();
}

TEST_F(TraceLogFile, TheEnvironmentWinsOverTheSettingsSwitch)
{
    const QString fromSettings = dir.filePath(QStringLiteral("ayar.log"));
    const QString fromEnv = dir.filePath(QStringLiteral("ortam.log"));
    // configure returns the path it logs to, or an empty string when logging is off.
    EXPECT_EQ(TraceLog::configure(false, fromSettings), QString());
    EXPECT_FALSE(TraceLog::active());
    EXPECT_EQ(TraceLog::configure(true, fromSettings), fromSettings);
    EXPECT_TRUE(TraceLog::active());
    qputenv("BAYI_TRACE", fromEnv.toLocal8Bit());
    // With BAYI_TRACE set, the environment's path is used even though the settings switch is off.
    EXPECT_EQ(TraceLog::configure(false, fromSettings), fromEnv);
    Query(*conn, QStringLiteral("SELECT 1 AS BIR")).open();
    EXPECT_TRUE(read(fromEnv).contains(QLatin1String("SELECT 1 AS BIR")));
    // The settings path was active only while no statement ran, and its file must not exist
    // afterwards.
    EXPECT_FALSE(QFile::exists(fromSettings));
}

}  // namespace
