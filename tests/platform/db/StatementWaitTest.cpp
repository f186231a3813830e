#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/StatementWait.h"
#include "platform/db/embedded/EmulatedLink.h"

#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <thread>

namespace {

struct LinkOff {
    ~LinkOff() { db::EmulatedLink::off(); }
};

int productCount(db::Connection& c)
{
    return db::Query(c, QStringLiteral("SELECT count(*) FROM tb_stoksabit")).open().value(0, 0).toInt();
}

// Whether the GUI thread's timers tick while one slow statement runs, with
// the connection turning the event loop and without.
TEST(StatementWait, TheEventLoopTurnsDuringAStatementOnlyWhenTheConnectionAsksForIt)
{
    LinkOff guard;
    testsupport::TestDatabase database;
    for (const bool turns : {false, true}) {
        auto company = database.company();
        company->setEventLoopWhileWaiting(turns);
        company->open();
        db::EmulatedLink::on(120);

        QTimer free;
        free.setInterval(5);
        int ticks = 0;
        bool sawInFlight = false;
        QObject::connect(&free, &QTimer::timeout, [&] {
            ++ticks;
            sawInFlight = sawInFlight || db::StatementWait::inFlight();
        });
        free.start();
        EXPECT_EQ(productCount(*company), testsupport::TestDatabase::demoProducts()) << turns;
        free.stop();
        db::EmulatedLink::off();

        if (turns) {
            EXPECT_GE(ticks, 5);
            EXPECT_TRUE(sawInFlight);
        } else {
            EXPECT_EQ(ticks, 0);
        }
        EXPECT_FALSE(db::StatementWait::inFlight());
    }
}

// A held timer gives no tick while the statement runs and one right after; a
// statement made meanwhile on the same connection waits its turn; a failing
// statement's error reaches its caller.
TEST(StatementWait, HeldTicksComeAfterNestedStatementsWaitTheirTurnErrorsReachTheCaller)
{
    LinkOff guard;
    testsupport::TestDatabase database;
    auto company = database.company();
    company->setEventLoopWhileWaiting(true);
    company->open();

    QTimer held;
    held.setInterval(120);
    db::StatementWait::holdDuringStatements(held);
    int heldTicks = 0;
    QObject::connect(&held, &QTimer::timeout, [&] { ++heldTicks; });

    // A repaint-like handler that reads on the same connection mid-statement.
    QTimer free;
    free.setInterval(5);
    int nestedAnswer = -1;
    QObject::connect(&free, &QTimer::timeout, [&] {
        if (nestedAnswer < 0 && db::StatementWait::inFlight()) {
            nestedAnswer = 0;
            nestedAnswer = productCount(*company);
        }
    });

    db::EmulatedLink::on(150);
    held.start();
    free.start();
    EXPECT_EQ(productCount(*company), testsupport::TestDatabase::demoProducts());
    free.stop();
    EXPECT_EQ(nestedAnswer, testsupport::TestDatabase::demoProducts());
    // Two statements, one after the other, each its own round trip.
    EXPECT_EQ(db::EmulatedLink::roundTrips(), 2);
    EXPECT_EQ(heldTicks, 0);
    // The held tick is given at once, before the timer's next own tick is due.
    QCoreApplication::processEvents();
    EXPECT_GE(heldTicks, 1);
    held.stop();

    EXPECT_THROW(db::Query(*company, QStringLiteral("SELECT * FROM no_such_table")).open(), db::Error);
    EXPECT_FALSE(db::StatementWait::inFlight());
    // The connection serves on after the failure.
    EXPECT_EQ(productCount(*company), testsupport::TestDatabase::demoProducts());
}

// The user closing a window meanwhile (closing the main window logs out and
// closes the connection in use) is held until the statement has ended.
TEST(StatementWait, AWindowTheUserClosesMeanwhileClosesAfterTheStatement)
{
    struct Fenster : QWidget {
        int closes = 0;
        bool during = false;
        void closeEvent(QCloseEvent* e) override
        {
            ++closes;
            during = db::StatementWait::inFlight();
            e->accept();
        }
    } w;
    w.show();
    QCoreApplication::processEvents();
    ASSERT_NE(w.windowHandle(), nullptr);
    // Closing the native window comes as the window system's close.
    QTimer::singleShot(0, &w, [&] { w.windowHandle()->close(); });
    db::StatementWait::run([] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
    EXPECT_EQ(w.closes, 0);
    EXPECT_TRUE(w.isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(w.closes, 1);
    EXPECT_FALSE(w.during);
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
