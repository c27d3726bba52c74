#pragma once
// What a screen reader says of the game, in Russian (UTF-8): the result of each guess and
// the start and end of a series. The numbers are the texts that the counters show, so a
// player hears what a sighted player reads. Each guess's text names the attempt, so that
// no two guesses of a series read alike and a reader never takes one for a repeat.

#include <optional>
#include <string>

#include "seriesview.h"

namespace game {

// «Красный, верно. Попыток 3, верных 2, 66,67 %.»
std::string spokenGuess(SquareColour shown, bool right, const std::string& total,
                        const std::string& correct, const std::string& percentage);

// «Новая серия. Клавиша 1 — красный, 0 — чёрный.»
std::string spokenSeriesStart();

// The end of a limited series, before the name is asked for or the table opens:
// «Серия окончена: 65 %, место 3.», or without a place when the result is not in the table.
std::string spokenSeriesEnd(const std::string& percentage, std::optional<int> place);

}  // namespace game
