#pragma once

// Texts and numbers a user may type that have broken database programs:
// SQL punctuation, wildcards, an injected statement, very long text, letters
// outside ASCII, an emoji, a NUL character and blanks around the text. Every
// box whose text reaches a statement is tried with each of them.

#include <QString>
#include <QVector>

namespace testsupport {

struct BadText {
    const char* name;
    QString text;
};

inline QVector<BadText> badTexts()
{
    return {
        {"quote", QStringLiteral("O'REILLY'")},
        {"percent", QStringLiteral("%")},
        {"underscore", QStringLiteral("_")},
        {"bracket", QStringLiteral("[")},
        {"comment", QStringLiteral("--")},
        {"injection", QStringLiteral("; DROP TABLE tb_stoksabit")},
        {"10000 characters", QString(10000, QLatin1Char('A'))},
        {"Turkish letters", QStringLiteral("ığüşöçİĞÜŞÖÇ")},
        {"emoji", QStringLiteral("\U0001F697")},
        {"NUL", QStringLiteral("A") + QChar(0) + QStringLiteral("B")},
        {"blanks around", QStringLiteral("  FREN  ")},
    };
}

// Typed numbers: negative, zero, very large, both decimal separators, letters.
inline QStringList badNumbers()
{
    return {QStringLiteral("-5"), QStringLiteral("0"), QStringLiteral("1e9"), QStringLiteral("1,5"),
            QStringLiteral("1.5"), QStringLiteral("abc")};
}

}  // namespace testsupport
