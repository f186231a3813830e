#pragma once

#include <QString>

class QCoreApplication;
class QTranslator;

namespace shell {

struct AppContext;
struct DatabaseChoice;
class TfrmListeMain;
class TfrmPreloader;

class Dialogs;

// The program: single-instance guard, application, context, main window,
// databases, message loop. Answers the process's exit code. The first form
// shows real windows; the second shows them through the given dialogs (a
// program of the tests drives the start-up with it).
int runProgram(int argc, char** argv);
int runProgram(int argc, char** argv, Dialogs& dialogs);

// Qt's own texts (file dialogs, context menus, standard buttons) in Turkish,
// from the translations installed with Qt (found through QLibraryInfo).
// Answers the installed translator, owned by the application; nothing when
// the translations are not there.
QTranslator* installQtTranslations(QCoreApplication& app);

// One line for the status bar saying which databases this run works on, and
// a longer text for its tool tip. Never holds a credential.
struct DatabaseNote {
    QString text;
    QString detail;
};
DatabaseNote describeDatabases(const DatabaseChoice& choice);

// Makes the embedded demo databases in dataFolder on the first start (behind
// the wait window) when the installation names no server, and tells in the
// status bar what the run works on. The login opens the connection.
void prepareDatabases(AppContext& context, TfrmListeMain& window, TfrmPreloader& preloader,
                      const QString& dataFolder);

}  // namespace shell
