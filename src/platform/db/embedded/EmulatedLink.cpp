/*
 * Keeps the emulated link's switch, delay and round-trip count in process-wide atomics, so a
 * database call on any thread can count and wait without a lock. A call sizes its result with
 * wireBytes, then crossing turns those bytes into round trips (one, plus one per doubling of the
 * window beyond the first) and sleeps the delay once per trip. Switching on resets the count;
 * switching off keeps it for reading.
 */
#include "platform/db/embedded/EmulatedLink.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace db {

namespace {

std::atomic<bool> g_on{false};
std::atomic<int> g_delayMs{0};
std::atomic<qint64> g_roundTrips{0};

}  // namespace

void EmulatedLink::on(int delayMs)
{
    g_delayMs = std::max(0, delayMs);
    g_roundTrips = 0;
    g_on = true;
}

void EmulatedLink::off()
{
    g_on = false;
    g_delayMs = 0;
}

bool EmulatedLink::isOn() { return g_on; }
int EmulatedLink::delayMs() { return g_delayMs; }
qint64 EmulatedLink::roundTrips() { return g_roundTrips; }
void EmulatedLink::resetCount() { g_roundTrips = 0; }

qint64 EmulatedLink::wireBytes(const RowSet& rows)
{
    // Sixteen bytes per result, eight per row, and two per value plus its payload (texts two bytes
    // per UTF-16 unit, byte arrays their length, anything else eight). For example, one row
    // holding a three-character text and an integer comes to 16 + 8 + (2 + 6) + (2 + 8) = 42.
    qint64 bytes = 16;
    for (int r = 0; r < rows.rowCount(); ++r) {
        bytes += 8;
        for (int c = 0; c < rows.columnCount(); ++c) {
            const QVariant v = rows.value(r, c);
            bytes += 2 + (v.typeId() == QMetaType::QString ? 2 * qint64(v.toString().size())
                          : v.typeId() == QMetaType::QByteArray ? qint64(v.toByteArray().size())
                                                                : 8);
        }
    }
    return bytes;
}

namespace {

// One round trip, and one more for every doubling of the window the answer's
// bytes need beyond the first.
void crossing(qint64 bytes)
{
    qint64 trips = 1;
    // Worked for 200 KB: it is above 64 KB, so 2 trips and a 128 KB window; it is above that too,
    // so 3 trips and a 256 KB window; the loop then stops at 3.
    for (qint64 window = EmulatedLink::kWindowBytes; bytes > window; window *= 2)
        ++trips;
    g_roundTrips += trips;
    if (const int ms = g_delayMs; ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms * trips));
}

}  // namespace

void EmulatedLink::call(const RowSet* result)
{
    if (!g_on)
        return;
    // A null or empty result still costs the one round trip of the request.
    crossing(result && result->rowCount() > 0 ? wireBytes(*result) : 0);
}

void EmulatedLink::call(const QList<RowSet>& results)
{
    if (!g_on)
        return;
    // A batch is one request, so its results' bytes are summed and crossed once, not once per
    // result.
    qint64 bytes = 0;
    for (const RowSet& r : results)
        if (r.rowCount() > 0)
            bytes += wireBytes(r);
    crossing(bytes);
}

}  // namespace db
