#include "IniCommand.h"

#include "shell/AyarlarIniCommand.h"

// The command lives in the core library so that the tests run the very code
// the tool does.
int runIniCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    return shell::runAyarlarIniCommand(args, out, err);
}
