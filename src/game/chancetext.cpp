#include "chancetext.h"

#include <cmath>

#include "decimaldigits.h"

namespace game {

namespace {

constexpr const char* kNoBreakSpace = "\xC2\xA0";

// Below this percentage two significant digits would claim a precision that the player
// has no use for; the text only says how small the chance is.
constexpr double kSmallestShownPercent = 0.01;

// The value rounded to two significant digits. The digits are rounded from the double's
// exact value, so a percentage such as 2.05 goes the way its binary value lies, never the
// way a multiplication by a power of ten happened to round.
double toTwoSignificantDigits(double value) {
    return decimal::valueOf(decimal::scientific(value, 1));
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
    return numberToText(toTwoSignificantDigits(percent), format) + kNoBreakSpace + "%";
}

}  // namespace game
