#include "numbertexts.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "decimaldigits.h"

// Every conversion of a double goes through decimaldigits.h, every conversion of an
// integer through std::to_chars / std::from_chars: unlike printf and strtod, neither
// looks at the C locale, which the window toolkit may change.

namespace game {

namespace {

// Fifteen significant digits are what a double always carries through a decimal
// text and back: a text of at most fifteen digits reads back as the same text.
constexpr int kSignificantDigits = 15;

// Plain digits are written for decimal exponents from -4 to 14, that is from 0.0001
// up to just below 10^15; outside it the zeros would grow long, so an exponent form
// takes over.
constexpr int kSmallestPlainExponent = -4;
constexpr int kLargestPlainExponent = 14;

// Infinity has no digits of its own; 10^309 lies beyond the largest double, so it
// reads back as infinity in both readers and stays above any limit a caller tests.
constexpr std::string_view kInfinityText = "1E+309";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipBlanks(std::string_view text, std::size_t pos) {
    while (pos < text.size() && isBlank(text[pos])) {
        ++pos;
    }
    return pos;
}

std::size_t skipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && isDigit(text[pos])) {
        ++pos;
    }
    return pos;
}

// A number as read from a text, before it becomes a double.
struct NumberParts {
    bool negative = false;
    std::string_view wholeDigits;
    std::string_view fractionDigits;
    bool exponentNegative = false;
    std::string_view exponentDigits;
};

// Reads the longest number at `pos`: an optional sign, digits around at most one
// separator, and an exponent only when at least one of its digits follows the
// "E". Gives the position after it, or no value when no mantissa digit was found.
std::optional<std::size_t> scanNumber(std::string_view text, std::size_t pos,
                                      std::string_view separator, NumberParts& parts) {
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        parts.negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t wholeEnd = skipDigits(text, pos);
    parts.wholeDigits = text.substr(pos, wholeEnd - pos);
    pos = wholeEnd;
    if (text.substr(pos, separator.size()) == separator) {
        const std::size_t fractionStart = pos + separator.size();
        const std::size_t fractionEnd = skipDigits(text, fractionStart);
        parts.fractionDigits = text.substr(fractionStart, fractionEnd - fractionStart);
        // A lone separator with no digit on either side is no part of a number.
        if (!parts.wholeDigits.empty() || !parts.fractionDigits.empty()) {
            pos = fractionEnd;
        }
    }
    if (parts.wholeDigits.empty() && parts.fractionDigits.empty()) {
        return std::nullopt;
    }
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        std::size_t exponentPos = pos + 1;
        bool exponentNegative = false;
        if (exponentPos < text.size() && (text[exponentPos] == '+' || text[exponentPos] == '-')) {
            exponentNegative = text[exponentPos] == '-';
            ++exponentPos;
        }
        const std::size_t exponentEnd = skipDigits(text, exponentPos);
        if (exponentEnd > exponentPos) {
            parts.exponentNegative = exponentNegative;
            parts.exponentDigits = text.substr(exponentPos, exponentEnd - exponentPos);
            pos = exponentEnd;
        }
    }
    return pos;
}

double valueOf(const NumberParts& parts) {
    const bool allZero = parts.wholeDigits.find_first_not_of('0') == std::string_view::npos &&
                         parts.fractionDigits.find_first_not_of('0') == std::string_view::npos;
    const double sign = parts.negative ? -1.0 : 1.0;
    if (allZero) {
        return sign * 0.0;
    }
    // Up to fifteen digits of a whole number make a value below 10^15, which a double holds
    // exactly: it is what reading its digits would give, without the tables of that.
    if (parts.fractionDigits.empty() && parts.exponentDigits.empty() &&
        parts.wholeDigits.size() <= 15) {
        std::int64_t whole = 0;
        for (const char digit : parts.wholeDigits) {
            whole = whole * 10 + (digit - '0');
        }
        return sign * static_cast<double>(whole);
    }
    // The reader takes neither a "+" nor a separator other than ".".
    std::string plain;
    plain.reserve(parts.wholeDigits.size() + parts.fractionDigits.size() +
                  parts.exponentDigits.size() + 5);
    if (parts.negative) {
        plain += '-';
    }
    plain += parts.wholeDigits.empty() ? std::string_view("0") : parts.wholeDigits;
    if (!parts.fractionDigits.empty()) {
        plain += '.';
        plain += parts.fractionDigits;
    }
    if (!parts.exponentDigits.empty()) {
        plain += parts.exponentNegative ? "e-" : "e";
        plain += parts.exponentDigits;
    }
    // Too large for a double is infinity, too small is zero, as the hardware arithmetic
    // would round them.
    return decimal::valueOf(plain);
}

