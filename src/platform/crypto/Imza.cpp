/*
 * Signs and verifies Ed25519 messages with keys given either as PEM text or as a bare base64 body,
 * and hashes files or byte arrays with SHA-256. pemMetni turns either key form into PEM. The key
 * is then read through a memory BIO and must be of type Ed25519. unique_ptr deleters free every
 * OpenSSL object on each return path.
 */
#include "platform/crypto/Imza.h"

#include <QCryptographicHash>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace crypto {
namespace {

struct BioSil {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct AnahtarSil {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct BaglamSil {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Anahtar = std::unique_ptr<EVP_PKEY, AnahtarSil>;

// A one-line base64 body becomes a PEM text again.
QByteArray pemMetni(const QByteArray& anahtar, const char* tur)
{
    // Text that already starts as PEM is kept apart from a trailing newline. A bare body is cut
    // into 64-character lines, so a 150-character body gives lines of 64, 64 and 22.
    const QByteArray t = anahtar.trimmed();
    if (t.startsWith("-----BEGIN"))
        return t + '\n';
    QByteArray pem = QByteArray("-----BEGIN ") + tur + "-----\n";
    for (qsizetype i = 0; i < t.size(); i += 64)
        pem += t.mid(i, 64) + '\n';
    return pem + "-----END " + tur + "-----\n";
}

Anahtar acikAnahtarOku(const QByteArray& metin)
{
    const QByteArray pem = pemMetni(metin, "PUBLIC KEY");
    std::unique_ptr<BIO, BioSil> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    if (!bio)
        return nullptr;
    Anahtar k(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    // A key of any other type is refused, and its object is freed as the pointer goes out of
    // scope.
    if (k && EVP_PKEY_id(k.get()) != EVP_PKEY_ED25519)
        return nullptr;
    return k;
}

}  // namespace

std::optional<QByteArray> sha256Dosya(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash h(QCryptographicHash::Sha256);
    // addData reads the file to its end, and a read error answers nothing. An empty file still
    // hashes and gives the SHA-256 of empty input.
    if (!h.addData(&f))
        return std::nullopt;
    return h.result();
}

QByteArray sha256(const QByteArray& veri)
{
    return QCryptographicHash::hash(veri, QCryptographicHash::Sha256);
}

bool ed25519Dogrula(const QByteArray& acikAnahtar, const QByteArray& mesaj, const QByteArray& imza)
{
    // Ed25519 signatures are exactly 64 bytes long. Any other length is refused before the key is
    // parsed.
    if (imza.size() != 64)
        return false;
    Anahtar k = acikAnahtarOku(acikAnahtar);
    if (!k)
        return false;
    std::unique_ptr<EVP_MD_CTX, BaglamSil> ctx(EVP_MD_CTX_new());
    // No digest is named because Ed25519 works over the whole message, which is why verification
    // uses the one-shot EVP_DigestVerify.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, k.get()) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(imza.constData()), size_t(imza.size()),
                            reinterpret_cast<const unsigned char*>(mesaj.constData()), size_t(mesaj.size()))
           == 1;
}

std::optional<QByteArray> ed25519Imzala(const QByteArray& ozelAnahtarPem, const QByteArray& mesaj)
{
    const QByteArray pem = pemMetni(ozelAnahtarPem, "PRIVATE KEY");
    std::unique_ptr<BIO, BioSil> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    if (!bio)
        return std::nullopt;
    Anahtar k(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    if (!k || EVP_PKEY_id(k.get()) != EVP_PKEY_ED25519)
        return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, BaglamSil> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, k.get()) != 1)
        return std::nullopt;
    size_t uzunluk = 0;
    const auto* m = reinterpret_cast<const unsigned char*>(mesaj.constData());
    // The first call, with a null buffer, only reports the signature length. The second call fills
    // the buffer, which is then trimmed to the length actually written.
    if (EVP_DigestSign(ctx.get(), nullptr, &uzunluk, m, size_t(mesaj.size())) != 1)
        return std::nullopt;
    QByteArray imza(qsizetype(uzunluk), '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(imza.data()), &uzunluk, m, size_t(mesaj.size()))
        != 1)
        return std::nullopt;
    imza.resize(qsizetype(uzunluk));
    return imza;
}

}  // namespace crypto
