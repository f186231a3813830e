/*
 * Builds the workstation mode and number and the login's installation values from Ayarlar.ini,
 * keeping defaults where an entry is missing or unusable.
 */
#include "data/Workstation.h"

#include "shell/AyarlarIni.h"

namespace data {

Workstation Workstation::fromIni(const shell::AyarlarIni& ini)
{
    Workstation w;
    const QString tip = ini.readString(istasyon::kSection, istasyon::kTip).trimmed();
    // "plasiyer" in any case, or "0", picks the salesman mode; anything else, including an empty
    // entry, keeps Musteri.
    if (tip.compare(QLatin1String("Plasiyer"), Qt::CaseInsensitive) == 0 || tip == QLatin1String("0"))
        w.mode = Plasiyer;
    bool ok = false;
    const int n = ini.readString(istasyon::kSection, istasyon::kTerminalNo).trimmed().toInt(&ok);
    // An empty or non-numeric TerminalNo keeps 1; a value such as "15" is kept as written.
    if (ok) w.terminalNo = n;
    return w;
}

QString LoginSettings::defaultInitialPasswordDigest()
{
    // Only the digest is kept here; the installer may set another.
    return QStringLiteral("B3FBA8A799C9EDB035261F9191809D09");
}

LoginSettings LoginSettings::fromIni(const shell::AyarlarIni& ini)
{
    LoginSettings s;
    // Upper-cased so that stored digests share one case, and an empty entry falls back to the
    // default.
    s.initialPasswordDigest = ini.readString(istasyon::kKurulum, istasyon::kIlkSifreOzeti).trimmed().toUpper();
    if (s.initialPasswordDigest.isEmpty()) s.initialPasswordDigest = defaultInitialPasswordDigest();
    s.ipEchoUrl = ini.readString(istasyon::kKurulum, istasyon::kIpYankiAdresi).trimmed();
    return s;
}

}  // namespace data
