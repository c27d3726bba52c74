/*
 * Drives a Series by hand and checks what it did, through its own getters and through the calls a
 * RecordingSeriesView logged. Each test builds a view and a Mod, constructs the Series on them and
 * calls startUp before setting a limit or a mode, since startUp puts both back to their defaults.
 * The display timer never fires here, so a test ends a display period by calling endOfDisplay
 * itself. To look at one action, a test notes the log size first and then reads the calls since
 * that position. Colours are random, so tests read cvet before a Present-mode guess, run a second
 * ColourDraw from the same seed, or check only what holds for either colour.
 */
#include "series.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "recordingseriesview.h"
#include "spoken.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Zero is red and anything else is black. With this a test can tell from cvet what the next
// Present-mode guess will reveal.
Colour colourOf(std::int16_t cvet) {
    return cvet == 0 ? Colour::Red : Colour::Black;
}
// Handed the colour about to be revealed, this gives a guess that is sure to miss.
Colour otherThan(Colour c) {
    return c == Colour::Red ? Colour::Black : Colour::Red;
}
// Never gives Neutral, so comparing view.square with the result also catches a square that was
// left unpainted or cleared too early.
SquareColour squareOf(Colour c) {
    return c == Colour::Red ? SquareColour::Red : SquareColour::Black;
}

// Whether `second` comes right after `first` among the calls: an event's handler run inside
// the write that raised it.
bool directlyAfter(const std::vector<std::string>& calls, const std::string& first,
                   const std::string& second) {
    // Only the first match of `first` is looked at, so it should occur once in the calls. The end
    // checks come before the dereference: a missing `first`, or one that is the last call, gives
    // false.
    const auto at = std::find(calls.begin(), calls.end(), first);
    return at != calls.end() && std::next(at) != calls.end() && *std::next(at) == second;
}

// Gives each test a started series in Future mode with no limit and a 3000 ms display period. A
// test that needs something else changes view or mod after this.
class SeriesTest : public ::testing::Test {
protected:
    SeriesTest() : series(view, mod, NumberFormat{","}) { series.startUp(); }

    // Present-mode guesses that reveal cvet: `correct` of them name it, the rest the
    // other colour; each display period is ended before the next guess.
    void presentGuesses(int correct, int total) {
        // The helper switches to Present itself; when that mode is already chosen the call does
        // nothing.
        series.selectPresent();
        for (int i = 0; i < total; ++i) {
            // Read again for each guess, because the endOfDisplay below draws a new cvet.
            const Colour shown = colourOf(series.cvet());
            // The hits come first: presentGuesses(2, 3) makes a hit, a hit and a miss.
            series.guess(i < correct ? shown : otherThan(shown));
            // Without this the colour would still be showing and the next guess would be ignored,
            // leaving the total at 1.
            series.endOfDisplay();
        }
    }

    // Names red each time while the colour is drawn at random, so only the total is predictable,
    // not the hits. The display need not be ended in between, as Future-mode guesses count while a
    // colour shows.
    void futureGuesses(int count) {
        for (int i = 0; i < count; ++i) {
            series.guessRed();
        }
    }

    // Declared ahead of series because members are constructed in this order and series is built
    // on both. Tests change view and mod later and the series acts on the new values, so they must
    // also outlive it.
    RecordingSeriesView view;
    Mod mod;
    Series series;
};

TEST(SeriesStartUp, LeavesAnEmptySeriesInFutureModeWithNoLimit) {
    RecordingSeriesView view;
    // The timer, the limit and viewOnly all start at values opposite to the expected ones, so the
    // checks fail if startUp leaves any of them alone.
    view.armed = true;
    Mod mod{.limit = 50, .viewOnly = false};
    Series series(view, mod, NumberFormat{","});

    series.startUp();

    EXPECT_EQ(view.total, "0");
    EXPECT_EQ(view.correct, "0");
    EXPECT_EQ(view.percentage, "0");
    EXPECT_EQ(series.percentageText(), "0");
    EXPECT_EQ(view.square, SquareColour::Neutral);
    EXPECT_FALSE(series.sost());
    EXPECT_TRUE(view.future);
    // The view begins with both marks set, so startUp has to clear this one for the marks to agree
    // with the mode.
    EXPECT_FALSE(view.now);
    EXPECT_EQ(mod.limit, 0);
    EXPECT_TRUE(mod.viewOnly);
    EXPECT_FALSE(view.armed);
    // All before the window shows: no player sees their order, only that Recompute runs
    // inside the write of the total.
    EXPECT_THAT(view.log, UnorderedElementsAre("future on", "now off", "total 0", "percentage 0",
                                               "correct 0", "disarm", "paint Neutral"));
    // The percentage is worked out as a consequence of writing the total, so its line has to
    // follow at once, with nothing between them.
    EXPECT_TRUE(directlyAfter(view.log, "total 0", "percentage 0"));
}

