#include "shell/AppContext.h"

#include "data/DataListeModul.h"
#include "data/ProgramUser.h"
#include "shell/Properties.h"

namespace shell {

AppContext::AppContext(Dialogs& d) : dialogs(d) {}
AppContext::~AppContext() = default;

}  // namespace shell
