// The ends of a series as the diary sees them: each ending tells the attempts not told
// before, exactly once, with the mode, limit and display time the series was played with,
// and whether it continues a series told before; a series with no attempt tells nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "recordingseriesview.h"
#include "series.h"
#include "serieslog.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct RecordingLog : SeriesLog {
    void seriesEnded(const SeriesRecord& record) override { told.push_back(record); }
    void seriesInPlay(const SeriesRecord& untold) override { inPlay.push_back(untold); }
    std::vector<SeriesRecord> told;
    std::vector<SeriesRecord> inPlay;
};

class SeriesLogTest : public ::testing::Test {
protected:
    SeriesLogTest() : series(view, mod, NumberFormat{","}) {
        series.setLog(&log);
        series.startUp();
    }

    // Present-mode guesses with a known number of hits.
    void present(int hits, int total) {
        series.selectPresent();
        for (int i = 0; i < total; ++i) {
            const Colour shown = series.cvet() == 0 ? Colour::Red : Colour::Black;
            const Colour other = shown == Colour::Red ? Colour::Black : Colour::Red;
            series.guess(i < hits ? shown : other);
            series.endOfDisplay();
        }
    }

    RecordingSeriesView view;
    Mod mod;
    RecordingLog log;
    Series series;
};

SeriesRecord presentRecord(std::int64_t limit, std::int64_t seconds, std::int64_t attempts,
                           std::int64_t hits, bool continues = false) {
    return {DiaryMode::Present, limit, seconds * 1000, attempts, hits, continues};
}

struct Ending {
    const char* name;
    std::function<void(Series&)> end;
};

void PrintTo(const Ending& c, std::ostream* out) {
    *out << c.name;
}

class EachEnding : public SeriesLogTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(EachEnding, TellsTheSeriesOnceAndAnEmptyOneNever) {
    present(2, 3);
    GetParam().end(series);
    EXPECT_THAT(log.told, ElementsAre(presentRecord(0, 3, 3, 2)));
    // The new series, or the one whose attempts were told, has nothing more to tell.
    GetParam().end(series);
    EXPECT_THAT(log.told, ElementsAre(presentRecord(0, 3, 3, 2)));
}

