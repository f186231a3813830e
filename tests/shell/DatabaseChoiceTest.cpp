#include "AyarlarIniFixture.h"

#include "shell/DatabaseChoice.h"
#include "shell/Properties.h"

#include <QDir>

using shell::DatabaseChoice;
using shell::TProperties;

using DatabaseChoiceTest = AyarlarIniFixture;

TEST_F(DatabaseChoiceTest, NoServerMeansTheEmbeddedDemoDatabases)
{
    const QString data = QDir(folder()).filePath(QStringLiteral("veri"));
    // No file at all, and a file whose server entries are empty.
    for (const QByteArray& content : {QByteArray(), QByteArray("[Connect]\nHost=\nHost_Local=\nPort=x\n")}) {
        QFile::remove(path());
        if (!content.isEmpty())
            writeFile(content);
        const DatabaseChoice c = shell::chooseDatabase(TProperties(ini()), data);
        ASSERT_EQ(c.kind, DatabaseChoice::Kind::Embedded);
        EXPECT_EQ(c.embedded.companyPath, QDir(data).filePath(QStringLiteral("company.db")));
        EXPECT_EQ(c.embedded.erpPath, QDir(data).filePath(QStringLiteral("erp.db")));
        EXPECT_TRUE(c.demoMissing);
    }

    ASSERT_TRUE(QDir().mkpath(data));
    for (const char* name : {"company.db", "erp.db"}) {
        QFile f(QDir(data).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(shell::chooseDatabase(TProperties(ini()), data).demoMissing);
}

TEST_F(DatabaseChoiceTest, NamedServerIsReachedOverOdbcWithTheInstallationsCredentials)
{
    adminSet(QStringLiteral("Connect"), QStringLiteral("Host"), QStringLiteral("SRV01\\B2B"), QStringLiteral("aes"));
    adminSet(QStringLiteral("Kurulum"), QStringLiteral("OdbcSurucu"), QStringLiteral("ODBC Driver 18 for SQL Server"));
    const DatabaseChoice c = shell::chooseDatabase(TProperties(ini()), folder());
    ASSERT_EQ(c.kind, DatabaseChoice::Kind::Odbc);
    EXPECT_EQ(c.odbc.driver, QStringLiteral("ODBC Driver 18 for SQL Server"));
    EXPECT_EQ(c.odbc.server, QStringLiteral("SRV01\\B2B"));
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
    p.SetLocalConnection(true);
    const DatabaseChoice c = shell::chooseDatabase(p, folder());
    ASSERT_EQ(c.kind, DatabaseChoice::Kind::Odbc);
    EXPECT_EQ(c.odbc.server, QStringLiteral("192.168.1.10"));
}
