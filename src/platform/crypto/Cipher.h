#pragma once

#include <QByteArray>

#include <optional>

// Thin wrappers over libcrypto for the enciphered connection values.
namespace crypto {

// The two block ciphers the connection values are enciphered with. Both run in
// ECB mode with the standard final-block fill (PKCS#7: every fill byte holds
// the number of fill bytes, a whole block of fill when the text fills its last
// block).
enum class BlockCipher {
    Aes128,         // Rijndael, 16-byte key and block
    TripleDes2Key,  // encrypt-decrypt-encrypt with K1, K2, K1; 16-byte key, 8-byte block
};

// The key must be 16 bytes. decipherEcb answers nothing when the cipher text
// is empty, is not whole blocks or its fill is wrong (typically a wrong key).
QByteArray encipherEcb(BlockCipher cipher, const QByteArray& key, const QByteArray& plain);
std::optional<QByteArray> decipherEcb(BlockCipher cipher, const QByteArray& key, const QByteArray& cipherText);

// The connection key, from the installation's key salt and the decoded
// program key (both 8-bit text):
//   pass text = the first 8 bytes of SHA-256(salt + program key) as 16
//               upper-case hexadecimal digits;
//   key       = MD5 of the pass text (16 bytes).
// Callers build it for each use and wipe it afterwards.
QByteArray connectionPassText(const QByteArray& salt, const QByteArray& programKey);
QByteArray connectionKey(const QByteArray& salt, const QByteArray& programKey);

// Overwrites a buffer that held key material or clear text, then empties it.
void wipe(QByteArray& bytes);

}  // namespace crypto
