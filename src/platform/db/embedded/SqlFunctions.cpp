/*
 * Provides SQLite with the T-SQL built-ins and the program's af_ functions that procedure bodies
 * and rewritten statements call, along with a LIKE that compares letters in Turkish-folded case.
 * registerFunctions installs the callbacks on a connection. Most callbacks return NULL when any
 * argument is NULL, read their arguments as UTF-16 and hand text back through resultText. Dates
 * travel as text in one fixed format, which parseDateText reads back, and the clock behind GETDATE
 * can be swapped with setClock under a mutex. The LIKE callback, likeMatch and patIndex all share
 * the matcher likeFrom.
 */
#include "platform/db/embedded/SqlFunctions.h"

#include <QLocale>
#include <QTimeZone>
#include <sqlite3.h>

#include <cmath>
#include <mutex>

namespace db::embedded {

namespace {

// Guards g_clock, since setClock and now may run on different threads.
std::mutex g_clockMutex;
std::function<QDateTime()> g_clock;

QString argText(sqlite3_value* v)
{
    // sqlite3_value_text16 gives null for an SQL NULL; sqlite3_value_bytes16 counts bytes, hence
    // the division by two for UTF-16 units.
    const auto* p = reinterpret_cast<const char16_t*>(sqlite3_value_text16(v));
    if (!p) return QString();
    return QString::fromUtf16(p, sqlite3_value_bytes16(v) / 2);
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, because s may be a temporary that dies when
    // this returns.
    sqlite3_result_text16(ctx, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

QDateTime argDate(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER || sqlite3_value_type(v) == SQLITE_FLOAT) {
        // T-SQL reads a number as days since 1900-01-01.
        const double days = sqlite3_value_double(v);
        // The fraction is time of day, rounded to the millisecond: 1.5 gives 1900-01-02 12:00, and
        // a negative number lands before 1900.
        return QDateTime(QDate(1900, 1, 1), QTime(0, 0)).addMSecs(qint64(std::llround(days * 86400000.0)));
    }
    // Text must fit one of parseDateText's formats; otherwise the result is an invalid QDateTime,
    // which the callers check.
    return parseDateText(argText(v));
}

const QLocale& turkish()
{
    // In the Turkish locale UPPER('i') gives 'İ' and LOWER('I') gives 'ı', unlike the C locale.
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr;
}

// Date parts by their T-SQL names and abbreviations.
enum class Part { Year, Quarter, Month, DayOfYear, Day, Week, Weekday, Hour, Minute, Second, Millisecond, Unknown };

Part datePart(const QString& name)
{
    // Names are trimmed and matched in any case. As in T-SQL, 'y' means dayofyear, 'm' means month
    // and 'n' means minute.
    const QString n = name.trimmed().toLower();
    if (n == u"year" || n == u"yy" || n == u"yyyy") return Part::Year;
    if (n == u"quarter" || n == u"qq" || n == u"q") return Part::Quarter;
    if (n == u"month" || n == u"mm" || n == u"m") return Part::Month;
    if (n == u"dayofyear" || n == u"dy" || n == u"y") return Part::DayOfYear;
    if (n == u"day" || n == u"dd" || n == u"d") return Part::Day;
    if (n == u"week" || n == u"wk" || n == u"ww") return Part::Week;
    if (n == u"weekday" || n == u"dw" || n == u"w") return Part::Weekday;
    if (n == u"hour" || n == u"hh") return Part::Hour;
    if (n == u"minute" || n == u"mi" || n == u"n") return Part::Minute;
    if (n == u"second" || n == u"ss" || n == u"s") return Part::Second;
    if (n == u"millisecond" || n == u"ms") return Part::Millisecond;
    return Part::Unknown;
}

// Registered as non-deterministic, so each call reads now() again and a replaced clock takes
// effect at once.
void fnGetDate(sqlite3_context* ctx, int, sqlite3_value**) { resultText(ctx, formatDateText(now())); }

void fnDateAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const Part part = datePart(argText(argv[0]));
    // The count is read as an integer, so SQLite truncates a fractional value toward zero.
    const qint64 n = sqlite3_value_int64(argv[1]);
    const QDateTime d = argDate(argv[2]);
    if (!d.isValid()) return sqlite3_result_error(ctx, "DATEADD: tarih okunamadı", -1);
    QDateTime r;
    switch (part) {
    // Qt keeps the day within the month, so 2024-02-29 plus one year gives 2025-02-28.
    case Part::Year: r = d.addYears(int(n)); break;
    case Part::Quarter: r = d.addMonths(int(n * 3)); break;
    case Part::Month: r = d.addMonths(int(n)); break;
    case Part::DayOfYear:
    case Part::Day:
    // As in T-SQL, dayofyear and weekday both add whole days.
    case Part::Weekday: r = d.addDays(n); break;
    case Part::Week: r = d.addDays(n * 7); break;
    case Part::Hour: r = d.addSecs(n * 3600); break;
    case Part::Minute: r = d.addSecs(n * 60); break;
    case Part::Second: r = d.addSecs(n); break;
    case Part::Millisecond: r = d.addMSecs(n); break;
    case Part::Unknown: return sqlite3_result_error(ctx, "DATEADD: bilinmeyen tarih parçası", -1);
    }
    resultText(ctx, formatDateText(r));
}

// Counts the part boundaries crossed between a and b, as T-SQL does.
void fnDateDiff(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const Part part = datePart(argText(argv[0]));
    const QDateTime a = argDate(argv[1]);
    const QDateTime b = argDate(argv[2]);
    if (!a.isValid() || !b.isValid()) return sqlite3_result_error(ctx, "DATEDIFF: tarih okunamadı", -1);
    // Boundaries crossed, not time elapsed: DATEDIFF(year, '2023-12-31', '2024-01-01') and
    // DATEDIFF(day, '2024-01-01 23:59', '2024-01-02 00:01') both give 1.
    const qint64 days = a.date().daysTo(b.date());
    auto secsOfDay = [](const QDateTime& x) { return qint64(x.time().msecsSinceStartOfDay() / 1000); };
    // Rounds toward minus infinity, so floorDiv(-1, 7) is -1 where plain division gives 0, keeping
    // week numbers even below zero.
    auto floorDiv = [](qint64 x, qint64 y) { return x >= 0 ? x / y : -((-x + y - 1) / y); };
    const qint64 secA = secsOfDay(a), secB = secsOfDay(b);
    qint64 r = 0;
    switch (part) {
    case Part::Year: r = b.date().year() - a.date().year(); break;
    case Part::Quarter:
        // Each date becomes a running quarter number, year * 4 + (month - 1) / 3. Going from March
        // to April 2024 therefore gives 1, while going from April to June gives 0.
        r = (b.date().year() * 4 + (b.date().month() - 1) / 3) - (a.date().year() * 4 + (a.date().month() - 1) / 3);
        break;
    case Part::Month: r = (b.date().year() * 12 + b.date().month()) - (a.date().year() * 12 + a.date().month()); break;
    case Part::DayOfYear:
    case Part::Day:
    case Part::Weekday: r = days; break;
    case Part::Week: {
        // Weeks start on Sunday: count Sundays crossed.
        const qint64 ja = a.date().toJulianDay(), jb = b.date().toJulianDay();
        // In Qt's count, Julian day 0 is a Monday, so jd + 1 is a multiple of 7 exactly on
        // Sundays. floorDiv((jd + 1), 7) therefore steps up at each Sunday, and a Saturday
        // followed by the next day gives 1.
        r = floorDiv(jb + 1, 7) - floorDiv(ja + 1, 7);
        break;
    }
    // Whole hours of each time of day, so 10:59 to 11:01 on the same day counts as 1, like any
    // other crossing of an hour's start.
    case Part::Hour: r = days * 24 + secB / 3600 - secA / 3600; break;
    case Part::Minute: r = days * 1440 + secB / 60 - secA / 60; break;
    case Part::Second: r = days * 86400 + secB - secA; break;
    case Part::Millisecond:
        // Milliseconds use the exact time of day, not the whole seconds used for the parts above.
        r = days * 86400000 + b.time().msecsSinceStartOfDay() - a.time().msecsSinceStartOfDay();
        break;
    case Part::Unknown: return sqlite3_result_error(ctx, "DATEDIFF: bilinmeyen tarih parçası", -1);
    }
    sqlite3_result_int64(ctx, r);
}

void fnDatePart(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QDateTime d = argDate(argv[1]);
    if (!d.isValid()) return sqlite3_result_error(ctx, "DATEPART: tarih okunamadı", -1);
    int r = 0;
    switch (datePart(argText(argv[0]))) {
    case Part::Year: r = d.date().year(); break;
    case Part::Quarter: r = (d.date().month() - 1) / 3 + 1; break;
    case Part::Month: r = d.date().month(); break;
    case Part::DayOfYear: r = d.date().dayOfYear(); break;
    case Part::Day: r = d.date().day(); break;
    // Weeks start on Sunday and week 1 holds 1 January. dayOfWeek() % 7 turns Sunday into 0, and
    // the shift to the year's first Sunday is added. If 1 January is a Saturday (6), it gives (1 +
    // 6 - 1) / 7 + 1 = 1, and Sunday 2 January gives (2 + 6 - 1) / 7 + 1 = 2.
    case Part::Week: r = (d.date().dayOfYear() + QDate(d.date().year(), 1, 1).dayOfWeek() % 7 - 1) / 7 + 1; break;
    // Monday (1) becomes 2 and Sunday (7) becomes 1.
    case Part::Weekday: r = d.date().dayOfWeek() % 7 + 1; break;  // Sunday = 1
    case Part::Hour: r = d.time().hour(); break;
    case Part::Minute: r = d.time().minute(); break;
    case Part::Second: r = d.time().second(); break;
    case Part::Millisecond: r = d.time().msec(); break;
    case Part::Unknown: return sqlite3_result_error(ctx, "DATEPART: bilinmeyen tarih parçası", -1);
    }
    sqlite3_result_int(ctx, r);
}

template <int Which>
void fnYmd(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QDate d = argDate(argv[0]).date();
    // The template argument picks the part: 0 year, 1 month, 2 day.
    sqlite3_result_int(ctx, Which == 0 ? d.year() : Which == 1 ? d.month() : d.day());
}

void fnRight(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0) return sqlite3_result_error(ctx, "Invalid length parameter passed to the right function.", -1);
    // A count longer than the text gives the whole text.
    resultText(ctx, argText(argv[0]).right(n));
}

void fnLeft(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0) return sqlite3_result_error(ctx, "Invalid length parameter passed to the left function.", -1);
    resultText(ctx, argText(argv[0]).left(n));
}

