// The Ayarlar.ini reader on any bytes: parsing never fails, what it writes
// out reads back to the same values, and a changed key is found again.
#include "FuzzInput.h"

#include "shell/AyarlarIni.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 64 * 1024) return 0;
    shell::IniDocument doc = shell::IniDocument::parse(fuzz::bytes(data, size));
    const QByteArray out = doc.serialize();
    const shell::IniDocument again = shell::IniDocument::parse(out);
    fuzz::require(again.serialize() == out, "written text reads back the same");

    for (const char* section : {"Connect", "Giris", "Kurulum", ""})
        for (const char* key : {"Host", "Port", "bayi_kodu", "Pass", ""})
            fuzz::require(doc.value(QLatin1String(section), QLatin1String(key)) ==
                              again.value(QLatin1String(section), QLatin1String(key)),
                          "values survive writing");

    if (!doc.setValue(QStringLiteral("Connect"), QStringLiteral("Port"), QStringLiteral("1433"))) return 0;
    const shell::IniDocument changed = shell::IniDocument::parse(doc.serialize());
    fuzz::require(changed.value(QStringLiteral("Connect"), QStringLiteral("Port")) == QStringLiteral("1433"),
                  "a written key is found again");
    return 0;
}
