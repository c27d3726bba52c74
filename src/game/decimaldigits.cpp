#include "decimaldigits.h"

// Both libraries are used as headers only, so that no build of the game carries a library of
// theirs beside it: {fmt} writes the digits (its fixed-precision writer rounds the exact binary
// value as std::to_chars does) and fast_float reads them (the reader that std::from_chars of
// GCC's library is made from).
#include <fast_float/fast_float.h>
#include <fmt/format.h>

namespace game::decimal {

std::string scientific(double value, int fractionDigits) {
    return fmt::format("{:.{}e}", value, fractionDigits);
}

double valueOf(std::string_view plain) {
    double value = 0.0;
    fast_float::from_chars(plain.data(), plain.data() + plain.size(), value);
    return value;
}

}  // namespace game::decimal
