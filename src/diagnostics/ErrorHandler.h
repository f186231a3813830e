#pragma once

#include "diagnostics/CaughtError.h"
#include "diagnostics/ErrorLog.h"
#include "diagnostics/ErrorReport.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QObject;

namespace shell {
struct AppContext;
}

namespace diagnostics {

class SmtpTransport;

// The customer the report names: code and title.
struct ReportCustomer {
    QString code;
    QString name;
};

// The application-wide error handler. Every exception that escapes an event
// handler (BayiApplication::notify) comes here: a lost company connection is
// re-opened silently; anything else is appended to the error log and shown in
// the error window.
//
// Only the context is required. The rest is wired by the main window when the
// objects it names exist; until then the handler does without them.
class ErrorHandler {
public:
    explicit ErrorHandler(shell::AppContext& context, QString logPath = defaultErrorLogPath());
    // Uninstalls itself from the BayiApplication it was given to.
    ~ErrorHandler();

    // The window the error window is centred on, whose caption it shows and
    // which "Çıkış" closes.
    void setMainWindow(QWidget* mainWindow) { m_mainWindow = mainWindow; }
    // Re-opens the company connection (the data module's BaglantiKontrol). It
    // reports a server that is really gone itself; its answer is not needed.
    // Without it a lost connection is shown like any other error.
    void setReconnect(std::function<bool()> reconnect) { m_reconnect = std::move(reconnect); }
    // Closes the wait window (TfrmPreloader) when it is showing.
    void setCloseWaitWindow(std::function<void()> close) { m_closeWaitWindow = std::move(close); }
    // The customer worked for, for the report.
    void setCurrentCustomer(std::function<ReportCustomer()> customer) { m_customer = std::move(customer); }
    // The mail transport of each report; libcurl when not set.
    void setMailTransportFactory(std::function<std::unique_ptr<SmtpTransport>()> factory)
    {
        m_transportFactory = std::move(factory);
    }
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }

    // Handles one error raised while sender (may be null) was handling an event.
    void handle(const QObject* sender, const CaughtError& error);
    // The same with the sender's class name taken beforehand (the sender may
    // be gone by the time its error arrives).
    void handle(const QString& senderClass, const CaughtError& error);
    // The same for the exception being caught; call from inside a catch block.
    void handleCurrentException(const QObject* sender);
    // Appends a line for an error a screen handled itself (it told the user
    // in its own words) without showing the error window.
    void logOnly(const QString& className, const QString& message);

    const ErrorLog& log() const { return m_log; }

    // The support settings as they stand now (read at every report).
    ErrorReportSettings reportSettings() const;
    // Mails a report to support; false when it could not be sent.
    bool sendReport(const QStringList& lines) const;

private:
    void showErrorWindow(const QString& senderClass, const CaughtError& error, const QDateTime& when);
    QDateTime now() const;

    shell::AppContext& m_context;
    ErrorLog m_log;
    QPointer<QWidget> m_mainWindow;
    std::function<bool()> m_reconnect;
    std::function<void()> m_closeWaitWindow;
    std::function<ReportCustomer()> m_customer;
    std::function<std::unique_ptr<SmtpTransport>()> m_transportFactory;
    std::function<QDateTime()> m_now;
    bool m_windowShowing = false;
};

}  // namespace diagnostics
