/*
 * Checks for, downloads, verifies and installs program updates announced by a signed description
 * file on an update server. GuncellemeAyarlari supplies the server address, login and public key.
 * aciklamaGetir fetches the description and parses it into a SurumAciklamasi. paketiIndir
 * downloads the named package into a private temporary folder and checks its size, SHA-256 digest
 * and Ed25519 signature. paketiKur copies the package beside the executable, verifies it again and
 * swaps it in by renaming. The caller must keep the IndirilenPaket alive until paketiKur returns,
 * because the temporary folder goes with its last owner.
 */
#include "diagnostics/Guncelleme.h"

#include "diagnostics/ErrorLog.h"
#include "platform/crypto/Imza.h"
#include "platform/net/Indirme.h"
#include "shell/AyarlarIni.h"
#include "shell/InstallationDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>

namespace diagnostics {

// --- versions -----------------------------------------------------------

bool surumFarkli(const QString& calisan, const QString& istenen)
{
    return calisan != istenen;
}

std::optional<std::array<int, 4>> surumSayilari(const QString& surum)
{
    // The text must be exactly four dot-separated groups of one to nine digits, so each group fits
    // in an int; surrounding spaces are trimmed first.
    static const QRegularExpression bicim(QStringLiteral("^(\\d{1,9})\\.(\\d{1,9})\\.(\\d{1,9})\\.(\\d{1,9})$"));
    const auto m = bicim.match(surum.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    std::array<int, 4> s{};
    for (int i = 0; i < 4; ++i)
        s[size_t(i)] = m.captured(i + 1).toInt();
    return s;
}

bool surumDahaYeni(const QString& yayimlanan, const QString& calisan)
{
    const auto y = surumSayilari(yayimlanan);
    const auto c = surumSayilari(calisan);
    // std::array compares number by number, so {1,0,0,10} > {1,0,0,9}. If either side is
    // malformed, the result is false.
    return y && c && *y > *c;
}

// --- description ----------------------------------------------------------

std::optional<SurumAciklamasi> SurumAciklamasi::coz(const QByteArray& metin)
{
    QHash<QString, QString> alan;
    for (const QByteArray& satir : metin.split('\n')) {
        // trimmed also removes the CR of CRLF lines.
        const QString s = QString::fromUtf8(satir).trimmed();
        const qsizetype esit = s.indexOf(QLatin1Char('='));
        // Blank lines, # comments and lines with nothing before the '=' are skipped; esit <= 0
        // covers both a missing '=' and an '=' in first place.
        if (s.isEmpty() || s.startsWith(QLatin1Char('#')) || esit <= 0)
            continue;
        // Keys are matched without regard to case, and a repeated key keeps its last value because
        // insert replaces.
        alan.insert(s.left(esit).trimmed().toLower(), s.mid(esit + 1).trimmed());
    }
    SurumAciklamasi a;
    a.versiyon = alan.value(QStringLiteral("versiyon"));
    a.paket = alan.value(QStringLiteral("paket"));
    bool sayi = false;
    a.boyut = alan.value(QStringLiteral("boyut")).toLongLong(&sayi);
    // fromHex skips characters that are not hex digits, so both the text length and the decoded
    // length are checked below.
    a.sha256 = QByteArray::fromHex(alan.value(QStringLiteral("sha256")).toLatin1());
    const auto imza = QByteArray::fromBase64Encoding(alan.value(QStringLiteral("imza")).toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    // A plain file name has no slash or backslash and no leading dot or dash, so paket names a
    // file inside the brand folder.
    static const QRegularExpression dosyaAdi(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9._-]*$"));
    // boyut must be positive, which also keeps the progress division in paketiIndir from dividing
    // by zero.
    if (!surumSayilari(a.versiyon) || !dosyaAdi.match(a.paket).hasMatch() || a.paket.contains(QStringLiteral(".."))
        || !sayi || a.boyut <= 0 || alan.value(QStringLiteral("sha256")).size() != 64 || a.sha256.size() != 32
        || !imza || imza.decoded.size() != 64)
        return std::nullopt;
    a.imza = imza.decoded;
    return a;
}

QByteArray SurumAciklamasi::yaz() const
{
    // Produces the same key=value form that coz reads, with lowercase hex and standard base64.
    return "versiyon=" + versiyon.toUtf8() + "\npaket=" + paket.toUtf8() + "\nboyut=" + QByteArray::number(boyut)
           + "\nsha256=" + sha256.toHex() + "\nimza=" + imza.toBase64() + "\n";
}

// --- settings -------------------------------------------------------------

GuncellemeAyarlari GuncellemeAyarlari::fromIni(const shell::AyarlarIni& ini, const QString& marka)
{
    const QString bolum = QStringLiteral("Guncelleme");
    GuncellemeAyarlari a;
    a.marka = marka;
    a.adres = ini.readString(bolum, QStringLiteral("Adres")).trimmed();
    // Trailing slashes are dropped so that klasorAdresi adds exactly one separator.
    while (a.adres.endsWith(QLatin1Char('/')))
        a.adres.chop(1);
    a.kullanici = ini.readString(bolum, QStringLiteral("Kullanici"));
    const shell::InstallationSettings kurulum = shell::InstallationSettings::fromIni(ini);
    const QString sifre = ini.readString(bolum, QStringLiteral("Sifre"));
    if (!sifre.isEmpty())
        a.sifre = shell::InstallationCipher(kurulum).decipher(crypto::BlockCipher::Aes128, sifre).value_or(QString());
    const QString anahtar = ini.readString(bolum, QStringLiteral("AcikAnahtar"));
    // The key text is taken as Latin-1 bytes and passed as they are to the signature check.
    a.acikAnahtar = (anahtar.isEmpty() ? kurulum.updatePublicKey : anahtar).toLatin1();
    const QString dosya = ini.readString(bolum, QStringLiteral("AciklamaDosyasi"));
    if (!dosya.isEmpty())
        a.aciklamaDosyasi = dosya;
    return a;
}

namespace {

QString klasorAdresi(const GuncellemeAyarlari& a)
{
    // The brand is percent-encoded, so a slash or space in it stays inside one path segment.
    return a.adres + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(a.marka));
}

}  // namespace

QString GuncellemeAyarlari::aciklamaAdresi() const
{
    return klasorAdresi(*this) + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(aciklamaDosyasi));
}

QString GuncellemeAyarlari::paketAdresi(const SurumAciklamasi& a) const
{
    return klasorAdresi(*this) + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(a.paket));
}

