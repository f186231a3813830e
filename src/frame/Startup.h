#pragma once

#include <QString>

namespace shell {

struct AppContext;
struct DatabaseChoice;
class TfrmListeMain;
class TfrmPreloader;

// The program: single-instance guard, application, context, main window,
// databases, message loop. Answers the process's exit code.
int runProgram(int argc, char** argv);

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
