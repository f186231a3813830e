#pragma once

#include <QStringList>

class QTextStream;

// "bayi-admin ini get|set FILE SECTION KEY [VALUE] [--cipher aes|3des|text]";
// args are the words after "ini". See shell/AyarlarIniCommand.h.
int runIniCommand(const QStringList& args, QTextStream& out, QTextStream& err);
