// The cost of one guess in each mode, with a view that does nothing, so the figure
// is the series' own work: the draw (and in Future mode the reseed from the clock),
// the counters' texts and the percentage.

#include <benchmark/benchmark.h>

#include "series.h"

namespace {

using namespace game;

// Never reports the display as armed, so every Present-mode guess is accepted.
class NullView : public SeriesView {
public:
    void paintSquare(SquareColour colour) override { benchmark::DoNotOptimize(colour); }
    void showTotal(const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
    void showCorrect(const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
    void showPercentage(const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
    void armDisplayTimer() override {}
    void disarmDisplayTimer() override {}
    bool displayArmed() const override { return false; }
    std::int32_t displayTime() const override { return 3000; }
    void openChampionsModal() override {}
    void setFutureChecked(bool checked) override { future_ = checked; }
    bool futureChecked() const override { return future_; }
    void setNowChecked(bool checked) override { now_ = checked; }
    bool nowChecked() const override { return now_; }
    void announce(const std::string& text) override { benchmark::DoNotOptimize(text.data()); }

private:
    bool future_ = true, now_ = true;
};

// A series just after start-up, in Future mode or in Present mode.
struct Game {
    explicit Game(bool present) {
        series.startUp();
        if (present) {
            series.selectPresent();
        }
    }
    NullView view;
    Mod mod;
    Series series{view, mod, NumberFormat{","}};
};

void BM_GuessFuture(benchmark::State& state) {
    Game game(false);
    Series& series = game.series;
    for (auto _ : state) {
        series.guessRed();
    }
    benchmark::DoNotOptimize(series.total());
}
BENCHMARK(BM_GuessFuture);

void BM_GuessPresent(benchmark::State& state) {
    Game game(true);
    Series& series = game.series;
    for (auto _ : state) {
        series.guessRed();
    }
    benchmark::DoNotOptimize(series.total());
}
BENCHMARK(BM_GuessPresent);

// The Present-mode cycle as the player meets it: the guess, then the period's end,
// which draws the next cvet.
void BM_GuessPresentAndEndOfDisplay(benchmark::State& state) {
    Game game(true);
    Series& series = game.series;
    for (auto _ : state) {
        series.guessRed();
        series.endOfDisplay();
    }
    benchmark::DoNotOptimize(series.total());
}
BENCHMARK(BM_GuessPresentAndEndOfDisplay);

// The parts of a Future-mode guess on their own.
void BM_ReseedFromClock(benchmark::State& state) {
    ColourDraw draw;
    for (auto _ : state) {
        draw.reseedFromClock();
    }
    benchmark::DoNotOptimize(draw.next());
}
BENCHMARK(BM_ReseedFromClock);

void BM_Draw(benchmark::State& state) {
    ColourDraw draw;
    for (auto _ : state) {
        benchmark::DoNotOptimize(draw.draw());
    }
}
BENCHMARK(BM_Draw);

}  // namespace

BENCHMARK_MAIN();
