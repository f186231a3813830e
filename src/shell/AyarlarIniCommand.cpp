/*
 * Carries out the get and set forms of the ini command. It first pulls every --cipher option out
 * of the arguments, then checks that the remaining words form a sub-command with the right number
 * of operands. A get loads the whole file once through AyarlarIni, looks the key up and turns the
 * stored text back into plain form. A set turns the given value into stored form and writes it
 * with writeString. The reporter handed to AyarlarIni only raises a local flag, so a file that
 * cannot be read gives exit code 1 instead of a message box.
 */
#include "shell/AyarlarIniCommand.h"

#include "platform/crypto/Cipher.h"
#include "shell/AyarlarIni.h"
#include "shell/InstallationDefaults.h"
#include "shell/TextEncoding.h"

#include <QTextStream>

#include <optional>

namespace shell {

namespace {

// Plain passes the value through unchanged; the other three match the --cipher names that formOf
// accepts.
enum class Form { Plain, Aes, TripleDes, Text };

const QString kUsage = QStringLiteral(
    "Kullanım:\n"
    "  ini get DOSYA BÖLÜM ANAHTAR [--cipher aes|3des|text]\n"
    "  ini set DOSYA BÖLÜM ANAHTAR DEĞER [--cipher aes|3des|text]\n");

// Names compare with case, so "AES" or "3DES" is rejected as unknown.
std::optional<Form> formOf(const QString& name)
{
    if (name == QLatin1String("aes"))
        return Form::Aes;
    if (name == QLatin1String("3des"))
        return Form::TripleDes;
    if (name == QLatin1String("text"))
        return Form::Text;
    return std::nullopt;
}

InstallationCipher cipherOf(const AyarlarIni& ini)
{
    return InstallationCipher(InstallationSettings::fromIni(ini));
}

crypto::BlockCipher blockOf(Form form)
{
    // Only called for Aes or TripleDes, and any form other than Aes maps to the two-key Triple DES
    // block.
    return form == Form::Aes ? crypto::BlockCipher::Aes128 : crypto::BlockCipher::TripleDes2Key;
}

}  // namespace

int runAyarlarIniCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QStringList words;
    Form form = Form::Plain;
    // An option may stand anywhere, as "--cipher NAME" or "--cipher=NAME", and when it is repeated
    // the last one wins. Example: "get f.ini Connect Host --cipher aes" leaves the words [get,
    // f.ini, Connect, Host] and the form Aes.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        QString name;
        if (a == QLatin1String("--cipher")) {
            if (i + 1 >= args.size()) {
                err << QStringLiteral("--cipher bir değer ister (aes, 3des veya text).\n") << kUsage;
                return 2;
            }
            name = args[++i];
        } else if (a.startsWith(QLatin1String("--cipher="))) {
            // Skips the nine characters of "--cipher="; an empty remainder fails formOf and is
            // reported as unknown.
            name = a.mid(9);
        } else {
            words << a;
            continue;
        }
        const auto f = formOf(name);
        if (!f) {
            err << QStringLiteral("Bilinmeyen şifreleme: ") << name << QStringLiteral(" (aes, 3des veya text olmalı).\n");
            return 2;
        }
        form = *f;
    }

    const bool isGet = !words.isEmpty() && words[0] == QLatin1String("get");
    const bool isSet = !words.isEmpty() && words[0] == QLatin1String("set");
    // get needs exactly 4 words and set exactly 5, counting the sub-command itself; anything else,
    // including no words at all, is wrong use with code 2.
    if ((!isGet && !isSet) || (isGet && words.size() != 4) || (isSet && words.size() != 5)) {
        err << kUsage;
        return 2;
    }
    const QString& file = words[1];
    const QString& section = words[2];
    const QString& key = words[3];

    bool readFailed = false;
    // The reporter ignores the title and text and only records that the file exists but could not
    // be read.
    const AyarlarIni ini(file, [&](const QString&, const QString&) { readFailed = true; });

    if (isGet) {
        const auto doc = ini.load();
        // A missing file loads as an empty document, so it ends in the key-not-found message
        // rather than here.
        if (!doc || readFailed) {
            err << QStringLiteral("Dosya okunamadı: ") << file << "\n";
            return 1;
        }
        const auto value = doc->value(section, key);
        if (!value) {
            err << QStringLiteral("Anahtar bulunamadı: [") << section << QStringLiteral("] ") << key << "\n";
            return 1;
        }
        switch (form) {
        case Form::Plain:
            out << *value << "\n";
            return 0;
        case Form::Text:
            out << decodeText(*value) << "\n";
            return 0;
        case Form::Aes:
        case Form::TripleDes: {
            // decipher gives nothing when the value does not decipher with this file's
            // installation key material; the message names the section and key but not the value.
            const auto plain = cipherOf(ini).decipher(blockOf(form), *value);
            if (!plain) {
                err << QStringLiteral("Değer bu kurulumun anahtarıyla çözülemedi: [") << section << QStringLiteral("] ") << key << "\n";
                return 1;
            }
            out << *plain << "\n";
            return 0;
        }
        }
        return 1;
    }

    QString stored = words[4];
    switch (form) {
    case Form::Plain:
        break;
    case Form::Text:
        stored = encodeText(stored);
        break;
    case Form::Aes:
    case Form::TripleDes:
        // The key material is taken from the target file itself, so the value is enciphered for
        // that installation.
        stored = cipherOf(ini).encipher(blockOf(form), stored);
        break;
    }
    // readFailed also catches a failure reported through ini anywhere during this command, so such
    // a failure gives code 1 even when writeString answers true.
    if (readFailed || !ini.writeString(section, key, stored)) {
        err << QStringLiteral("Dosyaya yazılamadı: ") << file << "\n";
        return 1;
    }
    return 0;
}

}  // namespace shell
