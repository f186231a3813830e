#pragma once

#include <QByteArray>
#include <QString>

namespace shell {

// The Turkish Windows code page (1254), the 8-bit form in which passwords are
// digested and encoded and in which the databases keep their text.
// Characters the code page has no byte for become '?'.
QByteArray toCodePage1254(const QString& text);
QString fromCodePage1254(const QByteArray& bytes);

}  // namespace shell
