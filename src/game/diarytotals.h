#pragma once
// What the diary adds up to: for all series together and for each mode on its own, the
// series, attempts and hits; the hit rate after each series over every attempt so far,
// for the picture; and the latest series, for the list. Entries are added one at a time in
// the order of the diary, so that a record of millions of series is summed in one pass and
// in memory that does not grow with it.
//
// A series is counted once however many lines it took: a line that continues a series (past
// its limit, after a change of mode) adds its attempts to that series, which counts in the
// column of each mode it was played in. A continued series that is not among the latest
// (its first line changed by hand) counts as one of its own.

#include <cstddef>
#include <vector>

#include "serieslog.h"

namespace game {

struct ModeTotals {
    double series = 0;
    double attempts = 0;
    double hits = 0;
};

class DiaryTotals {
public:
    // The picture's points: after series number `series` (1, 2, ...), `attempts` in all so
    // far and the hit rate over them, in percent.
    struct Point {
        double series = 0;
        double attempts = 0;
        double rate = 0;
        bool operator==(const Point&) const = default;
    };
    // A series: when its latest line was written, its mode (the first one played), its limit
    // and display time, and its attempts and hits in all its lines.
    struct Recent {
        DiaryEntry entry;
        bool inPlay = false;     // the series on the main window, not yet ended
        bool bothModes = false;  // played in both modes
        LocalDateTime first;     // when its first line was written, which its later lines name
    };

    static constexpr std::size_t kRecentSeries = 20;
    static constexpr std::size_t kDefaultMaxPoints = 1024;

    // At most maxPoints points (fewer than 3 count as 3): a long diary keeps the series
    // 1, 1 + s, 1 + 2s, ... at an even spacing s, doubled whenever they fill the room, and
    // always the latest series as the last point.
    explicit DiaryTotals(std::size_t maxPoints = kDefaultMaxPoints);

    // A series of the diary, or the series in play (at most once, after every other).
    void add(const DiaryEntry& entry, bool inPlay = false);

    const ModeTotals& all() const { return all_; }
    const ModeTotals& of(DiaryMode mode) const {
        return mode == DiaryMode::Future ? future_ : present_;
    }
    const std::vector<Point>& points() const { return points_; }
    // Up to kRecentSeries, the oldest first.
    std::vector<Recent> recent() const;
    bool hasSeriesInPlay() const { return inPlay_; }

private:
    Recent* recentSeries(const LocalDateTime& first);
    void count(const DiaryEntry& entry, bool newSeries, bool newInMode);
    void addPoint();
    void addRecent(const DiaryEntry& entry, bool inPlay);

    ModeTotals all_, future_, present_;
    std::size_t maxGridPoints_;
    std::vector<Point> points_;
    bool lastIsOffGrid_ = false;
    double spacing_ = 1;
    // A ring of the latest series: next_ is where the next one goes.
    std::vector<Recent> recent_;
    std::size_t next_ = 0;
    bool inPlay_ = false;
};

}  // namespace game