TEST_F(SeriesTest, StartSeriesClearsCountersAndDisplayButKeepsModeAndLimit) {
    // Set after startUp, which would reset it. The four guesses below stay well short of 20, so
    // the champions window does not come into play.
    mod.limit = 20;
    series.selectPresent();
    presentGuesses(2, 3);
    series.guessRed();  // leaves the square showing
    ASSERT_TRUE(view.armed);
    const std::size_t before = view.log.size();

    series.startSeries();

    const std::vector<std::string> calls = view.since(before);
    EXPECT_THAT(calls, UnorderedElementsAre("total 0", "percentage 0", "correct 0", "disarm",
                                            "paint Neutral"));
    // The order of the other resets is left open; only this pair is tied together.
    EXPECT_TRUE(directlyAfter(calls, "total 0", "percentage 0"));
    EXPECT_EQ(series.total(), 0);
    EXPECT_EQ(series.correct(), 0);
    EXPECT_EQ(series.percentage(), 0);
    EXPECT_TRUE(series.sost());
    EXPECT_EQ(mod.limit, 20);
    EXPECT_TRUE(mod.viewOnly);
}

// The percentage is recomputed inside the write of the total, so the hit must be counted before
// that: otherwise a first hit would show 0 instead of 100. The disarm before arm makes the display
// period start afresh even if one is already running.
TEST_F(SeriesTest, CorrectGuessPaintsCountsAndStartsTheDisplayInThatOrder) {
    series.selectPresent();
    const Colour shown = colourOf(series.cvet());
    const std::size_t before = view.log.size();

    series.guess(shown);

    EXPECT_THAT(view.since(before),
                ElementsAre(std::string("paint ") + nameOf(squareOf(shown)), "correct 1", "total 1",
                            "percentage 100", "disarm", "arm"));
}

TEST_F(SeriesTest, WrongGuessCountsOnlyTheAttempt) {
    series.selectPresent();
    const Colour shown = colourOf(series.cvet());
    const std::size_t before = view.log.size();

    series.guess(otherThan(shown));

    // A miss still paints the true colour, not the one named, but writes no "correct" line at all;
    // 0 of 1 gives percentage 0.
    EXPECT_THAT(view.since(before), ElementsAre(std::string("paint ") + nameOf(squareOf(shown)),
                                                "total 1", "percentage 0", "disarm", "arm"));
    EXPECT_EQ(view.correct, "0");
}

TEST_F(SeriesTest, PresentGuessWhileShowingIsIgnoredAndThePeriodNotRestarted) {
    series.selectPresent();
    series.guessRed();
    const std::size_t before = view.log.size();
    const std::string total = view.total, correct = view.correct, percentage = view.percentage;
    const SquareColour square = view.square;

    series.guessRed();
    series.guessBlack();

    // An ignored guess must make no call whatever. A disarm and arm here would prolong the period
    // on every impatient click.
    EXPECT_THAT(view.since(before), IsEmpty());
    EXPECT_EQ(view.total, total);
    EXPECT_EQ(view.correct, correct);
    EXPECT_EQ(view.percentage, percentage);
    EXPECT_EQ(view.square, square);
    EXPECT_EQ(series.total(), 1);

    // Ending the period by hand lets the next guess through, which takes the total from 1 to 2.
    series.endOfDisplay();
    series.guessRed();
    EXPECT_EQ(view.total, "2");
}

// Guesses in a row with no End of display between them, under each display time.
struct DisplayTimeCase {
    const char* name;
    bool present;
    std::int32_t displayTime;  // ms
    int counted;               // of five guesses
};

// GoogleTest prints a failing parameter through this operator; without it the struct would appear
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const DisplayTimeCase& c) {
    return out << c.name;
}

class SeriesDisplayTimeTest : public ::testing::TestWithParam<DisplayTimeCase> {};

// Makes five guesses without ending the display. In Present mode with 3000 ms the first counts and
// the other four are ignored, giving 1. With a time of 0 each further guess ends the showing
// itself, so all five count, as they do in Future mode under either time.
TEST_P(SeriesDisplayTimeTest, GuessesWhileTheColourShowsCountUnlessAPresentPeriodRuns) {
    const DisplayTimeCase& c = GetParam();
    RecordingSeriesView view;
    view.displayPeriod = c.displayTime;
    Mod mod;
    Series series(view, mod, NumberFormat{","});
    series.startUp();
    if (c.present) {
        series.selectPresent();
    }

    for (int i = 0; i < 5; ++i) {
        series.guess(i % 2 == 0 ? Colour::Red : Colour::Black);
        // Holds after ignored guesses too: the colour revealed by the counted one stays up and its
        // timer stays armed.
        ASSERT_NE(view.square, SquareColour::Neutral) << "guess " << i;
        ASSERT_TRUE(view.armed) << "guess " << i;
    }

    EXPECT_EQ(series.total(), c.counted);
    EXPECT_EQ(view.total, std::to_string(c.counted));
}

