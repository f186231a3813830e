// How a run ends, watched from outside: the program's start-up in a process of
// its own (tests/helpers/program_probe), its windows worked by timers there.
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

// A copy of the probe in a folder of its own (its path names the instance
// record and its Ayarlar.ini lies beside it), with the demo databases in a
// data folder of its own, so no first start builds them.
class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString source = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("program_probe"));
        m_program = m_dir.filePath(QStringLiteral("program_probe"));
        ASSERT_TRUE(QFile::copy(source, m_program));
        QFile::setPermissions(m_program, QFile::permissions(source));

        const QString data = m_dir.filePath(QStringLiteral("xdg/data/Bayi/Bayi"));
        ASSERT_TRUE(QDir().mkpath(data));
        for (const QString& name : {QStringLiteral("company.db"), QStringLiteral("erp.db")})
            ASSERT_TRUE(QFile::copy(QDir(m_db.dir()).filePath(name), QDir(data).filePath(name)));
    }

    struct Run {
        bool ended = false;   // the process ended by itself
        int exitCode = -1;    // -1: crashed or killed
        QStringList lines;
    };

    Run run(const char* scenario, int waitMs = 20000)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("xdg/data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("xdg/config")));
        // No credential service: the remembered password is simply not kept.
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(m_program, {QString::fromLatin1(scenario)});
        Run r;
        r.ended = process.waitForFinished(waitMs);
        if (!r.ended) {
            process.kill();
            process.waitForFinished();
        }
        r.exitCode = r.ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty())
                r.lines << QString::fromUtf8(line.trimmed());
        return r;
    }

    testsupport::TestDatabase m_db;
    QTemporaryDir m_dir;
    QString m_program;
};

const QString kZatenCalisiyor = QStringLiteral("Program zaten çalışıyor");

TEST_F(ProgramRun, CancelledLoginEndsTheProcessAndTheNextStartRuns)
{
    const Run first = run("vazgec");
    EXPECT_TRUE(first.ended) << first.lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.lines, (QStringList{QStringLiteral("EXEC frmGirisEkrani"), QStringLiteral("BACK frmGirisEkrani"),
                                        QStringLiteral("END 0")}));

    // The copy that ended left nothing running: the next start is not refused.
    const Run second = run("vazgec");
    EXPECT_TRUE(second.ended);
    EXPECT_FALSE(second.lines.join(QLatin1Char('|')).contains(kZatenCalisiyor))
        << second.lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(second.lines.contains(QStringLiteral("EXEC frmGirisEkrani")));
}

TEST_F(ProgramRun, CikisInTheErrorWindowOverTheLoginScreenEndsEveryLoopAndTheRun)
{
    // An error out of the open login screen, "Çıkış" in the error window: the
    // login screen's loop ends with the run, and nothing touches the settings
    // on the way out (a press on "Vazgeç" queued by the user meanwhile
    // included).
    const Run r = run("cikis");
    EXPECT_TRUE(r.ended) << r.lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.lines, (QStringList{QStringLiteral("EXEC frmGirisEkrani"), QStringLiteral("EXEC frmHata"),
                                    QStringLiteral("BACK frmHata"), QStringLiteral("BACK frmGirisEkrani"),
                                    QStringLiteral("END 0")}));
}

}  // namespace
