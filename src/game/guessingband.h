#pragma once
// The band in which pure guessing keeps the hit rate 95 times in 100, for the picture of
// a series: after n attempts the rate of guessing lies within 50 % ± 1.96 × 50 % / √n
// (its normal limit), clamped to 0..100 %. It narrows as the series grows; a line that
// leaves it shows a result that guessing seldom gives.

namespace game {

struct RateBand {
    double low = 0;     // percent
    double high = 100;  // percent
};

// A total below 1 (or NaN) has no band yet: the whole of 0..100.
RateBand guessingBand(double total);

}  // namespace game