// The periods 1 and 64000 give the same count as 3000: what matters is whether the time is zero,
// not how long it is.
INSTANTIATE_TEST_SUITE_P(
    Periods, SeriesDisplayTimeTest,
    ::testing::Values(DisplayTimeCase{"PresentWithNoDisplayTime", true, 0, 5},
                      DisplayTimeCase{"PresentWithTheDesignPeriod", true, 3000, 1},
                      DisplayTimeCase{"PresentWithTheShortestPeriod", true, 1, 1},
                      DisplayTimeCase{"PresentWithTheLongestPeriod", true, 64000, 1},
                      DisplayTimeCase{"FutureWithNoDisplayTime", false, 0, 5},
                      DisplayTimeCase{"FutureWithTheDesignPeriod", false, 3000, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeriesTest, WithNoDisplayTimeAPresentGuessFirstEndsTheShowingThenRevealsTheNextCvet) {
    view.displayPeriod = 0;
    series.selectPresent();
    series.guess(colourOf(series.cvet()));
    ASSERT_TRUE(view.armed);
    // The showing's end draws the next cvet; the guess then reveals that one.
    series.colourDraw().seed(4242);
    // A second generator given the same seed foretells the draw without using up one of the
    // series' own.
    ColourDraw reference;
    reference.seed(4242);
    const std::int16_t next = reference.draw();
    const std::size_t before = view.log.size();

    // The guess is aimed at the coming cvet, while series.cvet() still holds the old one. It hits
    // only if the showing is ended, and the new cvet drawn, before the guess is judged; that makes
    // 2 of 2, so 100.
    series.guess(colourOf(next));

    EXPECT_THAT(view.since(before),
                ElementsAre("paint Neutral", "disarm",
                            std::string("paint ") + nameOf(squareOf(colourOf(next))), "correct 2",
                            "total 2", "percentage 100", "disarm", "arm"));
    // One draw only: the guess reveals the cvet drawn at the showing's end and does not replace
    // it.
    EXPECT_EQ(series.cvet(), next);
}

TEST_F(SeriesTest, WithNoDisplayTimeAFutureGuessWhileShowingIsAsEver) {
    view.displayPeriod = 0;
    series.guessRed();
    ASSERT_TRUE(view.armed);
    const std::int16_t cvet = series.cvet();
    const std::size_t before = view.log.size();

    series.guessBlack();

    const std::vector<std::string> calls = view.since(before);
    // Guards front(), back() and the size() - 2 index below, which are undefined or wrap round on
    // an empty log.
    ASSERT_FALSE(calls.empty());
    EXPECT_NE(calls.front(), "paint Neutral");  // no End of display first
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "paint Neutral"), 0);
    EXPECT_EQ(calls[calls.size() - 2], "disarm");
    EXPECT_EQ(calls.back(), "arm");
    // A Future-mode guess gets its colour from a draw of its own and leaves the stored cvet for
    // Present mode.
    EXPECT_EQ(series.cvet(), cvet);
    EXPECT_EQ(view.total, "2");
}

TEST_F(SeriesTest, FutureGuessWhileShowingCountsAndRestartsThePeriod) {
    series.guessRed();
    ASSERT_TRUE(view.armed);
    const std::size_t before = view.log.size();

    series.guessBlack();

    const std::vector<std::string> calls = view.since(before);
    // A miss logs five calls and a hit six, so the exact list depends on chance. Only the first
    // call and the last two are fixed, and this keeps their indexes valid.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_TRUE(calls.front().starts_with("paint "));
    EXPECT_NE(calls.front(), "paint Neutral");
    EXPECT_EQ(calls[calls.size() - 2], "disarm");
    EXPECT_EQ(calls.back(), "arm");
    EXPECT_EQ(view.total, "2");
    EXPECT_TRUE(view.armed);
}

TEST_F(SeriesTest, FutureGuessPaintsTheColourItJudges) {
    for (int i = 0; i < 200; ++i) {
        const std::string correctBefore = view.correct;
        series.guessRed();
        // Each hit raises the shown number by one, so a changed text means exactly that this guess
        // was judged right.
        const bool counted = view.correct != correctBefore;
        // Red is named every time, so a hit and a red square must coincide. Two separate draws,
        // one to paint and one to judge, would soon disagree over 200 guesses.
        EXPECT_EQ(counted, view.square == SquareColour::Red) << "guess " << i;
    }
}

TEST_F(SeriesTest, AGuessNeverChangesCvet) {
    const std::int16_t cvet = series.cvet();
    for (int i = 0; i < 100; ++i) {
        series.guessBlack();
        ASSERT_EQ(series.cvet(), cvet) << "guess " << i;
    }

    series.selectPresent();
    // Does two jobs: it draws a new cvet, as the mode is now Present, and it ends the display left
    // by the Future-mode guesses so that the next guess is not ignored.
    series.endOfDisplay();
    const std::int16_t drawn = series.cvet();
    series.guessBlack();
    EXPECT_EQ(series.cvet(), drawn);
}

