#include "platform/crypto/Cipher.h"

#include <gtest/gtest.h>

using crypto::BlockCipher;

namespace {

// Expected cipher texts were produced with the openssl command line, e.g.
//   printf '%s' hello | openssl enc -aes-128-ecb -K 0011...eeff -nosalt | base64
const QByteArray kKey = QByteArray::fromHex("00112233445566778899aabbccddeeff");

struct Vector {
    BlockCipher cipher;
    const char* plain;
    const char* base64;
};

const Vector kVectors[] = {
    {BlockCipher::Aes128, "hello", "nYbIYS4IXpOiNXlKcIr3qQ=="},
    // A text that fills its last block gets a whole block of fill.
    {BlockCipher::Aes128, "0123456789abcdef", "rr3TmxRAidXjHKzTW3oROgBlfqFAZVpEeCdHcF1CL60="},
    {BlockCipher::Aes128, "sixteen bytes!!!x", "hubn2edS6Ud5GlBpa2kH8bAqFUz/1q7dVuFnT2Tt8VA="},
    {BlockCipher::TripleDes2Key, "hello", "o+TecGr5e+c="},
    {BlockCipher::TripleDes2Key, "8bytes!!", "22nM+gCHsq/eUWdVHXumDw=="},
    {BlockCipher::TripleDes2Key, "bayi_istemci", "QkoU+cFeQUPKd2wce5Ol4A=="},
};

}  // namespace

TEST(Cipher, KnownAnswersBothWays)
{
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(v.plain);
        const QByteArray expected = QByteArray::fromBase64(v.base64);
        EXPECT_EQ(crypto::encipherEcb(v.cipher, kKey, v.plain), expected);
        const auto plain = crypto::decipherEcb(v.cipher, kKey, expected);
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(*plain, QByteArray(v.plain));
    }
}

TEST(Cipher, RefusesWhatDoesNotDecipher)
{
    const QByteArray aes = QByteArray::fromBase64("nYbIYS4IXpOiNXlKcIr3qQ==");
    const QByteArray des = QByteArray::fromBase64("22nM+gCHsq/eUWdVHXumDw==");
    const QByteArray otherKey = QByteArray::fromHex("ffeeddccbbaa99887766554433221100");

    EXPECT_FALSE(crypto::decipherEcb(BlockCipher::Aes128, otherKey, aes).has_value());
    EXPECT_FALSE(crypto::decipherEcb(BlockCipher::TripleDes2Key, otherKey, des).has_value());
    EXPECT_FALSE(crypto::decipherEcb(BlockCipher::Aes128, kKey, aes.left(15)).has_value());
    EXPECT_FALSE(crypto::decipherEcb(BlockCipher::TripleDes2Key, kKey, des.left(12)).has_value());
    EXPECT_FALSE(crypto::decipherEcb(BlockCipher::Aes128, kKey, QByteArray()).has_value());
    EXPECT_FALSE(crypto::decipherEcb(BlockCipher::Aes128, kKey.left(8), aes).has_value());
}

// Derivation checked with
//   printf 'VgcOa9xMQsbttNOy' > m; printf '819b...143c' | xxd -r -p >> m
//   openssl dgst -sha256 m   (first 8 bytes, upper case)   ; then md5 of that text
TEST(Cipher, ConnectionKeyDerivation)
{
    const QByteArray salt("VgcOa9xMQsbttNOy");
    const QByteArray programKey = QByteArray::fromHex("819b7887e103d8e17e143c");

    EXPECT_EQ(crypto::connectionPassText(salt, programKey), QByteArray("14C67A759257C090"));
    EXPECT_EQ(crypto::connectionKey(salt, programKey), QByteArray::fromHex("a80a4c6f0259559600b5972fc59b6065"));
    // Every byte of salt and key counts.
    EXPECT_NE(crypto::connectionKey(salt, programKey.left(10)), crypto::connectionKey(salt, programKey));
    EXPECT_NE(crypto::connectionKey("VgcOa9xMQsbttNOz", programKey), crypto::connectionKey(salt, programKey));
}
