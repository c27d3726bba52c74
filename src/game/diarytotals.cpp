/*
 * Folds each diary entry into running sums, derives the new picture point from the sums over all
 * series, then puts the entry into a ring. The sums come first because the point's number and rate
 * are read from them. Entries cannot be taken back out.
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
    const SeriesRecord& series = entry.series;
    for (ModeTotals* totals : {&all_, series.mode == DiaryMode::Future ? &future_ : &present_}) {
        totals->series += 1;
        totals->attempts += double(series.attempts);
        totals->hits += double(series.hits);
    }
    inPlay_ = inPlay_ || inPlay;

    // The thinning of the picture's points, as for the help window's line: the grid of
    // series 1, 1 + s, 1 + 2s, ... and the latest series off it, replaced by the next.
    if (lastIsOffGrid_) {
        points_.pop_back();
        lastIsOffGrid_ = false;
    }
    const double number = all_.series;
    const auto onGrid = [this](double n) { return std::fmod(n - 1, spacing_) == 0; };
    // With room for 3 grid points, series 4 finds 1, 2 and 3 there, keeps 1 and 3, and doubles the
    // spacing to 2.
    if (onGrid(number) && points_.size() == maxGridPoints_) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < points_.size(); i += 2) {
            points_[kept++] = points_[i];
        }
        points_.resize(kept);
        spacing_ *= 2;
    }
    // Tested again because the spacing may just have doubled: that series 4 is now off the grid
    // and gives way to series 5.
    lastIsOffGrid_ = !onGrid(number);
    const double rate = all_.attempts > 0 ? all_.hits / all_.attempts * 100 : 0;
    points_.push_back({number, all_.attempts, rate});

    const Recent latest{entry, inPlay};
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
    // In a full ring next_ is the oldest entry, so the part from there on comes first.
    std::vector<Recent> ordered(recent_.begin() + std::ptrdiff_t(next_), recent_.end());
    ordered.insert(ordered.end(), recent_.begin(), recent_.begin() + std::ptrdiff_t(next_));
    return ordered;
}

}  // namespace game
