#pragma once

#include "platform/crypto/Cipher.h"

#include <QString>

#include <optional>

namespace shell {

class AyarlarIni;

// The installation's key material and enciphered connection defaults. None of
// it is fixed in the program: every value can be replaced by the installer in
// the [Kurulum] section of Ayarlar.ini (see docs/ayarlar-ini.md). The values
// below are only the fall-backs used when a key is absent, and they live here
// and nowhere else.
//
// Forms: the user, password and database are 3DES cipher text in base64; the
// port and the two server addresses are AES cipher text in base64; the
// program key, POS key and mail password are in the program's text encoding.
// All of them are enciphered with the program key and the key salt of the
// same installation, so an installer that changes either must write every
// enciphered value again (bayi-admin ini set ... --cipher).
struct InstallationSettings {
    QString programKey;     // FProgramKey
    QString posKey;         // FPOSKey
    QString keySalt;        // constant of the pass-text derivation
    QString userName;       // FUserName
    QString password;       // FPassword
    QString database;       // FDatabase
    QString emailPass;      // FEmailPass
    QString defaultPort;    // used when [Connect] has no Port
    QString retiredHost;    // a [Connect] Host equal to this ...
    QString currentHost;    // ... is replaced by this; also names the client alias
    QString odbcDriver;     // ODBC driver used to reach SQL Server
    // Shipment tracking at the distributor's cargo company: the tracking
    // page's address (the program adds the query) and the distributor's
    // customer number there, nine digits. Plain text, nothing secret.
    QString kargoTakipAdresi;
    QString kargoMusteriNo;
    // Ed25519 public key (base64 body of its PEM file) that update packages
    // must be signed for; [Guncelleme] AcikAnahtar replaces it.
    QString updatePublicKey;

    // The built-in fall-backs.
    static InstallationSettings defaults();
    // The fall-backs overridden by every non-empty key of [Kurulum].
    static InstallationSettings fromIni(const AyarlarIni& ini);
};

// The connection cipher of an installation: 8-bit text (code page 1254) in,
// standard base64 out, with the key derived from the installation's program
// key (text-decoded) and key salt. The key is rebuilt for every call and wiped.
class InstallationCipher {
public:
    InstallationCipher(QString programKey, QString keySalt);
    explicit InstallationCipher(const InstallationSettings& settings);

    QString encipher(crypto::BlockCipher cipher, const QString& plain) const;
    // Nothing when the text is not base64 or does not decipher with this key.
    std::optional<QString> decipher(crypto::BlockCipher cipher, const QString& base64) const;

private:
    QByteArray key() const;

    QString m_programKey;
    QString m_keySalt;
};

// Keys of the [Kurulum] section.
namespace kurulum {
inline const QString kSection = QStringLiteral("Kurulum");
inline const QString kProgramAnahtari = QStringLiteral("ProgramAnahtari");
inline const QString kPosAnahtari = QStringLiteral("PosAnahtari");
inline const QString kAnahtarTuzu = QStringLiteral("AnahtarTuzu");
inline const QString kKullaniciAdi = QStringLiteral("KullaniciAdi");
inline const QString kSifre = QStringLiteral("Sifre");
inline const QString kVeritabani = QStringLiteral("Veritabani");
inline const QString kEpostaSifresi = QStringLiteral("EpostaSifresi");
inline const QString kVarsayilanPort = QStringLiteral("VarsayilanPort");
inline const QString kEskiSunucu = QStringLiteral("EskiSunucu");
inline const QString kGuncelSunucu = QStringLiteral("GuncelSunucu");
inline const QString kOdbcSurucu = QStringLiteral("OdbcSurucu");
inline const QString kKargoTakipAdresi = QStringLiteral("KargoTakipAdresi");
inline const QString kKargoMusteriNo = QStringLiteral("KargoMusteriNo");
}  // namespace kurulum

}  // namespace shell
