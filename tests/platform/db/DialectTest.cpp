// Each rewrite of the T-SQL dialect adapter, and each T-SQL function we
// register, run through the embedded backend with a client-style statement.
#include "EmbeddedFixture.h"

#include "platform/db/Error.h"
#include "platform/db/embedded/Dialect.h"
#include "platform/db/embedded/SqlFunctions.h"

using namespace db;

namespace {

class Dialect : public EmbeddedFixture {};

// Reads one column of every row as text, so results can be compared with a fixed list.
QStringList column(const RowSet& r, int c = 0)
{
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) out << r.value(i, c).toString();
    return out;
}

// The names are compared in table order, so adding, removing, renaming or reordering a rewrite
// makes this test fail.
TEST_F(Dialect, EveryRewriteInTheTableHasACaseHere)
{
    // The rewrites tested below, by name; a new entry in the table must add a test.
    const QStringList tested = {QStringLiteral("schema-prefix"), QStringLiteral("table-hints"), QStringLiteral("unicode-literal"),
                                QStringLiteral("isnull"), QStringLiteral("left-right"), QStringLiteral("date-part"), QStringLiteral("cast-bit"),
                                QStringLiteral("concat"), QStringLiteral("top"), QStringLiteral("group-by-parens")};
    QStringList names;
    for (const auto& r : embedded::rewriteTable()) names << QString::fromLatin1(r.name);
    EXPECT_EQ(names, tested);
}

TEST_F(Dialect, SchemaPrefixesAndErpTablesByPlainName)
{
    // Both the dbo. prefix and the bracketed form reduce to the plain table name, which has five
    // products.
    EXPECT_EQ(q(QStringLiteral("SELECT COUNT(*) FROM dbo.tb_stoksabit")).value(0, 0).toInt(), 5);
    EXPECT_EQ(q(QStringLiteral("SELECT COUNT(*) FROM [dbo].[tb_stoksabit]")).value(0, 0).toInt(), 5);
    // ERP tables over the company connection: plain, with dbo., and with a database name.
    const RowSet r = q(QStringLiteral("SELECT s.stok_kodu, e.GRUP_KODU FROM dbo.tb_stoksabit s "
                                      "JOIN NETSIS..TBLSTSABIT e ON e.STOK_KODU = s.stok_kodu ORDER BY 1"));
    EXPECT_EQ(column(r), (QStringList{QStringLiteral("FR-100"), QStringLiteral("FR-200"), QStringLiteral("YF-10")}));
    EXPECT_EQ(q(QStringLiteral("SELECT COUNT(*) FROM NETSIS.dbo.TBLSTSABIT")).value(0, 0).toInt(), 3);
}

TEST_F(Dialect, TableHintsAreDropped)
{
    // The hint is removed. Four of the five products have adet above 0 (3, 5, 7, 2 and 0 in code
    // order).
    EXPECT_EQ(q(QStringLiteral("SELECT COUNT(*) FROM tb_stoksabit WITH(NOLOCK) WHERE adet > 0")).value(0, 0).toInt(), 4);
    // A hint list in WITH (...) and a bare (NOLOCK) after a table name are both removed.
    EXPECT_EQ(q(QStringLiteral("SELECT COUNT(*) FROM tb_stoksabit s WITH (NOLOCK, INDEX(ix)) JOIN TBLSTSABIT e (NOLOCK) "
                               "ON e.STOK_KODU = s.stok_kodu")).value(0, 0).toInt(), 3);
}

TEST_F(Dialect, UnicodeLiteralsAndTurkishText)
{
    // The N prefix is removed, and the Turkish letter is matched exactly.
    EXPECT_EQ(column(q(QStringLiteral("SELECT stok_kodu FROM tb_stoksabit WHERE Stok_adi = N'Yağ Filtresi'"))),
              QStringList{QStringLiteral("YF-10")});
}

