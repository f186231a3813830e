/*
 * Tests the rule that limits how many copies of one executable run at once, first as pure
 * functions on an InstanceRecord of handle and count, then with real processes. count::enter
 * admits a copy while the stored count is below the limit, writing the new handle and raised
 * count, and it leaves a refused record untouched. count::leave lowers the count but never below
 * zero. The guard's key follows the executable's full path, so each process test copies
 * instance_probe into its own temporary folder. Probe drives one copy over standard input and
 * reads its line-based reports from standard output.
 */
#include "shell/InstanceGuard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

using shell::InstanceRecord;
namespace count = shell::instance_count;

// ---------------------------------------------------------------- counting rules

struct EnterCase {
    // Used as the suffix of each generated test name.
    const char* name;
    InstanceRecord before;
    // When existed is false the record is being created, so the handle and count in before are
    // ignored.
    bool existed;
    int limit;
    bool runs;
    InstanceRecord after;
};

class InstanceCountEnter : public ::testing::TestWithParam<EnterCase> {};

TEST_P(InstanceCountEnter, AdmitsUpToTheLimitAndLeavesARefusedRecordAlone)
{
    const EnterCase& c = GetParam();
    InstanceRecord record = c.before;
    // 77 is the entering copy's handle; every admitted case expects it in the record afterwards,
    // with the count raised by one.
    EXPECT_EQ(count::enter(record, c.existed, 77, c.limit), c.runs);
    EXPECT_EQ(record.handle, c.after.handle);
    EXPECT_EQ(record.count, c.after.count);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstanceCountEnter,
    ::testing::Values(
        // A new record starts at one whatever the memory held.
        EnterCase{"NewRecord", {0, 0}, false, 1, true, {77, 1}},
        EnterCase{"NewRecordOverLeftovers", {5, 9}, false, 1, true, {77, 1}},
        EnterCase{"SecondCopyLimitOne", {12, 1}, true, 1, false, {12, 1}},
        EnterCase{"SecondCopyLimitTwo", {12, 1}, true, 2, true, {77, 2}},
        EnterCase{"ThirdCopyLimitTwo", {12, 2}, true, 2, false, {12, 2}},
        EnterCase{"ExistingRecordAtZero", {12, 0}, true, 1, true, {77, 1}},
        // A negative count is a damaged record, not room for extra copies.
        EnterCase{"NegativeCount", {12, -3}, true, 1, true, {77, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InstanceCount, LeavingNeverGoesBelowZero)
{
    InstanceRecord record{1, 2};
    count::leave(record);
    EXPECT_EQ(record.count, 1);
    count::leave(record);
    // The first leave took the count from 2 to 1 and this one to 0, so the next leave must keep it
    // at 0.
    count::leave(record);
    EXPECT_EQ(record.count, 0);
}

TEST(InstanceGuardKey, FollowsTheExecutablesFullPath)
{
    // keyFor depends only on the path string: equal paths give equal keys, and a different folder
    // gives a different key.
    const QString key = shell::InstanceGuard::keyFor(QStringLiteral("/opt/bayi/bayi"));
    EXPECT_EQ(key, shell::InstanceGuard::keyFor(QStringLiteral("/opt/bayi/bayi")));
    EXPECT_NE(key, shell::InstanceGuard::keyFor(QStringLiteral("/opt/bayi2/bayi")));
    // The Windows rule: backslashes are not part of the name.
    EXPECT_EQ(shell::InstanceGuard::keyFor(QStringLiteral("C:\\Apps\\X.exe")),
              shell::InstanceGuard::keyFor(QStringLiteral("C:AppsX.exe")));
}

// ---------------------------------------------------------------- two real processes

namespace {

// Copies the probe program into a folder of its own: its path is the guard's
// key, so every test works on records nobody else touches.
QString copyProbe(const QTemporaryDir& dir)
{
    // The probe program is expected to sit beside the test executable.
    const QString source = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("instance_probe"));
    const QString target = QDir(dir.path()).filePath(QStringLiteral("instance_probe"));
    if (!QFile::copy(source, target))
        return {};
    // Carries the source's permissions over so the copy can be started.
    QFile::setPermissions(target, QFile::permissions(source));
    return target;
}

// Starts the program when constructed and kills it on destruction if it is still running, so a
// failed assertion never leaves a probe behind. Standard error is forwarded, so only standard
// output is read as lines.
class Probe {
public:
    explicit Probe(const QString& program)
    {
        m_process.setProgram(program);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    ~Probe()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // The next line starting with `prefix`; every line read is kept.
    QString waitFor(const QString& prefix)
    {
        // Lines already read by an earlier call or by finish are searched first, and m_used keeps
        // any line from being returned twice.
        for (const QString& line : std::as_const(m_lines)) {
            if (line.startsWith(prefix) && !m_used.contains(line)) {
                m_used << line;
                return line;
            }
        }
        while (true) {
            while (!m_process.canReadLine()) {
                // Twenty seconds without output ends the wait, and the returned marker holds every
                // line seen so far, so the failed comparison shows them.
                if (!m_process.waitForReadyRead(20000))
                    return QStringLiteral("<nothing: %1>").arg(m_lines.join(QLatin1Char('|')));
            }
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            m_lines << line;
            // Lines with another prefix stay in m_lines for later calls.
            if (line.startsWith(prefix)) {
                m_used << line;
                return line;
            }
        }
    }

    void send(const char* command) { m_process.write(QByteArray(command) + '\n'); }

    int finish()
    {
        // Closes the probe's standard input, then waits up to twenty seconds for it to end.
        m_process.closeWriteChannel();
        m_process.waitForFinished(20000);
        // Lines written just before the end.
        while (m_process.canReadLine())
            m_lines << QString::fromUtf8(m_process.readLine()).trimmed();
        // A crash or kill gives -1 instead of an exit code.
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

    const QStringList& lines() const { return m_lines; }

private:
    QProcess m_process;
    QStringList m_lines;
    QStringList m_used;
};

}  // namespace

TEST(InstanceGuardProcesses, SecondStartOfTheSameCopyIsRefusedAndLeavesTheCountAlone)
{
    QTemporaryDir dir;
    const QString program = copyProbe(dir);
    ASSERT_FALSE(program.isEmpty());

    Probe first(program);
    ASSERT_EQ(first.waitFor(QStringLiteral("RUN")), QStringLiteral("RUN 1"));

    Probe second(program);
    // The refused copy never prints RUN; its only line is the message, and it exits with 3.
    EXPECT_EQ(second.finish(), 3);
    EXPECT_EQ(second.lines(), QStringList{QStringLiteral("MESSAGE 1 Program zaten çalışıyor")});

    // The refused copy asked the running one forward and, having ended, did
    // not lower the count.
    EXPECT_EQ(first.waitFor(QStringLiteral("ACTIVATED")), QStringLiteral("ACTIVATED"));
    // The count command makes the first copy report the stored count, which is still one after the
    // refused copy has ended.
    first.send("count");
    EXPECT_EQ(first.waitFor(QStringLiteral("COUNT")), QStringLiteral("COUNT 1"));

    // The running copy's end lowers it: the next start is the first again.
    first.send("quit");
    EXPECT_EQ(first.finish(), 0);
    Probe third(program);
    // After the first copy quit the count is back to zero, so the third start is admitted as the
    // first.
    EXPECT_EQ(third.waitFor(QStringLiteral("RUN")), QStringLiteral("RUN 1"));
    third.send("quit");
    EXPECT_EQ(third.finish(), 0);
}

TEST(InstanceGuardProcesses, CopiesInTwoFoldersBothRun)
{
    QTemporaryDir dirA, dirB;
    const QString a = copyProbe(dirA);
    const QString b = copyProbe(dirB);
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());

    Probe first(a);
    ASSERT_EQ(first.waitFor(QStringLiteral("RUN")), QStringLiteral("RUN 1"));
    Probe second(b);
    // Different folders give different keys, so each copy sees its own count of one.
    EXPECT_EQ(second.waitFor(QStringLiteral("RUN")), QStringLiteral("RUN 1"));

    second.send("quit");
    first.send("quit");
    EXPECT_EQ(second.finish(), 0);
    EXPECT_EQ(first.finish(), 0);
    // Neither copy was refused, so the first one was never asked forward.
    EXPECT_FALSE(first.lines().contains(QStringLiteral("ACTIVATED")));
}

TEST(InstanceGuardProcesses, ACopyThatDiedDoesNotLockTheProgramOut)
{
    QTemporaryDir dir;
    const QString program = copyProbe(dir);
    ASSERT_FALSE(program.isEmpty());

    Probe crashed(program);
    ASSERT_EQ(crashed.waitFor(QStringLiteral("RUN")), QStringLiteral("RUN 1"));
    // Whatever record the dead copy left behind must not stop the next start from being admitted
    // with a count of one.
    crashed.send("die");
    EXPECT_EQ(crashed.finish(), 9);

    Probe next(program);
    EXPECT_EQ(next.waitFor(QStringLiteral("RUN")), QStringLiteral("RUN 1"));
    // And it guards as before.
    Probe refused(program);
    // While next is running, another start is refused just as before.
    EXPECT_EQ(refused.finish(), 3);
    next.send("quit");
    EXPECT_EQ(next.finish(), 0);
}
