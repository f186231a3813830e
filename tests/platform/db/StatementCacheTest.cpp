// The embedded backend keeps statements prepared between calls; a statement
// run again must behave as if prepared afresh.
#include "EmbeddedFixture.h"

#include "platform/db/Error.h"

using namespace db;

namespace {

using StatementCache = EmbeddedFixture;

// The same SQL text is opened several times with different bound values, and each result must
// match its own value.
TEST_F(StatementCache, SameTextWithOtherValuesAnswersForTheNewValues)
{
    const QString sql = QStringLiteral("SELECT stok_kodu FROM tb_stoksabit WHERE Stok_adi LIKE :ARA ORDER BY stok_kodu");
    // The fourth run repeats the first pattern after others, so a statement kept from the first
    // run must not keep the earlier results.
    const struct {
        const char* pattern;
        QStringList codes;
    } runs[] = {
        {"%fren%", {QStringLiteral("FR-100"), QStringLiteral("FR-200")}},
        {"%filtre%", {QStringLiteral("YF-10")}},
        {"%balata%", {QStringLiteral("FR-100")}},
        {"%fren%", {QStringLiteral("FR-100"), QStringLiteral("FR-200")}},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.pattern);
        // A new Query is built each time with the same text, so the backend can reuse its prepared
        // statement; only the bound :ARA changes.
        const RowSet rows = Query(*conn, sql).bindText(QStringLiteral("ARA"), QString::fromUtf8(r.pattern)).open();
        QStringList codes;
        for (int i = 0; i < rows.rowCount(); ++i) codes << rows.text(i, QStringLiteral("stok_kodu"));
        EXPECT_EQ(codes, r.codes);
    }
}

TEST_F(StatementCache, SchemaChangeBetweenRunsIsSeen)
{
    const QString sql = QStringLiteral("SELECT * FROM tb_stoksabit WHERE stok_kodu = :K");
    EXPECT_FALSE(Query(*conn, sql).bindText(QStringLiteral("K"), QStringLiteral("FR-100")).open().hasColumn(QStringLiteral("RAF")));
    // The ALTER comes between two runs of the same SELECT *. The second run must list RAF and fill
    // it with the default 'A-01'.
    q(QStringLiteral("ALTER TABLE tb_stoksabit ADD COLUMN RAF TEXT DEFAULT 'A-01'"));
    const RowSet r = Query(*conn, sql).bindText(QStringLiteral("K"), QStringLiteral("FR-100")).open();
    ASSERT_TRUE(r.hasColumn(QStringLiteral("RAF")));
    EXPECT_EQ(r.text(0, QStringLiteral("RAF")), QStringLiteral("A-01"));
}

TEST_F(StatementCache, FailedRunLeavesTheStatementUsable)
{
    const QString sql = QStringLiteral("SELECT CAST(:V AS BIT) AS B");
    // 'evet' cannot be cast to BIT, so this run throws. The next run of the same text with '1'
    // must still work.
    EXPECT_THROW(Query(*conn, sql).bindText(QStringLiteral("V"), QStringLiteral("evet")).open(), db::Error);
    EXPECT_TRUE(Query(*conn, sql).bindText(QStringLiteral("V"), QStringLiteral("1")).open().toBool(0, QStringLiteral("B")));
    // A write through a kept statement still reports its own row count.
    const QString update = QStringLiteral("UPDATE tb_stoksabit SET adet = adet + 1 WHERE MARKA = :M");
    // The counts come from each run itself: Tekno has 2 rows and Filtrak 1, so a kept UPDATE does
    // not report the previous run's count.
    EXPECT_EQ(Query(*conn, update).bindText(QStringLiteral("M"), QStringLiteral("Tekno")).exec(), 2);
    EXPECT_EQ(Query(*conn, update).bindText(QStringLiteral("M"), QStringLiteral("Filtrak")).exec(), 1);
}

}  // namespace
