/*
 * Checks that programVersion reports the four-part BAYI_VERSION given by the build, that
 * fileVersion reads the same from the running test executable, and that an unversioned file or a
 * missing path gives an empty string.
 */
#include "shell/FileVersion.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryFile>

namespace {

TEST(FileVersion, OwnExecutableHasTheBuiltVersionOthersNone)
{
    // CMake's project version, four numbers.
    EXPECT_EQ(shell::programVersion(), QString::fromLatin1(BAYI_VERSION));
    EXPECT_EQ(shell::programVersion().split(u'.').size(), 4);
    EXPECT_EQ(shell::fileVersion(QCoreApplication::applicationFilePath()), shell::programVersion());

    QTemporaryFile other;
    ASSERT_TRUE(other.open());
    EXPECT_EQ(shell::fileVersion(other.fileName()), QString());
    EXPECT_EQ(shell::fileVersion(QStringLiteral("/yok/boyle/bir/dosya.exe")), QString());
}

}  // namespace
