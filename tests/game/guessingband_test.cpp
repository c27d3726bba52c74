/*
 * Checks the band of hit rates, in percent, that guessingBand gives for a number of attempts: 50 ±
 * 98 / √n, cut to 0 and 100. Tables pin single values and the clamped short series, further inputs
 * cover totals that are no real count, and a growing total shows that the band shrinks around 50.
 */
#include "guessingband.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace game {
namespace {

TEST(GuessingBand, IsHalfPlusOrMinusNinetyEightOverTheRootOfTheTotal) {
    const struct {
        double total, low, high;
    } cases[] = {
        {16, 25.5, 74.5},        // 98 / 4
        {20, 28.0865, 71.9135},  // 98 / 4.4721
        {100, 40.2, 59.8},      {500, 45.6173, 54.3827},
        {10000, 49.02, 50.98},  {1e8, 49.9902, 50.0098},
    };
    // The expected ends are rounded to four decimals, hence the tolerance.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        const RateBand band = guessingBand(c.total);
        EXPECT_NEAR(band.low, c.low, 1e-4);
        EXPECT_NEAR(band.high, c.high, 1e-4);
    }
}

TEST(GuessingBand, ShortSeriesAreClampedToTheWholeRange) {
    // Below 4 attempts 98 / √n exceeds 50; at exactly 3.8416 it meets the ends.
    const struct {
        double total, low, high;
    } cases[] = {
        {1, 0, 100},
        {2, 0, 100},
        {3, 0, 100},
        {4, 1, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        const RateBand band = guessingBand(c.total);
        EXPECT_DOUBLE_EQ(band.low, c.low);
        EXPECT_DOUBLE_EQ(band.high, c.high);
    }
}

TEST(GuessingBand, NoAttemptsGiveTheWholeRangeAndEndlessOnesCloseOnHalf) {
    // NaN fails every ordered comparison, so it must reach the whole range by another way than
    // being found too small.
    for (double total : {0.0, -3.0, 0.5, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(total);
        const RateBand band = guessingBand(total);
        EXPECT_EQ(band.low, 0);
        EXPECT_EQ(band.high, 100);
    }
    const RateBand endless = guessingBand(std::numeric_limits<double>::infinity());
    EXPECT_EQ(endless.low, 50);
    EXPECT_EQ(endless.high, 50);
}

TEST(GuessingBand, NarrowsAsTheSeriesGrows) {
    double width = 100;
    // Starting at 4 matters: shorter series share the clamped width of 100, and the strict
    // comparison would fail between them.
    for (double total = 4; total < 1e7; total *= 1.5) {
        const RateBand band = guessingBand(total);
        const double newWidth = band.high - band.low;
        EXPECT_LT(newWidth, width) << total;
        EXPECT_NEAR(band.low + band.high, 100, 1e-12) << total;
        width = newWidth;
    }
}

}  // namespace
}  // namespace game