INSTANTIATE_TEST_SUITE_P(Endings, EachEnding,
                         ::testing::Values(Ending{"NewSeries", [](Series& s) { s.startSeries(); }},
                                           Ending{"ProgramEnds", [](Series& s) { s.endSeries(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeriesLogTest, AnEmptySeriesTellsNothing) {
    series.startSeries();
    series.endSeries();
    EXPECT_THAT(log.told, IsEmpty());
}

TEST_F(SeriesLogTest, ALimitedSeriesIsToldAtItsLimitBeforeTheChampionsWindowOpens) {
    mod.limit = 20;
    series.startSeries();
    std::size_t toldWhenOpened = 99;
    view.whileChampionsOpen = [&] { toldWhenOpened = log.told.size(); };
    present(11, 19);
    EXPECT_THAT(log.told, IsEmpty());
    present(0, 1);
    EXPECT_EQ(toldWhenOpened, 1u);
    EXPECT_THAT(log.told, ElementsAre(presentRecord(20, 3, 20, 11)));
    // The champions window's "Хорошо" starts the next series: nothing more to tell.
    series.startSeries();
    EXPECT_EQ(log.told.size(), 1u);
}

TEST_F(SeriesLogTest, PastItsLimitASeriesTellsOnlyItsFurtherAttempts) {
    mod.limit = 20;
    series.startSeries();
    present(10, 20);  // the champions window closed by its close box: the series goes on
    present(3, 5);
    series.endSeries();
    EXPECT_THAT(log.told,
                ElementsAre(presentRecord(20, 3, 20, 10), presentRecord(20, 3, 5, 3, true)));
}

TEST_F(SeriesLogTest, TheSettingsOfTheSeriesPlayedNotTheNextOnes) {
    present(1, 2);
    // The settings dialog sets the new limit and display time, then starts a series.
    mod.limit = 50;
    view.displayPeriod = 7000;
    series.startSeries();
    present(1, 1);
    series.endSeries();
    EXPECT_THAT(log.told, ElementsAre(presentRecord(0, 3, 2, 1), presentRecord(50, 7, 1, 1)));
}

TEST_F(SeriesLogTest, AChangeOfModeTellsWhatWasPlayedInTheModeLeft) {
    series.guessRed();
    series.endOfDisplay();
    present(0, 2);           // switches to Present mode part way through the series
    series.selectPresent();  // already in Present mode: nothing to tell
    series.selectFuture();
    series.selectFuture();
    series.guessBlack();
    series.endOfDisplay();
    series.endSeries();
    ASSERT_EQ(log.told.size(), 3u);
    EXPECT_EQ(log.told[0].mode, DiaryMode::Future);
    EXPECT_EQ(log.told[0].attempts, 1);
    EXPECT_FALSE(log.told[0].continues);
    EXPECT_EQ(log.told[1], presentRecord(0, 3, 2, 0, true));
    EXPECT_EQ(log.told[2].mode, DiaryMode::Future);
    EXPECT_EQ(log.told[2].attempts, 1);
    EXPECT_TRUE(log.told[2].continues);
    // The next series is one of its own.
    series.startSeries();
    present(1, 1);
    series.endSeries();
    EXPECT_FALSE(log.told.back().continues);
}

TEST_F(SeriesLogTest, AChangeOfModeBeforeAnyAttemptTellsNothing) {
    series.selectPresent();
    series.selectFuture();
    EXPECT_THAT(log.told, IsEmpty());
}

TEST_F(SeriesLogTest, TheDisplayTimeIsToldToTheMillisecond) {
    for (const int period : {2500, 400, 2600, 1}) {
        view.displayPeriod = period;
        series.startSeries();
        present(1, 1);
        series.endSeries();
        EXPECT_EQ(log.told.back().displayMilliseconds, period);
    }
}

TEST_F(SeriesLogTest, UntoldIsWhatTheNextEndingWouldTell) {
    present(2, 4);
    EXPECT_EQ(series.untold(), presentRecord(0, 3, 4, 2));
    series.endSeries();
    EXPECT_EQ(series.untold().attempts, 0);
}

// What a program that ends without ending its series must keep: after every change, what an
// ending now would tell, and nothing once it has been told.
TEST_F(SeriesLogTest, TheSeriesInPlayIsToldAfterEachGuessAsAnEndingNowWouldTellIt) {
    mod.limit = 3;
    series.startSeries();
    log.inPlay.clear();
    present(1, 2);
    EXPECT_THAT(log.inPlay, ElementsAre(presentRecord(3, 3, 1, 1), presentRecord(3, 3, 2, 1)));
    present(1, 1);  // the limit: told as ended, nothing left in play
    EXPECT_THAT(log.told, ElementsAre(presentRecord(3, 3, 3, 2)));
    ASSERT_EQ(log.inPlay.size(), 3u);
    EXPECT_EQ(log.inPlay.back().attempts, 0);
    present(0, 1);  // past the limit
    EXPECT_EQ(log.inPlay.back(), presentRecord(3, 3, 1, 0, true));
    EXPECT_EQ(log.inPlay.back(), series.untold());
    series.endSeries();
    EXPECT_EQ(log.told.back(), presentRecord(3, 3, 1, 0, true));
    EXPECT_EQ(log.inPlay.back().attempts, 0);
}

TEST_F(SeriesLogTest, AChangeOfModeLeavesNothingInPlay) {
    series.guessRed();
    series.endOfDisplay();
    ASSERT_THAT(log.inPlay, ElementsAre(::testing::Field(&SeriesRecord::attempts, 1)));
    series.selectPresent();
    EXPECT_EQ(log.told.size(), 1u);
    EXPECT_EQ(log.inPlay.back().attempts, 0);
}

}  // namespace
}  // namespace game
