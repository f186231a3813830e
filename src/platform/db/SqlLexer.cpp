/*
 * Splits T-SQL text into tokens that together cover every character, so joining them gives the
 * text back unchanged. The helpers work on that token list: skipping spaces and comments, pairing
 * parentheses, turning ':NAME' placeholders into '?' with their names, and splitting a batch at
 * semicolons. Strings, comments and quoted names are single tokens, so a ':', '(' or ';' inside
 * them is never taken for a placeholder, bracket or separator.
 */
#include "platform/db/SqlLexer.h"

namespace db::sql {

namespace {

// '#' starts a word, so temporary-table names such as #tmp are single words.
bool isWordStart(QChar c) { return c.isLetter() || c == u'_' || c == u'#'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

}  // namespace

bool Token::is(Tok k, const char* t) const
{
    // Kind must match exactly; text is compared ignoring case, so "select" matches "SELECT".
    return kind == k && text.compare(QLatin1String(t), Qt::CaseInsensitive) == 0;
}

QVector<Token> tokenize(const QString& s)
{
    QVector<Token> out;
    const int n = int(s.size());
    int i = 0;
    // Each token keeps its start offset in the source text.
    auto push = [&](Tok k, int start, int end) { out.push_back({k, s.mid(start, end - start), start}); };
    while (i < n) {
        const int start = i;
        const QChar c = s[i];
        if (c.isSpace()) {
            while (i < n && s[i].isSpace()) ++i;
            push(Tok::Space, start, i);
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n') ++i;
            push(Tok::Comment, start, i);
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            // An unclosed block comment runs to the end: the loop stops at n - 1 and the step of
            // two is capped at n.
            i += 2;
            while (i + 1 < n && !(s[i] == u'*' && s[i + 1] == u'/')) ++i;
            i = qMin(n, i + 2);
            push(Tok::Comment, start, i);
        } else if (c == u'\'' || ((c == u'N' || c == u'n') && i + 1 < n && s[i + 1] == u'\'')) {
            // Skips the N prefix of a Unicode literal too; a doubled quote inside stays in the
            // string, and an unclosed string runs to the end.
            i += (c == u'\'') ? 1 : 2;
            while (i < n) {
                if (s[i] == u'\'') {
                    if (i + 1 < n && s[i + 1] == u'\'') { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            push(Tok::String, start, i);
        } else if (c == u'[') {
            while (i < n && s[i] != u']') ++i;
            // The closing bracket is included; an unclosed one runs to the end.
            i = qMin(n, i + 1);
            push(Tok::QuotedIdent, start, i);
        } else if (c == u'"') {
            ++i;
            while (i < n) {
                if (s[i] == u'"') {
                    if (i + 1 < n && s[i + 1] == u'"') { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            push(Tok::QuotedIdent, start, i);
        } else if (c == u':' && i + 1 < n && isWordStart(s[i + 1])) {
            ++i;
            while (i < n && isWordChar(s[i])) ++i;
            push(Tok::Placeholder, start, i);
        } else if (c == u'@' && i + 1 < n && (isWordStart(s[i + 1]) || s[i + 1] == u'@')) {
            // Skips '@' and the next character, so both @x and @@ROWCOUNT are single Variable
            // tokens.
            i += 2;
            while (i < n && isWordChar(s[i])) ++i;
            push(Tok::Variable, start, i);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            while (i < n && s[i].isDigit()) ++i;
            if (i < n && s[i] == u'.') { ++i; while (i < n && s[i].isDigit()) ++i; }
            // The exponent is taken only when digits follow: "1e5" is one number, while "1e"
            // becomes the number "1" and the word "e".
            if (i < n && (s[i] == u'e' || s[i] == u'E')) {
                int j = i + 1;
                if (j < n && (s[j] == u'+' || s[j] == u'-')) ++j;
                if (j < n && s[j].isDigit()) { i = j; while (i < n && s[i].isDigit()) ++i; }
            }
            push(Tok::Number, start, i);
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(s[i])) ++i;
            push(Tok::Word, start, i);
        } else if (c == u'(' || c == u')' || c == u',' || c == u';' || c == u'.') {
            ++i;
            push(Tok::Punct, start, i);
        } else {
            // Two-character operators first.
            static const char* twos[] = {"<>", "!=", "<=", ">=", "||", "::", "!<", "!>", "==", "+=", "-="};
            bool two = false;
            if (i + 1 < n) {
                for (const char* t : twos) {
                    if (s[i] == QLatin1Char(t[0]) && s[i + 1] == QLatin1Char(t[1])) { two = true; break; }
                }
            }
            // Any other character becomes a one-character operator, so every pass advances at
            // least one character and the loop ends.
            i += two ? 2 : 1;
            push(Tok::Op, start, i);
        }
    }
    return out;
}

QString join(const QVector<Token>& tokens)
{
    QString out;
    for (const Token& t : tokens) out += t.text;
    return out;
}

int nextSolid(const QVector<Token>& t, int i)
{
    while (i < t.size() && (t[i].kind == Tok::Space || t[i].kind == Tok::Comment)) ++i;
    // Answers t.size() when only spaces and comments remain.
    return i;
}

int prevSolid(const QVector<Token>& t, int i)
{
    --i;
    while (i >= 0 && (t[i].kind == Tok::Space || t[i].kind == Tok::Comment)) --i;
    // Starts before i; answers -1 when nothing solid lies before it.
    return i;
}

int matchParen(const QVector<Token>& t, int i)
{
    // Expects i to be on an opening parenthesis; answers the index of its partner, or -1 when the
    // text ends first.
    int depth = 0;
    for (int j = i; j < t.size(); ++j) {
        if (t[j].isPunct('(')) ++depth;
        else if (t[j].isPunct(')')) {
            if (--depth == 0) return j;
        }
    }
    return -1;
}

Positional toPositional(const QString& sql)
{
    Positional p;
    for (const Token& t : tokenize(sql)) {
        if (t.kind == Tok::Placeholder) {
            p.sql += u'?';
            // Names are kept in order of appearance and repeat with each use: ":A + :A" becomes "?
            // + ?" with names [A, A].
            p.names << t.text.mid(1);
        } else {
            p.sql += t.text;
        }
    }
    return p;
}

QStringList splitStatements(const QString& sql)
{
    QStringList out;
    QString cur;
    auto flush = [&] {
        // Pieces of only spaces or comments are dropped: "SELECT 1; -- x\n;" yields only "SELECT
        // 1".
        if (!cur.trimmed().isEmpty()) {
            // Drop a statement made only of comments.
            bool solid = false;
            for (const Token& t : tokenize(cur))
                if (t.kind != Tok::Space && t.kind != Tok::Comment) { solid = true; break; }
            if (solid) out << cur;
        }
        cur.clear();
    };
    for (const Token& t : tokenize(sql)) {
        // The semicolon itself is dropped, and each piece keeps its own leading and trailing
        // whitespace.
        if (t.isPunct(';')) flush();
        else cur += t.text;
    }
    flush();
    return out;
}

}  // namespace db::sql