// LEN ignores trailing blanks.
void fnLen(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    QString s = argText(argv[0]);
    // Only trailing spaces are dropped; leading ones count, so ' ab  ' gives 3.
    int n = int(s.size());
    while (n > 0 && s[n - 1] == u' ') --n;
    sqlite3_result_int(ctx, n);
}

// SUBSTRING(s, start, length) with T-SQL positions: characters before 1 count
// against the length, a start past the end gives ''.
void fnSubstring(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QString s = argText(argv[0]);
    const qint64 start = sqlite3_value_int64(argv[1]);
    const qint64 len = sqlite3_value_int64(argv[2]);
    if (len < 0) return sqlite3_result_error(ctx, "Invalid length parameter passed to the substring function.", -1);
    // Worked: SUBSTRING('abcdef', -1, 4) has from = 1 and to = 3, giving 'ab', because positions
    // -1 and 0 used up two of the four. SUBSTRING('abc', 5, 2) has from = 5, past the end, and
    // gives ''.
    const qint64 from = std::max<qint64>(start, 1);
    const qint64 to = start + len;  // exclusive, 1-based
    if (to <= from || from > s.size()) return resultText(ctx, QString(QLatin1String("")));
    resultText(ctx, s.mid(from - 1, to - from));
}

void fnCharIndex(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QString find = argText(argv[0]);
    const QString s = argText(argv[1]);
    // A start below 1 counts as 1, and the search ignores case. An empty search text gives 0.
    qint64 start = argc > 2 ? std::max<qint64>(1, sqlite3_value_int64(argv[2])) : 1;
    if (find.isEmpty()) return sqlite3_result_int(ctx, 0);
    const qsizetype i = s.indexOf(find, start - 1, Qt::CaseInsensitive);
    // The position is 1-based, with 0 meaning not found.
    sqlite3_result_int64(ctx, i < 0 ? 0 : i + 1);
}

