#include "shell/InstallationDefaults.h"

#include "shell/AyarlarIni.h"
#include "shell/TextEncoding.h"
#include "shell/TurkishCodePage.h"

namespace shell {

InstallationSettings InstallationSettings::defaults()
{
    InstallationSettings s;
    // 15 symbols of the text encoding: an 11-byte random key.
    s.programKey = QStringLiteral("XsQtoG4ULTAGAUc");
    s.posKey = s.programKey;
    s.keySalt = QStringLiteral("VgcOa9xMQsbttNOy");
    // "bayi_istemci", "Bayi.Istemci.26" and "BAYI_SIPARIS" under the key above.
    // Placeholders for a fresh installation; a real server gets its own.
    s.userName = QStringLiteral("7NOyEgW4NvqHa8PbrWb98Q==");
    s.password = QStringLiteral("hN5EP7aU4URZ5OlHQj4BTA==");
    s.database = QStringLiteral("7Q1a7lCiGseiKaxl1agmBA==");
    // "Hata.Rapor1", a placeholder until the installer sets the real account's.
    s.emailPass = QStringLiteral("I-AEuImIuPa7V04");
    // "2500", the port the hosted server listens on.
    s.defaultPort = QStringLiteral("O6ihbgKduWrLBYbN5229Og==");
    // No hosted server is known to a fresh build: without these two nothing is
    // replaced in [Connect] and no client alias is written.
    s.retiredHost.clear();
    s.currentHost.clear();
    // A placeholder whose private half was never kept: a fresh build accepts
    // no update until the installer sets the distributor's own key.
    s.updatePublicKey = QStringLiteral("MCowBQYDK2VwAyEAOMDF0rwMBtFSuk4aWoh1mnGOT8BmDsApp3v99uIBkvI=");
#ifdef Q_OS_WIN
    s.odbcDriver = QStringLiteral("ODBC Driver 17 for SQL Server");
#else
    s.odbcDriver = QStringLiteral("FreeTDS");
#endif
    // Placeholders until the installer names the cargo company's page and
    // the distributor's number there.
    s.kargoTakipAdresi = QStringLiteral("https://kargotakip.example.com/takip");
    s.kargoMusteriNo = QStringLiteral("000000000");
    return s;
}

InstallationSettings InstallationSettings::fromIni(const AyarlarIni& ini)
{
    InstallationSettings s = defaults();
    const auto doc = ini.load();  // an unreadable file is reported once, here
    if (!doc)
        return s;
    const auto take = [&](const QString& key, QString& field) {
        const QString v = doc->value(kurulum::kSection, key).value_or(QString());
        if (!v.isEmpty())
            field = v;
    };
    take(kurulum::kProgramAnahtari, s.programKey);
    // The POS key follows the program key unless it is set on its own.
    s.posKey = s.programKey;
    take(kurulum::kPosAnahtari, s.posKey);
    take(kurulum::kAnahtarTuzu, s.keySalt);
    take(kurulum::kKullaniciAdi, s.userName);
    take(kurulum::kSifre, s.password);
    take(kurulum::kVeritabani, s.database);
    take(kurulum::kEpostaSifresi, s.emailPass);
    take(kurulum::kVarsayilanPort, s.defaultPort);
    take(kurulum::kEskiSunucu, s.retiredHost);
    take(kurulum::kGuncelSunucu, s.currentHost);
    take(kurulum::kOdbcSurucu, s.odbcDriver);
    take(kurulum::kKargoTakipAdresi, s.kargoTakipAdresi);
    take(kurulum::kKargoMusteriNo, s.kargoMusteriNo);
    return s;
}

InstallationCipher::InstallationCipher(QString programKey, QString keySalt)
    : m_programKey(std::move(programKey)), m_keySalt(std::move(keySalt))
{
}

InstallationCipher::InstallationCipher(const InstallationSettings& settings)
    : InstallationCipher(settings.programKey, settings.keySalt)
{
}

QByteArray InstallationCipher::key() const
{
    QByteArray salt = toCodePage1254(m_keySalt);
    QByteArray programKey = toCodePage1254(decodeText(m_programKey));
    QByteArray key = crypto::connectionKey(salt, programKey);
    crypto::wipe(salt);
    crypto::wipe(programKey);
    return key;
}

QString InstallationCipher::encipher(crypto::BlockCipher cipher, const QString& plain) const
{
    QByteArray k = key();
    QByteArray bytes = toCodePage1254(plain);
    const QByteArray out = crypto::encipherEcb(cipher, k, bytes);
    crypto::wipe(k);
    crypto::wipe(bytes);
    return QString::fromLatin1(out.toBase64());
}

std::optional<QString> InstallationCipher::decipher(crypto::BlockCipher cipher, const QString& base64) const
{
    const auto decoded =
        QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QByteArray k = key();
    auto plain = crypto::decipherEcb(cipher, k, decoded.decoded);
    crypto::wipe(k);
    if (!plain)
        return std::nullopt;
    QString text = fromCodePage1254(*plain);
    crypto::wipe(*plain);
    return text;
}

}  // namespace shell
