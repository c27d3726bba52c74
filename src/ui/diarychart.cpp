#include "diarychart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "guessingband.h"

namespace {

using forms::PaintPoint;
using Point = game::DiaryTotals::Point;

constexpr forms::Colour kFrame = 0x00404040;
constexpr forms::Colour kBand = 0x00E8DCD0;  // a pale blue-grey, as in the help window
constexpr forms::Colour kHalf = 0x00808080;
constexpr forms::Colour kRate = forms::kRed;
constexpr forms::Colour kText = forms::kBlack;
const forms::Font kSmall{"MS Sans Serif", 8.25};

struct Plot {
    double left, top, right, bottom;
    double series;  // the last series, at the right edge

    double x(double number) const {
        return series <= 1 ? left : left + (number - 1) / (series - 1) * (right - left);
    }
    double y(double percent) const { return bottom - percent / 100 * (bottom - top); }
};

std::string whole(double value) {
    return game::numberToText(std::round(value), {});
}

// "1 серии", "21 серии", but "11 серий", "5 серий": after «после».
const char* afterSeries(double count) {
    const double lastTwo = std::fmod(count, 100);
    return std::fmod(lastTwo, 10) == 1 && lastTwo != 11 ? " серии" : " серий";
}
// "1 попытка", "3 попытки", "5 попыток", "12 попыток", "22 попытки".
const char* attemptsWord(double count) {
    const double lastTwo = std::fmod(count, 100), lastOne = std::fmod(count, 10);
    if (lastTwo >= 11 && lastTwo <= 14) {
        return " попыток";
    }
    return lastOne == 1 ? " попытка" : lastOne >= 2 && lastOne <= 4 ? " попытки" : " попыток";
}

// The band at each point's attempts, as one closed shape.
std::vector<PaintPoint> bandShape(const Plot& plot, const std::vector<Point>& points) {
    std::vector<PaintPoint> upper, lower;
    for (const Point& point : points) {
        const game::RateBand band = game::guessingBand(point.attempts);
        upper.push_back({plot.x(point.series), plot.y(band.high)});
        lower.push_back({plot.x(point.series), plot.y(band.low)});
    }
    if (points.size() == 1) {
        upper.push_back({plot.right, upper.front().y});
        lower.push_back({plot.right, lower.front().y});
    }
    std::reverse(lower.begin(), lower.end());
    upper.insert(upper.end(), lower.begin(), lower.end());
    return upper;
}

}  // namespace

void drawDiaryChart(forms::Painter& painter, forms::TwipSize size, const game::DiaryTotals& totals,
                    const game::NumberFormat& format) {
    using forms::Alignment;
    const std::vector<Point>& points = totals.points();
    const double last = points.empty() ? 1 : points.back().series;
    Plot plot{720, 150, double(size.width) - 180, double(size.height) - 450, last};

    if (!points.empty()) {
        painter.fillPolygon(bandShape(plot, points), kBand);
    }
    painter.dashedLine({plot.left, plot.y(50)}, {plot.right, plot.y(50)}, kHalf, 1);
    if (!points.empty()) {
        std::vector<PaintPoint> line;
        for (const Point& point : points) {
            line.push_back({plot.x(point.series), plot.y(point.rate)});
        }
        if (line.size() == 1) {
            line.push_back({plot.right, line.front().y});
        }
        painter.polyline(line, kRate, 2);
    }
    painter.polyline({{plot.left, plot.top},
                      {plot.left, plot.bottom},
                      {plot.right, plot.bottom},
                      {plot.right, plot.top},
                      {plot.left, plot.top}},
                     kFrame, 1);

    for (const double percent : {0.0, 50.0, 100.0}) {
        painter.text({int(plot.left) - 60, int(plot.y(percent)) - 100},
                     game::numberToText(percent, format) + "\u00A0%", kSmall, kText,
                     Alignment::Right);
    }
    const int below = int(plot.bottom) + 45;
    painter.text({int(plot.left), below}, "1", kSmall, kText, Alignment::Left);
    if (last > 1) {
        painter.text({int(plot.right), below}, whole(last), kSmall, kText, Alignment::Right);
    }
    painter.text({int((plot.left + plot.right) / 2), below}, "серии", kSmall, kText,
                 Alignment::Center);
    if (points.empty()) {
        painter.text({int((plot.left + plot.right) / 2), int(plot.y(75))}, "Сыграйте первую серию",
                     kSmall, kText, Alignment::Center);
    }
}

std::string describeDiaryChart(const game::DiaryTotals& totals, const game::NumberFormat& format) {
    const std::vector<Point>& points = totals.points();
    if (points.empty()) {
        return "Серий ещё не было.";
    }
    const Point& last = points.back();
    const game::RateBand band = game::guessingBand(last.attempts);
    const auto percent = [&](double value) {
        return game::numberToText(game::roundTo2(value), format) + " %";
    };
    return "После " + whole(last.series) + afterSeries(last.series) + " (" + whole(last.attempts) +
           attemptsWord(last.attempts) + ") угадано " + percent(last.rate) + "; наугад обычно от " +
           percent(band.low) + " до " + percent(band.high) + ".";
}