TEST_F(Dialect, IsNull)
{
    // AM-7 has no record date and an adet of 3, so ISNULL gives "yok" for T and 3 + 1 = 4 for N.
    const RowSet r = q(QStringLiteral("SELECT ISNULL(KAYIT_TARIHI, 'yok') AS T, ISNULL(adet, 0) + 1 AS N FROM tb_stoksabit "
                                      "WHERE stok_kodu = 'AM-7'"));
    EXPECT_EQ(r.text(0, QStringLiteral("T")), QStringLiteral("yok"));
    EXPECT_EQ(r.toInt(0, QStringLiteral("N")), 4);
}

TEST_F(Dialect, GetDateAndDateArithmetic)
{
    // The clock is fixed so GETDATE gives the same result on every run. It is reset at the end so
    // other tests see the real clock.
    embedded::setClock([] { return QDateTime(QDate(2026, 12, 12), QTime(14, 30)); });
    // Products recorded in the last 7 days (12.12.2026 14:30 back to 05.12).
    EXPECT_EQ(column(q(QStringLiteral("SELECT stok_kodu FROM tb_stoksabit WHERE KAYIT_TARIHI >= DATEADD(dd, -7, GETDATE())"))),
              QStringList{QStringLiteral("FR-200")});
    // DATEDIFF counts the boundaries crossed. One day across a month end counts as one month, two
    // minutes across a year end as one year, and one minute across an hour as one hour. DATEADD of
    // a month to the 31st clamps to the last day of the shorter month.
    const RowSet r = q(QStringLiteral(
        "SELECT DATEDIFF(dd, KAYIT_TARIHI, GETDATE()) AS GUN, DATEDIFF(mm, '2026-01-31', '2026-02-01') AS AY, "
        "DATEDIFF(yy, '2026-12-31 23:59', '2027-01-01 00:01') AS YIL, DATEDIFF(hh, '2026-12-12 10:59', '2026-12-12 11:00') AS SAAT, "
        "DATEADD(month, 1, '2026-01-31') AS AYSONU, DATEPART(dw, '2026-12-13') AS PAZAR "
        "FROM tb_stoksabit WHERE stok_kodu = 'FR-100'"));
    EXPECT_EQ(r.toInt(0, QStringLiteral("GUN")), 11);  // day boundaries crossed, not 24-hour spans
    EXPECT_EQ(r.toInt(0, QStringLiteral("AY")), 1);
    EXPECT_EQ(r.toInt(0, QStringLiteral("YIL")), 1);
    EXPECT_EQ(r.toInt(0, QStringLiteral("SAAT")), 1);
    EXPECT_EQ(r.text(0, QStringLiteral("AYSONU")), QStringLiteral("2026-02-28 00:00:00.000"));
    EXPECT_EQ(r.toInt(0, QStringLiteral("PAZAR")), 1);
    embedded::setClock({});
}

TEST_F(Dialect, CastAsBit)
{
    // Casting to BIT turns any nonzero number into 1 and zero into 0. NULL stays NULL, and the
    // text 'true' becomes 1.
    const RowSet r = q(QStringLiteral("SELECT CAST(adet AS BIT) AS VAR, CAST(NULL AS BIT) AS N, CAST('true' AS BIT) AS T "
                                      "FROM tb_stoksabit ORDER BY stok_kodu"));
    // adet 3, 5, 7, 2, 0 in code order
    EXPECT_EQ(column(r), (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                                      QStringLiteral("0")}));
    EXPECT_TRUE(r.isNull(0, QStringLiteral("N")));
    EXPECT_EQ(r.toInt(0, QStringLiteral("T")), 1);
}