// One share of hits with its expected text and number. The number is compared exactly, so it is
// the rounded value, not the raw quotient.
struct PercentageCase {
    int correct;
    int total;
    const char* separator;
    const char* text;
    double value;
};

std::ostream& operator<<(std::ostream& out, const PercentageCase& c) {
    return out << c.correct << " of " << c.total << " under '" << c.separator << "'";
}

class SeriesPercentageTest : public ::testing::TestWithParam<PercentageCase> {};

TEST_P(SeriesPercentageTest, ShowsTheRoundedShareOfCorrectAttempts) {
    const PercentageCase& c = GetParam();
    RecordingSeriesView view;
    Mod mod;
    Series series(view, mod, NumberFormat{c.separator});
    series.startUp();
    series.selectPresent();
    // The limit is 0 after startUp, so even the cases of 800 attempts run through without opening
    // the champions window.
    for (int i = 0; i < c.total; ++i) {
        const Colour shown = colourOf(series.cvet());
        series.guess(i < c.correct ? shown : otherThan(shown));
        series.endOfDisplay();
    }

    EXPECT_EQ(view.percentage, c.text);
    EXPECT_EQ(series.percentageText(), c.text);
    // Compares doubles with no tolerance: for 1 of 3 the series must return the very double
    // written 33.33, not 33.3333...
    EXPECT_EQ(series.percentage(), c.value);
    EXPECT_EQ(view.total, std::to_string(c.total));
    EXPECT_EQ(view.correct, std::to_string(c.correct));
}

// "2Of3WithComma": the hits, the attempts and the separator.
std::string percentageCaseName(const ::testing::TestParamInfo<PercentageCase>& info) {
    // Test names within a suite must be unique and contain no punctuation. The separator is
    // spelled out because 2 of 3 and 3 of 800 each appear under both.
    return std::to_string(info.param.correct) + "Of" + std::to_string(info.param.total) +
           (std::string(info.param.separator) == "," ? "WithComma" : "WithPoint");
}

// Trailing zeros are dropped, so 1 of 8 reads 12,5 and 3 of 3 reads 100. An exact tie goes to the
// even digit: 1 of 32 is 3.125 and shows as 3,12, not 3,13.
INSTANTIATE_TEST_SUITE_P(
    Shares, SeriesPercentageTest,
    ::testing::Values(
        PercentageCase{1, 3, ",", "33,33", 33.33}, PercentageCase{2, 3, ",", "66,67", 66.67},
        PercentageCase{3, 3, ",", "100", 100}, PercentageCase{2, 3, ".", "66.67", 66.67},
        PercentageCase{1, 3, ".", "33.33", 33.33}, PercentageCase{1, 8, ",", "12,5", 12.5},
        PercentageCase{0, 5, ",", "0", 0}, PercentageCase{1, 32, ",", "3,12", 3.12},
        PercentageCase{3, 800, ",", "0,38", 0.38}, PercentageCase{3, 800, ".", "0.38", 0.38},
        // Here (correct x 100) / total would round
        // the other way: the division comes first.
        PercentageCase{23, 160, ",", "14,37", 14.37}, PercentageCase{49, 160, ".", "30.63", 30.63}),
    percentageCaseName);

// The history follows the counters attempt by attempt, ignored guesses left out, and a new
// series starts it afresh.
TEST_F(SeriesTest, TheHistoryHoldsTheHitRateAfterEachCountedAttempt) {
    presentGuesses(2, 3);                              // hit, hit, miss
    series.guess(colourOf(series.cvet()));             // a hit, whose colour then shows
    series.guess(otherThan(colourOf(series.cvet())));  // ignored while it shows
    using Point = HitHistory::Point;
    // Four points for five guesses. The third rate is the unrounded 66.666..., compared exactly,
    // so it must be computed as division first and then times 100. The fourth is 3 hits of 4.
    EXPECT_THAT(series.history().points(),
                ElementsAre(Point{1, 100}, Point{2, 100}, Point{3, 2.0 / 3 * 100}, Point{4, 75}));
    series.startSeries();
    EXPECT_THAT(series.history().points(), IsEmpty());
    // The mode is still Present here, despite the helper's name. The guess counts because
    // startSeries has ended the display that was showing.
    futureGuesses(1);
    ASSERT_EQ(series.history().points().size(), 1u);
    EXPECT_EQ(series.history().points()[0].attempt, 1);
    // After one attempt the rate is 0 or 100 depending on the random colour, which is just the hit
    // count times 100.
    EXPECT_EQ(series.history().points()[0].rate, series.correct() * 100);
}

