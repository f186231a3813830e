#pragma once

#include <span>

namespace shell {

// Every timer of the main window and the data module with its interval, in
// one place. Handlers are ordinary methods of their owners; the timers only
// call them.
struct TimerInterval {
    const char* name;
    int intervalMs;
    bool mainWindow;  // created by the main window (false: the data module's)
};

std::span<const TimerInterval> timerTable();

// The interval of a timer of the table; 0 for a name it does not hold.
int timerInterval(const char* name);

// The banner and footer timers run every BannerSure seconds once the settings
// table has set it, and every 18 seconds before.
int bannerInterval(int bannerSure);

}  // namespace shell
