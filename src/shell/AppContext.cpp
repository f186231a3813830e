/*
 * Defines AppContext's constructor and destructor where TProperties is complete.
 */
#include "shell/AppContext.h"

#include "shell/Properties.h"

namespace shell {

AppContext::AppContext(Dialogs& d) : dialogs(d) {}
AppContext::~AppContext() = default;

}  // namespace shell
