/*
 * Puts together the Russian phrases a screen reader speaks; counters and percentages arrive as
 * finished texts and are joined in unchanged.
 */
#include "spoken.h"

namespace game {

std::string spokenGuess(SquareColour shown, bool right, const std::string& total,
                        const std::string& correct, const std::string& percentage) {
    // A colour other than Red or Black, which means Neutral, is spoken as grey.
    const char* colour = shown == SquareColour::Red     ? "Красный"
                         : shown == SquareColour::Black ? "Чёрный"
                                                        : "Серый";
    return std::string(colour) + (right ? ", верно. " : ", неверно. ") + "Попыток " + total +
           ", верных " + correct + ", " + percentage + " %.";
}

std::string spokenSeriesStart() {
    return "Новая серия. Клавиша 1 — красный, 0 — чёрный.";
}

std::string spokenSeriesEnd(const std::string& percentage, std::optional<int> place) {
    std::string text = "Серия окончена: " + percentage + " %";
    if (place) {
        text += ", место " + std::to_string(*place);
    } else {
        // With "65" and no place the result is «Серия окончена: 65 %, в таблицу не вошло.»
        text += ", в таблицу не вошло";
    }
    return text + ".";
}

}  // namespace game
