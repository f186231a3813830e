#pragma once

// User actions through the real windows offscreen, on a copy of the demo
// databases, with the emulated network link: Eylem/<action>/<latency ms>
// (counters round_trips, wall_ms, max_block_ms) and the start-up pair
// Acilis/bayi and Acilis/bos (wall_ms).
namespace eylem {

// Registers the benchmarks; `bayi` is the program's executable (for the
// start-up measurement), `bos` the bare-window one.
void kaydet(const char* bayi, const char* bos);

}  // namespace eylem
