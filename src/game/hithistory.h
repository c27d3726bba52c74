#pragma once
// The hit rate of the current series after its attempts, as points for a picture. A
// series without limit may run for millions of attempts, so the history is thinned: it
// keeps the attempts 1, 1 + s, 1 + 2s, ... at an even spacing s, and when those fill
// the buffer every other one is dropped and s doubles. The latest attempt is always the
// last point, on that grid or not, so the line ends at the current result. The buffer
// is reserved once: recording costs amortised O(1) and never reallocates.

#include <cstddef>
#include <optional>
#include <vector>

namespace game {

class HitHistory {
public:
    struct Point {
        double attempt = 0;  // the total after that attempt: 1, 2, ...
        double rate = 0;     // correct ÷ total × 100, in percent, unrounded
        bool operator==(const Point&) const = default;
    };

    static constexpr std::size_t kDefaultMaxPoints = 2048;

    // At most maxPoints points, the latest included; fewer than 3 count as 3, the
    // fewest that thinning can work with.
    explicit HitHistory(std::size_t maxPoints = kDefaultMaxPoints);

    // A new series: no points, spacing 1.
    void clear();

    // The counts after an attempt, called once per attempt with totals 1, 2, 3, ...
    // (the thinning keeps the spacing even only then). A total of 0 or less empties the
    // history; a total that does not rise above the latest one starts it over with that
    // point, as the first attempt of a series begun again.
    void record(double total, double correct);

    // In order of attempt: all on the grid but the last, which is the latest attempt.
    const std::vector<Point>& points() const { return points_; }
    std::optional<Point> latest() const;

    // The attempts between two grid points: 1, 2, 4, ...
    double spacing() const { return spacing_; }
    std::size_t maxPoints() const { return maxGridPoints_ + 1; }

private:
    bool onGrid(double attempt) const;
    void dropEveryOtherPoint();

    std::size_t maxGridPoints_;
    std::vector<Point> points_;
    // Whether the last point is the latest attempt off the grid, to be replaced by the
    // next one.
    bool lastIsOffGrid_ = false;
    double spacing_ = 1;
};

}  // namespace game
