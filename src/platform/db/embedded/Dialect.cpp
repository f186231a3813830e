#include "platform/db/embedded/Dialect.h"

#include "platform/db/SqlLexer.h"

#include <QSet>

namespace db::embedded {

using sql::Tok;
using sql::Token;
using Tokens = QVector<Token>;

namespace {

Token word(const QString& text) { return {Tok::Word, text, 0}; }
Token punct(const char* text) { return {Tok::Punct, QString::fromLatin1(text), 0}; }
Token space() { return {Tok::Space, QStringLiteral(" "), 0}; }

// Removes tokens [from, to] inclusive.
void erase(Tokens& t, int from, int to) { t.erase(t.begin() + from, t.begin() + to + 1); }

// dbo.TABLE, [dbo].TABLE, DB.dbo.TABLE and DB..TABLE name the table alone.
QString stripSchema(const QString& s)
{
    Tokens t = sql::tokenize(s);
    auto isDbo = [](const Token& k) {
        return k.isWord("dbo") || k.text.compare(QLatin1String("[dbo]"), Qt::CaseInsensitive) == 0;
    };
    for (int i = 0; i < t.size(); ++i) {
        // DB..TABLE
        if ((t[i].kind == Tok::Word || t[i].kind == Tok::QuotedIdent) && i + 2 < t.size() && t[i + 1].isPunct('.') &&
            t[i + 2].isPunct('.')) {
            erase(t, i, i + 2);
            --i;
            continue;
        }
        if (isDbo(t[i]) && i + 1 < t.size() && t[i + 1].isPunct('.')) {
            // DB.dbo.TABLE: drop the database name and its dot too.
            int from = i;
            if (i >= 2 && t[i - 1].isPunct('.') && (t[i - 2].kind == Tok::Word || t[i - 2].kind == Tok::QuotedIdent))
                from = i - 2;
            erase(t, from, i + 1);
            i = from - 1;
        }
    }
    return sql::join(t);
}

// WITH (NOLOCK), WITH(NOLOCK, INDEX(x)) and a bare (NOLOCK) after a table name.
QString dropTableHints(const QString& s)
{
    static const QSet<QString> hints = {QStringLiteral("NOLOCK"), QStringLiteral("READPAST"), QStringLiteral("ROWLOCK"),
                                        QStringLiteral("UPDLOCK"), QStringLiteral("HOLDLOCK"), QStringLiteral("READUNCOMMITTED"),
                                        QStringLiteral("TABLOCK"), QStringLiteral("PAGLOCK"), QStringLiteral("NOWAIT"),
                                        QStringLiteral("INDEX"), QStringLiteral("XLOCK")};
    Tokens t = sql::tokenize(s);
    for (int i = 0; i < t.size(); ++i) {
        if (!t[i].isPunct('(')) continue;
        const int close = sql::matchParen(t, i);
        if (close < 0) continue;
        const int first = sql::nextSolid(t, i + 1);
        if (first >= close || !hints.contains(t[first].text.toUpper())) continue;
        bool allHints = true;
        for (int j = i + 1; j < close && allHints; ++j) {
            if (t[j].kind == Tok::Word && !hints.contains(t[j].text.toUpper())) {
                // INDEX(name) carries an index name; accept words inside nested parens.
                int depth = 0;
                for (int k = i + 1; k < j; ++k) depth += t[k].isPunct('(') ? 1 : t[k].isPunct(')') ? -1 : 0;
                if (depth == 0) allHints = false;
            }
        }
        if (!allHints) continue;
        int from = i;
        const int before = sql::prevSolid(t, i);
        if (before >= 0 && t[before].isWord("WITH")) from = before;
        erase(t, from, close);
        t.insert(from, space());
        i = from;
    }
    return sql::join(t);
}

QString renameIsNull(const QString& s)
{
    Tokens t = sql::tokenize(s);
    for (int i = 0; i < t.size(); ++i) {
        if (t[i].isWord("ISNULL")) {
            const int n = sql::nextSolid(t, i + 1);
            if (n < t.size() && t[n].isPunct('(')) t[i].text = QStringLiteral("IFNULL");
        }
    }
    return sql::join(t);
}

QString stripUnicodePrefix(const QString& s)
{
    Tokens t = sql::tokenize(s);
    for (Token& k : t)
        if (k.kind == Tok::String && (k.text.startsWith(u'N') || k.text.startsWith(u'n'))) k.text = k.text.mid(1);
    return sql::join(t);
}

// LEFT( and RIGHT( are join keywords to SQLite; the functions get names of their own.
QString leftRightFunctions(const QString& s)
{
    Tokens t = sql::tokenize(s);
    for (int i = 0; i < t.size(); ++i) {
        if (!(t[i].isWord("LEFT") || t[i].isWord("RIGHT"))) continue;
        const int open = sql::nextSolid(t, i + 1);
        if (open >= t.size() || !t[open].isPunct('(')) continue;
        // LEFT (SELECT ...) would be a join with a sub-query, not a call.
        const int inner = sql::nextSolid(t, open + 1);
        if (inner < t.size() && t[inner].isWord("SELECT")) continue;
        t[i].text = QStringLiteral("tsql_") + t[i].text.toLower();
    }
    return sql::join(t);
}

// DATEADD(dd, 1, x): the date part is a bare word in T-SQL; our functions take it as text.
QString quoteDateParts(const QString& s)
{
    Tokens t = sql::tokenize(s);
    for (int i = 0; i < t.size(); ++i) {
        if (!(t[i].isWord("DATEADD") || t[i].isWord("DATEDIFF") || t[i].isWord("DATEPART") || t[i].isWord("DATENAME")))
            continue;
        const int open = sql::nextSolid(t, i + 1);
        if (open >= t.size() || !t[open].isPunct('(')) continue;
        const int part = sql::nextSolid(t, open + 1);
        if (part < t.size() && t[part].kind == Tok::Word) t[part] = {Tok::String, u'\'' + t[part].text.toLower() + u'\'', 0};
    }
    return sql::join(t);
}

// CAST(x AS BIT) gives 0/1 (or NULL) in T-SQL; SQLite would keep x as it is.
QString castToBit(const QString& s)
{
    Tokens t = sql::tokenize(s);
    for (int i = 0; i < t.size(); ++i) {
        if (!t[i].isWord("CAST")) continue;
        const int open = sql::nextSolid(t, i + 1);
        if (open >= t.size() || !t[open].isPunct('(')) continue;
        const int close = sql::matchParen(t, open);
        if (close < 0) continue;
        const int typeTok = sql::prevSolid(t, close);
        const int asTok = sql::prevSolid(t, typeTok);
        if (typeTok <= open || !t[typeTok].isWord("BIT") || asTok <= open || !t[asTok].isWord("AS")) continue;
        // CAST ( expr AS BIT )  ->  tsql_bit( expr )
        erase(t, asTok, typeTok);
        t[i].text = QStringLiteral("tsql_bit");
    }
    return sql::join(t);
}

bool isStringFunction(const QString& name)
{
    static const QSet<QString> names = {
        QStringLiteral("UPPER"),   QStringLiteral("LOWER"),   QStringLiteral("LEFT"),    QStringLiteral("RIGHT"),
        QStringLiteral("TSQL_LEFT"), QStringLiteral("TSQL_RIGHT"),
        QStringLiteral("SUBSTRING"), QStringLiteral("LTRIM"), QStringLiteral("RTRIM"),   QStringLiteral("TRIM"),
        QStringLiteral("REPLACE"), QStringLiteral("STR"),     QStringLiteral("AF_ENGCHANGE"), QStringLiteral("DB_NAME"),
        QStringLiteral("REPLICATE"), QStringLiteral("CHAR"),  QStringLiteral("NCHAR"),   QStringLiteral("SPACE"),
        QStringLiteral("CONVERT"),
    };
    return names.contains(name.toUpper());
}

bool isTextType(const QString& name)
{
    const QString n = name.toUpper();
    return n == QLatin1String("VARCHAR") || n == QLatin1String("NVARCHAR") || n == QLatin1String("CHAR") ||
           n == QLatin1String("NCHAR") || n == QLatin1String("TEXT");
}

// True when the operand that ends at token i (left side of '+') is text.
bool leftIsText(const Tokens& t, int i)
{
    if (i < 0) return false;
    if (t[i].kind == Tok::String) return true;
    if (!t[i].isPunct(')')) return false;
    // Find the matching '(' and the word before it.
    int depth = 0;
    for (int j = i; j >= 0; --j) {
        if (t[j].isPunct(')')) ++depth;
        else if (t[j].isPunct('(') && --depth == 0) {
            const int fn = sql::prevSolid(t, j);
            if (fn < 0 || t[fn].kind != Tok::Word) return false;
            if (isStringFunction(t[fn].text)) return true;
            if (t[fn].isWord("CAST")) {
                const int ty = sql::prevSolid(t, i);
                int tyWord = ty;
                if (ty >= 0 && t[ty].isPunct(')')) {  // VARCHAR(20)
                    for (int k = ty; k > j; --k)
                        if (t[k].isPunct('(')) { tyWord = sql::prevSolid(t, k); break; }
                }
                return tyWord > j && isTextType(t[tyWord].text);
            }
            return false;
        }
    }
    return false;
}

// True when the operand that starts at token i (right side of '+') is text.
bool rightIsText(const Tokens& t, int i)
{
    if (i >= t.size()) return false;
    if (t[i].kind == Tok::String) return true;
    if (t[i].kind == Tok::Word && isStringFunction(t[i].text)) {
        const int open = sql::nextSolid(t, i + 1);
        return open < t.size() && t[open].isPunct('(');
    }
    if (t[i].isWord("CAST")) {
        const int open = sql::nextSolid(t, i + 1);
        if (open >= t.size() || !t[open].isPunct('(')) return false;
        const int close = sql::matchParen(t, open);
        return close > 0 && leftIsText(t, close);
    }
    return false;
}

// 'a' + col: '+' next to a text operand joins strings.
QString concatOperator(const QString& s)
{
    Tokens t = sql::tokenize(s);
    for (int i = 0; i < t.size(); ++i) {
        if (!(t[i].kind == Tok::Op && t[i].text == QLatin1String("+"))) continue;
        if (leftIsText(t, sql::prevSolid(t, i)) || rightIsText(t, sql::nextSolid(t, i + 1)))
            t[i].text = QStringLiteral("||");
    }
    return sql::join(t);
}

// SELECT TOP n ... -> SELECT ... LIMIT n, the LIMIT closing the same query level.
QString topToLimit(const QString& s)
{
    Tokens t = sql::tokenize(s);
    for (int i = 0; i < t.size(); ++i) {
        if (!t[i].isWord("TOP")) continue;
        int sel = sql::prevSolid(t, i);
        if (sel >= 0 && (t[sel].isWord("DISTINCT") || t[sel].isWord("ALL"))) sel = sql::prevSolid(t, sel);
        if (sel < 0 || !t[sel].isWord("SELECT")) continue;
        int a = sql::nextSolid(t, i + 1);
        if (a >= t.size()) continue;
        int b = a;
        if (t[a].isPunct('(')) {
            b = sql::matchParen(t, a);
            if (b < 0) continue;
        }
        Tokens count(t.begin() + a, t.begin() + b + 1);
        // PERCENT / WITH TIES have no SQLite form; leave such statements alone.
        const int after = sql::nextSolid(t, b + 1);
        if (after < t.size() && (t[after].isWord("PERCENT") || t[after].isWord("WITH"))) continue;
        // End of this query level: the ')' that closes the enclosing group, a ';', or the end.
        int depth = 0, end = int(t.size());
        for (int j = b + 1; j < t.size(); ++j) {
            if (t[j].isPunct('(')) ++depth;
            else if (t[j].isPunct(')')) {
                if (depth == 0) { end = j; break; }
                --depth;
            } else if (depth == 0 && t[j].isPunct(';')) { end = j; break; }
        }
        // Trailing blanks stay after the LIMIT.
        int insertAt = end;
        while (insertAt - 1 > b && (t[insertAt - 1].kind == Tok::Space || t[insertAt - 1].kind == Tok::Comment)) --insertAt;
        Tokens limit;
        limit << space() << word(QStringLiteral("LIMIT")) << space() << count;
        for (int k = limit.size() - 1; k >= 0; --k) t.insert(insertAt, limit[k]);
        erase(t, i, b);
        --i;
    }
    return sql::join(t);
}

// GROUP BY (a, b): a parenthesised list would be a row value in SQLite.
QString groupByParens(const QString& s)
{
    Tokens t = sql::tokenize(s);
    for (int i = 0; i < t.size(); ++i) {
        if (!t[i].isWord("GROUP")) continue;
        const int by = sql::nextSolid(t, i + 1);
        if (by >= t.size() || !t[by].isWord("BY")) continue;
        const int open = sql::nextSolid(t, by + 1);
        if (open >= t.size() || !t[open].isPunct('(')) continue;
        const int close = sql::matchParen(t, open);
        if (close < 0) continue;
        // Only when the parens hold the whole list: nothing but a clause or the end follows.
        const int after = sql::nextSolid(t, close + 1);
        const bool wholeList = after >= t.size() || t[after].isPunct(')') || t[after].isPunct(';') ||
                               t[after].isWord("HAVING") || t[after].isWord("ORDER") || t[after].isWord("UNION") ||
                               t[after].isWord("LIMIT");
        if (!wholeList) continue;
        t[close] = space();
        t[open] = space();
    }
    return sql::join(t);
}

}  // namespace

const QVector<Rewrite>& rewriteTable()
{
    static const QVector<Rewrite> table = {
        {"schema-prefix", "SELECT * FROM dbo.tb_x JOIN NETSIS..TBLX ON ...", stripSchema},
        {"table-hints", "SELECT * FROM tb_x WITH(NOLOCK)", dropTableHints},
        {"unicode-literal", "WHERE ad = N'Şişe'", stripUnicodePrefix},
        {"isnull", "ISNULL(a, 0)", renameIsNull},
        {"left-right", "RIGHT('000' + kod, 3)", leftRightFunctions},
        {"date-part", "DATEADD(dd, -7, GETDATE())", quoteDateParts},
        {"cast-bit", "CAST(x AS BIT)", castToBit},
        {"concat", "'%' + :ARA + '%'", concatOperator},
        {"top", "SELECT TOP 10 * FROM t ORDER BY a", topToLimit},
        {"group-by-parens", "GROUP BY (a, b)", groupByParens},
    };
    return table;
}

QString toSqlite(const QString& tsql)
{
    QString s = tsql;
    for (const Rewrite& r : rewriteTable()) s = r.apply(s);
    return s;
}

}  // namespace db::embedded
