#include "chance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

namespace game {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTwoTo39 = 549755813888.0;
constexpr double kTwoTo53 = 9007199254740992.0;

void expectRelativelyNear(double actual, double expected, double relative) {
    EXPECT_NEAR(actual, expected, std::abs(expected) * relative);
}

// P(X >= k) and P(X <= k) for X ~ Binomial(n, 1/2), from whole binomial coefficients:
// for n up to 62 every coefficient and every sum of them fits 64 bits, so the only
// rounding is the last step, to a double.
struct ExactTails {
    explicit ExactTails(int n) : n(n) {
        std::vector<std::uint64_t> row{1};
        for (int i = 1; i <= n; ++i) {
            std::vector<std::uint64_t> next(row.size() + 1, 0);
            for (std::size_t j = 0; j < row.size(); ++j) {
                next[j] += row[j];
                next[j + 1] += row[j];
            }
            row = next;
        }
        coefficients = row;
    }
    double atLeast(int k) const {
        std::uint64_t sum = 0;
        for (int j = std::max(k, 0); j <= n; ++j) {
            sum += coefficients[j];
        }
        return static_cast<double>(std::ldexp(static_cast<long double>(sum), -n));
    }
    double atMost(int k) const {
        std::uint64_t sum = 0;
        for (int j = 0; j <= std::min(k, n); ++j) {
            sum += coefficients[j];
        }
        return static_cast<double>(std::ldexp(static_cast<long double>(sum), -n));
    }
    int n;
    std::vector<std::uint64_t> coefficients;
};

TEST(Chance, AtLeastMatchesKnownValues) {
    const struct {
        double total, correct, chance;
    } cases[] = {
        {20, 15, 0.0206947}, {20, 14, 0.0576591}, {20, 10, 0.588099},    {50, 32, 0.0324543},
        {100, 60, 0.028444}, {100, 59, 0.044313}, {200, 115, 0.0200186}, {500, 275, 0.0141631},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.correct << " of " << c.total);
        expectRelativelyNear(chanceAtLeast(c.total, c.correct), c.chance, 2e-5);
    }
}

TEST(Chance, AtMostMatchesKnownValues) {
    expectRelativelyNear(chanceAtMost(20, 5), 0.0206947, 2e-5);
    expectRelativelyNear(chanceAtMost(500, 225), 0.0141631, 2e-5);
}

// Every result of every series up to 60 attempts, and the hit counts just outside 0..n.
TEST(Chance, BothTailsEqualTheSumsOfBinomialCoefficients) {
    for (int n = 0; n <= 60; ++n) {
        const ExactTails exact(n);
        for (int k = -1; k <= n + 1; ++k) {
            SCOPED_TRACE(testing::Message() << k << " of " << n);
            expectRelativelyNear(chanceAtLeast(n, k), exact.atLeast(k), 1e-13);
            expectRelativelyNear(chanceAtMost(n, k), exact.atMost(k), 1e-13);
        }
    }
}

TEST(Chance, HitsAndMissesAreSymmetric) {
    const double totals[] = {1, 7, 20, 101, 1000, 99999, 1e7, 123456789, kTwoTo39, 1e15};
    for (double n : totals) {
        const double spread = std::sqrt(n) / 2;
        for (double k : {0.0, 1.0, std::floor(n / 2), std::floor(n / 2 + spread),
                         std::floor(n / 2 + 2.5 * spread), n - 1, n}) {
            SCOPED_TRACE(testing::Message() << k << " of " << n);
            expectRelativelyNear(chanceAtLeast(n, k), chanceAtMost(n, n - k), 1e-12);
        }
    }
}

TEST(Chance, EdgesOfTheSeries) {
    const struct {
        double total, correct, atLeast, atMost;
    } cases[] = {
        // No attempt: no hit is certain, a hit impossible.
        {0, 0, 1, 1},
        {0, 1, 0, 1},
        {0, -1, 1, 0},
        // No hit and all hits: 2^-n on the far side.
        {1, 0, 1, 0.5},
        {1, 1, 0.5, 1},
        {4, 4, 1.0 / 16, 1},
        {5, 0, 1, 1.0 / 32},
        {20, 20, std::ldexp(1.0, -20), 1},
        {1e7, 0, 1, 0},  // 2^-(10^7) is no double
        {1e7, 1e7, 0, 1},
        // Hit counts beyond the series.
        {20, 21, 0, 1},
        {20, -3, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.correct << " of " << c.total);
        EXPECT_DOUBLE_EQ(chanceAtLeast(c.total, c.correct), c.atLeast);
        EXPECT_DOUBLE_EQ(chanceAtMost(c.total, c.correct), c.atMost);
    }
}

