#pragma once
// The conversions between the game's numbers and the texts that show them:
// the counters, the percentage, the display time in seconds, and the percentage
// texts of the champions table. All are pure functions; the decimal separator of
// the user's regional settings comes in as a NumberFormat.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct NumberFormat {
    // UTF-8, usually "," (Russian) or "." (US English); never empty.
    std::string decimalSeparator = ",";
};

// Decimal digits, "-" before a negative value, no grouping: 0 gives "0".
std::string integerToText(std::int16_t value);

// 0 gives "0"; otherwise the value rounded to 15 significant digits, without
// grouping, leading zeros or trailing fraction zeros. Below 0.0001 and from 10^15 on
// (after that rounding) the significant digits are written as a whole number with a
// decimal exponent of at least two digits: "1E-05", "15E-06" for 0.000015,
// "123456789012346E+03". Infinity is "1E+309" and "-1E+309", which lie beyond the
// largest double and so read back as infinity. NaN, which no game value is, gives
// "0". None of these forms holds a separator, so leadingNumber reads them under any
// regional settings; only the few doubles whose 15 digits round up beyond the
// largest double read back as infinity.
std::string numberToText(double value, const NumberFormat& format);

// Reads a whole text as a number written with format's separator; blanks (spaces
// and tabs) around it are allowed. Anything else (empty, grouping marks, the other
// decimal mark, stray characters) gives no value.
std::optional<double> textToNumber(std::string_view text, const NumberFormat& format);

// Reads the longest number at the start of the text, with "." as the only decimal
// point; never fails: a text with no leading digit gives 0. Leading blanks (spaces
// and tabs) are skipped, blanks between digits are not ("1 2" gives 1), and radix
// prefixes are not read ("&H10" gives 0). A number too large for a double gives
// infinity, one too small gives 0.
double leadingNumber(std::string_view text);

// Rounds to two decimals, a half going to the even neighbour: 3.125 gives 3.12.
double roundTo2(double value);

// The nearest 32-bit integer, a half going to the even one; no value out of range.
std::optional<std::int32_t> toInt32(double value);

// The same value when it fits 16 bits; no value out of range.
std::optional<std::int16_t> toInt16(std::int32_t value);

}  // namespace game
