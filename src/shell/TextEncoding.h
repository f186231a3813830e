#pragma once

#include <QString>

namespace shell {

// Hides short texts (remembered and ERP passwords) from casual reading in the
// settings file and the settings table. Six bits per symbol over an alphabet
// of our own order, no fill characters. It is not a cipher.
//
// The alphabet must never change: the values stored by every installation
// were written with it.
QString encodeText(const QString& plain);
// Stops silently at the first character that is not in the alphabet; bits
// that do not make up a whole character are dropped.
QString decodeText(const QString& encoded);

// The 64 symbols in their order.
QStringView textEncodingAlphabet();

}  // namespace shell
