#include "hithistory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <ostream>

namespace game {

void PrintTo(const HitHistory::Point& point, std::ostream* out) {
    *out << "(" << point.attempt << ", " << point.rate << ")";
}

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Point = HitHistory::Point;

// A point as the history computes its rate: the division first, as for the percentage.
Point at(double attempt, double correct) {
    return {attempt, correct / attempt * 100};
}

// The hits of a made-up series: attempt a is a hit when a is not a multiple of 3, so
// the correct count after `total` attempts is known without replaying the series.
double hitsAfter(double total) {
    return total - std::floor(total / 3);
}

void playSeries(HitHistory& history, double from, double to) {
    for (double total = from; total <= to; ++total) {
        history.record(total, hitsAfter(total));
    }
}

void expectEvenGridEndingAtLatest(const HitHistory& history, double latest) {
    const auto& points = history.points();
    ASSERT_FALSE(points.empty());
    ASSERT_LE(points.size(), history.maxPoints());
    EXPECT_EQ(points.front().attempt, 1);
    EXPECT_EQ(points.back().attempt, latest);
    // Every point but the latest lies on the grid 1, 1 + s, 1 + 2s, ...
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        ASSERT_EQ(points[i].attempt, 1 + history.spacing() * static_cast<double>(i)) << i;
    }
    // The latest follows the last grid point without a gap of a whole spacing.
    if (points.size() >= 2) {
        const double gap = points.back().attempt - points[points.size() - 2].attempt;
        EXPECT_GT(gap, 0);
        EXPECT_LE(gap, history.spacing());
    }
    for (const Point& point : points) {
        ASSERT_EQ(point, at(point.attempt, hitsAfter(point.attempt))) << point.attempt;
    }
}

TEST(HitHistory, StartsEmpty) {
    const HitHistory history;
    EXPECT_THAT(history.points(), IsEmpty());
    EXPECT_FALSE(history.latest().has_value());
    EXPECT_EQ(history.spacing(), 1);
    EXPECT_EQ(history.maxPoints(), HitHistory::kDefaultMaxPoints);
}

TEST(HitHistory, KeepsEveryAttemptUntilTheBufferIsFull) {
    HitHistory history;
    history.record(1, 1);
    history.record(2, 1);
    history.record(3, 1);
    history.record(4, 3);
    EXPECT_THAT(history.points(), ElementsAre(at(1, 1), at(2, 1), at(3, 1), at(4, 3)));
    EXPECT_EQ(history.points()[3], (Point{4, 75}));
    EXPECT_EQ(history.latest(), at(4, 3));
}

// With room for 5 points (4 on the grid and the latest): the grid fills at 1..4, the 5th
// attempt thins it to 1, 3 and doubles the spacing; 6 is kept only as the latest.
TEST(HitHistory, ThinsToEveryOtherPointAndKeepsTheLatest) {
    HitHistory history(5);
    playSeries(history, 1, 4);
    EXPECT_EQ(history.points().size(), 4u);
    EXPECT_EQ(history.spacing(), 1);

    history.record(5, hitsAfter(5));
    EXPECT_EQ(history.spacing(), 2);
    EXPECT_THAT(history.points(), ElementsAre(at(1, 1), at(3, 2), at(5, 4)));

    history.record(6, hitsAfter(6));
    EXPECT_THAT(history.points(), ElementsAre(at(1, 1), at(3, 2), at(5, 4), at(6, 4)));

    history.record(7, hitsAfter(7));
    EXPECT_THAT(history.points(), ElementsAre(at(1, 1), at(3, 2), at(5, 4), at(7, 5)));
    history.record(8, hitsAfter(8));
    history.record(9, hitsAfter(9));
    EXPECT_EQ(history.spacing(), 4);
    EXPECT_THAT(history.points(), ElementsAre(at(1, 1), at(5, 4), at(9, 6)));
}

TEST(HitHistory, StaysBoundedAndEvenOverAMillionAttempts) {
    HitHistory history;
    const Point* const buffer = history.points().data();
    for (double total = 1; total <= 1e6; ++total) {
        history.record(total, hitsAfter(total));
        ASSERT_LE(history.points().size(), history.maxPoints()) << total;
        ASSERT_EQ(history.latest()->attempt, total);
    }
    // 10^6 attempts over at most 2047 grid points: the spacing has grown to 512.
    EXPECT_EQ(history.spacing(), 512);
    EXPECT_GT(history.points().size(), history.maxPoints() / 2);
    expectEvenGridEndingAtLatest(history, 1e6);
    // Reserved once: the points never moved.
    EXPECT_EQ(history.points().data(), buffer);
}

TEST(HitHistory, EveryLengthEndsAtItsLatestAttempt) {
    for (std::size_t maxPoints : {3u, 4u, 5u, 7u, 64u}) {
        HitHistory history(maxPoints);
        for (double total = 1; total <= 1000; ++total) {
            history.record(total, hitsAfter(total));
            SCOPED_TRACE(testing::Message() << maxPoints << " points, " << total << " attempts");
            expectEvenGridEndingAtLatest(history, total);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

TEST(HitHistory, TooSmallABufferWorksAsThree) {
    HitHistory history(0);
    EXPECT_EQ(history.maxPoints(), 3u);
    playSeries(history, 1, 100);
    expectEvenGridEndingAtLatest(history, 100);
}

TEST(HitHistory, ClearStartsANewSeries) {
    HitHistory history(5);
    playSeries(history, 1, 50);
    history.clear();
    EXPECT_THAT(history.points(), IsEmpty());
    EXPECT_EQ(history.spacing(), 1);
    history.record(1, 0);
    history.record(2, 1);
    EXPECT_THAT(history.points(), ElementsAre(Point{1, 0}, Point{2, 50}));
}

TEST(HitHistory, ATotalThatDoesNotRiseStartsOver) {
    HitHistory history(5);
    playSeries(history, 1, 50);
    history.record(0, 0);  // a series starts: no attempt, no point
    EXPECT_THAT(history.points(), IsEmpty());
    EXPECT_EQ(history.spacing(), 1);

    playSeries(history, 1, 50);
    history.record(1, 0);  // the first attempt of a series begun without a clear
    EXPECT_THAT(history.points(), ElementsAre(Point{1, 0}));
    EXPECT_EQ(history.spacing(), 1);
}

}  // namespace
}  // namespace game
