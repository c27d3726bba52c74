#pragma once
// The two conversions between a double and its decimal digits that the number texts are built
// on. They give the same digits on every build of the game (the desktop ones and the browser's,
// whose C++ library has no std::to_chars or std::from_chars for doubles), and, unlike printf and
// strtod, never look at the C locale, which the window toolkit may change. Both work from the
// double's exact binary value: writing rounds it, reading finds the nearest double, a tie going
// to the even digit or the even double.

#include <string>
#include <string_view>

namespace game::decimal {

// The value in the form d.ddde+xx, or -d.ddde-xx, with `fractionDigits` digits after the point
// and an exponent of at least two digits: what std::to_chars writes in its scientific format at
// that precision. 2.0 / 3 with 2 digits gives "6.67e-01"; 0.125 with 1 digit gives "1.2e-01".
std::string scientific(double value, int fractionDigits);

// The double nearest to a plain decimal text: an optional "-", digits with at most one "."
// among or around them (at least one digit), then optionally "e" or "E", an optional sign and
// digits. A text of that form whose value lies beyond the largest double gives infinity, one
// below the smallest gives zero, each with the text's sign. The caller hands over only texts of
// that form; anything after it is not read.
double valueOf(std::string_view plain);

}  // namespace game::decimal
