#pragma once

#include "shell/TerminalYetkileri.h"
#include "platform/db/Connection.h"

#include <QString>

#include <functional>
#include <memory>

namespace catalogue {
class TStokBilgi;
}
namespace data {
struct TProgramUser;
class TDataListeModul;
}  // namespace data

namespace shell {

class Dialogs;
class TProperties;
class TfrmPreloader;

// The long-lived objects of one run, handed by reference to every page and
// dialog instead of globals. Tests build their own. The objects of the floors
// above (user, stock information, data module) are held through shared
// pointers, which free them with the deleter of the code that made them, so
// the context needs none of their headers.
struct AppContext {
    explicit AppContext(Dialogs& dialogs);
    ~AppContext();

    Dialogs& dialogs;
    // Created with the main window, freed when it closes.
    std::unique_ptr<TProperties> properties;
    // The company database (dbSirket); open from login to ProgramClose.
    std::shared_ptr<db::Connection> company;
    // The logged-in user and the customer worked for; created with the main window.
    std::shared_ptr<data::TProgramUser> user;
    // The customer terminal's permissions, loaded once at the first show
    // (YetkiYukle); all granted for salesmen and without a permission row.
    // The pages that a permission governs read it when they build.
    TerminalYetkileri yetkiler;
    // The stock information of the product being put into the basket; one
    // instance for the whole run (catalogue::stokBilgi makes it on first use).
    std::shared_ptr<catalogue::TStokBilgi> stokBilgi;
    // The data module (connections, login test, presence line, keep-alive timer).
    std::shared_ptr<data::TDataListeModul> dataModule;
    // The connection id the login procedure answered (BAGLANTIID); the
    // logout passes it to ap_Logout.
    int fBaglantiID = 0;
    // The program identity text of this run ("120.t2.v1.0.0.1"), the company
    // connection's application name; kept here for the embedded databases too.
    QString programIdentity;

    // Ends the run: the main window sets it to close itself. Called by the
    // paths that abandon the run after clearing GirisYapildi (lost
    // connection, program switched off). Unset: the event loop is left.
    std::function<void()> closeMainWindow;
    // Called by MusteriYukle after it loaded a customer: the main window
    // shows it (data::musteriEkrani) and refreshes the current work.
    std::function<void()> customerChanged;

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
