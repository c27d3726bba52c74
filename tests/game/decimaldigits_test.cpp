#include "decimaldigits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <version>

#if defined(__cpp_lib_to_chars)
#include <charconv>
#endif

namespace game::decimal {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Written {
    double value;
    int fractionDigits;
    const char* text;
};

// The digits come from the exact binary value: 0.155 is stored a little below it, 0.125 and
// the integers exactly, so their halves go to the even digit.
TEST(DecimalDigits, ScientificRoundsTheExactBinaryValueHalvesToEven) {
    const Written cases[] = {
        {2.0 / 3, 2, "6.67e-01"},
        {66.67, 14, "6.66700000000000e+01"},
        {0.155, 1, "1.5e-01"},  // 0.15499999999999999889...
        {2.05, 1, "2.0e+00"},   // 2.04999999999999982236...
        {0.165, 1, "1.7e-01"},  // 0.16500000000000000777...
        {0.125, 1, "1.2e-01"},
        {0.375, 1, "3.8e-01"},
        {1000000000000005.0, 14, "1.00000000000000e+15"},
        {1000000000000015.0, 14, "1.00000000000002e+15"},
        {999999999999999.9, 14, "1.00000000000000e+15"},
        {5e-324, 14, "4.94065645841247e-324"},
        {std::numeric_limits<double>::max(), 14, "1.79769313486232e+308"},
        {-1.5, 1, "-1.5e+00"},
        {100, 0, "1e+02"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scientific(c.value, c.fractionDigits), c.text) << c.text;
    }
}

struct Read {
    const char* text;
    double value;
};

TEST(DecimalDigits, ValueOfIsTheNearestDoubleHalvesToEven) {
    const Read cases[] = {
        {"0.1", 0.1},
        {"66.67", 66.67},
        {"-5", -5},
        {"1e5", 1e5},
        {"1E-05", 1e-5},
        {"15e+14", 1.5e15},
        // 2^53 + 1 lies halfway between two doubles; the even one is 2^53.
        {"9007199254740993", 9007199254740992.0},
        // A hair above that halfway point goes up.
        {"9007199254740993.0000000000000000001", 9007199254740994.0},
        {"2.2250738585072011e-308", 2.2250738585072011e-308},
        {"4.9406564584124654e-324", 5e-324},
        {"1e400", kInfinity},
        {"-1e400", -kInfinity},
        {"1e99999999999999999999", kInfinity},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(valueOf(c.text), c.value) << c.text;
    }
    const double underflow = valueOf("-1e-400");
    EXPECT_EQ(underflow, 0.0);
    EXPECT_TRUE(std::signbit(underflow)) << "the sign of a value too small for a double stays";
}

// Whatever the double, the digits read back as the same double: 17 significant digits always
// tell two doubles apart.
TEST(DecimalDigits, SeventeenDigitsReadBackAsTheSameDouble) {
    std::mt19937_64 bits(20);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t pattern = bits();
        double value = 0;
        std::memcpy(&value, &pattern, sizeof value);
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = scientific(value, 16);
        ASSERT_EQ(valueOf(text), value) << text;
    }
}

#if defined(__cpp_lib_to_chars)
// Where the C++ library has its own conversions of doubles (the desktop builds), these give
// exactly its digits and its doubles, ties and the digits of the game's numbers included.
TEST(DecimalDigits, AgreeWithTheStandardLibrary) {
    std::mt19937_64 bits(26);
    for (int i = 0; i < 100000; ++i) {
        double value = 0;
        if (i % 2 == 0) {
            const std::uint64_t pattern = bits();
            std::memcpy(&value, &pattern, sizeof value);
            if (!std::isfinite(value)) {
                continue;
            }
        } else {
            // Few binary digits: many exact halves at the second or fifteenth digit.
            value =
                static_cast<double>(bits() % 100000000) / static_cast<double>(1 << (bits() % 30));
        }
        for (int fractionDigits : {1, 14}) {
            char expected[64];
            const auto end = std::to_chars(expected, expected + sizeof expected, value,
                                           std::chars_format::scientific, fractionDigits);
            const std::string text = scientific(value, fractionDigits);
            ASSERT_EQ(text, std::string(expected, end.ptr)) << value;
            double standard = 0;
            const auto read = std::from_chars(text.data(), text.data() + text.size(), standard);
            if (read.ec == std::errc::result_out_of_range) {
                // The library gives no double where the digits round beyond the largest one.
                ASSERT_EQ(valueOf(text), value < 0 ? -kInfinity : kInfinity) << text;
            } else {
                ASSERT_EQ(valueOf(text), standard) << text;
            }
        }
    }
}
#endif

}  // namespace
}  // namespace game::decimal
