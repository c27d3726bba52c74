#pragma once
// The champions table in memory: ten places for each of the five series lengths.

#include <array>
#include <string>

namespace champions {

inline constexpr int kRows = 50, kRowsPerTab = 10, kTabs = 5;

// One place of the table. Both texts are UTF-8 and unlimited in memory: a long name is kept
// whole here and only the file cuts it.
struct ChampRow {
    std::string name;
    std::string proc;
};

// Row r is place (r % kRowsPerTab) + 1 on tab r / kRowsPerTab.
using ChampTable = std::array<ChampRow, kRows>;

}  // namespace champions
