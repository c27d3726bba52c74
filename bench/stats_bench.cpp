// The cost of what the help window asks for a series: the chance of its result, at the
// lengths a series can reach, in the middle of the distribution (where Boost's series
// are longest) and two spreads off it; and the cost of recording one attempt in the
// hit history, thinning included.

#include <benchmark/benchmark.h>

#include <cmath>

#include "chance.h"
#include "chancetext.h"
#include "hithistory.h"
#include "numbertexts.h"
#include "verdict.h"

namespace {

using namespace game;

// Arguments: the total as a power of ten, and the hits' distance from half in tenths of
// a spread.
void BM_ChanceOfResult(benchmark::State& state) {
    const double total = std::pow(10.0, static_cast<double>(state.range(0)));
    const double correct =
        std::floor(total / 2 + static_cast<double>(state.range(1)) / 10 * std::sqrt(total) / 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(chanceOfResult(total, correct));
    }
}
BENCHMARK(BM_ChanceOfResult)
    ->ArgsProduct({{2, 3, 5, 7, 9, 11, 15}, {0, 20}})
    ->ArgNames({"log10(total)", "spreads*10"});

void BM_VerdictAndText(benchmark::State& state) {
    const NumberFormat format{","};
    for (auto _ : state) {
        benchmark::DoNotOptimize(verdictOf(500, 269));
        benchmark::DoNotOptimize(chanceText(chanceOfResult(500, 269), format));
    }
}
BENCHMARK(BM_VerdictAndText);

// Per attempt, over a series of the given length; the figure stays flat as it grows.
void BM_HitHistoryRecord(benchmark::State& state) {
    const double attempts = static_cast<double>(state.range(0));
    HitHistory history;
    for (auto _ : state) {
        history.clear();
        for (double total = 1; total <= attempts; ++total) {
            history.record(total, std::floor(total / 2));
        }
        benchmark::DoNotOptimize(history.points().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HitHistoryRecord)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
