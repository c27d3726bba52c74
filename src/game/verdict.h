#pragma once
// What a series' result says about the player, in fixed steps of the chance that pure
// guessing does as well (or, below half, as badly): within chance from 5 % up, notable
// below 5 %, far below 1 %. Before the first attempt, and while the series is too short
// for any result to fall below 5 %, there is no verdict yet, and the verdict says which.

#include <string_view>

namespace game {

enum class Verdict {
    NoAttempts,      // the series has no attempt yet
    TooFewAttempts,  // fewer than 5 attempts: even all hits happen by chance 1 in 16
    WithinChance,
    NotablyAbove,
    FarAbove,
    NotablyBelow,
    FarBelow,
};

// A result is notable when guessing gives it less often than this, far when less often
// than kFarChance.
inline constexpr double kNotableChance = 0.05;
inline constexpr double kFarChance = 0.01;

// Every chance at which the verdict changes. A chance is shown on its own side of each
// (chancetext.h), so that the figure beside a verdict never says otherwise.
inline constexpr double kVerdictThresholds[] = {kNotableChance, kFarChance};

// The verdict on `correct` hits of `total` attempts, judged by chanceOfResult.
Verdict verdictOf(double total, double correct);

// One short Russian sentence for the player, UTF-8; never empty.
std::string_view verdictText(Verdict verdict);

}  // namespace game
