#include "verdict.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "chance.h"

namespace game {
namespace {

// The counts are doubles, as the tables also hold a NaN, a negative total, 4.5 attempts and totals
// of 10^15.
struct VerdictCase {
    double total, correct;
    Verdict verdict;
};

// Taking the array by reference keeps its length N, so the loop can run over it; a plain pointer
// parameter would lose the length.
template <std::size_t N>
void expectVerdicts(const VerdictCase (&cases)[N]) {
    for (const auto& c : cases) {
        // The trace is built for each case before the check, even when the check passes, so
        // chanceOfResult must also return for totals of 0, -1 and NaN.
        SCOPED_TRACE(testing::Message() << c.correct << " of " << c.total << ", chance "
                                        << chanceOfResult(c.total, c.correct));
        EXPECT_EQ(verdictOf(c.total, c.correct), c.verdict);
    }
}

// Results whose chance lies just on either side of 5 % and of 1 %, on both sides of half.
TEST(Verdict, ThresholdsLieAtFiveAndOnePercent) {
    // The rows below half mirror rows above it: 268 of 500 and 500 - 268 = 232 of 500 have the
    // same chance. The closest rows test precision: 272 of 506 has 4.9953 %, so a chance computed
    // 0.005 points too high would already make it WithinChance.
    const VerdictCase cases[] = {
        {20, 14, Verdict::WithinChance},    // 5.77 %
        {20, 15, Verdict::NotablyAbove},    // 2.07 %
        {500, 268, Verdict::WithinChance},  // 5.87 %
        {500, 269, Verdict::NotablyAbove},  // 4.89 %
        {100, 59, Verdict::NotablyAbove},   // 4.43 %
        {100, 62, Verdict::NotablyAbove},   // 1.05 %
        {200, 117, Verdict::FarAbove},      // 0.97 %
        {500, 276, Verdict::NotablyAbove},  // 1.12 %
        {500, 277, Verdict::FarAbove},      // 0.88 %
        {333, 182, Verdict::WithinChance},  // 5.0017 %
        {506, 272, Verdict::NotablyAbove},  // 4.9953 %
        {202, 118, Verdict::NotablyAbove},  // 1.0006 %
        {167, 99, Verdict::FarAbove},       // 0.9993 %
        {20, 6, Verdict::WithinChance},     // 5.77 %
        {20, 5, Verdict::NotablyBelow},     // 2.07 %
        {500, 232, Verdict::WithinChance},  // 5.87 %
        {500, 231, Verdict::NotablyBelow},  // 4.89 %
        {500, 224, Verdict::NotablyBelow},  // 1.12 %
        {500, 223, Verdict::FarBelow},      // 0.88 %
        {100, 38, Verdict::NotablyBelow},   // 1.05 %
        {200, 83, Verdict::FarBelow},       // 0.97 %
        {333, 151, Verdict::WithinChance},  // 5.0017 %
        {506, 234, Verdict::NotablyBelow},  // 4.9953 %
        {202, 84, Verdict::NotablyBelow},   // 1.0006 %
        {167, 68, Verdict::FarBelow},       // 0.9993 %
    };
    expectVerdicts(cases);
}

// What counts is the distance in spreads, not the share of hits: 5,003,163 hits of 10^7 are just
// 50.03 %, yet 2 spreads above half. For 10^15 attempts a spread is about 1.58e7, so 4.5e7 extra
// hits are some 2.8 spreads, while 1e6 missing hits are well under a tenth of one.
TEST(Verdict, LongSeriesAreJudgedByTheirDistanceFromHalf) {
    // One spread of the hits of 10^7 guesses is 1581.
    const VerdictCase cases[] = {
        {1e7, 5e6, Verdict::WithinChance},
        {1e7, 5e6 + 2372, Verdict::WithinChance},  // 1.5 spreads: 6.7 %
        {1e7, 5e6 + 3163, Verdict::NotablyAbove},  // 2 spreads: 2.3 %
        {1e7, 5e6 + 4111, Verdict::FarAbove},      // 2.6 spreads: 0.47 %
        {1e7, 5e6 - 3163, Verdict::NotablyBelow},
        {1e7, 5e6 - 4111, Verdict::FarBelow},
        {1e15, 5e14 + 4.5e7, Verdict::FarAbove},  // beyond 2^39: the normal limit
        {1e15, 5e14 - 1e6, Verdict::WithinChance},
    };
    expectVerdicts(cases);
}

// No result of fewer than 5 attempts comes by chance below 5 %: all 4 hits of 4 still
// come 1 time in 16, all 5 of 5 only 1 in 32.
TEST(Verdict, NoVerdictBeforeTheFirstAttemptNorOnTooFewAttempts) {
    // NaN makes every ordered comparison false, so a test such as total < 1 alone would let it
    // through as a real count.
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // The chance of a full score halves with each attempt: 5 of 5 is 3.1 % and notable, 6 of 6 is
    // 1.6 % and still notable, 7 of 7 is 0.78 % and far. One miss in 5 raises the chance to 6 in
    // 32, back within chance.
    const VerdictCase cases[] = {
        {0, 0, Verdict::NoAttempts},         {-1, 0, Verdict::NoAttempts},
        {kNaN, 0, Verdict::NoAttempts},      {1, 1, Verdict::TooFewAttempts},
        {1, 0, Verdict::TooFewAttempts},     {2, 2, Verdict::TooFewAttempts},
        {3, 0, Verdict::TooFewAttempts},     {4, 4, Verdict::TooFewAttempts},
        {4, 0, Verdict::TooFewAttempts},     {4, 2, Verdict::TooFewAttempts},
        {4.5, 4.5, Verdict::TooFewAttempts},  // a fraction of an attempt is none
        {5, 5, Verdict::NotablyAbove},       {5, 0, Verdict::NotablyBelow},
        {5, 4, Verdict::WithinChance},       {5, 1, Verdict::WithinChance},
        {6, 6, Verdict::NotablyAbove},       {7, 7, Verdict::FarAbove},
        {7, 0, Verdict::FarBelow},
    };
    expectVerdicts(cases);
}

// The chance's text keeps its side of each listed threshold, so the list must be where
// the verdict changes, all of it: results whose chances lie on the same sides of every
// listed threshold (and on the same side of half) get the same verdict, and each listed
// threshold parts two verdicts.
TEST(Verdict, ChangesOnlyAtTheListedThresholds) {
    std::map<std::vector<bool>, std::set<Verdict>> verdictsBySides;
    for (double total = 5; total <= 400; ++total) {
        for (double correct = 0; correct <= total; ++correct) {
            const double chance = chanceOfResult(total, correct);
            std::vector<bool> sides{2 * correct >= total};
            for (double threshold : kVerdictThresholds) {
                sides.push_back(chance >= threshold);
            }
            verdictsBySides[sides].insert(verdictOf(total, correct));
        }
    }
    std::set<Verdict> seen;
    for (const auto& [sides, verdicts] : verdictsBySides) {
        EXPECT_EQ(verdicts.size(), 1u)
            << "results on the same sides of every threshold judged " << verdicts.size() << " ways";
        seen.insert(verdicts.begin(), verdicts.end());
    }
    // Above and below half, a step more for each threshold; within chance is one verdict
    // on both sides of half.
    EXPECT_EQ(verdictsBySides.size(), 2 * (std::size(kVerdictThresholds) + 1));
    EXPECT_EQ(seen.size(), 2 * std::size(kVerdictThresholds) + 1);
}

TEST(VerdictText, EachVerdictHasItsOwnSentence) {
    // Listed by hand, so a new verdict must be added here to be checked.
    const Verdict verdicts[] = {
        Verdict::NoAttempts, Verdict::TooFewAttempts, Verdict::WithinChance, Verdict::NotablyAbove,
        Verdict::FarAbove,   Verdict::NotablyBelow,   Verdict::FarBelow,
    };
    // Views compare by their characters, not their addresses, so two verdicts with equal sentences
    // leave one entry and the count below falls short.
    std::set<std::string_view> texts;
    for (Verdict verdict : verdicts) {
        const std::string_view text = verdictText(verdict);
        SCOPED_TRACE(text);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '.');
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), std::size(verdicts));
}

