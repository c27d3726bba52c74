#pragma once
// What the help window's and the diary window's pictures share: a hit rate as a red line over
// a count along the bottom (attempts or series), the dashed 50 % line, the band within which
// pure guessing keeps the rate 95 times in 100 as a pale shape behind them, the frame and the
// texts along the edges. Drawn through the forms runtime's painter, so it is crisp on every
// screen and the same on every toolkit.

#include <string>
#include <utility>
#include <vector>

#include "forms/picturebox.h"
#include "numbertexts.h"

struct RateChart {
    RateChart(std::string countName, std::string emptyText)
        : countName(std::move(countName)), emptyText(std::move(emptyText)) {}

    struct Rate {
        double at;       // the count along the bottom, from 1
        double percent;  // the hit rate there
    };
    struct Band {
        double at;
        double low, high;  // percentages
    };
    double last = 1;          // the count at the right edge
    std::vector<Rate> rates;  // empty: nothing played yet
    std::vector<Band> band;   // its edges, left to right
    std::string countName;    // under the bottom edge: "попытки", "серии"
    std::string emptyText;    // in the empty picture: what to do first
};

void drawRateChart(forms::Painter& painter, forms::TwipSize size, const RateChart& chart,
                   const game::NumberFormat& format);

// A count as a whole number, "12".
std::string wholeText(double value);
// A rate for a reader, "55,56 %".
std::string spokenPercent(double percent, const game::NumberFormat& format);

// The form of a Russian word that a whole count takes: one after 1, 21, 101 ("попытка"), few
// after 2 to 4, 22 to 24 ("попытки"), many after the rest, 11 to 14 among them ("попыток").
const char* countForm(double count, const char* one, const char* few, const char* many);
