#include "diagnostics/ErrorLog.h"
#include "shell/TurkishCodePage.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The installed handler in a process of its own: exceptions escaping a queued
// call, a click handler and a timer slot all reach it, the program survives
// them and ends normally.
TEST(BayiApplication, ErrorsFromEveryKindOfHandlerReachTheErrorHandler)
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("probe.log"));
    QProcess probe;
    probe.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/error_probe"));
    probe.setArguments({log});
    probe.start();
    ASSERT_TRUE(probe.waitForFinished(60000)) << "probe did not end";
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0);

    const QStringList out = QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(out, (QStringList{QStringLiteral("WINDOW std::runtime_error QPushButton"),
                                QStringLiteral("WINDOW std::logic_error QTimer"),
                                QStringLiteral("RECONNECTS 1")}));

    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = shell::fromCodePage1254(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" :  : std::runtime_error : düğme hatası"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" :  : std::logic_error : zamanlayıcı hatası"))) << lines[1].toStdString();
}
