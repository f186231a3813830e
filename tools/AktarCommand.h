#pragma once

#include <QStringList>
#include <QTextStream>

// bayi-admin aktar DIR SIPARIS_NO [--detay] [--kullanici KOD] [--belge-no NO]:
// sends one order of the demo databases in DIR into the embedded ERP through
// the order desk's transfer, the approval list's route by default, the order
// detail screen's with --detay. Prints the ERP document number; a failed
// transfer prints the transfer's own message on stderr and exits with 1.
int runAktarCommand(const QStringList& args, QTextStream& out, QTextStream& err);
