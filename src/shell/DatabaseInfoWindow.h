#pragma once

#include <QString>

namespace shell {

// Until the main window frame exists: make sure the demo databases are in the
// user's data folder (creating them on first start) and show a window that
// says which databases were opened and what they hold.
int runDatabaseInfoWindow(const QString& dataFolder);

}  // namespace shell