TEST_F(SeriesTest, CountsPastNineHundredNinetyNineWithoutGrouping) {
    // 1000 is the first total in which a thousands separator could appear.
    futureGuesses(1000);
    EXPECT_EQ(view.total, "1000");
}

TEST_F(SeriesTest, ReachingTheLimitShowsTheFinalResultBeforeOpeningTheChampions) {
    mod.limit = 20;
    series.startSeries();
    // Stops one short of the limit with 13 hits. The hit below makes it 14 of 20, which is 70
    // percent.
    presentGuesses(13, 19);
    EXPECT_EQ(view.championsOpened, 0);
    EXPECT_TRUE(mod.viewOnly);

    std::string totalSeen, correctSeen, percentageSeen;
    // Starts at the opposite of the expected value, so the check fails if the callback never runs.
    bool viewOnlySeen = true;
    // Takes its copies while the window is open. Reading the view after the guess returns could
    // not tell whether the result was written before or after the opening.
    view.whileChampionsOpen = [&] {
        totalSeen = view.total;
        correctSeen = view.correct;
        percentageSeen = series.percentageText();
        viewOnlySeen = mod.viewOnly;
    };
    const Colour shown = colourOf(series.cvet());
    const std::size_t before = view.log.size();

    series.guess(shown);

    EXPECT_EQ(view.championsOpened, 1);
    EXPECT_EQ(totalSeen, "20");
    EXPECT_EQ(correctSeen, "14");
    EXPECT_EQ(percentageSeen, "70");
    EXPECT_FALSE(viewOnlySeen);
    EXPECT_FALSE(mod.viewOnly);
    // The champions call sits before the disarm and arm, so the display period begins only once
    // the window has closed.
    EXPECT_THAT(view.since(before),
                ElementsAre(std::string("paint ") + nameOf(squareOf(shown)), "correct 14",
                            "total 20", "percentage 70", "champions", "disarm", "arm"));
}

// Guesses well past the limit; the champions window opens once, exactly at it.
class SeriesLimitTest : public ::testing::TestWithParam<int> {};

