#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

struct sqlite3;

namespace db::embedded {

// Registers the T-SQL functions the client's statements call and SQLite lacks
// (GETDATE, DATEADD, DATEDIFF, DATEPART, RIGHT, LEFT, LEN, CHARINDEX, PATINDEX,
// SUBSTRING with T-SQL positions, Turkish UPPER/LOWER, DB_NAME, CONCAT, the
// helper tsql_bit for CAST(x AS BIT)), the company database's scalar functions
// (af_*, each with exactly the server's number of arguments), and a LIKE that compares case-insensitively by Turkish rules and
// knows T-SQL's [abc] character classes.
void registerFunctions(sqlite3* db, const QString& databaseName);

// Date-times are stored as text "yyyy-MM-dd HH:mm:ss.zzz".
QString formatDateText(const QDateTime& dt);
// Reads that form and the other common ones ("yyyy-MM-dd", "yyyyMMdd",
// "dd.MM.yyyy", ISO with 'T'); an invalid QDateTime when none fits.
QDateTime parseDateText(const QString& text);

// The clock GETDATE() reads; tests may replace it. An empty function restores the system clock.
void setClock(std::function<QDateTime()> clock);
QDateTime now();

// Folds Turkish letters and their 8-bit stand-ins (þ for ş, ý for ı, ð for ğ,
// Ý for İ, ...) to upper-case Latin letters, so searches match either spelling.
QString engChange(const QString& text);

// The form a stock or OEM code is searched by (af_AramaKodu): folded as
// engChange does, then only letters and digits kept, so blanks, dots, dashes
// and slashes typed or stored in a code make no difference.
// "1k0-615 301" -> "1K0615301".
QString searchCode(const QString& text);

// The n-th word (from 1) of a typed text in the form the product-name word
// index keeps its words (af_AramaKelimesi): folded as engChange does, then
// lower case without diacritics. Words are the runs of letters and digits.
// A null string when the text has fewer words.
QString searchWord(const QString& text, int n);

// T-SQL LIKE: % _ [abc] [a-z] [^a], case-insensitive by Turkish rules.
bool likeMatch(const QString& pattern, const QString& text, QChar escape = QChar());
// PATINDEX: 1-based start of the first match of the pattern, 0 when none.
int patIndex(const QString& pattern, const QString& text);

}  // namespace db::embedded