void fnPatIndex(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, patIndex(argText(argv[0]), argText(argv[1])));
}

void fnUpper(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, turkish().toUpper(argText(argv[0])));
}

void fnLower(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, turkish().toLower(argText(argv[0])));
}

void fnDbName(sqlite3_context* ctx, int, sqlite3_value**)
{
    // The user data is the QString passed at registration, which SQLite deletes through the
    // destructor given there.
    resultText(ctx, *static_cast<QString*>(sqlite3_user_data(ctx)));
}

// CONCAT treats NULL as ''.
void fnConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // NULL arguments are skipped, so CONCAT(NULL, NULL) gives '' and not NULL.
    QString r;
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) != SQLITE_NULL) r += argText(argv[i]);
    resultText(ctx, r);
}

void fnReplicate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const qint64 n = sqlite3_value_int64(argv[1]);
    // A negative count gives NULL rather than an error.
    if (n < 0) return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).repeated(n));
}

// CAST(x AS BIT): NULL stays NULL, 'true'/'false' read as words, any other
// non-zero value is 1.
void fnBit(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    // Text and blob values fall to the default branch and are read as text.
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return sqlite3_result_null(ctx);
    case SQLITE_INTEGER: return sqlite3_result_int(ctx, sqlite3_value_int64(v) != 0);
    case SQLITE_FLOAT: return sqlite3_result_int(ctx, sqlite3_value_double(v) != 0.0);
    default: {
        const QString s = argText(v).trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return sqlite3_result_int(ctx, 1);
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return sqlite3_result_int(ctx, 0);
        bool ok = false;
        // Numeric text is accepted: ' 0.0 ' gives 0 and '2' gives 1.
        const double d = s.toDouble(&ok);
        if (!ok)
            return sqlite3_result_error(ctx, "Conversion failed when converting the varchar value to data type bit.", -1);
        return sqlite3_result_int(ctx, d != 0.0);
    }
    }
}