// Goes 600 guesses beyond the limit to show that the window opens when the total equals the limit,
// not whenever it is at or above it. With a limit of 20, guesses 21 to 620 still count but open
// nothing. A limit of 0 means none.
TEST_P(SeriesLimitTest, OpensTheChampionsOnceWhenTheTotalReachesTheLimit) {
    const int limit = GetParam();
    RecordingSeriesView view;
    Mod mod;
    Series series(view, mod, NumberFormat{","});
    series.startUp();
    // Must follow startUp, which sets the limit to 0.
    mod.limit = static_cast<std::int16_t>(limit);
    std::vector<double> openedAt;
    view.whileChampionsOpen = [&] { openedAt.push_back(series.total()); };

    for (int i = 0; i < limit + 600; ++i) {
        series.guessRed();
    }

    if (limit == 0) {
        EXPECT_THAT(openedAt, IsEmpty());
        EXPECT_TRUE(mod.viewOnly);
    } else {
        EXPECT_THAT(openedAt, ElementsAre(limit));
        EXPECT_FALSE(mod.viewOnly);  // stays False until a new series starts
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, SeriesLimitTest, ::testing::Values(0, 20, 50, 100, 200, 500),
                         [](const auto& info) {
                             return info.param == 0 ? std::string("Unlimited")
                                                    : "Of" + std::to_string(info.param);
                         });

// What the champions window may do while it is open: its OK starts a series, and the
// display timer goes on firing.
struct NestedCase {
    const char* name;
    bool startsSeries;
    bool endsDisplay;
};

// GoogleTest finds this by its name and uses it to print a failing parameter.
void PrintTo(const NestedCase& c, std::ostream* out) {
    *out << c.name;
}

class SeriesNestedModalTest : public ::testing::TestWithParam<NestedCase> {};

// The callback runs inside the twentieth guess, which resumes when the window closes. Whatever the
// nested calls did to the timer, the guess then finishes with its own disarm and arm.
TEST_P(SeriesNestedModalTest, TheDisplayIsArmedAfterTheChampionsCloseWhateverRanInside) {
    const NestedCase& c = GetParam();
    RecordingSeriesView view;
    Mod mod;
    Series series(view, mod, NumberFormat{","});
    series.startUp();
    mod.limit = 20;
    view.whileChampionsOpen = [&] {
        if (c.endsDisplay) {
            series.endOfDisplay();
        }
        if (c.startsSeries) {
            series.startSeries();
        }
    };

    for (int i = 0; i < 20; ++i) {
        series.guessRed();
    }

    ASSERT_EQ(view.championsOpened, 1);
    EXPECT_TRUE(view.armed);
    EXPECT_EQ(view.log[view.log.size() - 2], "disarm");
    EXPECT_EQ(view.log.back(), "arm");
    // The resumed guess must not write its counters again, or the 20 it had reached would
    // overwrite the zeros of the series started inside. The square stays Neutral although the
    // timer is armed.
    if (c.startsSeries) {
        EXPECT_EQ(view.total, "0");
        EXPECT_EQ(view.correct, "0");
        EXPECT_EQ(view.percentage, "0");
        EXPECT_EQ(view.square, SquareColour::Neutral);
        EXPECT_TRUE(mod.viewOnly);
        EXPECT_EQ(series.total(), 0);
    } else {
        EXPECT_EQ(view.total, "20");
        EXPECT_FALSE(mod.viewOnly);
    }
}

INSTANTIATE_TEST_SUITE_P(Inside, SeriesNestedModalTest,
                         ::testing::Values(NestedCase{"Nothing", false, false},
                                           NestedCase{"StartSeries", true, false},
                                           NestedCase{"EndOfDisplay", false, true},
                                           NestedCase{"Both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeriesTest, ASeriesStartedByTheChampionsReachesTheLimitAgain) {
    mod.limit = 20;
    // Stays installed, so every opening begins a new series from within the guess that reached the
    // limit.
    view.whileChampionsOpen = [&] { series.startSeries(); };

    futureGuesses(20);
    ASSERT_EQ(view.championsOpened, 1);
    // One short of the limit again: the twentieth guess belonged to the old series and must not
    // count in the new one.
    futureGuesses(19);
    EXPECT_EQ(view.championsOpened, 1);
    EXPECT_EQ(view.total, "19");
    series.guessRed();
    EXPECT_EQ(view.championsOpened, 2);
}

TEST_F(SeriesTest, PresentGuessesAfterTheChampionsStartedASeriesWaitForThePeriodToEnd) {
    mod.limit = 20;
    series.selectPresent();
    view.whileChampionsOpen = [&] { series.startSeries(); };
    for (int i = 0; i < 20; ++i) {
        series.guessRed();
        // The twentieth guess is left without an endOfDisplay, so the period it armed is still
        // running after the loop.
        if (i < 19) {
            series.endOfDisplay();
        }
    }
    ASSERT_TRUE(view.armed);

    // Ignored although the new series is empty and the square is Neutral: in Present mode it is
    // the armed timer that blocks a guess.
    series.guessRed();
    EXPECT_EQ(view.total, "0");
    series.endOfDisplay();
    series.guessRed();
    EXPECT_EQ(view.total, "1");
}

TEST_F(SeriesTest, SwitchingToPresentWhileShowingIgnoresGuessesAndDrawsAtThePeriodsEnd) {
    series.guessRed();  // Future mode: the square shows a colour
    series.selectPresent();
    const std::size_t before = view.log.size();

    series.guessBlack();
    EXPECT_THAT(view.since(before), IsEmpty());

    // The period's end must draw cvet now, from whatever state the generator is in.
    series.colourDraw().seed(12345);
    ColourDraw reference;
    reference.seed(12345);
    const std::int16_t expected = reference.draw();
    // Whether to draw goes by the mode when the period ends, not by the mode of the guess that
    // began it.
    series.endOfDisplay();
    EXPECT_EQ(series.cvet(), expected);
    EXPECT_EQ(view.square, SquareColour::Neutral);
    EXPECT_FALSE(view.armed);

    // Reveals the cvet drawn at the period's end, whichever colour is named.
    series.guessRed();
    EXPECT_EQ(view.square, squareOf(colourOf(expected)));
}

TEST_F(SeriesTest, ThePeriodsEndInFutureModeDrawsNothing) {
    series.selectPresent();
    const Colour revealed = colourOf(series.cvet());
    series.guess(revealed);
    ASSERT_EQ(view.square, squareOf(revealed));
    // Switches mode while the Present-mode colour is still showing, so the period ends under
    // Future rules.
    series.selectFuture();
    series.colourDraw().seed(777);
    ColourDraw reference;
    reference.seed(777);

    series.endOfDisplay();

    EXPECT_EQ(view.square, SquareColour::Neutral);
    EXPECT_FALSE(view.armed);
    // Nothing was drawn: the generator is where it was put.
    EXPECT_EQ(series.colourDraw().next(), reference.next());

    // Back in Present mode, the same cvet is revealed a second time, because nothing has replaced
    // it since.
    series.selectPresent();
    series.guessBlack();
    EXPECT_EQ(view.square, squareOf(revealed));
}

TEST_F(SeriesTest, SelectingAModeSwitchesBothCheckMarksAndNothingElse) {
    const std::int16_t cvet = series.cvet();
    std::size_t before = view.log.size();
    series.selectPresent();
    EXPECT_THAT(view.since(before), UnorderedElementsAre("future off", "now on"));
    EXPECT_TRUE(series.sost());

    before = view.log.size();
    series.selectFuture();
    EXPECT_THAT(view.since(before), UnorderedElementsAre("future on", "now off"));
    EXPECT_FALSE(series.sost());
    // Switching there and back draws nothing, so a player cannot get a new hidden colour by
    // changing modes.
    EXPECT_EQ(series.cvet(), cvet);
}

TEST_F(SeriesTest, ChoosingTheModeInForceChangesNothing) {
    std::size_t before = view.log.size();
    series.selectFuture();
    EXPECT_THAT(view.since(before), IsEmpty());
    EXPECT_FALSE(series.sost());

    series.selectPresent();
    before = view.log.size();
    series.selectPresent();
    EXPECT_THAT(view.since(before), IsEmpty());
    EXPECT_TRUE(series.sost());
}

TEST_F(SeriesTest, TheModeChoiceGoesByTheCheckMarks) {
    // A mark that is already set means the mode is taken as chosen, whatever sost says.
    view.now = true;
    std::size_t before = view.log.size();
    series.selectPresent();
    EXPECT_THAT(view.since(before), IsEmpty());
    EXPECT_FALSE(series.sost());

    // Clearing the mark lets the choice go through; the second half then repeats the check the
    // other way, with the Future mark set while sost is true.
    view.now = false;
    series.selectPresent();
    ASSERT_TRUE(series.sost());
    view.future = true;
    before = view.log.size();
    series.selectFuture();
    EXPECT_THAT(view.since(before), IsEmpty());
    EXPECT_TRUE(series.sost());
}

// The colours that Present-mode guesses reveal in a series just started up, each
// display period ended before the next guess.
std::vector<SquareColour> presentColoursAfterStartUp(int count) {
    RecordingSeriesView view;
    Mod mod;
    Series series(view, mod, NumberFormat{","});
    series.startUp();
    series.selectPresent();
    std::vector<SquareColour> colours;
    for (int i = 0; i < count; ++i) {
        series.guessRed();
        // Read before endOfDisplay, which paints the square Neutral.
        colours.push_back(view.square);
        series.endOfDisplay();
    }
    return colours;
}

TEST(SeriesSeeding, TwoStartUpsRevealDifferentPresentModeColours) {
    // Two runs of the program: from one fixed state they would reveal the same
    // colours. 64 colours agree by chance once in 2^64.
    EXPECT_NE(presentColoursAfterStartUp(64), presentColoursAfterStartUp(64));
}

TEST(SeriesSeeding, StartUpReseedsBeforeItDrawsTheFirstCvet) {
    // Were cvet drawn before the reseed, every run would begin with the same colour.
    RecordingSeriesView view;
    Mod mod;
    Series series(view, mod, NumberFormat{","});
    // Never seeded here: the test takes its first draw to be the one that kFixedSeed gives.
    ColourDraw fixed;
    std::vector<std::int16_t> cvets;
    for (int run = 0; run < 64; ++run) {
        // Puts the generator back to the same state before each startUp, so only the reseed can
        // make the runs differ.
        series.colourDraw().seed(ColourDraw::kFixedSeed);
        series.startUp();
        cvets.push_back(series.cvet());
    }
    // A single run may match by chance, so the test fails only if all 64 do, which has a chance of
    // one in 2^64 when the reseed works.
    EXPECT_NE(std::count(cvets.begin(), cvets.end(), fixed.draw()), 64);
}

// From a known seed, Present-mode guesses with Start a series between them reveal
// exactly the generator's draws: neither Start a series nor End of display reseeds.
TEST(SeriesSeeding, StartSeriesAndEndOfDisplayDrawWithoutReseeding) {
    constexpr std::uint64_t kSeed = 20240601;
    RecordingSeriesView view;
    Mod mod;
    Series series(view, mod, NumberFormat{","});
    series.startUp();
    series.selectPresent();
    // Seeded after startUp, which would otherwise replace the seed with an unpredictable one. The
    // startSeries that follows makes the first draw from it.
    series.colourDraw().seed(kSeed);
    series.startSeries();
    ColourDraw reference;
    reference.seed(kSeed);
    std::int16_t expected = reference.draw();

    int reds = 0;
    for (int i = 0; i < 300; ++i) {
        // The named colour varies on a different rhythm from the draws, showing that it has no
        // influence on what is revealed.
        series.guess(i % 3 == 0 ? Colour::Black : Colour::Red);
        ASSERT_EQ(view.square, squareOf(colourOf(expected))) << "guess " << i;
        reds += view.square == SquareColour::Red;
        series.endOfDisplay();
        expected = reference.draw();
        // After every fiftieth guess startSeries draws once more, so the cvet that endOfDisplay
        // has just drawn is never revealed. The reference discards one value in step; a reseed
        // anywhere would break the match.
        if (i % 50 == 49) {
            series.startSeries();
            expected = reference.draw();
        }
    }
    // The fixed seed keeps this fairness check from ever failing by chance.
    EXPECT_GT(reds, 100);
    EXPECT_LT(reds, 200);
}

// The share of reds alone is not enough: strictly alternating colours would pass it with no
// repeats, and long runs could pass it with nearly all repeats. Independent draws make about half
// the guesses repeat the colour before.
TEST_F(SeriesTest, BackToBackFutureGuessesComeOutHalfRed) {
    // A seed that changes only with a coarse clock would give long runs of one colour.
    constexpr int kGuesses = 20000;
    int reds = 0;
    int repeats = 0;
    // Neutral matches no revealed colour, so the first guess is not counted as a repeat.
    SquareColour last = SquareColour::Neutral;
    for (int i = 0; i < kGuesses; ++i) {
        series.guessRed();
        reds += view.square == SquareColour::Red;
        repeats += view.square == last;
        last = view.square;
    }
    // Chance moves the share by about 0.0035 over 20000 guesses, so a margin of 0.03 leaves
    // practically no random failures.
    EXPECT_NEAR(reds / double(kGuesses), 0.5, 0.03);
    EXPECT_NEAR(repeats / double(kGuesses), 0.5, 0.03);
}

// What a screen reader is told

TEST_F(SeriesTest, EachCountedGuessIsToldWithItsColourItsJudgementAndTheCountersAsShown) {
    for (int i = 0; i < 12; ++i) {
        view.spoken.clear();
        const Colour named = i % 3 == 0 ? Colour::Black : Colour::Red;
        const double hitsBefore = series.correct();
        series.guess(named);
        // The drawn colour is not known beforehand in Future mode, so the judgement is read from
        // the hit counter, and the colour that should show follows from it and the named one.
        const bool right = series.correct() > hitsBefore;
        const SquareColour shown = right ? squareOf(named) : squareOf(otherThan(named));
        ASSERT_EQ(view.square, shown);
        // Expects exactly one message per guess, built from the texts on the view, so what is
        // heard cannot differ from what is shown.
        EXPECT_THAT(view.spoken, ElementsAre(spokenGuess(shown, right, view.total, view.correct,
                                                         view.percentage)));
    }
}

TEST_F(SeriesTest, TheGuessesOfASeriesAreNeverToldAlike) {
    std::vector<std::string> told;
    for (int i = 0; i < 30; ++i) {
        view.spoken.clear();
        series.guess(i % 2 == 0 ? Colour::Red : Colour::Black);
        ASSERT_EQ(view.spoken.size(), 1u);
        // The attempt count is part of the message and rises with each guess, so two guesses with
        // the same colour and judgement still read differently.
        EXPECT_EQ(std::count(told.begin(), told.end(), view.spoken[0]), 0) << view.spoken[0];
        told.push_back(view.spoken[0]);
    }
}

TEST_F(SeriesTest, TheTellingUsesTheUsersDecimalSeparator) {
    presentGuesses(2, 3);
    ASSERT_FALSE(view.spoken.empty());
    // 2 of 3 is 66.67, told with the fixture's comma. Only this part is searched for, since the
    // colour in the message is random.
    EXPECT_NE(view.spoken.back().find("Попыток 3, верных 2, 66,67 %"), std::string::npos)
        << view.spoken.back();
}

TEST_F(SeriesTest, AnIgnoredPresentGuessIsNotTold) {
    series.selectPresent();
    series.guessRed();
    ASSERT_TRUE(view.armed);
    // Keeps the whole list, so both an added message and a changed one would be noticed.
    const std::vector<std::string> before = view.spoken;
    ASSERT_NE(before.back().find("Попыток 1,"), std::string::npos) << "the counted one is told";
    series.guessRed();
    series.guessBlack();
    EXPECT_EQ(view.spoken, before);
    EXPECT_EQ(view.total, "1");
}

TEST_F(SeriesTest, TheLastGuessOfASeriesIsToldBeforeTheChampionsOpen) {
    mod.limit = 20;
    series.startSeries();
    std::vector<std::string> toldWhenOpened;
    // Copies the messages at the moment of opening; one announced after the window closed would be
    // absent from the copy.
    view.whileChampionsOpen = [&] { toldWhenOpened = view.spoken; };
    futureGuesses(20);
    ASSERT_EQ(view.championsOpened, 1);
    ASSERT_FALSE(toldWhenOpened.empty());
    EXPECT_NE(toldWhenOpened.back().find("Попыток 20,"), std::string::npos)
        << toldWhenOpened.back();
}

TEST_F(SeriesTest, ANewSeriesIsToldSoThatItsFirstGuessReadsAsNew) {
    series.guessRed();
    // Drops the message of the guess, so that the start of the series must be the only thing told.
    view.spoken.clear();
    series.startSeries();
    EXPECT_THAT(view.spoken, ElementsAre(spokenSeriesStart()));
}

}  // namespace
}  // namespace game
