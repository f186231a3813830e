/*
 * Builds the error log's path beside an executable, formats one error as a single " : "-joined
 * line and appends it in code page 1254 with CRLF line ends. ErrorLog holds only the path, and
 * each append opens, writes and closes the file on its own.
 */
#include "diagnostics/ErrorLog.h"

#include "shell/TurkishCodePage.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace diagnostics {
namespace {

QString oneLine(QString text)
{
    // The pair is replaced first, so a Windows line end becomes one space rather than two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

}  // namespace

QString errorLogPathFor(const QString& executablePath)
{
    const QFileInfo info(executablePath);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Requiring dot > 0 keeps a name that only starts with a dot whole: ".cfg" becomes ".cfg.log",
    // while "Bayi.exe" becomes "Bayi.log".
    const QString base = dot > 0 ? name.left(dot) : name;
    // The folder is cut from the given text, so its separators stay exactly as they were passed.
    const QString folder = executablePath.left(executablePath.size() - name.size());
    return folder + base + QStringLiteral(".log");
}

QString defaultErrorLogPath()
{
    return errorLogPathFor(QCoreApplication::applicationFilePath());
}

QString formatErrorTime(const QDateTime& when)
{
    return when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString ErrorLog::formatLine(const QDateTime& when, const QString& activeWindow, const QString& className,
                             const QString& message)
{
    return QStringList{formatErrorTime(when), oneLine(activeWindow), QString(), oneLine(className), oneLine(message)}
        .join(QStringLiteral(" : "));
}

bool ErrorLog::append(const QDateTime& when, const QString& activeWindow, const QString& className,
                      const QString& message) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray line = shell::toCodePage1254(formatLine(when, activeWindow, className, message));
    line.append("\r\n");
    return file.write(line) == line.size() && file.flush();
}

}  // namespace diagnostics
