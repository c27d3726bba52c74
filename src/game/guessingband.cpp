#include "guessingband.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// 1.96 standard deviations of the rate of a fair guess, 50 % / √n each.
constexpr double kHalfWidthAtOneAttempt = 1.96 * 50;

}  // namespace

RateBand guessingBand(double total) {
    if (!(total >= 1)) {
        return {};
    }
    const double halfWidth = kHalfWidthAtOneAttempt / std::sqrt(total);
    return {std::max(0.0, 50 - halfWidth), std::min(100.0, 50 + halfWidth)};
}

}  // namespace game