// --- log --------------------------------------------------------------------

GuncellemeGunlugu::GuncellemeGunlugu(QString yol) : m_yol(std::move(yol)) {}

QString GuncellemeGunlugu::varsayilanYol()
{
    // UPDATE.LOG sits in the same folder as the error log, which is the executable's folder.
    return QFileInfo(defaultErrorLogPath()).dir().filePath(QStringLiteral("UPDATE.LOG"));
}

void GuncellemeGunlugu::yaz(const QString& satir) const
{
    QFile f(m_yol);
    // Text mode lets the platform write its own line end.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;  // the log must never stop an update
    f.write((QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss ")) + satir + QLatin1Char('\n'))
                .toUtf8());
}

namespace {

void gunlugeYaz(const GuncellemeGunlugu* g, const QString& satir)
{
    if (g)
        g->yaz(satir);
}

net::Indirme istekFor(const GuncellemeAyarlari& a, const QString& adres, qint64 azami)
{
    net::Indirme i;
    i.adres = adres;
    i.kullanici = a.kullanici;
    i.sifre = a.sifre;
    i.azamiBoyut = azami;
    return i;
}

}  // namespace

// --- check ------------------------------------------------------------------

std::optional<SurumAciklamasi> aciklamaGetir(const GuncellemeAyarlari& ayarlar, const GuncellemeGunlugu* gunluk,
                                             bool* bozuk)
{
    if (bozuk)
        *bozuk = false;
    // An installation without an update server offers no update.
    if (ayarlar.adres.isEmpty())
        return std::nullopt;
    // The description is capped at 64 KiB, with 5 s to connect and 10 s overall, so the check at
    // the login screen cannot hang for long.
    net::Indirme istek = istekFor(ayarlar, ayarlar.aciklamaAdresi(), 64 * 1024);
    istek.baglantiSuresiMs = 5000;
    istek.azamiSureMs = 10000;
    QByteArray govde;
    const net::IndirmeSonucu s = net::indir(istek, govde);
    if (!s.tamam) {
        gunlugeYaz(gunluk, QStringLiteral("Açıklama alınamadı (%1): %2").arg(ayarlar.aciklamaAdresi(), s.hata));
        return std::nullopt;
    }
    auto a = SurumAciklamasi::coz(govde);
    // bozuk is set only for a file that was received but could not be read, not for a server that
    // could not be reached.
    if (!a && bozuk)
        *bozuk = true;
    gunlugeYaz(gunluk, a ? QStringLiteral("Açıklama: %1 sürüm %2, %3 bayt").arg(ayarlar.aciklamaAdresi(), a->versiyon).arg(a->boyut)
                         : QStringLiteral("Açıklama okunamadı: %1").arg(ayarlar.aciklamaAdresi()));
    return a;
}

bool yeniSurumYayimlandi(const GuncellemeAyarlari& ayarlar, const QString& calisan, const GuncellemeGunlugu* gunluk)
{
    const auto a = aciklamaGetir(ayarlar, gunluk);
    return a && surumDahaYeni(a->versiyon, calisan);
}

// --- verify -------------------------------------------------------------------

QString paketiDogrula(const QString& dosya, const SurumAciklamasi& a, const QByteArray& acikAnahtar)
{
    const QFileInfo bilgi(dosya);
    if (!bilgi.isFile())
        return QStringLiteral("paket yok");
    if (bilgi.size() != a.boyut)
        return QStringLiteral("boyut %1, beklenen %2").arg(bilgi.size()).arg(a.boyut);
    const auto ozet = crypto::sha256Dosya(dosya);
    if (!ozet || *ozet != a.sha256)
        return QStringLiteral("SHA-256 özeti uymuyor");
    if (!crypto::ed25519Dogrula(acikAnahtar, a.sha256, a.imza))
        return QStringLiteral("imza doğrulanamadı");
    return {};
}

// --- download -------------------------------------------------------------------

IndirilenPaket paketiIndir(const GuncellemeAyarlari& ayarlar, const SurumAciklamasi& a,
                           const std::atomic<bool>* iptal, const std::function<void(int)>& yuzde,
                           const GuncellemeGunlugu* gunluk)
{
    IndirilenPaket p;
    // This is checked before anything is created: a package announced above azamiPaketBoyutu (512
    // MiB by default) is rejected without downloading.
    if (a.boyut > ayarlar.azamiPaketBoyutu) {
        p.hata = kDogrulanamadi;
        gunlugeYaz(gunluk, QStringLiteral("Paket izin verilenden büyük: %1 bayt").arg(a.boyut));
        return p;
    }
    // A shared_ptr owns the folder. Every early return below drops its only owner, and
    // QTemporaryDir then removes the folder together with the file.
    auto klasor = std::make_shared<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("bayi-guncelleme-XXXXXX")));
    if (!klasor->isValid()) {
        p.hata = kYuklenemedi;
        gunlugeYaz(gunluk, QStringLiteral("Geçici klasör açılamadı."));
        return p;
    }
    // Permissions are narrowed to the owner before any file is written into the folder.
    QFile::setPermissions(klasor->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString dosya = klasor->filePath(QStringLiteral("paket"));
    // One byte more than announced is enough to know it is too long.
    net::Indirme istek = istekFor(ayarlar, ayarlar.paketAdresi(a), a.boyut + 1);
    istek.iptal = iptal;
    int son = -1;
    istek.ilerleme = [&](qint64 alinan, qint64) {
        // Progress is measured against the announced size: 24105984 of 48211968 bytes gives 50.
        // The clamp holds the value at 100 once the extra allowed byte arrives.
        const int y = int(std::clamp<qint64>(alinan * 100 / a.boyut, 0, 100));
        // The callback fires only when the whole percentage changes.
        if (y != son && yuzde)
            yuzde(son = y);
    };
    gunlugeYaz(gunluk, QStringLiteral("İndiriliyor: %1").arg(ayarlar.paketAdresi(a)));
    const net::IndirmeSonucu s = net::indirDosyaya(istek, dosya);
    // Cancellation is checked before the result, so a download that is cancelled but complete is
    // still discarded.
    if (s.iptalEdildi || (iptal && iptal->load())) {
        p.iptal = true;
        gunlugeYaz(gunluk, QStringLiteral("İndirme iptal edildi."));
        return p;  // the folder goes with its last owner
    }
    // cokBuyuk means the server sent more than was announced; below it is treated as a
    // verification failure, not a load failure.
    if (!s.tamam && !s.cokBuyuk) {
        p.hata = kYuklenemedi;
        gunlugeYaz(gunluk, QStringLiteral("İndirilemedi: %1").arg(s.hata));
        return p;
    }
    const QString neden = s.cokBuyuk ? QStringLiteral("paket duyurulandan büyük") : paketiDogrula(dosya, a, ayarlar.acikAnahtar);
    if (!neden.isEmpty()) {
        p.hata = kDogrulanamadi;
        gunlugeYaz(gunluk, QStringLiteral("Paket reddedildi: %1").arg(neden));
        return p;
    }
    // Makes sure the caller sees 100 even when the last progress report stopped short of it.
    if (yuzde && son != 100)
        yuzde(100);
    gunlugeYaz(gunluk, QStringLiteral("Paket doğrulandı: sürüm %1, %2 bayt").arg(a.versiyon).arg(s.boyut));
    // Only a verified package hands the folder to the caller, who keeps it alive by holding the
    // IndirilenPaket.
    p.klasor = std::move(klasor);
    p.dosya = dosya;
    return p;
}

