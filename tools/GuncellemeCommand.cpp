/*
 * Runs the two "guncelleme" subcommands. "paket" signs an executable's SHA-256 digest with an
 * Ed25519 private key, copies the file into the output folder and writes the description file
 * beside it. "dogrula" reads that description back and passes the named package, the description
 * and the public key to diagnostics::paketiDogrula. runGuncellemeCommand picks the handler from
 * the first word, and each handler removes its named options with secenek before checking that
 * exactly one positional word is left. Exit codes are 0 on success, 1 on failure and 2 on a usage
 * error.
 */
#include "GuncellemeCommand.h"

#include "diagnostics/Guncelleme.h"
#include "platform/crypto/Imza.h"
#include "shell/FileVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kAciklamaDosyasi = QStringLiteral("bayi-surum.txt");

// Removes the option and its value from args so that only positional words remain. It returns an
// empty string, leaving args unchanged, when the option is absent or is the last word. For
// example, ["f","--key","k.pem"] gives "k.pem" and leaves ["f"]. A repeated option is removed only
// once, so the leftover pair later fails the one-word check.
QString secenek(QStringList& args, const QString& ad)
{
    const qsizetype i = args.indexOf(ad);
    if (i < 0 || i + 1 >= args.size())
        return {};
    const QString deger = args.at(i + 1);
    args.remove(i, 2);
    return deger;
}

// Returns nullopt only when the file cannot be opened; an empty file gives an empty array.
std::optional<QByteArray> oku(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

int paket(QStringList args, QTextStream& out, QTextStream& err)
{
    const QString anahtarYolu = secenek(args, QStringLiteral("--key"));
    const QString hedef = secenek(args, QStringLiteral("--out"));
    QString versiyon = secenek(args, QStringLiteral("--versiyon"));
    if (versiyon.isEmpty())
        versiyon = shell::programVersion();
    // This runs after every option has been taken out, so the only word left must be FILE.
    if (args.size() != 1 || anahtarYolu.isEmpty() || hedef.isEmpty()) {
        err << "kullanım: bayi-admin guncelleme paket FILE --key PRIVATE.pem --out DIR [--versiyon V]\n";
        return 2;
    }
    if (!diagnostics::surumSayilari(versiyon)) {
        err << "HATA: sürüm dört sayı olmalı: " << versiyon << '\n';
        return 1;
    }
    const auto anahtar = oku(anahtarYolu);
    const auto ozet = crypto::sha256Dosya(args.first());
    // When the key could not be read, the message names the key path even if the package also
    // failed; otherwise it names the package.
    if (!anahtar || !ozet) {
        err << "HATA: " << (anahtar ? args.first() : anahtarYolu) << " okunamadı\n";
        return 1;
    }
    // The signature covers the digest, not the file bytes.
    const auto imza = crypto::ed25519Imzala(*anahtar, *ozet);
    if (!imza) {
        err << "HATA: " << anahtarYolu << " bir Ed25519 özel anahtarı değil\n";
        return 1;
    }
    diagnostics::SurumAciklamasi a;
    a.versiyon = versiyon;
    a.paket = QStringLiteral("bayi-") + versiyon;
    a.boyut = QFileInfo(args.first()).size();
    a.sha256 = *ozet;
    a.imza = *imza;
    QDir().mkpath(hedef);
    const QString paketYolu = QDir(hedef).filePath(a.paket);
    // QFile::copy does not overwrite, so an older package with the same version name is removed
    // first.
    QFile::remove(paketYolu);
    QFile aciklama(QDir(hedef).filePath(kAciklamaDosyasi));
    // The package is copied before the description is written, so a failed description write
    // leaves the new package in place.
    if (!QFile::copy(args.first(), paketYolu) || !aciklama.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || aciklama.write(a.yaz()) < 0) {
        err << "HATA: " << hedef << " klasörüne yazılamadı\n";
        return 1;
    }
    out << "Paket: " << paketYolu << "\nAçıklama: " << aciklama.fileName() << "\nSürüm: " << versiyon << '\n';
    return 0;
}

int dogrula(QStringList args, QTextStream& out, QTextStream& err)
{
    const QString anahtarYolu = secenek(args, QStringLiteral("--pub"));
    if (args.size() != 1 || anahtarYolu.isEmpty()) {
        err << "kullanım: bayi-admin guncelleme dogrula DIR --pub PUBLIC.pem\n";
        return 2;
    }
    const QDir klasor(args.first());
    const auto anahtar = oku(anahtarYolu);
    const auto metin = oku(klasor.filePath(kAciklamaDosyasi));
    // coz runs only when the description file could be read.
    const auto a = metin ? diagnostics::SurumAciklamasi::coz(*metin) : std::nullopt;
    QString neden;
    // The first failing check sets the reason. An empty reason from paketiDogrula means the
    // package verified. The package is looked up in DIR under the name the description gives.
    if (!anahtar)
        neden = anahtarYolu + QStringLiteral(" okunamadı");
    else if (!a)
        neden = QStringLiteral("açıklama dosyası eksik ya da bozuk");
    else
        neden = diagnostics::paketiDogrula(klasor.filePath(a->paket), *a, *anahtar);
    if (!neden.isEmpty()) {
        err << diagnostics::kDogrulanamadi << " (" << neden << ")\n";
        return 1;
    }
    out << "Paket doğrulandı: sürüm " << a->versiyon << ", " << a->boyut << " bayt\n";
    return 0;
}

}  // namespace

int runGuncellemeCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // value(0) gives an empty string when there are no arguments, which falls through to the usage
    // message.
    const QString alt = args.value(0);
    if (alt == QLatin1String("paket"))
        return paket(args.mid(1), out, err);
    if (alt == QLatin1String("dogrula"))
        return dogrula(args.mid(1), out, err);
    err << "kullanım: bayi-admin guncelleme paket|dogrula ...\n";
    return 2;
}