TEST_F(Dialect, PlusJoinsStringsAndStillAddsNumbers)
{
    // Plus joins text when an operand is text and adds when both operands are numbers, including
    // inside the LIKE pattern built around the bound value. FR-200 has an adet of 2, so N is 3.
    // RTRIM removes the brand's trailing spaces before it is joined.
    const RowSet r = Query(*conn, QStringLiteral("SELECT stok_kodu + ' - ' + Stok_adi AS AD, adet + 1 AS N, "
                                                 "RTRIM(MARKA) + stok_kodu AS MK FROM tb_stoksabit "
                                                 "WHERE Stok_adi LIKE '%' + :ARA + '%'"))
                         .bindText(QStringLiteral("ARA"), QStringLiteral("diski"))
                         .open();
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.text(0, QStringLiteral("AD")), QStringLiteral("FR-200 - Fren Diski Arka"));
    EXPECT_EQ(r.toInt(0, QStringLiteral("N")), 3);
    EXPECT_EQ(r.text(0, QStringLiteral("MK")), QStringLiteral("TeknoFR-200"));
    // After the cast to VARCHAR, plus joins text. FR-100's adet is 7.
    EXPECT_EQ(q(QStringLiteral("SELECT 'Kod: ' + CAST(adet AS VARCHAR(10)) FROM tb_stoksabit WHERE stok_kodu='FR-100'"))
                  .value(0, 0).toString(),
              QStringLiteral("Kod: 7"));
}

TEST_F(Dialect, TopBecomesLimitAtTheRightLevel)
{
    // TOP 2 becomes a limit at the end of the outer query. TOP (1) inside the subquery limits only
    // the subquery. With DISTINCT before TOP, the distinct brands are counted first: there are 3,
    // fewer than 10.
    EXPECT_EQ(column(q(QStringLiteral("SELECT TOP 2 stok_kodu FROM tb_stoksabit ORDER BY alis_fiat1 DESC"))),
              (QStringList{QStringLiteral("AM-8"), QStringLiteral("AM-7")}));
    EXPECT_EQ(column(q(QStringLiteral("SELECT stok_kodu FROM tb_stoksabit WHERE alis_fiat1 = "
                                      "(SELECT TOP (1) alis_fiat1 FROM tb_stoksabit ORDER BY alis_fiat1) ORDER BY 1"))),
              QStringList{QStringLiteral("YF-10")});
    EXPECT_EQ(q(QStringLiteral("SELECT DISTINCT TOP 10 MARKA FROM tb_stoksabit")).rowCount(), 3);
}

TEST_F(Dialect, GroupByInParentheses)
{
    // The parenthesised GROUP BY list is unwrapped. Grouping by brand and flag gives the same
    // three groups as grouping by brand alone.
    const RowSet r = q(QStringLiteral("SELECT MARKA, AKTIF, COUNT(*) AS ADET FROM tb_stoksabit GROUP BY (MARKA, AKTIF) "
                                      "ORDER BY MARKA"));
    EXPECT_EQ(r.rowCount(), 3);
    EXPECT_EQ(q(QStringLiteral("SELECT MARKA, COUNT(*) FROM tb_stoksabit GROUP BY (MARKA)")).rowCount(), 3);
}