template <bool Up>
void fnRound(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    // Integers come back unchanged. Other values are read as doubles and the result stays a
    // double, so FLOOR(-2.5) gives -3.0.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    const double d = sqlite3_value_double(argv[0]);
    sqlite3_result_double(ctx, Up ? std::ceil(d) : std::floor(d));
}

void fnEngChange(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, engChange(argText(argv[0])));
}

void fnSearchCode(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, searchCode(argText(argv[0])));
}

void fnSearchWord(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QString word = searchWord(argText(argv[0]), int(sqlite3_value_int64(argv[1])));
    // searchWord gives a null string when there is no n-th word, and this becomes SQL NULL.
    if (word.isNull()) return sqlite3_result_null(ctx);
    resultText(ctx, word);
}

// Letters and decimal digits make up codes and words; everything else separates.
inline bool isWordChar(QChar c) { return c.isLetter() || c.isDigit(); }

// Case folding for comparisons: Turkish upper case, dotted and dotless I as one.
inline char16_t fold(char16_t c)
{
    // ASCII letters take a fast path. Both ı and İ fold to 'I', so 'i' (folded to 'I'), 'ı' and
    // 'İ' all compare equal; other characters take their Unicode upper case.
    if (c < 128) return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
    if (c == u'ı' || c == u'İ') return u'I';
    return QChar(c).toUpper().unicode();
}

