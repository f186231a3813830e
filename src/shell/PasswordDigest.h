#pragma once

#include <QString>

namespace shell {

// The form in which passwords are stored and compared: the MD5 digest of the
// password's 8-bit (code page 1254) text as 32 upper-case hexadecimal digits.
QString passwordDigest(const QString& password);

}  // namespace shell
