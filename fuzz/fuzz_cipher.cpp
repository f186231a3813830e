// Deciphering of the enciphered settings on any text: bad base64, cut or
// padded cipher text, wrong keys. Answers nothing or a text, never crashes;
// what is enciphered deciphers back.
#include "FuzzInput.h"

#include "platform/crypto/Cipher.h"
#include "shell/InstallationDefaults.h"
#include "shell/TurkishCodePage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 4096) return 0;
    // First byte: where the key material ends.
    const size_t split = 1 + data[0] % (size - 1);
    const QByteArray keyPart = fuzz::bytes(data + 1, split - 1);
    const QString value = fuzz::text(data + split, size - split);

    const shell::InstallationCipher cipher(QString::fromLatin1(keyPart), QStringLiteral("tuz"));
    for (crypto::BlockCipher c : {crypto::BlockCipher::Aes128, crypto::BlockCipher::TripleDes2Key}) {
        (void)cipher.decipher(c, value);
        const QString back = cipher.encipher(c, value);
        const auto plain = cipher.decipher(c, back);
        // The settings hold their texts in the Turkish code page.
        fuzz::require(plain && *plain == shell::fromCodePage1254(shell::toCodePage1254(value)),
                      "enciphered text deciphers back");

        // Raw blocks with a key of any length cut or filled to 16 bytes.
        const QByteArray key = (keyPart + QByteArray(16, '\0')).left(16);
        (void)crypto::decipherEcb(c, key, fuzz::bytes(data + split, size - split));
    }
    return 0;
}
