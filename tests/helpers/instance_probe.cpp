// A stand-in for the program in the single-instance tests: runs the guard the
// way the start-up does and talks to the test on standard input and output.
//
//   out: "RUN <count>"               admitted; <count> as the record holds it
//        "MESSAGE <kind> <text>"     a message the start-up showed (refused copy)
//        "ACTIVATED"                 a refused copy asked this one forward
//        "COUNT <count>"             answer to "count"
//   in:  "count"                     report the record's count
//        "quit"                      end normally (the count is lowered)
//        "die"                       end at once, as a crash would
#include "shell/Dialogs.h"
#include "shell/InstanceGuard.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

void say(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

class PrintingDialogs : public shell::Dialogs {
public:
    void message(const QString& text, shell::MessageKind kind) override
    {
        say(QStringLiteral("MESSAGE %1 %2").arg(int(kind)).arg(text));
    }
    bool confirm(const QString&) override { return false; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&) override { return {}; }
    int exec(QDialog&) override { return QDialog::Rejected; }
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PrintingDialogs dialogs;
    shell::InstanceGuard guard(QCoreApplication::applicationFilePath());
    if (shell::refuseSecondCopy(guard, dialogs))
        return 3;

    guard.setActivationHandler([] { say(QStringLiteral("ACTIVATED")); });
    say(QStringLiteral("RUN %1").arg(guard.sharedCount()));

    QFile in;
    in.open(stdin, QIODevice::ReadOnly);
    QSocketNotifier notifier(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        const QByteArray command = in.readLine().trimmed();
        if (command == "count")
            say(QStringLiteral("COUNT %1").arg(guard.sharedCount()));
        else if (command == "die")
            ::_exit(9);
        else if (command == "quit" || command.isEmpty())
            app.quit();
    });
    return app.exec();
}
