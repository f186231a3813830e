// Time to create the demo databases. The target is a million products in
// under two minutes on a two-core machine; run
//   demo_bench --benchmark_filter=Demo/1000000
// for that figure alone. Wall time is what counts (the two files are written
// on two threads), so the benchmark reports real time.

#include "server/demo/DemoData.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void Demo(benchmark::State& state)
{
    const int products = int(state.range(0));
    for (auto _ : state) {
        QTemporaryDir dir;
        demo::DemoOptions options;
        options.products = products;
        options.today = QDate(2026, 12, 12);
        demo::createDemoDatabases(dir.path(), options);
    }
    state.counters["products/s"] =
        benchmark::Counter(double(products) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(Demo)->Arg(5000)->Arg(100000)->Arg(1000000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