// Matches one [class] at pat[p] against c; advances p past it.
bool matchClass(QStringView pat, qsizetype& p, char16_t c)
{
    qsizetype q = p + 1;
    bool negate = false;
    // A '^' right after '[' negates the class.
    if (q < pat.size() && pat[q] == u'^') { negate = true; ++q; }
    bool hit = false;
    const char16_t fc = fold(c);
    const qsizetype start = q;
    // A ']' in the first place of the class, after any '^', is a member and does not close it.
    while (q < pat.size() && (pat[q] != u']' || q == start)) {
        // x-y is a range of folded codes when the character after '-' is not ']'; a '-' just
        // before ']' is a literal member.
        if (q + 2 < pat.size() && pat[q + 1] == u'-' && pat[q + 2] != u']') {
            if (fc >= fold(pat[q].unicode()) && fc <= fold(pat[q + 2].unicode())) hit = true;
            q += 3;
        } else {
            if (fold(pat[q].unicode()) == fc) hit = true;
            ++q;
        }
    }
    // The caller only comes here after seeing a ']' further on, so q stops on it and p moves past
    // it.
    p = q + 1;  // past ']'
    return hit != negate;
}

// The text is read where SQLite keeps it; nothing is copied per row.
bool likeFrom(QStringView pat, qsizetype p, QStringView s, qsizetype i, char16_t esc)
{
    while (p < pat.size()) {
        const char16_t pc = pat[p].unicode();
        // The escape character makes the next pattern character literal. An escape at the very end
        // of the pattern is matched as an ordinary character.
        if (esc && pc == esc && p + 1 < pat.size()) {
            if (i >= s.size() || fold(s[i].unicode()) != fold(pat[p + 1].unicode())) return false;
            p += 2;
            ++i;
        } else if (pc == u'%') {
            while (p < pat.size() && pat[p] == u'%') ++p;
            if (p == pat.size()) return true;
            // Try only positions where a literal next character could match.
            const char16_t next = pat[p].unicode();
            // When the next pattern character is literal, only text positions holding that
            // character (folded) are tried, which avoids a recursive call at every position.
            const bool literal = next != u'_' && next != u'[' && !(esc && next == esc);
            const char16_t fnext = fold(next);
            for (qsizetype k = i; k < s.size(); ++k) {
                if (literal && fold(s[k].unicode()) != fnext) continue;
                if (likeFrom(pat, p, s, k, esc)) return true;
            }
            return false;
        } else if (pc == u'_') {
            if (i >= s.size()) return false;
            ++p;
            ++i;
        } else if (pc == u'[' && pat.indexOf(u']', p + 2) > 0) {
            if (i >= s.size()) return false;
            if (!matchClass(pat, p, s[i].unicode())) return false;
            ++i;
        } else {
            if (i >= s.size() || fold(pc) != fold(s[i].unicode())) return false;
            ++p;
            ++i;
        }
    }
    // A match needs the whole text used up, not just the whole pattern.
    return i == s.size();
}

QStringView argView(sqlite3_value* v)
{
    // Views the text where SQLite holds it; the view is valid only during the callback.
    const auto* p = static_cast<const char16_t*>(sqlite3_value_text16(v));
    if (!p) return {};
    return QStringView(p, sqlite3_value_bytes16(v) / 2);
}

// af_EBelge(document number, customer code): how many of the customer's ERP
// documents of that number carry an electronic document. It reads the ERP's
// invoice table on the connection it runs on; where that table is missing
// the call fails naming it.
void fnEBelge(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3* db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt* st = nullptr;
    // Prepared on each call against the connection that runs the query, so preparing fails when
    // that connection has no such table.
    if (sqlite3_prepare_v2(db,
                           "SELECT COUNT(*) FROM TBLFATUIRS WHERE FATIRS_NO = ?1 AND CARI_KODU = ?2 "
                           "AND IFNULL(EBELGE_UUID, '') <> ''",
                           -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        sqlite3_result_error(ctx, "af_EBelge: TBLFATUIRS cannot be read", -1);
        return;
    }
    // The arguments are bound as they come, keeping their SQLite types.
    sqlite3_bind_value(st, 1, argv[0]);
    sqlite3_bind_value(st, 2, argv[1]);
    const int rc = sqlite3_step(st);
    // COUNT(*) always yields one row, so any other step result is reported as a read failure.
    const int count = rc == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) {
        sqlite3_result_error(ctx, "af_EBelge: TBLFATUIRS cannot be read", -1);
        return;
    }
    sqlite3_result_int(ctx, count);
}

