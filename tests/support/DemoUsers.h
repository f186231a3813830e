#pragma once

#include "data/ProgramUser.h"

// The demo logins as the screens see them after the login: dealer accounts
// on a customer terminal and the salesman P01 (user type 1, or 2 for the
// order desk) on a salesman terminal. The customer a salesman works for is
// left to the caller.
namespace testsupport {

inline void demoBayi(data::TProgramUser& u, const QString& code, int terminal)
{
    u.KullaniciTipi = 0;
    u.KullaniciKodu = code;
    u.CariKodu = code;
    u.PlasiyerKodu.clear();
    u.Plasiyermi = QStringLiteral("H");
    u.TerninalNo = terminal;
}

inline void demoPlasiyer(data::TProgramUser& u, int kullaniciTipi = 1)
{
    u.KullaniciTipi = kullaniciTipi;
    u.KullaniciKodu = QStringLiteral("P01");
    u.PlasiyerKodu = QStringLiteral("P01");
    u.Plasiyermi = QStringLiteral("E");
    u.TerninalNo = 1;
}

}  // namespace testsupport
