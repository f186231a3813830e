#pragma once

#include "platform/db/Connection.h"

#include <memory>

namespace shell {

class Dialogs;
class TProperties;

// The long-lived objects of one run, handed by reference to every page and
// dialog instead of globals. Tests build their own.
struct AppContext {
    explicit AppContext(Dialogs& dialogs);
    ~AppContext();

    Dialogs& dialogs;
    // Created with the main window, freed when it closes.
    std::unique_ptr<TProperties> properties;
    // The company database (dbSirket); open from login to ProgramClose.
    std::shared_ptr<db::Connection> company;

    // Set by the login screen on success; cleared by every path that abandons the run.
    bool GirisYapildi = false;
    // Set by the login screen when the user logged in with the initial password.
    bool IlkSifreDegismeli = false;
    // True between the application's activation and deactivation.
    bool applicationActive = false;
};

}  // namespace shell
