#pragma once

#include "platform/db/RowSet.h"

#include <QtGlobal>

namespace db {

// The network between the program and a database server, emulated for
// benchmarks on the embedded backend. While it is switched on, every call
// that would cross the network (opening, a statement, a procedure call or
// description, a transaction step) costs one round trip: the calling thread
// waits the link's delay, as a synchronous driver call waits for the server.
// A long result streams without further requests, but the connection's
// window grows as the data is acknowledged: the first 64 KB come with the
// answer, and every doubling beyond costs one more round trip (128 KB: 1,
// 256 KB: 2, ...). Off by default; the program never switches it on, a
// benchmark does.
class EmulatedLink {
public:
    static constexpr qint64 kWindowBytes = 64 * 1024;

    // Switches the link on with this delay per round trip (0: only counted).
    static void on(int delayMs);
    static void off();
    static bool isOn();
    static int delayMs();

    // Round trips since the link was switched on or the count was reset.
    static qint64 roundTrips();
    static void resetCount();

    // A call that crosses the link: one round trip, and the extra windows of
    // its result. Nothing while the link is off.
    static void call(const RowSet* result = nullptr);
    // The same for a batch: one round trip, its results' bytes together.
    static void call(const QList<RowSet>& results);

    // The bytes a result would take on the wire (texts as UTF-16, other
    // values as 8 bytes, a little per row and per value).
    static qint64 wireBytes(const RowSet& rows);
};

}  // namespace db