std::string exponentText(int exponent) {
    std::string text = exponent < 0 ? "E-" : "E+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) {
        text += '0';
    }
    text += integerToText(static_cast<std::int16_t>(magnitude));  // at most 338
    return text;
}

}  // namespace

std::string integerToText(std::int16_t value) {
    std::array<char, 8> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string numberToText(double value, const NumberFormat& format) {
    // No game value is NaN; it has no number text, and "0" keeps every reader of the
    // text on a number.
    if (value == 0.0 || std::isnan(value)) {
        return "0";
    }
    std::string text = value < 0 ? "-" : "";
    if (std::isinf(value)) {
        return text += kInfinityText;
    }
    // A whole number below 10^15, as counts and most settings are, has at most fifteen
    // digits: the rounding below would give them back unchanged, and it runs on tables a
    // whole number never needs.
    const double magnitude = std::fabs(value);
    if (magnitude < 1e15 && magnitude == std::trunc(magnitude)) {
        std::array<char, 16> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(),
                                       static_cast<std::int64_t>(magnitude))
                             .ptr;
        return text.append(digits.data(), end);
    }

    // d.ddddddddddddddde±x: the rounding to 15 digits, done by the library.
    const std::string digitsAndExponent =
        decimal::scientific(std::fabs(value), kSignificantDigits - 1);
    const std::string_view scientific = digitsAndExponent;
    const std::size_t ePos = scientific.find('e');
    std::string digits(1, scientific[0]);
    digits += scientific.substr(2, ePos - 2);
    digits.erase(digits.find_last_not_of('0') + 1);  // the first digit is never 0
    const bool exponentNegative = scientific[ePos + 1] == '-';
    int exponent = 0;
    std::from_chars(scientific.data() + ePos + 2, scientific.data() + scientific.size(), exponent);
    if (exponentNegative) {
        exponent = -exponent;
    }

    const int digitCount = static_cast<int>(digits.size());
    if (exponent < kSmallestPlainExponent || exponent > kLargestPlainExponent) {
        // The digits as a whole number, so that no separator stands in the text:
        // leadingNumber stops at any separator but ".", and would read "1,5E+20" as 1.
        text += digits;
        return text += exponentText(exponent - (digitCount - 1));
    }
    if (exponent < 0) {
        text += '0';
        text += format.decimalSeparator;
        text.append(-exponent - 1, '0');
        return text += digits;
    }
    const int wholeCount = exponent + 1;
    if (digitCount <= wholeCount) {
        text += digits;
        return text.append(wholeCount - digitCount, '0');
    }
    text.append(digits, 0, wholeCount);
    text += format.decimalSeparator;
    return text.append(digits, wholeCount);
}

std::optional<double> textToNumber(std::string_view text, const NumberFormat& format) {
    NumberParts parts;
    const auto end = scanNumber(text, skipBlanks(text, 0), format.decimalSeparator, parts);
    if (!end || skipBlanks(text, *end) != text.size()) {
        return std::nullopt;
    }
    return valueOf(parts);
}

double leadingNumber(std::string_view text) {
    NumberParts parts;
    if (!scanNumber(text, skipBlanks(text, 0), ".", parts)) {
        return 0.0;
    }
    return valueOf(parts);
}

double roundTo2(double value) {
    // nearbyint rounds in the current mode, to nearest with ties to even by default.
    return std::nearbyint(value * 100.0) / 100.0;
}

std::optional<std::int32_t> toInt32(double value) {
    const double rounded = std::nearbyint(value);
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    if (!(rounded >= kLowest && rounded <= kHighest)) {  // NaN fails both
        return std::nullopt;
    }
    return static_cast<std::int32_t>(rounded);
}

std::optional<std::int16_t> toInt16(std::int32_t value) {
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
}

}  // namespace game
