#include "ranking.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include "playername.h"

namespace champions {
namespace {

constexpr std::array<std::int16_t, kTabs> kSeriesLengths = {20, 50, 100, 200, 500};

// The blanks that a text read from the file carries at its end do not count: textToNumber
// allows blanks around the number. A table may have been written under the other decimal
// mark; percentages never hold a digit-grouping mark, so a comma or a point in one can only
// be its decimal mark.
std::optional<double> percentageValue(const std::string& text, const game::NumberFormat& format) {
    static const game::NumberFormat kComma{","};
    static const game::NumberFormat kPoint{"."};
    for (const game::NumberFormat* mark : {&format, &kComma, &kPoint}) {
        if (const std::optional<double> value = game::textToNumber(text, *mark)) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> tabForLimit(std::int16_t limit) {
    for (int tab = 0; tab < kTabs; ++tab) {
        if (kSeriesLengths[tab] == limit) {
            return tab;
        }
    }
    return std::nullopt;
}

bool isHigherPercentage(const std::string& a, const std::string& b,
                        const game::NumberFormat& format) {
    const std::optional<double> valueA = percentageValue(a, format);
    if (!valueA) {
        return false;
    }
    const std::optional<double> valueB = percentageValue(b, format);
    return !valueB || *valueA > *valueB;
}

std::optional<int> placeOfResult(const ChampTable& table, std::int16_t limit,
                                 const std::string& result, const game::NumberFormat& format) {
    const std::optional<int> tab = tabForLimit(limit);
    if (!tab) {
        return std::nullopt;
    }
    const int first = *tab * kRowsPerTab;
    int row = first + kRowsPerTab - 1;
    if (!isHigherPercentage(result, table[row].proc, format)) {
        return std::nullopt;
    }
    // The pass carries the result up while it ranks above the place before it, and leaves
    // it where it first does not.
    while (row > first && isHigherPercentage(result, table[row - 1].proc, format)) {
        --row;
    }
    return row - first + 1;
}

int rankResult(ChampTable& table, std::int16_t limit, const std::string& result,
               const game::NumberFormat& format, const NamePrompt& prompt) {
    // Only a limited series ends, so another limit means there is nothing to rank.
    const std::optional<int> tab = tabForLimit(limit);
    if (!tab) {
        return 0;
    }
    const int first = *tab * kRowsPerTab;
    const int last = first + kRowsPerTab - 1;
    if (!isHigherPercentage(result, table[last].proc, format)) {
        return *tab;
    }
    table[last] = {withoutControlCharacters(prompt(kNamePromptText, kNamePromptTitle)), result};
    // One full pass, never cut short: a table edited out of order is only partly mended,
    // exactly as the pass reaches it.
    for (int row = last; row > first; --row) {
        if (isHigherPercentage(table[row].proc, table[row - 1].proc, format)) {
            std::swap(table[row], table[row - 1]);
        }
    }
    return *tab;
}

}  // namespace champions