void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // A NULL pattern or NULL text gives NULL; the escape is checked only when it is given.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    char16_t esc = 0;
    if (argc > 2) {
        const QString e = argText(argv[2]);
        // The escape must be exactly one character.
        if (e.size() != 1) return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        esc = e[0].unicode();
    }
    // The pattern is usually the same for every row: keep one copy of it per statement.
    auto* pattern = static_cast<QString*>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        pattern = new QString(argText(argv[0]));
        sqlite3_set_auxdata(ctx, 0, pattern, [](void* p) { delete static_cast<QString*>(p); });
        // sqlite3_set_auxdata may run the destructor at once when it cannot keep the value, so it
        // is fetched again; a null result then means out of memory.
        pattern = static_cast<QString*>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) return sqlite3_result_error_nomem(ctx);
    }
    // SQLite calls like(pattern, text).
    sqlite3_result_int(ctx, likeFrom(*pattern, 0, argView(argv[1]), 0, esc));
}

}  // namespace

QString formatDateText(const QDateTime& dt)
{
    // A fixed, zero-padded form with milliseconds, so comparing the texts orders the dates in
    // time.
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QDateTime parseDateText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    // Tried in order, and the first format that reads the text wins.
    static const char* formats[] = {
        "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm:ss.zzz",
        "yyyy-MM-ddTHH:mm:ss",     "yyyy-MM-dd",          "yyyyMMdd",         "dd.MM.yyyy HH:mm:ss",
        "dd.MM.yyyy HH:mm",        "dd.MM.yyyy",          "yyyyMMdd HH:mm:ss",
    };
    for (const char* f : formats) {
        const QString fmt = QString::fromLatin1(f);
        QDateTime d = QDateTime::fromString(t, fmt);
        if (d.isValid()) return d;
        // Formats without a time are read again as a plain date at midnight.
        if (!fmt.contains(u'H')) {
            const QDate date = QDate::fromString(t, fmt);
            if (date.isValid()) return QDateTime(date, QTime(0, 0));
        }
    }
    // Seven-digit fractions as SQL Server's datetime2 writes them.
    if (t.size() > 23 && t[19] == u'.') return parseDateText(t.left(23));
    return {};
}

void setClock(std::function<QDateTime()> clock)
{
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_clock = std::move(clock);
}

QDateTime now()
{
    std::lock_guard<std::mutex> lock(g_clockMutex);
    // Without a clock set, the system time is used; setting an empty function restores that.
    return g_clock ? g_clock() : QDateTime::currentDateTime();
}

QString engChange(const QString& text)
{
    QString r;
    r.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        // Turkish letters and the þ/ý/ð forms become plain ASCII capitals, a lower-case 'i'
        // becomes 'I' like 'ı', and everything else is upper-cased. For example, "çiğ" gives
        // "CIG".
        case u'ş': case u'Ş': case u'þ': case u'Þ': r += u'S'; break;
        case u'ı': case u'İ': case u'ý': case u'Ý': case u'i': r += u'I'; break;
        case u'ğ': case u'Ğ': case u'ð': case u'Ð': r += u'G'; break;
        case u'ü': case u'Ü': r += u'U'; break;
        case u'ö': case u'Ö': r += u'O'; break;
        case u'ç': case u'Ç': r += u'C'; break;
        default: r += (c.unicode() < 128) ? c.toUpper() : c.toUpper(); break;
        }
    }
    return r;
}

QString searchCode(const QString& text)
{
    QString r;
    // Keeps only letters and digits of the folded text, so "ab-12 ç" gives "AB12C".
    for (QChar c : engChange(text))
        if (isWordChar(c)) r += c;
    return r;
}

QString searchWord(const QString& text, int n)
{
    const QString folded = engChange(text);
    int count = 0;
    qsizetype i = 0;
    while (i < folded.size()) {
        while (i < folded.size() && !isWordChar(folded[i])) ++i;
        const qsizetype start = i;
        while (i < folded.size() && isWordChar(folded[i])) ++i;
        if (i == start) break;
        if (++count != n) continue;
        QString word;
        for (qsizetype k = start; k < i; ++k) {
            // Each letter is lower-cased, and one with a canonical decomposition is replaced by
            // its first part. For example, É, left as it is by engChange, becomes é and then e.
            QChar c = folded[k].toLower();
            if (c.decompositionTag() == QChar::Canonical) c = c.decomposition().at(0);
            word += c;
        }
        return word;
    }
    return QString();
}

