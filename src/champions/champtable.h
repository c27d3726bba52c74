#pragma once
// The champions table in memory: ten places for each of the five series lengths.

#include <array>
#include <string>
#include <utility>

namespace champions {

inline constexpr int kRows = 50, kRowsPerTab = 10, kTabs = 5;

// One place of the table. Both texts are UTF-8 and unlimited in memory: a long name is kept
// whole here and only the file cuts it.
struct ChampRow {
    ChampRow() = default;
    ChampRow(std::string name, std::string proc) : name(std::move(name)), proc(std::move(proc)) {}

    std::string name;
    std::string proc;
    // The two fields as the file held them, when the row was read from it: a text that is
    // still the one they gave goes back as these very bytes, also where the code page leaves
    // a byte undefined and the text shows it as U+FFFD. A row entered or changed since holds
    // other texts, and those are converted. Empty for a row that no file gave.
    std::string storedName;
    std::string storedProc;
};

// Row r is place (r % kRowsPerTab) + 1 on tab r / kRowsPerTab.
using ChampTable = std::array<ChampRow, kRows>;

}  // namespace champions
