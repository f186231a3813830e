#include "shell/AppContext.h"

#include "catalogue/StokBilgi.h"
#include "data/DataListeModul.h"
#include "data/ProgramUser.h"
#include "shell/Properties.h"

namespace shell {

AppContext::AppContext(Dialogs& d) : dialogs(d), stokBilgi(std::make_unique<catalogue::TStokBilgi>()) {}
AppContext::~AppContext() = default;

}  // namespace shell
