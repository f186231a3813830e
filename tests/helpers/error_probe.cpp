// A stand-in for the program in the error handler's process tests: a real
// BayiApplication with the handler installed, three errors raised from a
// queued call, a button click and a timer slot, then the end of the run.
//
//   error_probe <log path>
//   out: "WINDOW <class> <sender>"   an error window, answered "Devam"
//        "RECONNECTS <n>"            at the end
#include "diagnostics/BayiApplication.h"
#include "diagnostics/ErrorHandler.h"
#include "platform/db/Error.h"
#include "shell/AppContext.h"
#include "shell/Dialogs.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <stdexcept>

namespace {

void say(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

class PrintingDialogs : public shell::Dialogs {
public:
    void message(const QString& text, shell::MessageKind) override { say(QStringLiteral("MESSAGE ") + text); }
    bool confirm(const QString&) override { return false; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&) override { return {}; }
    int exec(QDialog& dialog) override
    {
        const auto text = [&dialog](const char* name) {
            auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(name));
            return edit ? edit->text() : QStringLiteral("?");
        };
        say(QStringLiteral("WINDOW %1 %2").arg(text("edtSINIF"), text("edtGONDEREN")));
        return QDialog::Rejected;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    diagnostics::BayiApplication app(argc, argv);
    if (argc < 2)
        return 2;

    PrintingDialogs dialogs;
    shell::AppContext context(dialogs);
    diagnostics::ErrorHandler handler(context, QString::fromLocal8Bit(argv[1]));
    int reconnects = 0;
    handler.setReconnect([&reconnects] {
        ++reconnects;
        return true;
    });
    app.setErrorHandler(&handler);

    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked, [] { throw std::runtime_error("düğme hatası"); });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&app] {
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
        throw std::logic_error("zamanlayıcı hatası");
    });

    // Posted events arrive in order; the timer is started by the last of them
    // and ends the run once its error is handled.
    QMetaObject::invokeMethod(&app, [] {
        throw db::Error(QStringLiteral("Communication link failure"), db::Error::Kind::ConnectionLost);
    }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(&button, &QPushButton::click, Qt::QueuedConnection);
    QMetaObject::invokeMethod(&app, [&timer] { timer.start(0); }, Qt::QueuedConnection);

    const int rc = app.exec();
    say(QStringLiteral("RECONNECTS %1").arg(reconnects));
    return rc;
}
