#include "shell/TimerTable.h"

#include <cstring>

namespace shell {
namespace {

constexpr int kBannerDefaultMs = 18000;

const TimerInterval kTimers[] = {
    {"tmrKontrol", 60000, false},             // connection keep-alive
    {"tmrTakipListesi", 3600000, true},       // watch-list check
    {"tmrReklam", 405000, true},              // periodic message pop-up
    {"tmrReklam2", 360000, true},             // second periodic message pop-up
    {"TimerVersiyonKontrol", 600000, true},   // version check
    {"tmrSiparisOnay", 60000, true},          // order-approval poll
    {"TimerPos", 65000, true},                // virtual-POS poll
    {"tmrYuruyenYazi", 30000, true},          // ticker, until the first text sets its own
    {"tmrBannerLeft", kBannerDefaultMs, true},
    {"tmrBannerRight", kBannerDefaultMs, true},
    {"tmrFooter", kBannerDefaultMs, true},
    {"tmrAktif", 1000, true},                 // running time in the status bar
};

}  // namespace

std::span<const TimerInterval> timerTable()
{
    return kTimers;
}

int timerInterval(const char* name)
{
    for (const TimerInterval& t : kTimers) {
        if (std::strcmp(t.name, name) == 0)
            return t.intervalMs;
    }
    return 0;
}

int bannerInterval(int bannerSure)
{
    return bannerSure > 0 ? bannerSure * 1000 : kBannerDefaultMs;
}

}  // namespace shell
