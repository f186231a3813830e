#pragma once

#include <QStringList>
#include <QTextStream>

// bayi-admin guncelleme paket FILE --key PRIVATE.pem --out DIR [--versiyon V]
//   copies the new executable FILE into DIR as "bayi-<version>" and writes
//   beside it the update description (bayi-surum.txt) with its size, SHA-256
//   and the Ed25519 signature over that digest. The version defaults to this
//   build's.
// bayi-admin guncelleme dogrula DIR --pub PUBLIC.pem
//   the program's own check of DIR's description and package; exit 0 when it
//   verifies, 1 with the refusal text otherwise.
int runGuncellemeCommand(const QStringList& args, QTextStream& out, QTextStream& err);
