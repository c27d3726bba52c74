/*
 * Pins the exact Russian sentences for a guess, a series' end and a series' start, so a change of
 * wording, punctuation or spacing fails here.
 */
#include "spoken.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct GuessCase {
    // The sentence names this colour even after a wrong guess: Black with right false gives
    // "Чёрный, неверно".
    SquareColour shown;
    bool right;
    // The counters are ready-made text, which the sentence must repeat character for character.
    const char* total;
    const char* correct;
    const char* percentage;
    const char* spoken;
};

TEST(SpokenGuess, SaysTheColourWhetherItWasRightAndTheCountersAsShown) {
    // Both decimal separators occur: 66,67 must keep its comma and 12.5 its point.
    const GuessCase cases[] = {
        {SquareColour::Red, true, "3", "2", "66,67",
         "Красный, верно. Попыток 3, верных 2, 66,67 %."},
        {SquareColour::Black, false, "1", "0", "0", "Чёрный, неверно. Попыток 1, верных 0, 0 %."},
        {SquareColour::Black, true, "8", "1", "12.5",
         "Чёрный, верно. Попыток 8, верных 1, 12.5 %."},
        {SquareColour::Red, false, "1000", "999", "99,9",
         "Красный, неверно. Попыток 1000, верных 999, 99,9 %."},
    };
    for (const GuessCase& c : cases) {
        EXPECT_EQ(spokenGuess(c.shown, c.right, c.total, c.correct, c.percentage), c.spoken);
    }
}

TEST(SpokenSeriesEnd, SaysThePercentageAndThePlaceWhenTheResultEntersTheTable) {
    EXPECT_EQ(spokenSeriesEnd("65", 3), "Серия окончена: 65 %, место 3.");
    EXPECT_EQ(spokenSeriesEnd("66,67", 10), "Серия окончена: 66,67 %, место 10.");
    // Without a place the sentence ends by saying the result missed the table.
    EXPECT_EQ(spokenSeriesEnd("40", std::nullopt), "Серия окончена: 40 %, в таблицу не вошло.");
}

TEST(SpokenSeriesStart, NamesTheKeys) {
    EXPECT_EQ(spokenSeriesStart(), "Новая серия. Клавиша 1 — красный, 0 — чёрный.");
}

}  // namespace
}  // namespace game
