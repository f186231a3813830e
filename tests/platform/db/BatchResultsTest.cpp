// A batch of reads that one action needs together comes back whole: every
// result set in the order of its statements, on the embedded backend and
// through ODBC against a live server alike; and over the emulated link the
// batch costs one round trip.
#include "EmbeddedFixture.h"
#include "LivePg.h"
#include "platform/db/Query.h"
#include "platform/db/embedded/EmulatedLink.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

// Three reads, the middle one empty, with a parameter shared by two of them.
const QString kBatch = QStringLiteral(
    "SELECT :KOD AS KOD, 1 AS SIRA;\n"
    "SELECT 2 AS SIRA WHERE 1 = 0;\n"
    "SELECT :KOD AS KOD, 3 AS SIRA UNION ALL SELECT 'b', 4");

void expectThreeSets(const QList<RowSet>& sets)
{
    ASSERT_EQ(sets.size(), 3);
    EXPECT_EQ(sets[0].rowCount(), 1);
    EXPECT_EQ(sets[0].text(0, QStringLiteral("KOD")), QStringLiteral("a'1"));
    EXPECT_EQ(sets[1].rowCount(), 0);
    EXPECT_GT(sets[1].columnCount(), 0);
    ASSERT_EQ(sets[2].rowCount(), 2);
    EXPECT_EQ(sets[2].toInt(1, QStringLiteral("SIRA")), 4);
}

TEST_F(EmbeddedFixture, BatchGivesEveryResultSetInOrderForOneRoundTrip)
{
    EmulatedLink::on(0);
    Query q(*conn, kBatch);
    q.bindText(QStringLiteral("KOD"), QStringLiteral("a'1"));
    const QList<RowSet> sets = q.openAll();
    const qint64 trips = EmulatedLink::roundTrips();
    EmulatedLink::off();
    expectThreeSets(sets);
    EXPECT_EQ(trips, 1);
    // A single statement is one set.
    EXPECT_EQ(Query(*conn, QStringLiteral("SELECT 1 AS A")).openAll().size(), 1);
}

TEST(LivePgBatch, BatchGivesEveryResultSetInOrder)
{
    LivePg& pg = LivePg::shared();
    ASSERT_TRUE(pg.ok()) << pg.error().toStdString();
    auto conn = Connection::odbc(pg.settings());
    conn->open();
    Query q(*conn, kBatch);
    q.bindText(QStringLiteral("KOD"), QStringLiteral("a'1"));
    expectThreeSets(q.openAll());
    // The first set stays the statement's rows, as before.
    Query tek(*conn, kBatch);
    tek.bindText(QStringLiteral("KOD"), QStringLiteral("x"));
    EXPECT_EQ(tek.open().text(0, QStringLiteral("KOD")), QStringLiteral("x"));
}

}  // namespace
