#pragma once

#include <QString>

namespace shell {
class AyarlarIni;
}

namespace data {

// Keys of Ayarlar.ini that describe this workstation and the login's own
// installation values (see docs/ayarlar-ini.md).
namespace istasyon {
inline const QString kSection = QStringLiteral("Istasyon");
inline const QString kTip = QStringLiteral("Tip");                // "Musteri" or "Plasiyer"
inline const QString kTerminalNo = QStringLiteral("TerminalNo");  // 1..12
inline const QString kKurulum = QStringLiteral("Kurulum");
inline const QString kIlkSifreOzeti = QStringLiteral("IlkSifreOzeti");  // digest of the initial password
inline const QString kIpYankiAdresi = QStringLiteral("IpYankiAdresi");  // IP-echo service for WANIP
}  // namespace istasyon

// How this installation is set up: a customer (dealer) terminal or a salesman
// terminal, and its terminal number. Read before the login screen opens.
struct Workstation {
    // The login mode as the login procedure takes it (KullaniciGirisTest's
    // user type): 0 salesman terminal, 1 customer terminal.
    enum Mode { Plasiyer = 0, Musteri = 1 };
    Mode mode = Musteri;
    int terminalNo = 1;

    bool isSalesmanTerminal() const { return mode == Plasiyer; }

    // [Istasyon] Tip: "Plasiyer" (or "0") makes a salesman terminal, anything
    // else a customer terminal; TerminalNo: a whole number, 1 when absent or
    // not a number. The number is taken as written: the password columns
    // accept only 1 to 12, and the login procedure answers for the rest.
    static Workstation fromIni(const shell::AyarlarIni& ini);
};

// The login's installation values.
struct LoginSettings {
    // Upper-case MD5 hex of the initial password a new terminal is handed
    // out with; a login with it must change the password at once.
    QString initialPasswordDigest;
    // Address of a service that answers the caller's public IP address as
    // plain text; empty: WANIP is sent empty.
    QString ipEchoUrl;

    static LoginSettings fromIni(const shell::AyarlarIni& ini);
    // The digest used when [Kurulum] IlkSifreOzeti is absent: that of the
    // initial password the demo data and a fresh installation hand out.
    static QString defaultInitialPasswordDigest();
};

}  // namespace data
