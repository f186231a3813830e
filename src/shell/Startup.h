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

// Opens the company database of this installation into the context: the
// embedded demo databases in dataFolder (made on the first start, behind the
// wait window) or SQL Server over ODBC. A failure is shown and leaves the
// context without a connection. The status bar tells the outcome.
void openCompanyDatabase(AppContext& context, TfrmListeMain& window, TfrmPreloader& preloader,
                         const QString& dataFolder);

}  // namespace shell