// Each sentence tells the player the side of half and how rare such luck is, by the
// thresholds: 5 % is one series in twenty, 1 % one in a hundred.
TEST(VerdictText, SaysTheSideAndTheRarityOfItsVerdict) {
    struct Case {
        Verdict verdict;
        std::vector<std::string_view> says;
        std::vector<std::string_view> saysNot;
    };
    // The search compares UTF-8 bytes and is case-sensitive. A word cut short, as in the
    // WithinChance row, matches whatever ending the sentence gives it.
    const Case cases[] = {
        {Verdict::NoAttempts, {"не было"}, {"лучше", "хуже"}},
        {Verdict::TooFewAttempts, {"мало"}, {"лучше", "хуже"}},
        {Verdict::WithinChance,
         {"случайност", "наугад"},
         {"лучше", "хуже", "из двадцати", "из ста"}},
        {Verdict::NotablyAbove, {"лучше", "из двадцати"}, {"хуже", "не везёт", "из ста"}},
        {Verdict::FarAbove, {"лучше", "из ста"}, {"хуже", "не везёт", "из двадцати"}},
        {Verdict::NotablyBelow, {"хуже", "не везёт", "из двадцати"}, {"лучше", "из ста"}},
        {Verdict::FarBelow, {"хуже", "не везёт", "из ста"}, {"лучше", "из двадцати"}},
    };
    for (const Case& c : cases) {
        const std::string_view text = verdictText(c.verdict);
        for (std::string_view word : c.says) {
            EXPECT_NE(text.find(word), std::string_view::npos) << text << " lacks " << word;
        }
        for (std::string_view word : c.saysNot) {
            EXPECT_EQ(text.find(word), std::string_view::npos) << text << " has " << word;
        }
    }
}

}  // namespace
}  // namespace game