TEST(Chance, FractionalCountsActAsTheWholeNumbersTheyHold) {
    // X >= 14.2 means X >= 15; X <= 5.8 means X <= 5; 20.9 attempts are 20.
    EXPECT_EQ(chanceAtLeast(20, 14.2), chanceAtLeast(20, 15));
    EXPECT_EQ(chanceAtMost(20, 5.8), chanceAtMost(20, 5));
    EXPECT_EQ(chanceAtLeast(20.9, 15), chanceAtLeast(20, 15));
    EXPECT_EQ(chanceAtLeast(-5, 0), 1);
    EXPECT_EQ(chanceAtLeast(-5, 1), 0);
}

// At the middle the exact value has a closed form: P(X >= n/2) = 1/2 + P(X = n/2)/2,
// and P(X = n/2) = C(n, n/2) / 2^n = sqrt(2 / (pi n)) (1 - 1/(4n) + O(n^-2)).
TEST(Chance, MiddleOfLongSeriesMatchesItsClosedForm) {
    for (double n : {1e5, 1e7, 1e9, kTwoTo39, 1.1e12, 1e15}) {
        SCOPED_TRACE(n);
        const double middle = std::sqrt(2 / (std::numbers::pi * n)) * (1 - 1 / (4 * n));
        EXPECT_NEAR(chanceAtLeast(n, n / 2), 0.5 + middle / 2, 1e-14);
        EXPECT_NEAR(chanceAtMost(n, n / 2 - 1), 0.5 - middle / 2, 1e-14);
    }
}

// Two standard deviations above half, counted from the middle of the step at k - 1/2,
// the tail is close to the normal one; by its error, O(1/n), below 1e-5 from 10^6 on.
TEST(Chance, LongSeriesApproachTheNormalTail) {
    for (double n : {1e6, 1e8, 1e10, kTwoTo39, 4503599627370496.0, 1e20}) {
        SCOPED_TRACE(n);
        const double twoSpreads = std::sqrt(n);  // a whole number for these lengths
        const double normalTail =
            0.5 * std::erfc((twoSpreads - 0.5) / (twoSpreads / 2) / std::numbers::sqrt2);
        expectRelativelyNear(chanceAtLeast(n, n / 2 + twoSpreads), normalTail, 1e-5);
        expectRelativelyNear(chanceAtMost(n, n / 2 - twoSpreads), normalTail, 1e-5);
    }
}

// Beyond 2^39 attempts the normal limit takes over; the two must meet there, within the
// limit's own error, which a missing continuity correction (5e-7 here) would exceed.
TEST(Chance, NoStepWhereTheNormalLimitTakesOver) {
    const double spread = std::sqrt(kTwoTo39) / 2;
    for (double z : {0.0, 0.5, 1.96, 3.0}) {
        SCOPED_TRACE(z);
        const double above = std::floor(z * spread);
        const double exact = chanceAtLeast(kTwoTo39, kTwoTo39 / 2 + above);
        const double limit = chanceAtLeast(kTwoTo39 + 2, kTwoTo39 / 2 + 1 + above);
        EXPECT_NEAR(limit, exact, 1e-10);
        EXPECT_NEAR(chanceAtMost(kTwoTo39 + 2, kTwoTo39 / 2 + 1 - above),
                    chanceAtMost(kTwoTo39, kTwoTo39 / 2 - above), 1e-10);
    }
}

TEST(Chance, ImpossibleCountsGiveNumbersInRange) {
    const double values[] = {0, 1, 1e7, kTwoTo53, 1e300, kInfinity, -kInfinity, kNaN, -1};
    for (double total : values) {
        for (double correct : values) {
            SCOPED_TRACE(testing::Message() << correct << " of " << total);
            for (double chance : {chanceAtLeast(total, correct), chanceAtMost(total, correct),
                                  chanceOfResult(total, correct)}) {
                EXPECT_GE(chance, 0);
                EXPECT_LE(chance, 1);
            }
        }
    }
    EXPECT_EQ(chanceAtLeast(kNaN, 3), 1);
    EXPECT_EQ(chanceAtMost(20, kNaN), 1);
    EXPECT_EQ(chanceAtLeast(kInfinity, 1e300), 1);
    EXPECT_EQ(chanceAtMost(kInfinity, 1e300), 0);
}

TEST(Chance, ResultIsJudgedOnItsOwnSideOfHalf) {
    const struct {
        double total, correct, chance;
    } cases[] = {
        {20, 15, 0.0206947}, {20, 5, 0.0206947}, {20, 10, 0.588099},
        {20, 11, 0.411901},  {20, 9, 0.411901},  {500, 225, 0.0141631},
        {1, 0, 0.5},         {1, 1, 0.5},        {0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.correct << " of " << c.total);
        expectRelativelyNear(chanceOfResult(c.total, c.correct), c.chance, 2e-5);
    }
}

}  // namespace
}  // namespace game
