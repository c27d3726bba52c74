// How closely the display timer keeps its periods on this build's back end: the timer runs
// for a number of periods of 1000 and of 3000 ms, and each tick is compared with the moment
// its period should end (start + k × period, since periods do not drift). Prints the median
// and the worst lateness of the ticks, in milliseconds. Run by hand, never by ctest:
//
//   build/test/bench/timer_periods             (Qt)
//   wine64 build/windows/bench/timer_periods.exe   (Win32, with a display)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/testing.h"
#include "forms/timer.h"
#include "identity.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Lateness {
    double median = 0;
    double worst = 0;
};

Lateness measure(int periodMs, int periods) {
    forms::IntervalTimer timer("timer", periodMs);
    std::vector<Clock::time_point> ticks;
    timer.Timer = [&] { ticks.push_back(Clock::now()); };
    const Clock::time_point start = Clock::now();
    timer.setEnabled(true);
    forms::testing::waitUntil([&] { return int(ticks.size()) >= periods; },
                              periodMs * (periods + 2));
    timer.setEnabled(false);
    std::vector<double> late;
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        const auto due = start + std::chrono::milliseconds(periodMs * int(k + 1));
        late.push_back(std::chrono::duration<double, std::milli>(ticks[k] - due).count());
    }
    if (late.empty()) {
        return {-1, -1};
    }
    std::vector<double> sorted = late;
    std::sort(sorted.begin(), sorted.end(),
              [](double a, double b) { return std::abs(a) < std::abs(b); });
    return {std::abs(sorted[sorted.size() / 2]), std::abs(sorted.back())};
}

}  // namespace

int main(int argc, char** argv) {
    forms::Application app(
        argc, argv,
        {.title = identity::kTitle, .name = identity::kName, .desktopId = identity::kAppId});
    forms::Form window("timerperiods", "timer periods", {1440, 1440});
    app.setMainWindow(window);
    for (const auto& [period, count] : {std::pair{1000, 20}, std::pair{3000, 8}}) {
        const Lateness lateness = measure(period, count);
        std::printf("period %d ms, %d ticks: median error %.2f ms, worst %.2f ms\n", period, count,
                    lateness.median, lateness.worst);
    }
    return 0;
}
