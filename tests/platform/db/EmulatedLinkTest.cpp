/*
 * Tests the emulated link's round-trip counter and delay. With the link off nothing is counted.
 * With it on, a statement and an EXEC call count one trip each, a write inside a transaction
 * counts three, and a long result counts more than two. A delay makes every trip wait on the
 * calling thread. LinkOff switches the link off when the test ends, even after a failed assertion.
 */
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/db/embedded/EmulatedLink.h"

#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

namespace {

struct LinkOff {
    ~LinkOff() { db::EmulatedLink::off(); }
};

TEST(EmulatedLink, EachCallAcrossTheLinkIsOneRoundTripAndLongResultsMore)
{
    LinkOff guard;
    testsupport::TestDatabase database;
    auto company = database.company();
    // Opening and the first statement run while the link is off, which the zero count below
    // checks.
    company->open();
    db::Query(*company, QStringLiteral("SELECT 1")).open();

    // Off: nothing is counted.
    EXPECT_EQ(db::EmulatedLink::roundTrips(), 0);

    // Zero delay: trips are counted but not slowed.
    db::EmulatedLink::on(0);
    const struct {
        const char* what;
        std::function<void()> action;
        // A value of -1 means "more than two" in the loop below.
        qint64 trips;
    } cases[] = {
        {"a statement", [&] { db::Query(*company, QStringLiteral("SELECT count(*) FROM tb_stoksabit")).open(); }, 1},
        {"a procedure by EXEC text", [&] { db::Query(*company, QStringLiteral("EXEC ap_Marka")).open(); }, 1},
        {"a write in a transaction",
         [&] {
             db::Transaction t(*company);
             // Matches no row; the three expected trips cover the whole transaction, from
             // construction to commit.
             db::Query(*company, QStringLiteral("UPDATE tb_stoksabit SET RENK = 0 WHERE 1 = 0")).exec();
             t.commit();
         },
         3},
        // About 300 rows of long texts: several windows of 64 KB.
        {"a long result",
         [&] {
             db::Query(*company, QStringLiteral("SELECT s.*, s.Stok_adi || s.Stok_adi || s.Stok_adi AS UZUN "
                                                "FROM tb_stoksabit s"))
                 .open();
         },
         -1},
    };
    for (const auto& c : cases) {
        // Reset so that each case is counted on its own.
        db::EmulatedLink::resetCount();
        c.action();
        if (c.trips > 0)
            EXPECT_EQ(db::EmulatedLink::roundTrips(), c.trips) << c.what;
        else
            EXPECT_GT(db::EmulatedLink::roundTrips(), 2) << c.what;
    }

    // With a delay each round trip waits it, on the calling thread.
    db::EmulatedLink::on(30);
    QElapsedTimer clock;
    clock.start();
    db::Query(*company, QStringLiteral("SELECT 1")).open();
    db::Query(*company, QStringLiteral("SELECT 2")).open();
    // Two statements at 30 ms each: at least 60 ms.
    EXPECT_GE(clock.elapsed(), 60);
    // Two, not more, so on() must start the count again, since the loop's last case left more than
    // two trips.
    EXPECT_EQ(db::EmulatedLink::roundTrips(), 2);
}

}  // namespace
