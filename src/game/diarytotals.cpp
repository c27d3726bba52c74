/*
 * Sums diary lines, one at a time, into running totals, a thinned row of hit-rate points and a
 * ring of the latest series. Each line enters through add, which looks in the ring for the series
 * that the line continues, counts the line, updates or adds the ring's entry and sets the point
 * last, because the point is worked out from the totals just counted.
 */
#include "diarytotals.h"

#include <algorithm>
#include <cmath>

namespace game {

DiaryTotals::DiaryTotals(std::size_t maxPoints)
    : maxGridPoints_(std::max<std::size_t>(maxPoints, 3) - 1) {
    points_.reserve(maxGridPoints_ + 1);
    recent_.reserve(kRecentSeries);
}

void DiaryTotals::add(const DiaryEntry& entry, bool inPlay) {
    inPlay_ = inPlay_ || inPlay;
    Recent* series = entry.continues ? recentSeries(*entry.continues) : nullptr;
    if (series == nullptr) {
        count(entry, true, true);
        addRecent(entry, inPlay);
    } else {
        // The ring's entry keeps its first mode, so bothModes must remember the second: Future,
        // Present, Future counts once in each column.
        const bool newInMode = !series->bothModes && series->entry.series.mode != entry.series.mode;
        count(entry, false, newInMode);
        series->bothModes = series->bothModes || newInMode;
        series->inPlay = inPlay;
        if (!inPlay) {
            series->entry.when = entry.when;
        }
        series->entry.series.attempts += entry.series.attempts;
        series->entry.series.hits += entry.series.hits;
    }
    addPoint();
}

DiaryTotals::Recent* DiaryTotals::recentSeries(const LocalDateTime& first) {
    // The latest first: the same second may have begun two series.
    for (std::size_t back = 1; back <= recent_.size(); ++back) {
        // Steps back from next_, wrapping round: in a full ring of 20 with next_ at 3, the first
        // look is at (3 + 20 - 1) % 20 = 2.
        Recent& series = recent_[(next_ + recent_.size() - back) % recent_.size()];
        if (series.first == first && !series.inPlay) {
            return &series;
        }
    }
    return nullptr;
}

void DiaryTotals::count(const DiaryEntry& entry, bool newSeries, bool newInMode) {
    const SeriesRecord& series = entry.series;
    ModeTotals& mode = series.mode == DiaryMode::Future ? future_ : present_;
    all_.series += newSeries ? 1 : 0;
    mode.series += newInMode ? 1 : 0;
    for (ModeTotals* totals : {&all_, &mode}) {
        totals->attempts += double(series.attempts);
        totals->hits += double(series.hits);
    }
}

// The thinning of the picture's points, as for the help window's line: the grid of series 1,
// 1 + s, 1 + 2s, ... and the latest series off it, replaced by the next. A line that goes on
// with a series moves the latest point.
void DiaryTotals::addPoint() {
    const double number = all_.series;
    const double rate = all_.attempts > 0 ? all_.hits / all_.attempts * 100 : 0;
    if (!points_.empty() && points_.back().series == number) {
        points_.back() = {number, all_.attempts, rate};
        return;
    }
    if (lastIsOffGrid_) {
        points_.pop_back();
        lastIsOffGrid_ = false;
    }
    const auto onGrid = [this](double n) { return std::fmod(n - 1, spacing_) == 0; };
    // With 1023 grid points full, series 1024 thins them to 1, 3, ... 1023, which is 512 points at
    // spacing 2, and is itself off the new grid, so series 1025 replaces it.
    if (onGrid(number) && points_.size() == maxGridPoints_) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < points_.size(); i += 2) {
            points_[kept++] = points_[i];
        }
        points_.resize(kept);
        spacing_ *= 2;
    }
    lastIsOffGrid_ = !onGrid(number);
    points_.push_back({number, all_.attempts, rate});
}

void DiaryTotals::addRecent(const DiaryEntry& entry, bool inPlay) {
    const Recent latest{entry, inPlay, false, entry.when};
    if (recent_.size() < kRecentSeries) {
        recent_.push_back(latest);
    } else {
        recent_[next_] = latest;
    }
    next_ = (next_ + 1) % kRecentSeries;
}

std::vector<DiaryTotals::Recent> DiaryTotals::recent() const {
    if (recent_.size() < kRecentSeries) {
        return recent_;
    }
    // In a full ring next_ is at the oldest entry, so the part from there on comes first.
    std::vector<Recent> ordered(recent_.begin() + std::ptrdiff_t(next_), recent_.end());
    ordered.insert(ordered.end(), recent_.begin(), recent_.begin() + std::ptrdiff_t(next_));
    return ordered;
}

}  // namespace game
