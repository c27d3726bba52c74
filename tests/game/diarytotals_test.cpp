// What the diary adds up to: totals for all series and for each mode, the picture's points
// over every attempt so far, thinned for a long diary, and the latest 20 series in order.

#include "diarytotals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace game {
namespace {

using ::testing::ElementsAre;

// The date and hour are the same for each entry, so the minute is what tells entries apart. Tests
// that look at sums alone leave it at 0.
DiaryEntry entry(DiaryMode mode, std::int64_t attempts, std::int64_t hits, int minute = 0) {
    return {{2026, 12, 24, 22, minute, 0}, {mode, 0, 3, attempts, hits}};
}

// The two Future series lie on either side of the Present one, so the sums must be kept by mode,
// not by neighbouring entries: 20 + 5 = 25 attempts and 11 + 1 = 12 hits.
TEST(DiaryTotals, AddsUpAllSeriesAndEachModeOnItsOwn) {
    DiaryTotals totals;
    totals.add(entry(DiaryMode::Future, 20, 11));
    totals.add(entry(DiaryMode::Present, 50, 30));
    totals.add(entry(DiaryMode::Future, 5, 1));
    EXPECT_EQ(totals.all().series, 3);
    EXPECT_EQ(totals.all().attempts, 75);
    EXPECT_EQ(totals.all().hits, 42);
    EXPECT_EQ(totals.of(DiaryMode::Future).series, 2);
    EXPECT_EQ(totals.of(DiaryMode::Future).attempts, 25);
    EXPECT_EQ(totals.of(DiaryMode::Future).hits, 12);
    EXPECT_EQ(totals.of(DiaryMode::Present).series, 1);
    EXPECT_EQ(totals.of(DiaryMode::Present).hits, 30);
}

// Both modes feed one running rate, which is total hits over total attempts and not a mean of the
// series' own rates: 10 of 20 is 50, then 30 of 40 is 75, then 30 of 50 is 60.
TEST(DiaryTotals, ThePictureShowsTheRateOverEveryAttemptSoFar) {
    DiaryTotals totals;
    totals.add(entry(DiaryMode::Future, 20, 10));
    totals.add(entry(DiaryMode::Present, 20, 20));
    totals.add(entry(DiaryMode::Future, 10, 0));
    EXPECT_THAT(totals.points(),
                ElementsAre(DiaryTotals::Point{1, 20, 50}, DiaryTotals::Point{2, 40, 75},
                            DiaryTotals::Point{3, 50, 60}));
}

TEST(DiaryTotals, ALongDiaryIsThinnedEvenlyAndEndsAtItsLastSeries) {
    DiaryTotals totals(9);
    for (int n = 1; n <= 1000; ++n) {
        // Odd n are hits, so the thousand single attempts hold 500 hits and the last rate is 50.
        totals.add(entry(DiaryMode::Future, 1, n % 2));
    }
    const auto& points = totals.points();
    ASSERT_LE(points.size(), 9u);
    ASSERT_GE(points.size(), 4u);
    EXPECT_EQ(points.back().series, 1000);
    EXPECT_EQ(points.back().attempts, 1000);
    EXPECT_DOUBLE_EQ(points.back().rate, 50);
    const double spacing = points[1].series - points[0].series;
    EXPECT_EQ(points[0].series, 1);
    // The loop stops short of the last point, which stands at series 1000 whether or not the even
    // spacing lands there.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        EXPECT_EQ(points[i].series - points[i - 1].series, spacing) << i;
    }
}

TEST(DiaryTotals, KeepsTheLatestTwentySeriesOldestFirst) {
    DiaryTotals totals;
    for (int minute = 0; minute < 25; ++minute) {
        totals.add(entry(DiaryMode::Future, 1, 1, minute));
    }
    // This 26th series pushes out minutes 0 to 5. Minutes 6 to 24 fill places 0 to 18, and the
    // series in play takes place 19.
    totals.add(entry(DiaryMode::Present, 4, 2, 59), true);
    const auto recent = totals.recent();
    ASSERT_EQ(recent.size(), 20u);
    EXPECT_EQ(recent.front().entry.when.minute, 6);
    EXPECT_EQ(recent[18].entry.when.minute, 24);
    EXPECT_TRUE(recent.back().inPlay);
    EXPECT_FALSE(recent[18].inPlay);
    EXPECT_EQ(recent.back().entry.series.attempts, 4);
    EXPECT_TRUE(totals.hasSeriesInPlay());
}

TEST(DiaryTotals, FewerThanTwentyAreAllKept) {
    DiaryTotals totals;
    totals.add(entry(DiaryMode::Future, 1, 0, 1));
    totals.add(entry(DiaryMode::Future, 1, 0, 2));
    const auto recent = totals.recent();
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].entry.when.minute, 1);
    EXPECT_EQ(recent[1].entry.when.minute, 2);
    EXPECT_FALSE(totals.hasSeriesInPlay());
}

}  // namespace
}  // namespace game
