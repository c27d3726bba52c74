#include "helpchart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "guessingband.h"

namespace {

using forms::PaintPoint;

constexpr forms::Colour kFrame = 0x00404040;
constexpr forms::Colour kBand = 0x00E8DCD0;  // a pale blue-grey
constexpr forms::Colour kHalf = 0x00808080;
constexpr forms::Colour kRate = forms::kRed;
constexpr forms::Colour kText = forms::kBlack;
const forms::Font kSmall{"MS Sans Serif", 8.25};

// Where the plot lies in the box: room for the percentages at the left and the attempts
// below.
struct Plot {
    double left, top, right, bottom;
    double attempts;  // the last attempt, at the right edge

    double x(double attempt) const {
        return attempts <= 1 ? left : left + (attempt - 1) / (attempts - 1) * (right - left);
    }
    double y(double percent) const { return bottom - percent / 100 * (bottom - top); }
};

std::string whole(double value) {
    return game::numberToText(std::round(value), {});
}

// The band's edges at up to 200 places along the attempts, as one closed shape.
// "После 1 попытки", "после 21 попытки", but "после 11 попыток", "после 5 попыток".
const char* afterAttempts(double attempts) {
    const double lastTwo = std::fmod(attempts, 100);
    return std::fmod(lastTwo, 10) == 1 && lastTwo != 11 ? " попытки" : " попыток";
}

std::vector<PaintPoint> bandShape(const Plot& plot) {
    const int steps = int(std::min(200.0, std::max(1.0, plot.attempts - 1)));
    std::vector<PaintPoint> upper, lower;
    for (int i = 0; i <= steps; ++i) {
        const double attempt = 1 + (plot.attempts - 1) * i / steps;
        const game::RateBand band = game::guessingBand(attempt);
        upper.push_back({plot.x(attempt), plot.y(band.high)});
        lower.push_back({plot.x(attempt), plot.y(band.low)});
    }
    std::reverse(lower.begin(), lower.end());
    upper.insert(upper.end(), lower.begin(), lower.end());
    return upper;
}

}  // namespace

void drawHitChart(forms::Painter& painter, forms::TwipSize size, const game::HitHistory& history,
                  const game::NumberFormat& format) {
    const auto latest = history.latest();
    Plot plot{720, 150, double(size.width) - 180, double(size.height) - 450,
              latest ? latest->attempt : 1};
    using forms::Alignment;

    if (latest) {
        painter.fillPolygon(bandShape(plot), kBand);
    }
    painter.dashedLine({plot.left, plot.y(50)}, {plot.right, plot.y(50)}, kHalf, 1);
    if (latest) {
        std::vector<PaintPoint> line;
        for (const game::HitHistory::Point& point : history.points()) {
            line.push_back({plot.x(point.attempt), plot.y(point.rate)});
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
    if (latest && latest->attempt > 1) {
        painter.text({int(plot.right), below}, whole(latest->attempt), kSmall, kText,
                     Alignment::Right);
    }
    painter.text({int((plot.left + plot.right) / 2), below}, "попытки", kSmall, kText,
                 Alignment::Center);
    if (!latest) {
        painter.text({int((plot.left + plot.right) / 2), int(plot.y(75))},
                     "Сделайте первую попытку", kSmall, kText, Alignment::Center);
    }
}

std::string describeHitChart(const game::HitHistory& history, const game::NumberFormat& format) {
    const auto latest = history.latest();
    if (!latest) {
        return "Попыток ещё не было.";
    }
    const game::RateBand band = game::guessingBand(latest->attempt);
    const auto percent = [&](double value) {
        return game::numberToText(game::roundTo2(value), format) + " %";
    };
    return "После " + whole(latest->attempt) + afterAttempts(latest->attempt) + " угадано " +
           percent(latest->rate) + "; наугад обычно от " + percent(band.low) + " до " +
           percent(band.high) + ".";
}
