#pragma once
// A chance (0 to 1) as the player reads it: a percentage with two significant digits,
// written with the user's decimal separator, such as "2,1 %", "59 %" or "100 %".
// Chances below 0.01 % read "< 0,01 %". Near a threshold of the verdict (verdict.h) a
// third digit keeps the figure on the chance's own side of it: "4,99 %", "5,01 %",
// "0,995 %", never "5 %" or "1 %" for a chance that is not exactly that. A no-break
// space (U+00A0) stands before "%" and after "<", so that a window never breaks the
// line inside the text.

#include <string>

#include "numbertexts.h"

namespace game {

// UTF-8. A chance outside 0..1 is taken as its nearer end; NaN, which tells nothing,
// as 1.
std::string chanceText(double chance, const NumberFormat& format);

}  // namespace game
