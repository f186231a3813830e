#pragma once

#include <QDateTime>
#include <QString>

namespace diagnostics {

// The error log beside the executable: its path with the extension replaced
// by ".log" (Bayi.exe -> Bayi.log; an executable without an extension gets
// one). One line per error, appended, in the Turkish code page with Windows
// line ends.
QString errorLogPathFor(const QString& executablePath);
// The log of the running program.
QString defaultErrorLogPath();

// Date and time as the log and the error window show them (Turkish short
// date and long time: 31.12.2026 14:05:09).
QString formatErrorTime(const QDateTime& when);

class ErrorLog {
public:
    explicit ErrorLog(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }

    // "<time> : <active window> :  : <class> : <message>". Line breaks inside
    // the fields become spaces so that every error stays on one line.
    static QString formatLine(const QDateTime& when, const QString& activeWindow, const QString& className,
                              const QString& message);

    // Appends one line, creating the file when missing. False when the file
    // cannot be opened or written.
    bool append(const QDateTime& when, const QString& activeWindow, const QString& className,
                const QString& message) const;

private:
    QString m_path;
};

}  // namespace diagnostics
