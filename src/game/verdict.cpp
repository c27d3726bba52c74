#include "verdict.h"

#include "chance.h"

namespace game {

Verdict verdictOf(double total, double correct) {
    if (!(total >= 1)) {
        return Verdict::NoAttempts;
    }
    // The least likely results of n attempts, all misses or all hits, come by chance
    // 2^-n; while that is not below kNotableChance no result can be notable.
    if (chanceAtMost(total, 0) >= kNotableChance) {
        return Verdict::TooFewAttempts;
    }
    const double chance = chanceOfResult(total, correct);
    if (chance >= kNotableChance) {
        return Verdict::WithinChance;
    }
    const bool above = 2 * correct >= total;
    if (chance >= kFarChance) {
        return above ? Verdict::NotablyAbove : Verdict::NotablyBelow;
    }
    return above ? Verdict::FarAbove : Verdict::FarBelow;
}

std::string_view verdictText(Verdict verdict) {
    switch (verdict) {
        case Verdict::NoAttempts:
            return "Попыток ещё не было: оценка появится после первой.";
        case Verdict::TooFewAttempts:
            return "Попыток пока слишком мало, чтобы отличить умение от везения.";
        case Verdict::WithinChance:
            return "В пределах случайности: так угадывают и наугад.";
        case Verdict::NotablyAbove:
            return "Заметно лучше, чем наугад: так везёт реже, чем в одной серии из двадцати.";
        case Verdict::FarAbove:
            return "Намного лучше, чем наугад: так везёт реже, чем в одной серии из ста.";
        case Verdict::NotablyBelow:
            return "Заметно хуже, чем наугад: так не везёт реже, чем в одной серии из двадцати.";
        case Verdict::FarBelow:
            return "Намного хуже, чем наугад: так не везёт реже, чем в одной серии из ста.";
    }
    return "В пределах случайности: так угадывают и наугад.";  // not reached: all are above
}

}  // namespace game
