// The program's own start-up (shell::runProgram: instance guard, main window,
// first show, message loop) with its dialogs driven the way a user would work
// them, for the tests that watch how a run ends. Modal windows run their real
// loops here; a timer presses their buttons.
//
//   program_probe <scenario>
//     vazgec   the login screen is left with "Vazgeç"
//     cikis    an error reaches the error handler while the login screen is
//              open; "Çıkış" in the error window, then "Vazgeç" on the login
//              screen if it is still there
//
//   out: "MESSAGE <kind> <text>", "CONFIRM <text>", "EXEC <object name>",
//        "BACK <object name>" (its loop ended), "END <exit code>"
#include "shell/Dialogs.h"
#include "frame/Startup.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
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

void press(QDialog* dialog, const char* button)
{
    if (auto* b = dialog ? dialog->findChild<QPushButton*>(QLatin1String(button)) : nullptr)
        b->click();
    else if (dialog)
        dialog->reject();
}

class DrivenDialogs : public shell::Dialogs {
public:
    explicit DrivenDialogs(QString scenario) : m_scenario(std::move(scenario)) {}

    void message(const QString& text, shell::MessageKind kind) override
    {
        say(QStringLiteral("MESSAGE %1 %2").arg(int(kind)).arg(text));
    }
    bool confirm(const QString& text) override
    {
        say(QStringLiteral("CONFIRM ") + text);
        return false;
    }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&) override { return {}; }

    int exec(QDialog& dialog) override
    {
        const QString name = dialog.objectName();
        say(QStringLiteral("EXEC ") + name);
        QDialog* d = &dialog;
        if (name == QLatin1String("frmGirisEkrani")) {
            m_login = d;
            if (m_scenario == QLatin1String("vazgec")) {
                QTimer::singleShot(0, d, [d] { press(d, "btnHayir"); });
            } else if (m_scenario == QLatin1String("cikis")) {
                // As an error of the login procedure does: out of an event
                // handler of the open login screen.
                QTimer::singleShot(0, d, [] { throw std::runtime_error("ap_LoginKontrolNew: tb_yok tablosu yok"); });
            }
        } else if (name == QLatin1String("frmHata")) {
            QTimer::singleShot(0, d, [d] { press(d, "btnCikis"); });
        } else {
            QTimer::singleShot(0, d, [d] { d->reject(); });
        }
        const int result = dialog.exec();
        say(QStringLiteral("BACK ") + name);
        if (name == QLatin1String("frmHata") && m_login) {
            // The user goes on with the login screen the error came from.
            QPointer<QDialog> login = m_login;
            QTimer::singleShot(0, login, [login] { press(login, "btnHayir"); });
        }
        return result;
    }

private:
    QString m_scenario;
    QPointer<QDialog> m_login;
};

}  // namespace

int main(int argc, char** argv)
{
    DrivenDialogs dialogs(argc > 1 ? QString::fromLocal8Bit(argv[argc - 1]) : QString());
    const int code = shell::runProgram(argc, argv, dialogs);
    say(QStringLiteral("END %1").arg(code));
    return code;
}
