#pragma once

#include <QStringList>
#include <QTextStream>

// The sub-commands of bayi-admin. Each takes the arguments after its own
// name and returns the process exit code; errors go to err.
int runDemoDbCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int runQueryCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int runCallCommand(const QStringList& args, QTextStream& out, QTextStream& err);