// --- install --------------------------------------------------------------------

namespace {

QString eskiYolu(const QString& programYolu)
{
    return programYolu + QStringLiteral(".old");
}

}  // namespace

KurulumSonucu paketiKur(const IndirilenPaket& paket, const SurumAciklamasi& a, const QByteArray& acikAnahtar,
                        const QString& programYolu, const std::function<bool(const QString&)>& baslat,
                        const GuncellemeGunlugu* gunluk)
{
    const QString yeni = programYolu + QStringLiteral(".yeni");
    const QString eski = eskiYolu(programYolu);
    // Every write failure removes the .yeni copy, so no half-installed file is left behind.
    const auto yazilamadi = [&](const QString& neden) {
        QFile::remove(yeni);
        gunlugeYaz(gunluk, QStringLiteral("Kurulamadı: %1").arg(neden));
        return KurulumSonucu::Yazilamadi;
    };

    // A copy left by an earlier attempt is cleared first, since QFile::copy does not overwrite an
    // existing file.
    QFile::remove(yeni);
    if (!QFile::copy(paket.dosya, yeni))
        return yazilamadi(QStringLiteral("program klasörüne yazılamadı"));
    // The copy is what will run: it is checked again where it lies.
    const QString neden = paketiDogrula(yeni, a, acikAnahtar);
    if (!neden.isEmpty()) {
        QFile::remove(yeni);
        gunlugeYaz(gunluk, QStringLiteral("Kopya reddedildi: %1").arg(neden));
        return KurulumSonucu::Dogrulanamadi;
    }
    // The copy keeps the program's permissions and gains owner read and execute.
    QFile::setPermissions(yeni, QFile::permissions(programYolu) | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    // An .old file from an earlier update must go first, since QFile::rename fails when the target
    // exists.
    if (QFileInfo::exists(eski) && !QFile::remove(eski))
        return yazilamadi(QStringLiteral("eski kopya silinemedi"));
    if (!QFile::rename(programYolu, eski))
        return yazilamadi(QStringLiteral("çalışan program taşınamadı"));
    // If the copy cannot take the program's name, the running program is renamed back before the
    // failure is reported.
    if (!QFile::rename(yeni, programYolu)) {
        QFile::rename(eski, programYolu);
        return yazilamadi(QStringLiteral("yeni program yerine konamadı"));
    }
    gunlugeYaz(gunluk, QStringLiteral("Sürüm %1 yerine kondu, başlatılıyor.").arg(a.versiyon));
    // A missing or failing starter undoes the swap: the new file is removed and .old is renamed
    // back, which leaves no .old file behind.
    if (!baslat || !baslat(programYolu)) {
        QFile::remove(programYolu);
        QFile::rename(eski, programYolu);
        gunlugeYaz(gunluk, QStringLiteral("Yeni program başlatılamadı; eski program geri kondu."));
        return KurulumSonucu::Baslatilamadi;
    }
    return KurulumSonucu::Tamam;
}

void eskiSurumuSil(const QString& programYolu)
{
    const QString eski = eskiYolu(programYolu);
    if (QFileInfo::exists(eski))
        QFile::remove(eski);
}

}  // namespace diagnostics
