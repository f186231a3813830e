#include "shell/DatabaseChoice.h"
#include "shell/DemoDatabases.h"
#include "shell/Gorunum.h"
#include "frame/Startup.h"
#include "shell/TfrmPreloader.h"
#include "shell/TimerTable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QThread>
#include <QScreen>
#include <QTranslator>
#include <QCoreApplication>

#include <stdexcept>

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(DemoDatabases, AreMovedInOnlyWhenBothAreComplete)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("veri"));

    // A first start that fails half-way leaves nothing behind.
    EXPECT_THROW(shell::installDemoDatabases(folder,
                                             [](const QString& scratch) {
                                                 writeFile(QDir(scratch).filePath(QStringLiteral("company.db")), "yarım");
                                                 throw std::runtime_error("kesildi");
                                             }),
                 std::runtime_error);
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("company.db"))));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

    // A writer that forgets one file is a failure too.
    EXPECT_THROW(shell::installDemoDatabases(folder,
                                             [](const QString& scratch) {
                                                 writeFile(QDir(scratch).filePath(QStringLiteral("company.db")), "tek");
                                             }),
                 std::runtime_error);
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("company.db"))));

    // A complete run replaces what was there.
    writeFile(QDir(folder).filePath(QStringLiteral("erp.db")), "eski");
    shell::installDemoDatabases(folder, [](const QString& scratch) {
        writeFile(QDir(scratch).filePath(QStringLiteral("company.db")), "şirket");
        writeFile(QDir(scratch).filePath(QStringLiteral("erp.db")), "erp");
    });
    EXPECT_EQ(readFile(QDir(folder).filePath(QStringLiteral("company.db"))), QByteArray("şirket"));
    EXPECT_EQ(readFile(QDir(folder).filePath(QStringLiteral("erp.db"))), QByteArray("erp"));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("company.db"), QStringLiteral("erp.db")}));
}

TEST(DatabaseNote, NamesTheDemoFilesAndKeepsServerValuesOutOfSight)
{
    shell::DatabaseChoice embedded;
    embedded.embedded.companyPath = QStringLiteral("/home/ali/.local/share/Bayi/company.db");
    embedded.embedded.erpPath = QStringLiteral("/home/ali/.local/share/Bayi/erp.db");
    const shell::DatabaseNote demo = shell::describeDatabases(embedded);
    EXPECT_EQ(demo.text, QStringLiteral("Veritabanı: gömülü demo (company.db, erp.db)"));
    EXPECT_TRUE(demo.detail.contains(embedded.embedded.companyPath));
    EXPECT_TRUE(demo.detail.contains(embedded.embedded.erpPath));

    shell::DatabaseChoice odbc;
    odbc.kind = shell::DatabaseChoice::Kind::Odbc;
    odbc.odbc.server = QStringLiteral("sunucu.example\\SQL");
    odbc.odbc.database = QStringLiteral("GIZLIDB");
    odbc.odbc.user = QStringLiteral("gizlikullanici");
    odbc.odbc.password = QStringLiteral("gizlisifre");
    const shell::DatabaseNote server = shell::describeDatabases(odbc);
    EXPECT_EQ(server.text, QStringLiteral("Veritabanı: SQL Server (ODBC)"));
    for (const QString& secret : {odbc.odbc.server, odbc.odbc.database, odbc.odbc.user, odbc.odbc.password}) {
        EXPECT_FALSE(server.text.contains(secret));
        EXPECT_FALSE(server.detail.contains(secret));
    }
}

TEST(Preloader, RunsTheWorkElsewhereAndHandsOnItsFailure)
{
    shell::TfrmPreloader preloader;
    EXPECT_EQ(preloader.windowTitle(), QStringLiteral("Lütfen Bekleyin..."));
    QThread* workThread = nullptr;
    bool visibleDuringWork = false;
    preloader.runWhile([&](const shell::TfrmPreloader::Progress& progress) {
        workThread = QThread::currentThread();
        visibleDuringWork = preloader.isVisible();
        progress(QStringLiteral("Ürünler yazılıyor"));
    });
    EXPECT_NE(workThread, nullptr);
    EXPECT_NE(workThread, QThread::currentThread());
    EXPECT_TRUE(visibleDuringWork);
    EXPECT_FALSE(preloader.isVisible());
    EXPECT_EQ(preloader.detail(), QString());

    EXPECT_THROW(preloader.runWhile([](const shell::TfrmPreloader::Progress&) { throw std::runtime_error("disk dolu"); }),
                 std::runtime_error);
    EXPECT_FALSE(preloader.isVisible());
}

TEST(Preloader, IsCentredOnTheScreenHoweverItIsShown)
{
    shell::TfrmPreloader preloader;
    preloader.show();  // as the login does, without runWhile
    ASSERT_NE(preloader.screen(), nullptr);
    const QPoint middle = preloader.screen()->availableGeometry().center();
    EXPECT_LE((preloader.geometry().center() - middle).manhattanLength(), 2)
        << preloader.geometry().center().x() << "," << preloader.geometry().center().y();
    preloader.hide();
}

TEST(QtTranslations, QtsOwnTextsAreTurkish)
{
    QTranslator* translator = shell::installQtTranslations(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("Tamam"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("Kaydet"));
    // Other tests see Qt as it comes.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

TEST(Look, ColourNumbersAreBlueGreenRed)
{
    struct Case {
        int number;
        const char* rgb;
    };
    // The settings object's defaults with their RGB forms.
    for (const Case& c : {Case{15792379, "#fbf8f0"}, Case{8000477, "#dd137a"}, Case{16512, "#804000"},
                          Case{13303807, "#ffffca"}, Case{16776960, "#00ffff"}, Case{0, "#000000"}}) {
        EXPECT_EQ(shell::colourOf(c.number).name(), QLatin1String(c.rgb)) << c.number;
    }
}

TEST(Timers, BannerIntervalFollowsTheSettingOnceSet)
{
    EXPECT_EQ(shell::bannerInterval(0), 18000);
    EXPECT_EQ(shell::bannerInterval(25), 25000);
}

}  // namespace
