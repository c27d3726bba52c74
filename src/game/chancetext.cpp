#include "chancetext.h"

#include <cmath>

#include "decimaldigits.h"
#include "verdict.h"

namespace game {

namespace {

constexpr const char* kNoBreakSpace = "\xC2\xA0";

// Below this percentage two significant digits would claim a precision that the player
// has no use for; the text only says how small the chance is.
constexpr double kSmallestShownPercent = 0.01;

// The value rounded to `significant` digits. The digits are rounded from the double's
// exact value, so a percentage such as 2.05 goes the way its binary value lies, never the
// way a multiplication by a power of ten happened to round.
double toSignificantDigits(double value, int significant) {
    return decimal::valueOf(decimal::scientific(value, significant - 1));
}

// -1 below, 0 at, 1 above.
int sideOf(double value, double threshold) {
    return (value > threshold) - (value < threshold);
}

// The threshold of the verdict that a shown percentage stands at or across, seen from
// the chance it shows; nullptr when it keeps the chance's side of all of them.
const double* crossedThreshold(double chance, double shownPercent) {
    for (const double& threshold : kVerdictThresholds) {
        if (sideOf(shownPercent, threshold * 100) != sideOf(chance, threshold)) {
            return &threshold;
        }
    }
    return nullptr;
}

// Two significant digits, as long as they keep the chance's side of every threshold of
// the verdict: 4.9916 % must not read "5 %" beside "less often than in one series of
// twenty", nor 5.0017 % read "5 %" beside "within chance". Near a threshold a third digit
// is shown, and where that still reaches the threshold, the third digit goes one step
// away from it, towards the chance: 4.9953 % reads "4,99 %", 0.99931 % "0,999 %". The
// thresholds are whole percents, far apart, so that one step clears each of them.
double shownPercent(double chance) {
    const double percent = chance * 100;
    const double twoDigits = toSignificantDigits(percent, 2);
    if (crossedThreshold(chance, twoDigits) == nullptr) {
        return twoDigits;
    }
    const double threeDigits = toSignificantDigits(percent, 3);
    const double* crossed = crossedThreshold(chance, threeDigits);
    if (crossed == nullptr) {
        return threeDigits;
    }
    const double thirdDigit = std::pow(10.0, std::floor(std::log10(percent)) - 2);
    return threeDigits + sideOf(chance, *crossed) * thirdDigit;
}

}  // namespace

std::string chanceText(double chance, const NumberFormat& format) {
    if (std::isnan(chance) || chance > 1) {
        chance = 1;
    } else if (chance < 0) {
        chance = 0;
    }
    const double percent = chance * 100;
    if (percent < kSmallestShownPercent) {
        return std::string("<") + kNoBreakSpace + numberToText(kSmallestShownPercent, format) +
               kNoBreakSpace + "%";
    }
    return numberToText(shownPercent(chance), format) + kNoBreakSpace + "%";
}

}  // namespace game
