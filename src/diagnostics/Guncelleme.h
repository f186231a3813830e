#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QTemporaryDir;

namespace shell {
class AyarlarIni;
}

namespace diagnostics {

// --- versions -----------------------------------------------------------

// The required version differs from the running one when the two texts are
// not equal character for character (older, newer, malformed or empty all
// differ).
bool surumFarkli(const QString& calisan, const QString& istenen);
// Four numbers joined by dots; nothing for any other text.
std::optional<std::array<int, 4>> surumSayilari(const QString& surum);
// Whether a published version is newer than the running one, number by
// number ("1.0.0.10" is newer than "1.0.0.9"); a malformed text is not.
bool surumDahaYeni(const QString& yayimlanan, const QString& calisan);

// --- the description file ----------------------------------------------

// The update description file in the brand's folder of the update server:
// UTF-8 lines "key=value":
//   versiyon=1.2.0.7
//   paket=bayi-1.2.0.7           (a file name in the same folder)
//   boyut=48211968               (bytes)
//   sha256=<64 hexadecimal digits>
//   imza=<base64 Ed25519 signature over the 32 bytes of the digest>
struct SurumAciklamasi {
    QString versiyon;
    QString paket;
    qint64 boyut = 0;
    QByteArray sha256;  // 32 bytes
    QByteArray imza;    // 64 bytes

    // Nothing when a field is missing or malformed, or the package name is
    // not a plain file name.
    static std::optional<SurumAciklamasi> coz(const QByteArray& metin);
    QByteArray yaz() const;
};

// --- settings -----------------------------------------------------------

// [Guncelleme] of Ayarlar.ini. The password is AES cipher text there and
// deciphered here; the public key falls back to the installation's.
struct GuncellemeAyarlari {
    QString adres;  // scheme and host, optionally a folder: "ftp://guncelleme.example.com"
    QString kullanici;
    QString sifre;
    QByteArray acikAnahtar;
    QString aciklamaDosyasi = QStringLiteral("bayi-surum.txt");
    QString marka;  // the brand folder (FCompanyBr)
    qint64 azamiPaketBoyutu = qint64(512) << 20;

    static GuncellemeAyarlari fromIni(const shell::AyarlarIni& ini, const QString& marka);
    QString aciklamaAdresi() const;
    QString paketAdresi(const SurumAciklamasi& a) const;
};

// --- log ----------------------------------------------------------------

// "UPDATE.LOG" beside the error log: one dated line per step. No password or
// user name is ever written, only addresses, versions, sizes and outcomes.
class GuncellemeGunlugu {
public:
    explicit GuncellemeGunlugu(QString yol);
    static QString varsayilanYol();
    void yaz(const QString& satir) const;
    const QString& yol() const { return m_yol; }

private:
    QString m_yol;
};

// --- checking, downloading, verifying, installing -------------------------

inline const QString kDogrulanamadi = QStringLiteral("Güncelleme paketi doğrulanamadı. Program değiştirilmedi.");
inline const QString kYuklenemedi = QStringLiteral("Güncelleme yüklemesi yapılamadı");

// Fetches and reads the description file; nothing when the server cannot be
// reached or the file is malformed (then `bozuk` is set).
std::optional<SurumAciklamasi> aciklamaGetir(const GuncellemeAyarlari& ayarlar, const GuncellemeGunlugu* gunluk,
                                             bool* bozuk = nullptr);

// The login screen's question: does the description announce a newer version
// than the running one? Unreachable or malformed answers no.
bool yeniSurumYayimlandi(const GuncellemeAyarlari& ayarlar, const QString& calisan, const GuncellemeGunlugu* gunluk);

// Why a downloaded file is not the package the description announces (size,
// digest, signature with the public key); empty when it is.
QString paketiDogrula(const QString& dosya, const SurumAciklamasi& a, const QByteArray& acikAnahtar);

// A verified package in a private temporary folder of its own.
struct IndirilenPaket {
    std::shared_ptr<QTemporaryDir> klasor;
    QString dosya;
    QString hata;  // empty: downloaded and verified
    bool iptal = false;
};

// Downloads the package into a new private temporary folder and verifies it.
// On any failure the folder is removed with what it holds. `yuzde` receives
// 0..100 as data arrive (from the calling thread).
IndirilenPaket paketiIndir(const GuncellemeAyarlari& ayarlar, const SurumAciklamasi& a,
                           const std::atomic<bool>* iptal, const std::function<void(int)>& yuzde,
                           const GuncellemeGunlugu* gunluk);

enum class KurulumSonucu { Tamam, Dogrulanamadi, Yazilamadi, Baslatilamadi };

// Puts a verified package in place of the program and starts it:
//  1. copies it beside the executable ("<name>.yeni") and verifies the copy;
//  2. renames the running program to "<name>.old" and the copy into place;
//  3. starts the new program through `baslat`.
// A failure at any step leaves the folder as it was (the old program back in
// place, no copy left). The new program removes "<name>.old" once its window
// shows (eskiSurumuSil).
KurulumSonucu paketiKur(const IndirilenPaket& paket, const SurumAciklamasi& a, const QByteArray& acikAnahtar,
                        const QString& programYolu, const std::function<bool(const QString&)>& baslat,
                        const GuncellemeGunlugu* gunluk);

// Removes "<name>.old" beside the program, left by the update that started it.
void eskiSurumuSil(const QString& programYolu);

}  // namespace diagnostics
