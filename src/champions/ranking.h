#pragma once
// Entering a finished result into the champions table.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "champtable.h"
#include "numbertexts.h"

namespace champions {

// Shows a prompt text and a title, waits for the answer and returns it; the empty text when
// the user cancels.
using NamePrompt = std::function<std::string(const std::string& prompt, const std::string& title)>;

inline constexpr const char* kNamePromptText = "Введите ваше имя";
inline constexpr const char* kNamePromptTitle = "Запись в рекорды";

// The tab of a series length: 20, 50, 100, 200 and 500 give 0 to 4; any other, none.
std::optional<int> tabForLimit(std::int16_t limit);

// Whether percentage text a ranks strictly above b. Texts are read by textToNumber, blanks at
// either end ignored, with format's decimal mark or else with a comma or a point, so a table
// written under other regional settings keeps its order; a text that none of them reads
// ranks below every number and equal to another such text.
bool isHigherPercentage(const std::string& a, const std::string& b,
                        const game::NumberFormat& format);

// The place, 1 to 10, that rankResult would give the result in the table of its length;
// none when the result does not enter it, or the limit is no series length.
std::optional<int> placeOfResult(const ChampTable& table, std::int16_t limit,
                                 const std::string& result, const game::NumberFormat& format);

// Ranks the result of a finished series into the table of its length and returns that
// table's tab, whether or not the result enters it. A result higher than place 10 asks the
// prompt once for a name, takes place 10 with that name less its control characters
// (withoutControlCharacters) and is carried upward by one pass over the ten places. A limit
// of no series length changes nothing and gives tab 0.
int rankResult(ChampTable& table, std::int16_t limit, const std::string& result,
               const game::NumberFormat& format, const NamePrompt& prompt);

}  // namespace champions
