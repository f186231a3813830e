#pragma once

#include "shell/TerminalYetkileri.h"

namespace data {

// The data module loads the permissions (YetkiYukle); the context keeps them.
using TerminalYetkileri = shell::TerminalYetkileri;

}  // namespace data
