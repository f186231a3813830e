/*
 * Checks how chooseDatabase turns the settings file, read through TProperties, into a connection
 * choice, using the folder, path and file-writing helpers of AyarlarIniFixture. When there is no
 * usable server entry, it picks the embedded SQLite pair in the given data folder. It reports the
 * demo as missing unless both files carry this build's demo stamp in their user_version. A Host
 * entry, or a Host_Local entry when the local connection is switched on, gives an ODBC choice
 * instead. That choice takes its driver from the Kurulum section, and its port, database and login
 * come from values this test never writes.
 */
#include "AyarlarIniFixture.h"

#include "server/demo/DemoData.h"
#include "shell/DatabaseChoice.h"
#include "shell/Properties.h"

#include <QDir>

#include <sqlite3.h>
#include <string>

using shell::DatabaseChoice;
using shell::TProperties;

using DatabaseChoiceTest = AyarlarIniFixture;

TEST_F(DatabaseChoiceTest, NoServerMeansTheEmbeddedDemoDatabases)
{
    // The data folder is only created further down, so the first rounds ask for paths inside a
    // folder that does not exist yet.
    const QString data = QDir(folder()).filePath(QStringLiteral("veri"));
    // No file at all, and a file whose server entries are empty.
    for (const QByteArray& content : {QByteArray(), QByteArray("[Connect]\nHost=\nHost_Local=\nPort=x\n")}) {
        // Each round starts from no file, so the round with empty content really has none.
        QFile::remove(path());
        if (!content.isEmpty())
            writeFile(content);
        const DatabaseChoice c = shell::chooseDatabase(TProperties(ini()), data);
        ASSERT_EQ(c.kind, DatabaseChoice::Kind::Embedded);
        EXPECT_EQ(c.embedded.companyPath, QDir(data).filePath(QStringLiteral("company.db")));
        EXPECT_EQ(c.embedded.erpPath, QDir(data).filePath(QStringLiteral("erp.db")));
        EXPECT_TRUE(c.demoMissing);
    }

    // Files of a demo set count when this build made them; a set stamped by
    // another build, or not at all, is made again.
    ASSERT_TRUE(QDir().mkpath(data));
    const auto stamp = [&](qint64 value) {
        for (const char* name : {"company.db", "erp.db"}) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(QDir(data).filePath(QString::fromLatin1(name)).toUtf8().constData(), &db), SQLITE_OK);
            const std::string sql = "PRAGMA user_version = " + std::to_string(value);
            EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
    };
    stamp(0);
    EXPECT_TRUE(shell::chooseDatabase(TProperties(ini()), data).demoMissing);
    // Flipping one bit gives a value that is sure to differ from this build's stamp.
    stamp(demo::demoDataStamp() ^ 0x10);
    EXPECT_TRUE(shell::chooseDatabase(TProperties(ini()), data).demoMissing);
    stamp(demo::demoDataStamp());
    EXPECT_FALSE(shell::chooseDatabase(TProperties(ini()), data).demoMissing);
}

TEST_F(DatabaseChoiceTest, NamedServerIsReachedOverOdbcWithTheInstallationsCredentials)
{
    // The value is written with the extra "aes" argument, yet c.odbc.server must still equal the
    // plain text given here.
    adminSet(QStringLiteral("Connect"), QStringLiteral("Host"), QStringLiteral("SRV01\\B2B"), QStringLiteral("aes"));
    adminSet(QStringLiteral("Kurulum"), QStringLiteral("OdbcSurucu"), QStringLiteral("ODBC Driver 18 for SQL Server"));
    const DatabaseChoice c = shell::chooseDatabase(TProperties(ini()), folder());
    ASSERT_EQ(c.kind, DatabaseChoice::Kind::Odbc);
    EXPECT_EQ(c.odbc.driver, QStringLiteral("ODBC Driver 18 for SQL Server"));
    EXPECT_EQ(c.odbc.server, QStringLiteral("SRV01\\B2B"));
    // The test set only Host and OdbcSurucu, so the port, database and login checked here do not
    // come from entries the test wrote.
    EXPECT_EQ(c.odbc.port, 2500);
    EXPECT_EQ(c.odbc.database, QStringLiteral("BAYI_SIPARIS"));
    EXPECT_EQ(c.odbc.user, QStringLiteral("bayi_istemci"));
    EXPECT_EQ(c.odbc.password, QStringLiteral("Bayi.Istemci.26"));
}

TEST_F(DatabaseChoiceTest, LocalServerAloneNamesAServer)
{
    adminSet(QStringLiteral("Connect"), QStringLiteral("Host_Local"), QStringLiteral("192.168.1.10"),
             QStringLiteral("aes"));
    TProperties p(ini());
    // Host_Local is set with local connection switched on and no Host entry, so the server name
    // can only come from Host_Local.
    p.SetLocalConnection(true);
    const DatabaseChoice c = shell::chooseDatabase(p, folder());
    ASSERT_EQ(c.kind, DatabaseChoice::Kind::Odbc);
    EXPECT_EQ(c.odbc.server, QStringLiteral("192.168.1.10"));
}
