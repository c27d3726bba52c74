/*
 * Turns the diary's running totals into a rate chart and into one Russian sentence about its last
 * point. Both take the points from DiaryTotals and the band from guessingBand, so picture and
 * description agree.
 */
#include "diarychart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "guessingband.h"
#include "ratechart.h"

namespace {

using Point = game::DiaryTotals::Point;

}  // namespace

void drawDiaryChart(forms::Painter& painter, forms::TwipSize size, const game::DiaryTotals& totals,
                    const game::NumberFormat& format) {
    RateChart chart("серии", "Сыграйте первую серию");
    for (const Point& point : totals.points()) {
        // The band for as many attempts as had been made by the end of that series.
        const game::RateBand band = game::guessingBand(point.attempts);
        chart.rates.push_back({point.series, point.rate});
        chart.band.push_back({point.series, band.low, band.high});
        // Overwritten on each pass, so the last point's series remains; without points it keeps
        // its initial value.
        chart.last = point.series;
    }
    drawRateChart(painter, size, chart, format);
}

std::string describeDiaryChart(const game::DiaryTotals& totals, const game::NumberFormat& format) {
    const std::vector<Point>& points = totals.points();
    // back() on an empty vector is undefined, so an empty diary is answered first.
    if (points.empty()) {
        return "Серий ещё не было.";
    }
    const Point& last = points.back();
    const game::RateBand band = game::guessingBand(last.attempts);
    const auto percent = [&](double value) { return spokenPercent(value, format); };
    // «После» takes the genitive, so two series and five share the form «серий»; the attempts
    // stand in the nominative and need three forms.
    return "После " + wholeText(last.series) +
           countForm(last.series, " серии", " серий", " серий") + " (" + wholeText(last.attempts) +
           countForm(last.attempts, " попытка", " попытки", " попыток") + ") угадано " +
           percent(last.rate) + "; наугад обычно от " + percent(band.low) + " до " +
           percent(band.high) + ".";
}
