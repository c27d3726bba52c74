/*
 * Checks the text chanceText makes of a probability: a percentage at two significant digits, a
 * fixed bound for tiny chances, and the nearer end for values out of range. Every test runs once
 * with a comma and once with a point, and the same parameter goes into both the NumberFormat and
 * the expected pattern.
 */
#include "chancetext.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>

namespace game {
namespace {

// The UTF-8 bytes of U+00A0; an ordinary space in the result would not compare equal.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// Expected texts are written with "#" for the separator and "_" for the no-break space.
std::string spelled(std::string_view pattern, const std::string& separator) {
    std::string text;
    for (char c : pattern) {
        if (c == '#') {
            text += separator;
        } else if (c == '_') {
            text += kNoBreakSpace;
        } else {
            text += c;
        }
    }
    return text;
}

class ChanceTextTest : public ::testing::TestWithParam<const char*> {
protected:
    std::string text(double chance) const { return chanceText(chance, NumberFormat{GetParam()}); }
    std::string spelled(std::string_view pattern) const {
        // The member hides the free function of the same name, so the call needs its namespace.
        return game::spelled(pattern, GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(Separators, ChanceTextTest, ::testing::Values(",", "."),
                         [](const auto& info) {
                             // The parameter is a char pointer, so one side becomes a std::string
                             // to compare characters, not addresses. Test names allow no
                             // punctuation, hence the words.
                             return std::string(info.param == std::string(",") ? "Comma" : "Point");
                         });

TEST_P(ChanceTextTest, ShowsTwoSignificantDigitsOfThePercentage) {
    // Rounding can carry into a new digit, and a trailing zero is dropped: 0.0996 is 9.96 percent
    // and shows 10, 0.00996 is 0.996 percent and shows 1.
    const struct {
        double chance;
        const char* pattern;
    } cases[] = {
        {0.0206947, "2#1_%"}, {0.588099, "59_%"},      {1, "100_%"},       {0.0576591, "5#8_%"},
        {0.0141631, "1#4_%"}, {0.044313, "4#4_%"},     {0.5, "50_%"},      {0.123, "12_%"},
        {0.00123, "0#12_%"},  {0.00012345, "0#012_%"}, {0.0001, "0#01_%"}, {0.0996, "10_%"},
        {0.00996, "1_%"},     {0.01, "1_%"},           {0.999, "100_%"},   {0.0994, "9#9_%"},
        {0.000996, "0#1_%"},  {0.0206, "2#1_%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.chance), spelled(c.pattern)) << c.chance;
    }
}

TEST_P(ChanceTextTest, ChancesBelowAHundredthOfAPercentShowOnlyThatBound) {
    // 0.0000999 is 0.00999 percent, which two digits would round up to 0.01, yet the bound must
    // show.
    for (double chance : {0.0000999, 1e-5, 2.6e-89, 0.0, 4.9e-324}) {
        EXPECT_EQ(text(chance), spelled("<_0#01_%")) << chance;
    }
}

TEST_P(ChanceTextTest, ValuesOutsideZeroToOneShowTheNearerEnd) {
    EXPECT_EQ(text(1.5), spelled("100_%"));
    EXPECT_EQ(text(std::numeric_limits<double>::infinity()), spelled("100_%"));
    // Ordered comparisons with NaN are false, so its outcome needs a case of its own.
    EXPECT_EQ(text(std::numeric_limits<double>::quiet_NaN()), spelled("100_%"));
    EXPECT_EQ(text(-0.5), spelled("<_0#01_%"));
}

}  // namespace
}  // namespace game
