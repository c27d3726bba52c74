// Reading a diary of a million series, as the diary window does when it opens: one pass
// through the file, each line summed into the totals, the picture's points and the latest
// series, in memory that does not grow with the file. The diary is written once, into a
// directory of its own that goes afterwards.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "diaryfile.h"
#include "diarytotals.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSeries = 1'000'000;

class MillionSeries {
public:
    MillionSeries() {
        directory_ =
            fs::temp_directory_path() / ("diary-bench-" + std::to_string(std::random_device()()));
        fs::create_directories(directory_);
        const champions::DiaryFile file(directory());
        std::ofstream out(*file.locate(), std::ios::binary);
        out << champions::diaryHeader();
        std::mt19937 random(1);
        for (int n = 0; n < kSeries; ++n) {
            const std::int64_t limits[] = {0, 20, 50, 100, 200, 500};
            const std::int64_t limit = limits[random() % 6];
            const std::int64_t attempts = limit == 0 ? 1 + random() % 300 : limit;
            const game::DiaryEntry entry{
                {2026, 1 + n % 12, 1 + n % 28, n % 24, n % 60, n % 60},
                {n % 2 ? game::DiaryMode::Present : game::DiaryMode::Future, limit, 3000, attempts,
                 std::int64_t(random() % std::uint64_t(attempts + 1))}};
            out << champions::diaryLine(entry);
        }
    }
    ~MillionSeries() {
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
    }

    std::function<std::string()> directory() const {
        return [path = directory_] {
            const std::u8string text = path.u8string();
            return std::string(text.begin(), text.end());
        };
    }

private:
    fs::path directory_;
};

void BM_ReadAMillionSeries(benchmark::State& state) {
    static const MillionSeries diary;
    const champions::DiaryFile file(diary.directory());
    for (auto _ : state) {
        game::DiaryTotals totals;
        const champions::FileResult read =
            file.read([&](const game::DiaryEntry& entry) { totals.add(entry); });
        if (read.outcome != champions::FileResult::Outcome::Done ||
            totals.all().series != kSeries) {
            state.SkipWithError("the diary was not read whole");
        }
        benchmark::DoNotOptimize(totals.all().hits);
    }
    state.SetItemsProcessed(state.iterations() * kSeries);
}
BENCHMARK(BM_ReadAMillionSeries)->Unit(benchmark::kMillisecond);

// The file and its lines alone, without the sums: what the reading costs of the whole.
void BM_ParseAMillionSeries(benchmark::State& state) {
    static const MillionSeries diary;
    const champions::DiaryFile file(diary.directory());
    for (auto _ : state) {
        std::int64_t hits = 0;
        file.read([&](const game::DiaryEntry& entry) { hits += entry.series.hits; });
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_ParseAMillionSeries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
