#pragma once

#include <QStringList>

class QTextStream;

namespace shell {

// bayi-admin's "ini" command (args are the words after "ini"):
//   get FILE SECTION KEY [--cipher aes|3des|text]
//   set FILE SECTION KEY VALUE [--cipher aes|3des|text]
// With --cipher the value is enciphered before it is written (set) or
// deciphered after it is read (get) with the same code and the same
// installation key material ([Kurulum] of FILE, else the built-in defaults) as
// the client. "aes" is the form of [Connect] Host, Host_Local and Port and of
// [Kurulum] VarsayilanPort, EskiSunucu, GuncelSunucu; "3des" of KullaniciAdi,
// Sifre and Veritabani; "text" of Pass, ProgramAnahtari, PosAnahtari and
// EpostaSifresi. Answers 0 on success, 1 on a failure and 2 on wrong use;
// messages go to err.
int runAyarlarIniCommand(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace shell
