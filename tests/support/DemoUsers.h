#pragma once

#include "data/ProgramUser.h"
#include "platform/db/Query.h"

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

// Gives the salesman `plasiyer` `count` more customers: B100001 onwards,
// named "BÜYÜK BAYİ <n>", in ANKARA, group BAYİ. Enough of them outnumber
// the parameters the server takes in one statement (2100).
inline void manyCustomers(db::Connection& company, const QString& plasiyer, int count)
{
    db::Query q(company, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :ADET) "
                                        "INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, IL, PLASIYER_KODU, GRUBU) "
                                        "SELECT 'B' || (100000 + i), 'BÜYÜK BAYİ ' || i, 'ANKARA', :PLS, 'BAYİ' FROM n"));
    q.bindInt(QStringLiteral("ADET"), count);
    q.bindText(QStringLiteral("PLS"), plasiyer);
    q.exec();
}

}  // namespace testsupport
