#include "colourdraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "numbertexts.h"

namespace game {
namespace {

// [0, 1) from the top 53 bits, worked out here independently of ColourDraw.
double unitFrom(std::uint64_t bits) {
    return std::ldexp(static_cast<double>(bits >> 11), -53);
}

TEST(ColourDraw, StartsFromTheStandardEnginesDefaultState) {
    ColourDraw draw;
    std::mt19937_64 engine;  // default-constructed: the state every run must share
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(draw.next(), unitFrom(engine())) << "number " << i;
    }
}

TEST(ColourDraw, TenThousandthNumberIsTheOneTheLanguagePinsDown) {
    // The C++ standard requires the 10000th output of a default mt19937_64 to be
    // 9981545732273789042, so this value is the same with every compiler.
    ColourDraw draw;
    for (int i = 1; i < 10000; ++i) {
        draw.next();
    }
    EXPECT_EQ(draw.next(), unitFrom(9981545732273789042ull));
}

TEST(ColourDraw, DrawIsTheParityOfTheHundredfoldNumberRoundedHalfToEven) {
    ColourDraw draw;
    std::mt19937_64 engine;
    for (int i = 0; i < 10000; ++i) {
        const double r = unitFrom(engine());
        const std::int32_t n = *toInt32(r * 100);
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 100);
        ASSERT_EQ(draw.draw(), n % 2) << "draw " << i << ", r = " << r;
    }
}

TEST(ColourDraw, NumbersLieInTheUnitInterval) {
    ColourDraw draw;
    draw.reseedFromClock();
    for (int i = 0; i < 100000; ++i) {
        const double r = draw.next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

TEST(ColourDraw, HalfOfAMillionFixedSeedDrawsAreRed) {
    ColourDraw draw;
    int reds = 0;
    constexpr int kDraws = 1000000;
    for (int i = 0; i < kDraws; ++i) {
        reds += draw.draw() == 0;
    }
    const double share = 100.0 * reds / kDraws;
    EXPECT_GE(share, 49.5);
    EXPECT_LE(share, 50.5);
}

TEST(ColourDraw, SeedingWithAValueRepeatsItsSequence) {
    ColourDraw a, b;
    a.seed(42);
    b.next();
    b.seed(42);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.next(), b.next());
    }
}

TEST(ColourDraw, ReseedsInQuickSuccessionGiveDifferentSequences) {
    // Reseeds closer together than any clock tick must still lead apart.
    ColourDraw a, b;
    a.reseedFromClock();
    b.reseedFromClock();
    bool differ = false;
    for (int i = 0; i < 4; ++i) {
        differ = differ || a.next() != b.next();
    }
    EXPECT_TRUE(differ);
}

TEST(ColourDraw, ReseedingLeavesTheFixedStartingState) {
    ColourDraw reseeded, fixed;
    reseeded.reseedFromClock();
    bool differ = false;
    for (int i = 0; i < 4; ++i) {
        differ = differ || reseeded.next() != fixed.next();
    }
    EXPECT_TRUE(differ);
}

}  // namespace
}  // namespace game
