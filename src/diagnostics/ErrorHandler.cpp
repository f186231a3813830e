/*
 * Takes a described exception and first tries a silent reconnect when HataKontrol calls it a lost
 * connection. Otherwise it appends a log line and shows TfrmHata, at most one window at a time.
 * Each optional hook (main window, reconnect, wait window, customer, transport, clock) is checked
 * before use. The window's send action calls sendReport, which rereads the settings and mails
 * through TMailSend, and choosing Çıkış ends the run.
 */
#include "diagnostics/ErrorHandler.h"

#include "diagnostics/BayiApplication.h"
#include "diagnostics/TMailSend.h"
#include "diagnostics/TfrmHata.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"
#include "shell/FileVersion.h"
#include "shell/Properties.h"

#include <QApplication>
#include <QDebug>

namespace diagnostics {

ErrorHandler::ErrorHandler(shell::AppContext& context, QString logPath)
    : m_context(context), m_log(std::move(logPath))
{
}

// Clears the application's handler only when it is still this one, so a handler installed later is
// left in place.
ErrorHandler::~ErrorHandler()
{
    // The application must not deliver to a handler that is gone.
    if (auto* app = qobject_cast<BayiApplication*>(QCoreApplication::instance());
        app && app->errorHandler() == this)
        app->setErrorHandler(nullptr);
}

// The clock hook fixes the log and window times; without it the local current time is used.
QDateTime ErrorHandler::now() const
{
    return m_now ? m_now() : QDateTime::currentDateTime();
}

void ErrorHandler::handleCurrentException(const QObject* sender)
{
    handle(sender, describeCurrentException());
}

void ErrorHandler::logOnly(const QString& className, const QString& message)
{
    const QWidget* active = QApplication::activeWindow();
    // The log line carries the active window's object name, or an empty one; a failed write only
    // produces a warning.
    if (!m_log.append(now(), active ? active->objectName() : QString(), className, message))
        qWarning().noquote() << "error log cannot be written:" << m_log.path();
}

void ErrorHandler::handle(const QObject* sender, const CaughtError& error)
{
    handle(sender ? QString::fromLatin1(sender->metaObject()->className()) : QString(), error);
}

void ErrorHandler::handle(const QString& senderClass, const CaughtError& caught)
{
    // Closed before anything else, whether the error then ends in a reconnect or in the window.
    if (m_closeWaitWindow)
        m_closeWaitWindow();

    const QWidget* active = QApplication::activeWindow();
    const QString activeName = active ? active->objectName() : QString();

    CaughtError error = caught;
    // A reconnect is tried only when HataKontrol matches and a hook is set; a call that returns
    // ends the handling, whatever it answers, with no log line and no window.
    if (HataKontrol(error) && m_reconnect) {
        try {
            m_reconnect();
            return;
        } catch (...) {
            // The reconnect itself failed in a way it did not report: that
            // error is the one the user sees.
            error = describeCurrentException();
        }
    }

    // One time stamp is shared by the log line and the window.
    const QDateTime when = now();
    // A log that cannot be written (a read-only program folder) must not
    // cost the user the error window.
    if (!m_log.append(when, activeName, error.className, error.message))
        qWarning().noquote() << "error log cannot be written:" << m_log.path();

    // An error raised while the window is up (a timer, say) is logged but
    // does not stack a second window on the first.
    if (m_windowShowing)
        return;
    showErrorWindow(senderClass, error, when);
}

void ErrorHandler::showErrorWindow(const QString& senderClass, const CaughtError& error, const QDateTime& when)
{
    // The window shows the main window's caption, or an empty one, and the version read from the
    // running executable.
    TfrmHata::Fields fields;
    fields.sender = senderClass;
    fields.className = error.className;
    fields.caption = m_mainWindow ? m_mainWindow->windowTitle() : QString();
    fields.version = shell::fileVersion(QCoreApplication::applicationFilePath());
    fields.message = error.message;
    fields.time = when;

    const ErrorReportSettings settings = reportSettings();
    ErrorReportData base;
    base.supportFirm = settings.supportFirm;
    base.company = m_context.properties ? m_context.properties->Company : QString();
    base.programTitle = settings.programTitle;
    if (m_customer) {
        const ReportCustomer customer = m_customer();
        base.customerCode = customer.code;
        base.customerName = customer.name;
    }

    // Reset's destructor clears m_windowShowing on every way out of this method, including an
    // exception thrown from exec.
    m_windowShowing = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_windowShowing};

    TfrmHata window(fields, base, m_context.dialogs, [this](const QStringList& lines) { return sendReport(lines); },
                    m_mainWindow.data());
    QApplication::beep();
    const int result = m_context.dialogs.exec(window);
    // Any result other than Cikis leaves the program running.
    if (result != TfrmHata::Cikis)
        return;

    // "Çıkış": the run is over without the exit question and without logout.
    m_context.GirisYapildi = false;
    if (m_mainWindow)
        m_mainWindow->close();
    else
        QCoreApplication::quit();
}

ErrorReportSettings ErrorHandler::reportSettings() const
{
    // Without properties, a default-constructed AyarlarIni is read instead.
    if (m_context.properties)
        return ErrorReportSettings::fromIni(m_context.properties->Ini());
    return ErrorReportSettings::fromIni(shell::AyarlarIni());
}

bool ErrorHandler::sendReport(const QStringList& lines) const
{
    const ErrorReportSettings settings = reportSettings();
    // With no mail server or address in the settings, nothing is built and the report counts as
    // not sent.
    if (!settings.canMail()) {
        qWarning() << "error report not sent: no mail server or address in the settings";
        return false;
    }
    const QString company = m_context.properties ? m_context.properties->Company : QString();
    QString password = m_context.properties ? m_context.properties->DecodedEmailPass() : QString();
    // Without a factory, a null transport is handed on and TMailSend's own choice applies.
    std::unique_ptr<SmtpTransport> transport = m_transportFactory ? m_transportFactory() : nullptr;
    bool sent = false;
    {
        TMailSend mail(settings.smtpServer, company + QStringLiteral(" - ") + settings.programName, password,
                       settings.senderAddress, std::move(transport));
        sent = mail.SendMesaj(settings.supportAddress, QStringLiteral("Hata Kaydı"), lines);
        if (!sent)
            qWarning().noquote() << "error report not sent:" << mail.lastError();
    }
    // The mail object has been destroyed at the end of the block above, and then the local copy of
    // the decoded password is overwritten with zeros.
    password.fill(QChar(0));
    return sent;
}

}  // namespace diagnostics
