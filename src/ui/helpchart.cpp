/*
 * Turns a series' hit history into the help window's chart, leaving the drawing to drawRateChart,
 * and into a sentence on the latest attempt. Both take the band from game::guessingBand, so words
 * and picture agree.
 */
#include "helpchart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "guessingband.h"
#include "ratechart.h"

void drawHitChart(forms::Painter& painter, forms::TwipSize size, const game::HitHistory& history,
                  const game::NumberFormat& format) {
    RateChart chart("попытки", "Сделайте первую попытку");
    // Without an attempt the rates stay empty, and drawRateChart then shows the chart's empty text
    // instead of a line.
    if (const auto latest = history.latest()) {
        chart.last = latest->attempt;
        for (const game::HitHistory::Point& point : history.points()) {
            chart.rates.push_back({point.attempt, point.rate});
        }
        // The band's edges at up to 200 places along the attempts.
        const int steps = int(std::min(200.0, std::max(1.0, chart.last - 1)));
        for (int i = 0; i <= steps; ++i) {
            // There is at least one step, so this never divides by zero. 5 attempts give 4 steps,
            // at 1 to 5; 1001 give 200 steps, 5 attempts apart.
            const double attempt = 1 + (chart.last - 1) * i / steps;
            const game::RateBand band = game::guessingBand(attempt);
            chart.band.push_back({attempt, band.low, band.high});
        }
    }
    drawRateChart(painter, size, chart, format);
}

std::string describeHitChart(const game::HitHistory& history, const game::NumberFormat& format) {
    const auto latest = history.latest();
    if (!latest) {
        return "Попыток ещё не было.";
    }
    const game::RateBand band = game::guessingBand(latest->attempt);
    const auto percent = [&](double value) { return spokenPercent(value, format); };
    return "После " + wholeText(latest->attempt) +
           countForm(latest->attempt, " попытки", " попыток", " попыток") + " угадано " +
           percent(latest->rate) + "; наугад обычно от " + percent(band.low) + " до " +
           percent(band.high) + ".";
}
