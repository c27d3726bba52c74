/*
 * Draws a RateChart into a box and words its numbers. Plot turns counts and percentages into
 * positions, and the painting runs from back to front: the guessing band, the dashed 50 % line,
 * the rate line, the frame, then the texts. With no rates the band and the rate line are left out
 * and the chart's empty text appears. The text helpers at the end also serve the spoken
 * description.
 */
#include "ratechart.h"

#include <algorithm>
#include <cmath>

namespace {

using forms::Alignment;
using forms::PaintPoint;

constexpr forms::Colour kFrame = 0x00404040;
constexpr forms::Colour kBand = 0x00E8DCD0;  // a pale blue-grey
constexpr forms::Colour kHalf = 0x00808080;
constexpr forms::Colour kRate = forms::kRed;
constexpr forms::Colour kText = forms::kBlack;
const forms::Font kSmall{"MS Sans Serif", 8.25};

// Where the plot lies in the box: room for the percentages at the left and the count below.
struct Plot {
    double left, top, right, bottom;
    double last;  // the count at the right edge

    // Count 1 lies on the left edge and `last` on the right: with last = 11, count 6 lies halfway.
    // A `last` of 1 would divide by zero, so everything then falls on the left edge.
    double x(double at) const {
        return last <= 1 ? left : left + (at - 1) / (last - 1) * (right - left);
    }
    // Positions grow downwards, so 0 % is the bottom edge and 100 % the top.
    double y(double percent) const { return bottom - percent / 100 * (bottom - top); }
};

// A line of one point is drawn on to the right edge, so that it shows.
void reachRightEdge(std::vector<PaintPoint>& line, const Plot& plot) {
    if (line.size() == 1) {
        line.push_back({plot.right, line.front().y});
    }
}

// One closed outline: the high edge from left to right, then the low edge back from right to left.
// Without the reversal the outline would cross itself.
std::vector<PaintPoint> bandShape(const Plot& plot, const std::vector<RateChart::Band>& band) {
    std::vector<PaintPoint> upper, lower;
    for (const RateChart::Band& at : band) {
        upper.push_back({plot.x(at.at), plot.y(at.high)});
        lower.push_back({plot.x(at.at), plot.y(at.low)});
    }
    reachRightEdge(upper, plot);
    reachRightEdge(lower, plot);
    std::reverse(lower.begin(), lower.end());
    upper.insert(upper.end(), lower.begin(), lower.end());
    return upper;
}

}  // namespace

void drawRateChart(forms::Painter& painter, forms::TwipSize size, const RateChart& chart,
                   const game::NumberFormat& format) {
    // The margins are in twips, like the box's size, and stay fixed while the plot takes the rest.
    const Plot plot{720, 150, double(size.width) - 180, double(size.height) - 450, chart.last};
    const bool played = !chart.rates.empty();

    if (played && !chart.band.empty()) {
        painter.fillPolygon(bandShape(plot, chart.band), kBand);
    }
    painter.dashedLine({plot.left, plot.y(50)}, {plot.right, plot.y(50)}, kHalf, 1);
    if (played) {
        std::vector<PaintPoint> line;
        for (const RateChart::Rate& rate : chart.rates) {
            line.push_back({plot.x(rate.at), plot.y(rate.percent)});
        }
        reachRightEdge(line, plot);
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
    // With a single attempt or series the right-hand number would only repeat the "1" at the left.
    if (played && chart.last > 1) {
        painter.text({int(plot.right), below}, wholeText(chart.last), kSmall, kText,
                     Alignment::Right);
    }
    painter.text({int((plot.left + plot.right) / 2), below}, chart.countName, kSmall, kText,
                 Alignment::Center);
    if (!played) {
        // At the height of 75 % the text stands midway between the top edge and the dashed line.
        painter.text({int((plot.left + plot.right) / 2), int(plot.y(75))}, chart.emptyText, kSmall,
                     kText, Alignment::Center);
    }
}

std::string wholeText(double value) {
    return game::numberToText(std::round(value), {});
}

std::string spokenPercent(double percent, const game::NumberFormat& format) {
    return game::numberToText(game::roundTo2(percent), format) + " %";
}

// The last two digits are tested before the last one: 112 leaves 12 and takes `many`, though it
// ends in 2, while 122 leaves 22, then 2, and takes `few`. Zero takes `many`. The count is rounded
// as in wholeText, so the word fits the number shown.
const char* countForm(double count, const char* one, const char* few, const char* many) {
    const double lastTwo = std::fmod(std::round(count), 100), lastOne = std::fmod(lastTwo, 10);
    if (lastTwo >= 11 && lastTwo <= 14) {
        return many;
    }
    return lastOne == 1 ? one : lastOne >= 2 && lastOne <= 4 ? few : many;
}
