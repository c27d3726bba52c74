#include "chancetext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "chance.h"
#include "verdict.h"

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
    const struct {
        double chance;
        const char* pattern;
    } cases[] = {
        {0.0206947, "2#1_%"}, {0.588099, "59_%"},      {1, "100_%"},       {0.0576591, "5#8_%"},
        {0.0141631, "1#4_%"}, {0.044313, "4#4_%"},     {0.5, "50_%"},      {0.123, "12_%"},
        {0.00123, "0#12_%"},  {0.00012345, "0#012_%"}, {0.0001, "0#01_%"}, {0.0996, "10_%"},
        {0.0301, "3_%"},      {0.01, "1_%"},           {0.999, "100_%"},   {0.0994, "9#9_%"},
        {0.000996, "0#1_%"},  {0.0206, "2#1_%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.chance), spelled(c.pattern)) << c.chance;
    }
}

// The verdict changes at 5 % and at 1 %. A chance close to one of them keeps a third
// digit, and where even three digits would reach the threshold the last one goes away
// from it: the figure never stands at or across the threshold that its verdict is on
// the other side of.
TEST_P(ChanceTextTest, NeverRoundsOntoOrAcrossAThresholdOfTheVerdict) {
    const struct {
        double total, correct;
        const char* pattern;
    } results[] = {
        {179, 101, "4#99_%"},  // 4.9916 %: notably better, "less often than 1 in 20"
        {107, 66, "0#995_%"},  // 0.99502 %: far better, "less often than 1 in 100"
        {506, 272, "4#99_%"},  // 4.99526 %: three digits would give 5,00
        {167, 99, "0#999_%"},  // 0.99931 %: three digits would give 1,00
        {333, 182, "5#01_%"},  // 5.00168 %: within chance, just above 5 %
        {202, 118, "1#01_%"},  // 1.00062 %: notably better, just above 1 %
        {506, 234, "4#99_%"},  // the same four below half: doing at most this badly
        {167, 68, "0#999_%"}, {333, 151, "5#01_%"},
        {202, 84, "1#01_%"},  {20, 15, "2#1_%"},  // far from both: two digits as ever
        {500, 268, "5#9_%"},                      // 5.87 %
        {200, 117, "0#97_%"},                     // 0.97 %
    };
    for (const auto& r : results) {
        EXPECT_EQ(text(chanceOfResult(r.total, r.correct)), spelled(r.pattern))
            << r.correct << " of " << r.total;
    }
    const struct {
        double chance;
        const char* pattern;
    } chances[] = {
        {0.0499, "4#99_%"},
        {0.04996, "4#99_%"},
        {std::nextafter(0.05, 0.0), "4#99_%"},
        {0.05, "5_%"},
        {std::nextafter(0.05, 1.0), "5#01_%"},
        {0.05004, "5#01_%"},
        {0.0504, "5#04_%"},
        {0.00996, "0#996_%"},
        {0.009996, "0#999_%"},
        {std::nextafter(0.01, 0.0), "0#999_%"},
        {0.01, "1_%"},
        {std::nextafter(0.01, 1.0), "1#01_%"},
        {0.01004, "1#01_%"},
    };
    for (const auto& c : chances) {
        EXPECT_EQ(text(c.chance), spelled(c.pattern)) << c.chance;
    }
}

// Read back as a number, the figure of every result of up to 400 attempts lies where its
// verdict says: from 5 % up (never at 5 %, which no result's chance is), between 1 % and
// 5 %, or below 1 %.
TEST_P(ChanceTextTest, TheFigureOfEveryResultAgreesWithItsVerdict) {
    const NumberFormat format{GetParam()};
    const std::string percentSign = spelled("_%");
    int checked = 0;
    for (double total = 1; total <= 400; ++total) {
        for (double correct = 0; correct <= total; ++correct) {
            std::string shown = text(chanceOfResult(total, correct));
            ASSERT_GT(shown.size(), percentSign.size());
            ASSERT_EQ(shown.substr(shown.size() - percentSign.size()), percentSign) << shown;
            shown.resize(shown.size() - percentSign.size());
            if (shown.rfind(spelled("<_"), 0) == 0) {
                shown.erase(0, spelled("<_").size());
            }
            const std::optional<double> figure = textToNumber(shown, format);
            ASSERT_TRUE(figure.has_value()) << shown;
            SCOPED_TRACE(testing::Message() << correct << " of " << total << " shows " << shown);
            switch (verdictOf(total, correct)) {
                case Verdict::TooFewAttempts:
                case Verdict::WithinChance:
                    EXPECT_GT(*figure, 5);
                    break;
                case Verdict::NotablyAbove:
                case Verdict::NotablyBelow:
                    EXPECT_GT(*figure, 1);
                    EXPECT_LT(*figure, 5);
                    break;
                case Verdict::FarAbove:
                case Verdict::FarBelow:
                    EXPECT_LT(*figure, 1);
                    break;
                case Verdict::NoAttempts:
                    ADD_FAILURE() << "a series of attempts judged as none";
                    break;
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, 400 * 403 / 2);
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
