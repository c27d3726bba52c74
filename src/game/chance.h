#pragma once
// How likely pure guessing is to give a series' result: with every attempt a hit with
// probability one half, the hits of n attempts follow Binomial(n, 1/2), and these are
// its two tails, P(X >= k) and P(X <= k). Up to 2^39 attempts (about 5 * 10^11) they
// come from the binomial distribution itself (Boost.Math), not from an approximation of
// it. Beyond, where Boost's results begin to lose digits, the normal limit, whose error
// there is below 10^-11, is the more accurate; it also keeps every count fast.
//
// Counts are doubles of whole attempts: a fractional total is cut to its whole part, a
// negative one counts as none. The hit count is taken as it is, also outside 0..n, so
// both functions stay the true tails for any k. A NaN anywhere tells nothing: chance 1.
// None of them throws, hangs or gives NaN; every result lies in 0..1.

namespace game {

// P(X >= correct): the chance of doing at least this well by guessing.
double chanceAtLeast(double total, double correct);

// P(X <= correct): the chance of doing at most this badly by guessing.
double chanceAtMost(double total, double correct);

// The chance that judges a result: for a result at or above half, of doing at least
// this well; below half, of doing at most this badly.
double chanceOfResult(double total, double correct);

}  // namespace game
