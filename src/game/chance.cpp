#include "chance.h"

#include <cmath>

// Every error of Boost.Math gives its best value instead of an exception, also inside the
// functions it calls with its default policy (binomial_coefficient, itrunc): a chance for the
// player is better approximate than missing, and the result is clamped anyway. Nothing of
// Boost then throws, and the error reports' string streams, with the C++ locale they bring,
// stay out of the program.
#define BOOST_MATH_DOMAIN_ERROR_POLICY ignore_error
#define BOOST_MATH_POLE_ERROR_POLICY ignore_error
#define BOOST_MATH_OVERFLOW_ERROR_POLICY ignore_error
#define BOOST_MATH_UNDERFLOW_ERROR_POLICY ignore_error
#define BOOST_MATH_DENORM_ERROR_POLICY ignore_error
#define BOOST_MATH_EVALUATION_ERROR_POLICY ignore_error
#define BOOST_MATH_ROUNDING_ERROR_POLICY ignore_error
#define BOOST_MATH_INDETERMINATE_RESULT_ERROR_POLICY ignore_error

// Boost.Math's root finders include <iostream> for their tracing alone (BOOST_MATH_INSTRUMENT,
// never set here). In libstdc++ before GCC 13 that header gives each unit that includes it a
// static std::ios_base::Init, which at start-up makes the eight standard streams and, for them,
// the classic locale with all its facets. Its guard keeps it out; <istream> and <ostream>, all
// that Boost's headers use of it, come in through <sstream> as before.
#if defined(__GLIBCXX__) && !defined(_GLIBCXX_IOSTREAM)
#define _GLIBCXX_IOSTREAM 1
#endif

#include <boost/math/distributions/binomial.hpp>

namespace game {

namespace {

// The same quiet errors, spelled out for the distribution itself. Doubles are worked in long
// double inside (Boost's default): in plain double the tails lose digits from about 10^9
// attempts on.
using namespace boost::math::policies;
using QuietPolicy = policy<domain_error<ignore_error>, pole_error<ignore_error>,
                           overflow_error<ignore_error>, underflow_error<ignore_error>,
                           denorm_error<ignore_error>, evaluation_error<ignore_error>,
                           rounding_error<ignore_error>, indeterminate_result_error<ignore_error>>;
using Binomial = boost::math::binomial_distribution<double, QuietPolicy>;

// Up to here Boost's tails are right to about 1e-16 (at the middle, where the exact
// value has a closed form, and against the normal limit off it). From just below 2^40
// attempts on they lose digits (1e-8 at 2^40, 1e-4 at 2^53), and near the middle they
// grow slow (2 ms here, seconds at 10^20); the normal limit's error for a fair coin
// falls as 1/n and is below 1e-11 from here on.
constexpr double kLargestExactTotal = 549755813888.0;  // 2^39

double wholeAttempts(double total) {
    return total > 0 ? std::floor(total) : 0.0;
}

double clampChance(double chance) {
    if (std::isnan(chance)) {
        return 1.0;
    }
    return chance < 0 ? 0.0 : (chance > 1 ? 1.0 : chance);
}

// P(X >= n/2 + excess) in the normal limit, X ~ N(n/2, n/4), with the continuity
// correction; for the counts beyond kLargestExactTotal.
double normalTail(double n, double excess) {
    if (std::isinf(n)) {
        // A finite count sits endlessly far from half of endless attempts.
        return excess > 0 ? 0.0 : 1.0;
    }
    return 0.5 * std::erfc((excess - 0.5) / std::sqrt(n / 2));
}

}  // namespace

double chanceAtLeast(double total, double correct) {
    if (std::isnan(total) || std::isnan(correct)) {
        return 1.0;
    }
    const double n = wholeAttempts(total);
    const double k = std::ceil(correct);  // X is whole: X >= 2.5 means X >= 3
    if (k <= 0) {
        return 1.0;
    }
    if (k > n) {
        return 0.0;
    }
    if (n > kLargestExactTotal) {
        return clampChance(normalTail(n, k - n / 2));
    }
    return clampChance(cdf(complement(Binomial(n, 0.5), k - 1)));
}

double chanceAtMost(double total, double correct) {
    if (std::isnan(total) || std::isnan(correct)) {
        return 1.0;
    }
    const double n = wholeAttempts(total);
    const double k = std::floor(correct);
    if (k < 0) {
        return 0.0;
    }
    if (k >= n) {
        return 1.0;
    }
    if (n > kLargestExactTotal) {
        // P(X <= k) = P(n - X >= n - k), and n - X follows the same distribution.
        return clampChance(normalTail(n, n / 2 - k));
    }
    return clampChance(cdf(Binomial(n, 0.5), k));
}

double chanceOfResult(double total, double correct) {
    if (2 * correct >= total) {
        return chanceAtLeast(total, correct);
    }
    return chanceAtMost(total, correct);
}

}  // namespace game