TEST_F(Dialect, IdentifiersAreCaseInsensitive)
{
    // Column and table names match in any case. 'fr-100' matches FR-100, so text comparison also
    // ignores case.
    EXPECT_EQ(q(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE Stok_Kodu = 'fr-100'")).rowCount(), 1);
    EXPECT_EQ(q(QStringLiteral("SELECT stok_kodu FROM tblstsabit")).rowCount(), 3);
}

TEST_F(Dialect, DivisionFollowsOperandTypes)
{
    // Whole numbers divide as whole numbers, money columns keep their fraction.
    const RowSet r = q(QStringLiteral("SELECT adet / 2 AS YARIM, -7 / 2 AS NEG, alis_fiat1 / 2 AS FIYAT, "
                                      "CAST(adet AS FLOAT) / 2 AS ORAN FROM tb_stoksabit WHERE stok_kodu = 'FR-100'"));
    EXPECT_EQ(r.toInt(0, QStringLiteral("YARIM")), 3);
    EXPECT_EQ(r.toInt(0, QStringLiteral("NEG")), -3);  // truncates toward zero
    EXPECT_DOUBLE_EQ(r.toDouble(0, QStringLiteral("FIYAT")), 75.25);
    EXPECT_DOUBLE_EQ(r.toDouble(0, QStringLiteral("ORAN")), 3.5);
    // 420.0 stored in a REAL column stays fractional in division.
    EXPECT_DOUBLE_EQ(q(QStringLiteral("SELECT alis_fiat1 / 8 FROM tb_stoksabit WHERE stok_kodu='FR-200'")).value(0, 0).toDouble(), 52.5);
}

TEST_F(Dialect, StringFunctionsWithTsqlSemantics)
{
    // Case mapping follows the Turkish dotted and dotless i. A SUBSTRING start of 0 or below uses
    // up part of the length: start 0 with length 3 keeps two characters, and start -1 keeps one. A
    // start past the end gives empty text. LEN ignores trailing spaces. CHARINDEX and PATINDEX
    // count from 1 and return 0 when nothing matches.
    const RowSet r = q(QStringLiteral(
        "SELECT UPPER('ışık iğne') AS U, LOWER('İSTANBUL') AS L, RIGHT('000' + '42', 3) AS R, LEFT('Fren', 2) AS LF, "
        "SUBSTRING('abcdef', 0, 3) AS S0, SUBSTRING('abcdef', -1, 3) AS SN, SUBSTRING('abcdef', 3, 100) AS S3, "
        "SUBSTRING('abc', 5, 2) AS SX, LEN('abc  ') AS LN, CHARINDEX('-', 'FR-100') AS CI, "
        "PATINDEX('%[0-9]%', 'FR-100') AS P, PATINDEX('FR%', 'FR-100') AS P1, PATINDEX('%x%', 'FR') AS P0, "
        "DB_NAME() AS DB"));
    EXPECT_EQ(r.text(0, QStringLiteral("U")), QStringLiteral("IŞIK İĞNE"));
    EXPECT_EQ(r.text(0, QStringLiteral("L")), QStringLiteral("istanbul"));
    EXPECT_EQ(r.text(0, QStringLiteral("R")), QStringLiteral("042"));
    EXPECT_EQ(r.text(0, QStringLiteral("LF")), QStringLiteral("Fr"));
    EXPECT_EQ(r.text(0, QStringLiteral("S0")), QStringLiteral("ab"));
    EXPECT_EQ(r.text(0, QStringLiteral("SN")), QStringLiteral("a"));
    EXPECT_EQ(r.text(0, QStringLiteral("S3")), QStringLiteral("cdef"));
    EXPECT_EQ(r.text(0, QStringLiteral("SX")), QString());
    EXPECT_EQ(r.toInt(0, QStringLiteral("LN")), 3);
    EXPECT_EQ(r.toInt(0, QStringLiteral("CI")), 3);
    EXPECT_EQ(r.toInt(0, QStringLiteral("P")), 4);
    EXPECT_EQ(r.toInt(0, QStringLiteral("P1")), 1);
    EXPECT_EQ(r.toInt(0, QStringLiteral("P0")), 0);
    EXPECT_EQ(r.text(0, QStringLiteral("DB")), QStringLiteral("BAYIDB"));
}

TEST_F(Dialect, LikeIsCaseInsensitiveByTurkishRulesAndKnowsClasses)
{
    // LIKE ignores case by Turkish rules. The character-class pattern matches FR-100 and FR-200,
    // and the negated class matches the three codes that do not start with F.
    EXPECT_EQ(q(QStringLiteral("SELECT stok_kodu FROM tb_stoksabit WHERE Stok_adi LIKE '%yağ%'")).rowCount(), 1);
    EXPECT_EQ(q(QStringLiteral("SELECT stok_kodu FROM tb_stoksabit WHERE Stok_adi LIKE '%YAĞ%'")).rowCount(), 1);
    EXPECT_EQ(q(QStringLiteral("SELECT stok_kodu FROM tb_stoksabit WHERE stok_kodu LIKE '[AF][MR]-[12]%'")).rowCount(), 2);
    EXPECT_EQ(q(QStringLiteral("SELECT stok_kodu FROM tb_stoksabit WHERE stok_kodu LIKE '[^F]%'")).rowCount(), 3);
}

TEST_F(Dialect, EngChangeMatchesTurkishTextStoredEitherWay)
{
    // 'ŞOK EMİCİ' is stored with Turkish letters, 'Þok emici' with the 8-bit stand-ins.
    const RowSet r = Query(*conn, QStringLiteral("SELECT stok_kodu FROM tb_stoksabit "
                                                 "WHERE dbo.af_EngChange(Stok_adi,'') LIKE '%' + "
                                                 "dbo.af_EngChange(:ARA,'') + '%' ORDER BY 1"))
                         .bindText(QStringLiteral("ARA"), QStringLiteral("şok emici"))
                         .open();
    EXPECT_EQ(column(r), (QStringList{QStringLiteral("AM-7"), QStringLiteral("AM-8")}));
    // Both the Turkish letters and their 8-bit variants map to plain upper-case ASCII. The SQL
    // function upper-cases as well, so 'şişe' becomes SISE.
    EXPECT_EQ(embedded::engChange(QStringLiteral("çğıİöşüÇĞÖŞÜþÝýð")), QStringLiteral("CGIIOSUCGOSUSIIG"));
    EXPECT_EQ(q(QStringLiteral("SELECT dbo.af_EngChange('şişe', '')")).value(0, 0).toString(), QStringLiteral("SISE"));
}

TEST_F(Dialect, RefusesWhatTheServerRefuses)
{
    // The server's af_EngChange has two parameters and refuses a call with one.
    try {
        // A one-argument call must fail with an error that names the function.
        q(QStringLiteral("SELECT dbo.af_EngChange('şişe')"));
        ADD_FAILURE() << "one-argument af_EngChange accepted";
    } catch (const Error& e) {
        EXPECT_TRUE(e.driverText().contains(QLatin1String("af_EngChange"))) << e.driverText().toStdString();
    }

    // At most 2100 parameters per request; a name used twice is sent twice.
    struct Case {
        int names, uses;
        bool refused;
    };
    // 2100 names used once is accepted, and 2101 is refused. 1100 names used twice sends 2200
    // values, so it is refused even though it has fewer names. Only P0 is a real code, so an
    // accepted query counts 1.
    for (const Case c : {Case{2100, 1, false}, Case{2101, 1, true}, Case{1100, 2, true}, Case{3, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.names << " names used " << c.uses << " times");
        QStringList marks;
        for (int u = 0; u < c.uses; ++u)
            for (int i = 0; i < c.names; ++i) marks << QStringLiteral(":P%1").arg(i);
        Query query(*conn, QStringLiteral("SELECT COUNT(*) FROM tb_stoksabit WHERE stok_kodu IN (%1)").arg(marks.join(u',')));
        for (int i = 0; i < c.names; ++i) query.bindText(QStringLiteral("P%1").arg(i), i == 0 ? QStringLiteral("YF-10") : QString::number(i));
        try {
            EXPECT_EQ(query.open().value(0, 0).toInt(), 1);
            EXPECT_FALSE(c.refused);
        } catch (const Error& e) {
            EXPECT_TRUE(c.refused) << e.driverText().toStdString();
            // A refusal has the Parameter kind, and its text mentions the 2100 limit.
            EXPECT_EQ(e.kind(), Error::Kind::Parameter);
            EXPECT_TRUE(e.driverText().contains(QLatin1String("2100"))) << e.driverText().toStdString();
        }
    }
}

TEST_F(Dialect, UnknownObjectsAreNamed)
{
    // An unknown column, table or function each gives UnknownObject, with driver text that names
    // the missing object.
    for (const char* sql : {"SELECT yok_kolon FROM tb_stoksabit", "SELECT * FROM tb_yok", "SELECT af_Yok(1)"}) {
        try {
            q(QString::fromLatin1(sql));
            ADD_FAILURE() << "no error for " << sql;
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), Error::Kind::UnknownObject) << sql;
            EXPECT_TRUE(e.driverText().contains(QLatin1String("yok"), Qt::CaseInsensitive)) << e.driverText().toStdString();
        }
    }
}

}  // namespace