bool likeMatch(const QString& pattern, const QString& text, QChar escape)
{
    return likeFrom(pattern, 0, text, 0, escape.unicode());
}

int patIndex(const QString& pattern, const QString& text)
{
    // PATINDEX patterns are LIKE patterns; the match position is where the
    // pattern without its leading '%' first matches with anything after it.
    QString p = pattern;
    // A pattern without a leading '%' must match the whole text and gives only 1 or 0. With
    // leading '%' signs, they are removed and each start is tried in turn: PATINDEX('%b%', 'abc')
    // fails at 0, matches 'b%' at 1 and gives 2.
    const bool anchoredStart = !p.startsWith(u'%');
    while (p.startsWith(u'%')) p.remove(0, 1);
    if (anchoredStart) return likeMatch(p, text) ? 1 : 0;
    // Runs up to the text's length so that a pattern able to match the empty tail is still tried
    // there.
    for (int i = 0; i <= text.size(); ++i)
        if (likeFrom(p, 0, text, i, 0)) return i + 1;
    return 0;
}

void registerFunctions(sqlite3* db, const QString& databaseName)
{
    // Deterministic functions let SQLite reuse or hoist their results. GETDATE, af_EBelge and
    // DB_NAME are registered without the flag because they read the clock, a table or the stored
    // name.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    const int volatileFlags = SQLITE_UTF8;
    struct Fn { const char* name; int args; void (*f)(sqlite3_context*, int, sqlite3_value**); bool deterministic; };
    // Each function is registered with the argument counts the server's takes
    // and no others: af_EngChange has two parameters on the server (the
    // second, unused here, goes as ''), and a call with one is refused there,
    // so it is refused here too.
    static const Fn fns[] = {
        {"GETDATE", 0, fnGetDate, false},      {"DATEADD", 3, fnDateAdd, true},      {"DATEDIFF", 3, fnDateDiff, true},
        {"DATEPART", 2, fnDatePart, true},     {"YEAR", 1, fnYmd<0>, true},          {"MONTH", 1, fnYmd<1>, true},
        {"DAY", 1, fnYmd<2>, true},            {"tsql_right", 2, fnRight, true},     {"tsql_left", 2, fnLeft, true},
        {"LEN", 1, fnLen, true},               {"SUBSTRING", 3, fnSubstring, true},  {"CHARINDEX", 2, fnCharIndex, true},
        {"CHARINDEX", 3, fnCharIndex, true},   {"PATINDEX", 2, fnPatIndex, true},    {"UPPER", 1, fnUpper, true},
        {"LOWER", 1, fnLower, true},           {"CONCAT", -1, fnConcat, true},       {"REPLICATE", 2, fnReplicate, true},
        {"tsql_bit", 1, fnBit, true},          {"FLOOR", 1, fnRound<false>, true},   {"CEILING", 1, fnRound<true>, true},
        {"af_EngChange", 2, fnEngChange, true}, {"like", 2, fnLike, true},           {"like", 3, fnLike, true},
        {"af_AramaKodu", 1, fnSearchCode, true}, {"af_AramaKelimesi", 2, fnSearchWord, true},
        {"af_EBelge", 2, fnEBelge, false},
    };
    // Registering "like" with two and three arguments replaces SQLite's LIKE operator on this
    // connection. The return codes of the registrations are not checked.
    for (const Fn& f : fns)
        sqlite3_create_function_v2(db, f.name, f.args, f.deterministic ? flags : volatileFlags, nullptr, f.f, nullptr,
                                   nullptr, nullptr);
    // The copy is owned by SQLite from here on and is deleted by the destructor when the function
    // is replaced or the connection closes.
    auto* name = new QString(databaseName);
    sqlite3_create_function_v2(db, "DB_NAME", 0, volatileFlags, name, fnDbName, nullptr, nullptr,
                               [](void* p) { delete static_cast<QString*>(p); });
}

}  // namespace db::embedded
