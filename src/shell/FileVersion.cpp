/*
 * Formats the four build-time BAYI_VERSION numbers as the version text, and gives that text for an
 * executable only when its canonical path is the running program's.
 */
#include "shell/FileVersion.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace shell {

QString programVersion()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(BAYI_VERSION_MAJOR)
        .arg(BAYI_VERSION_MINOR)
        .arg(BAYI_VERSION_PATCH)
        .arg(BAYI_VERSION_TWEAK);
}

QString fileVersion(const QString& executablePath)
{
    const QFileInfo file(executablePath);
    // Without an application object the running program's path is unknown, so nothing is answered.
    if (!file.exists() || !QCoreApplication::instance())
        return {};
    const QFileInfo self(QCoreApplication::applicationFilePath());
    // Only the running executable is known to carry our version.
    if (file.canonicalFilePath() != self.canonicalFilePath())
        return {};
    return programVersion();
}

}  // namespace shell
