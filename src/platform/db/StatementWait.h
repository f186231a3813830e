#pragma once

#include <functional>

class QObject;
class QTimer;

namespace db {

// Lets the GUI thread keep painting while one of its statements crosses a
// slow link. The statement runs on a thread of a small pool while a local
// event loop turns here; keyboard and mouse input waits until it ends, so the
// user cannot start a second action meanwhile. A connection's statements are
// still made one at a time (the connection serialises them).
class StatementWait {
public:
    // True on the thread that runs the application's event loop.
    static bool onGuiThread();
    // True while the GUI thread waits for a statement.
    static bool inFlight();

    // Runs `work` on a pool thread and turns the event loop until it ends;
    // its exception is thrown here. Called on the GUI thread only. Besides
    // single statements, the wait window runs its longer work through here,
    // so that it holds the same things while it waits.
    static void run(const std::function<void()>& work);

    // A window the user closes while a statement is in flight closes once it
    // has ended (the close is asked again then, and may still be refused).
    //
    // The timer's ticks that come while a statement is in flight are held
    // and given once the GUI thread has no statement left: for timers whose
    // handlers reach the database or open windows, which must not run in the
    // middle of another action.
    static void holdDuringStatements(QTimer& timer);

    // Runs `then` in a later turn of the event loop in which no statement is
    // in flight: for a window that a queued call opens, which must not open
    // in the middle of another action. Dropped when `context` is gone.
    static void afterStatements(QObject* context, std::function<void()> then);
};

}  // namespace db
