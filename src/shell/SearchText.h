#pragma once

#include <QString>

namespace shell {

// Turns the Turkish letters of a search text into the Western 8-bit letters
// under which the databases keep them, so that the text compares equal to the
// stored data: Ş→þ, ş→Þ, İ→Ý, ı→ý, Ğ→Ð, ğ→ð. Other characters stay.
QString toSearchText(const QString& text);

// Replaces every occurrence of one character in place.
void replaceChar(QString& text, QChar find, QChar replacement);

}  // namespace shell
