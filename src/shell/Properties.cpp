/*
 * Builds the client's settings from Ayarlar.ini and the installation's values. The constructor
 * parses the installation settings once, may rewrite the host entry, writes the SQL Server client
 * alias, and copies the enciphered connection values into the public fields. The getters read the
 * ini afresh on each call and decipher through Cipher(), which pairs FProgramKey with the
 * installation's key salt.
 */
#include "shell/Properties.h"

#include "shell/TextEncoding.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#ifdef _MSC_VER
#pragma comment(lib, "advapi32.lib")
#endif
#include <string>
#endif

namespace shell {

using crypto::BlockCipher;

SqlClientAlias sqlClientAliasFor(const QString& address)
{
    // "srv\inst" gives the name "srv\inst,2500" and the data "DBMSSOCN,srv\inst,2500".
    const QString target = address + QStringLiteral(",2500");
    return {target, QStringLiteral("DBMSSOCN,") + target};
}

bool writeSqlClientAlias(const SqlClientAlias& alias)
{
#ifdef Q_OS_WIN
    // Written through the registry API rather than QSettings: the value name
    // holds the address, which may contain a backslash (host\instance), and
    // QSettings would take that for a sub-key.
    HKEY key = nullptr;
    // Creating a key under HKEY_LOCAL_MACHINE needs write rights there; when it fails, false is
    // returned.
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\MSSQLServer\\Client\\ConnectTo", 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const std::wstring name = alias.name.toStdWString();
    const std::wstring data = alias.data.toStdWString();
    // The REG_SZ size is in bytes and counts the terminating null, hence size + 1 wide characters.
    const LONG rc = RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                                   DWORD((data.size() + 1) * sizeof(wchar_t)));
    // The key is closed whether or not the write succeeded.
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
#else
    Q_UNUSED(alias);
    return false;
#endif
}

QString serviceHostOf(const QString& address)
{
    // Only the first backslash counts: "srv\inst" gives "srv".
    const qsizetype slash = address.indexOf(QLatin1Char('\\'));
    return slash < 0 ? address : address.left(slash);
}

// Delegates to the other constructor with a default AyarlarIni.
TProperties::TProperties() : TProperties(AyarlarIni()) {}

TProperties::TProperties(AyarlarIni ini) : m_ini(std::move(ini))
{
    m_installation = InstallationSettings::fromIni(m_ini);

    // 1. An installation still pointing at the retired server is moved to the
    //    current one. Only that exact value is touched; a file naming no
    //    server keeps naming none.
    const InstallationSettings& inst = m_installation;
    // Both hosts must be set; the ini entry is compared with the retired host as stored, both
    // trimmed, without deciphering.
    if (!inst.retiredHost.isEmpty() && !inst.currentHost.isEmpty()) {
        const QString host = m_ini.readString(ayarlar::kConnect, ayarlar::kHost).trimmed();
        if (host == inst.retiredHost.trimmed())
            m_ini.writeString(ayarlar::kConnect, ayarlar::kHost, inst.currentHost);
    }

    // 2. The client alias of the current server; failures are of no concern.
    if (!inst.currentHost.isEmpty()) {
        const auto address = Cipher().decipher(BlockCipher::Aes128, inst.currentHost);
        // A failed decipher or a blank address writes no alias, and the write's result is ignored.
        if (address && !address->trimmed().isEmpty())
            writeSqlClientAlias(sqlClientAliasFor(address->trimmed()));
    }

    // 3. Built-in values; the rest are set where the fields are declared.
    FUserName = inst.userName;
    FPassword = inst.password;
    FProgramKey = inst.programKey;
    FPOSKey = inst.posKey;
    FDatabase = inst.database;
    FEmailPass = inst.emailPass;
}

InstallationCipher TProperties::Cipher() const
{
    return InstallationCipher(FProgramKey, m_installation.keySalt);
}

QString TProperties::GetHostName() const
{
    // The entry is chosen on each call, so SetLocalConnection takes effect on the next call.
    const QString& key = FLocalConnection ? ayarlar::kHostLocal : ayarlar::kHost;
    const QString raw = m_ini.readString(ayarlar::kConnect, key).trimmed();
    // An absent or blank entry gives an empty result without deciphering, so a file naming no
    // server raises no error.
    if (raw.isEmpty())
        return QString();
    const auto address = Cipher().decipher(BlockCipher::Aes128, raw);
    if (!address)
        throw SettingsError(QStringLiteral("Ayarlar.ini dosyasındaki %1 değeri çözülemedi.").arg(key));
    return address->trimmed();
}

int TProperties::GetPort() const
{
    QString raw = m_ini.readString(ayarlar::kConnect, ayarlar::kPort).trimmed();
    if (raw.isEmpty())
        raw = m_installation.defaultPort;
    const auto text = Cipher().decipher(BlockCipher::Aes128, raw);
    if (!text)
        throw SettingsError(QStringLiteral("Ayarlar.ini dosyasındaki Port değeri çözülemedi."));
    bool ok = false;
    // The text is read in base 10 and must lie in 1..65535: "2500" gives 2500, while "0" or
    // "70000" throw.
    const int port = text->trimmed().toInt(&ok, 10);
    if (!ok || port < 1 || port > 65535)
        throw SettingsError(QStringLiteral("Ayarlar.ini dosyasındaki Port değeri geçerli bir port numarası değil."));
    return port;
}

QString TProperties::GetServisHost() const
{
    return serviceHostOf(GetHostName());
}

bool TProperties::NamesServer() const
{
    // A file that cannot be loaded counts as naming no server; only the presence of a non-blank
    // entry matters, with no deciphering.
    const auto doc = m_ini.load();
    if (!doc)
        return false;
    for (const QString& key : {ayarlar::kHost, ayarlar::kHostLocal}) {
        if (!doc->value(ayarlar::kConnect, key).value_or(QString()).trimmed().isEmpty())
            return true;
    }
    return false;
}

QString TProperties::decipher3Des(const QString& value, const QString& what) const
{
    // These fields use the two-key Triple DES cipher, while host and port use AES-128.
    const auto plain = Cipher().decipher(BlockCipher::TripleDes2Key, value);
    if (!plain)
        throw SettingsError(QStringLiteral("Kurulum ayarlarındaki %1 çözülemedi.").arg(what));
    return *plain;
}

QString TProperties::DecipheredUserName() const
{
    return decipher3Des(FUserName, kurulum::kKullaniciAdi);
}

QString TProperties::DecipheredPassword() const
{
    return decipher3Des(FPassword, kurulum::kSifre);
}

QString TProperties::DecipheredDatabase() const
{
    return decipher3Des(FDatabase, kurulum::kVeritabani);
}

QString TProperties::DecodedEmailPass() const
{
    // Decoded with the text encoding, not the installation cipher, so the program key plays no
    // part.
    return decodeText(FEmailPass);
}

}  // namespace shell
