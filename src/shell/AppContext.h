#pragma once

#include "platform/db/Connection.h"

#include <functional>
#include <memory>

namespace shell {

class Dialogs;
class TProperties;
class TfrmPreloader;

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
    // The connection id the login procedure answered (BAGLANTIID); the
    // logout passes it to ap_Logout.
    int fBaglantiID = 0;

    // Ends the run: the main window sets it to close itself. Called by the
    // paths that abandon the run after clearing GirisYapildi (lost
    // connection, program switched off). Unset: the event loop is left.
    std::function<void()> closeMainWindow;

    // Set by the login screen on success; cleared by every path that abandons the run.
    bool GirisYapildi = false;
    // Set by the login screen when the user logged in with the initial password.
    bool IlkSifreDegismeli = false;
    // True between the application's activation and deactivation.
    bool applicationActive = false;

    // The wait window "Lütfen Bekleyin..." (owned by the start-up; none in tests).
    TfrmPreloader* preloader = nullptr;
};

}  // namespace shell
