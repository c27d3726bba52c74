#include "hithistory.h"

#include <algorithm>
#include <cmath>

namespace game {

HitHistory::HitHistory(std::size_t maxPoints)
    : maxGridPoints_(std::max<std::size_t>(maxPoints, 3) - 1) {
    // One slot beyond the grid for the latest attempt off it.
    points_.reserve(maxGridPoints_ + 1);
}

void HitHistory::clear() {
    points_.clear();
    lastIsOffGrid_ = false;
    spacing_ = 1;
}

void HitHistory::record(double total, double correct) {
    if (!(total > 0) || (!points_.empty() && !(total > points_.back().attempt))) {
        clear();
        if (!(total > 0)) {
            return;
        }
    }
    if (lastIsOffGrid_) {
        points_.pop_back();
        lastIsOffGrid_ = false;
    }
    const Point point{total, correct / total * 100};
    if (onGrid(total) && points_.size() == maxGridPoints_) {
        dropEveryOtherPoint();
    }
    // After a thinning the attempt may lie between the grid points of the new spacing.
    lastIsOffGrid_ = !onGrid(total);
    points_.push_back(point);
}

std::optional<HitHistory::Point> HitHistory::latest() const {
    if (points_.empty()) {
        return std::nullopt;
    }
    return points_.back();
}

bool HitHistory::onGrid(double attempt) const {
    return std::fmod(attempt - 1, spacing_) == 0;
}

void HitHistory::dropEveryOtherPoint() {
    // Points 0, 2, 4, ... are the attempts 1, 1 + 2s, 1 + 4s, ...: the grid of spacing 2s.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < points_.size(); i += 2) {
        points_[kept++] = points_[i];
    }
    points_.resize(kept);
    spacing_ *= 2;
}

}  // namespace game
