// The statement lexer and the T-SQL dialect rewriter on any text: no crash,
// no hang, and the lexer loses nothing (its tokens put together give the
// text back, each at its own offset).
#include "FuzzInput.h"

#include "platform/db/SqlLexer.h"
#include "platform/db/embedded/Dialect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 64 * 1024) return 0;
    const QString sql = fuzz::text(data, size);

    const QVector<db::sql::Token> tokens = db::sql::tokenize(sql);
    fuzz::require(db::sql::join(tokens) == sql, "tokens join back to the text");
    int at = 0;
    for (const db::sql::Token& t : tokens) {
        fuzz::require(t.pos == at, "tokens follow each other");
        fuzz::require(!t.text.isEmpty(), "no empty token");
        at += int(t.text.size());
    }
    // The neighbour look-ups walk the tokens; a few starting points suffice.
    for (int i = 0; i < tokens.size(); i += 1 + tokens.size() / 32) {
        const int close = db::sql::matchParen(tokens, i);
        fuzz::require(close == -1 || (close > i && close < tokens.size()), "matching parenthesis in range");
        const int next = db::sql::nextSolid(tokens, i);
        fuzz::require(next >= i && next <= tokens.size(), "next solid in range");
        fuzz::require(db::sql::prevSolid(tokens, i) < i, "previous solid before");
    }

    const db::sql::Positional p = db::sql::toPositional(sql);
    fuzz::require(p.sql.count(QLatin1Char('?')) >= p.names.size(), "a marker per name");
    for (const QString& statement : db::sql::splitStatements(sql))
        fuzz::require(!statement.trimmed().isEmpty(), "no empty statement");

    (void)db::embedded::toSqlite(sql);
    return 0;
}
