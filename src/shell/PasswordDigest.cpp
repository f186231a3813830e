/*
 * Hashes a password's code page 1254 bytes with MD5 and returns them as upper-case hexadecimal.
 */
#include "shell/PasswordDigest.h"

#include "shell/TurkishCodePage.h"

#include <QCryptographicHash>

namespace shell {

QString passwordDigest(const QString& password)
{
    const QByteArray digest = QCryptographicHash::hash(toCodePage1254(password), QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toHex()).toUpper();
}

}  // namespace shell
