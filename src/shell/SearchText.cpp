#include "shell/SearchText.h"

#include <array>
#include <utility>

namespace shell {
namespace {

// Ş and ş go to the thorn of the other case on purpose; the stored data is
// compared without regard to case, so either case finds it.
constexpr std::array<std::pair<char16_t, char16_t>, 6> kSearchPairs = {{
    {u'Ş', u'þ'},
    {u'ş', u'Þ'},
    {u'İ', u'Ý'},
    {u'ı', u'ý'},
    {u'Ğ', u'Ð'},
    {u'ğ', u'ð'},
}};

}  // namespace

void replaceChar(QString& text, QChar find, QChar replacement)
{
    text.replace(find, replacement);
}

QString toSearchText(const QString& text)
{
    QString out = text;
    for (const auto& [from, to] : kSearchPairs)
        replaceChar(out, QChar(from), QChar(to));
    return out;
}

}  // namespace shell
