/*
 * run drives a single EVP context for both directions of the two ECB block ciphers with standard
 * padding. It checks the key length first and wipes partial output on any failure. digest wraps
 * one-shot hashing. The connection key is derived by chaining SHA-256, an 8-byte cut, upper-case
 * hex and MD5, wiping each intermediate buffer as soon as the next step has it.
 */
#include "platform/crypto/Cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

namespace crypto {

namespace {

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// An enum value outside the two cases gives nullptr, which makes run fail.
const EVP_CIPHER* evpCipher(BlockCipher cipher)
{
    switch (cipher) {
    case BlockCipher::Aes128:
        return EVP_aes_128_ecb();
    case BlockCipher::TripleDes2Key:
        return EVP_des_ede_ecb();
    }
    return nullptr;
}

std::optional<QByteArray> run(BlockCipher cipher, const QByteArray& key, const QByteArray& input, bool encrypt)
{
    const EVP_CIPHER* evp = evpCipher(cipher);
    // The key must match the cipher's own key length, which is 16 bytes for both ciphers here. Any
    // other size fails before a context is made.
    if (!evp || key.size() != EVP_CIPHER_get_key_length(evp))
        return std::nullopt;
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), evp, nullptr, reinterpret_cast<const unsigned char*>(key.constData()), nullptr,
                          encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // With padding on, enciphering always adds 1 to a full block of fill, and deciphering fails in
    // the final step when the fill is wrong.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);

    // One extra block covers the added fill. For example, 20 bytes of AES plain text get a 36-byte
    // buffer that is truncated to 32.
    QByteArray out(input.size() + EVP_CIPHER_get_block_size(evp), '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int n = 0;
    if (EVP_CipherUpdate(ctx.get(), o, &n, reinterpret_cast<const unsigned char*>(input.constData()),
                         int(input.size())) != 1) {
        // Whatever was already written is wiped before failing, so no partial clear text is left
        // in memory.
        wipe(out);
        return std::nullopt;
    }
    int total = n;
    if (EVP_CipherFinal_ex(ctx.get(), o + total, &n) != 1) {
        wipe(out);
        return std::nullopt;
    }
    total += n;
    out.truncate(total);
    return out;
}

QByteArray digest(const EVP_MD* md, const QByteArray& data)
{
    QByteArray out(EVP_MD_get_size(md), '\0');
    unsigned int len = 0;
    EVP_Digest(data.constData(), size_t(data.size()), reinterpret_cast<unsigned char*>(out.data()), &len, md,
               nullptr);
    out.truncate(int(len));
    return out;
}

}  // namespace

void wipe(QByteArray& bytes)
{
    if (!bytes.isEmpty())
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

QByteArray encipherEcb(BlockCipher cipher, const QByteArray& key, const QByteArray& plain)
{
    // A failure comes back as an empty array. A success is never empty, because padding always
    // adds at least one byte.
    return run(cipher, key, plain, true).value_or(QByteArray());
}

std::optional<QByteArray> decipherEcb(BlockCipher cipher, const QByteArray& key, const QByteArray& cipherText)
{
    // Empty input is refused here, before the cipher is set up at all.
    if (cipherText.isEmpty())
        return std::nullopt;
    return run(cipher, key, cipherText, false);
}

QByteArray connectionPassText(const QByteArray& salt, const QByteArray& programKey)
{
    QByteArray material = salt + programKey;
    QByteArray sha = digest(EVP_sha256(), material);
    wipe(material);
    // The first 8 bytes of the hash become 16 upper-case hex digits.
    QByteArray head = sha.left(8);
    wipe(sha);
    QByteArray pass = head.toHex().toUpper();
    wipe(head);
    return pass;
}

QByteArray connectionKey(const QByteArray& salt, const QByteArray& programKey)
{
    QByteArray pass = connectionPassText(salt, programKey);
    // MD5 of those 16 ASCII digits gives exactly the 16-byte key both ciphers require.
    QByteArray key = digest(EVP_md5(), pass);
    wipe(pass);
    return key;
}

}  // namespace crypto
