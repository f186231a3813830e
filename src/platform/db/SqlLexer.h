#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace db::sql {

// Tokens of T-SQL / SQLite statement text, enough to rewrite it safely:
// strings, quoted identifiers and comments are never looked into.
enum class Tok {
    Space,        // blanks and line breaks
    Comment,      // -- line or /* block */
    Word,         // identifier or keyword (letters, digits, '_', '$', '#')
    QuotedIdent,  // [name] or "name"
    String,       // 'text' with '' doubled; N'text' included (text keeps the N)
    Number,       // 12, 1.5, 1e3
    Placeholder,  // :NAME  (text keeps the colon)
    Variable,     // @NAME  (text keeps the at-sign)
    Op,           // operators: + - * / % = <> != < > <= >= || & | ^ ~ ::
    Punct,        // ( ) , ; .
};

struct Token {
    Tok kind;
    QString text;
    int pos = 0;  // offset in the source text

    bool is(Tok k, const char* t) const;     // kind and text (case-insensitive)
    bool isWord(const char* w) const { return is(Tok::Word, w); }
    bool isPunct(char c) const { return kind == Tok::Punct && text.size() == 1 && text[0] == QLatin1Char(c); }
};

QVector<Token> tokenize(const QString& sql);
QString join(const QVector<Token>& tokens);

// Index of the next token at or after i that is not space or comment; size() when none.
int nextSolid(const QVector<Token>& t, int i);
// Index of the previous such token before i; -1 when none.
int prevSolid(const QVector<Token>& t, int i);
// For an opening '(' at i, the index of its matching ')'; -1 when unbalanced.
int matchParen(const QVector<Token>& t, int i);

// Statement text with ':NAME' placeholders turned into '?' markers, and the
// names in the order they appear (a name used twice appears twice).
struct Positional {
    QString sql;
    QStringList names;  // without the colon
};
Positional toPositional(const QString& sql);

// Splits a batch into statements at ';' outside strings and comments. Empty
// statements are dropped.
QStringList splitStatements(const QString& sql);

}  // namespace db::sql
