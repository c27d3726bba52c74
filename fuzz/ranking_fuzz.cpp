// Ranking a result into any table, even one out of order or full of texts that hold no
// number. Nothing may crash; the prompt is asked at most once, and exactly when the result
// is higher than place 10; the ten places of every other tab stay as they were; the tab's
// rows are its old rows with place 10 replaced by the new entry, in some order; the new
// entry's name is the answer with bytes left out, and holds no control character; and a tab
// that was in order stays in order, the new entry below every equal one.
//
// Input, one field per line: the series length, the decimal separator (a line starting with
// "." picks the point, anything else the comma), the result's percentage text, the name the
// player answers, then up to 50 rows as "name<TAB>percentage".

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "champtable.h"
#include "fuzzcheck.h"
#include "numbertexts.h"
#include "playername.h"
#include "ranking.h"

namespace {

using champions::ChampRow;
using champions::ChampTable;
using champions::kRowsPerTab;

std::vector<std::string_view> linesOf(std::string_view input) {
    std::vector<std::string_view> lines;
    while (!input.empty()) {
        const std::size_t end = std::min(input.find('\n'), input.size());
        lines.push_back(input.substr(0, end));
        input.remove_prefix(std::min(end + 1, input.size()));
    }
    return lines;
}

std::int16_t limitOf(std::string_view line) {
    std::int16_t limit = 0;
    std::from_chars(line.data(), line.data() + line.size(), limit);
    return limit;
}

ChampRow rowOf(std::string_view line) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        return {std::string(line), {}};
    }
    return {std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))};
}

// The order of percentages, read here on its own: blanks at either end do not count, a comma
// reads as a point whatever the user's mark (so a text with both marks has no number), and a
// text without a number ranks below every number.
std::optional<double> percentage(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return std::nullopt;
    }
    std::string trimmed = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::replace(trimmed.begin(), trimmed.end(), ',', '.');
    return game::textToNumber(trimmed, game::NumberFormat{"."});
}

bool higher(const std::string& a, const std::string& b) {
    const auto valueA = percentage(a);
    const auto valueB = percentage(b);
    return valueA && (!valueB || *valueA > *valueB);
}

bool inOrder(const ChampTable& table, int first) {
    for (int row = first + 1; row < first + kRowsPerTab; ++row) {
        if (higher(table[row].proc, table[row - 1].proc)) {
            return false;
        }
    }
    return true;
}

// A C0 control or DEL byte, or the two bytes of a C1 control, read here on their own.
bool holdsControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte < 0x20 || byte == 0x7F || (byte == 0xC2 && next >= 0x80 && next <= 0x9F)) {
            return true;
        }
    }
    return false;
}

// Whether part is whole with some of its bytes left out.
bool leavesOut(std::string_view whole, std::string_view part) {
    std::size_t at = 0;
    for (const char byte : whole) {
        at += at < part.size() && part[at] == byte;
    }
    return at == part.size();
}

bool sameRows(std::vector<ChampRow> a, std::vector<ChampRow> b) {
    const auto byTexts = [](const ChampRow& x, const ChampRow& y) {
        return std::tie(x.name, x.proc) < std::tie(y.name, y.proc);
    };
    std::sort(a.begin(), a.end(), byTexts);
    std::sort(b.begin(), b.end(), byTexts);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.name == y.name && x.proc == y.proc;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> lines =
        linesOf(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto field = [&](std::size_t i) { return i < lines.size() ? lines[i] : ""; };

    const std::int16_t limit = limitOf(field(0));
    const game::NumberFormat format{field(1).substr(0, 1) == "." ? "." : ","};
    const std::string result(field(2));
    const std::string answer(field(3));
    const std::string name = champions::withoutControlCharacters(answer);
    FUZZ_CHECK(!holdsControlCharacter(name));
    FUZZ_CHECK(leavesOut(answer, name));
    FUZZ_CHECK(holdsControlCharacter(answer) || name == answer);
    ChampTable table;
    for (std::size_t row = 0; row < table.size() && 4 + row < lines.size(); ++row) {
        table[row] = rowOf(lines[4 + row]);
    }
    const ChampTable before = table;

    int prompts = 0;
    const int tab = champions::rankResult(table, limit, result, format,
                                          [&](const std::string& prompt, const std::string& title) {
                                              ++prompts;
                                              FUZZ_CHECK(prompt == champions::kNamePromptText);
                                              FUZZ_CHECK(title == champions::kNamePromptTitle);
                                              return answer;
                                          });

    const std::optional<int> expectedTab = champions::tabForLimit(limit);
    FUZZ_CHECK(tab == expectedTab.value_or(0));
    FUZZ_CHECK(prompts <= 1);
    const int first = tab * kRowsPerTab;
    const int last = first + kRowsPerTab - 1;
    const bool qualifies = expectedTab && higher(result, before[last].proc);
    FUZZ_CHECK(prompts == (qualifies ? 1 : 0));

    for (int row = 0; row < static_cast<int>(table.size()); ++row) {
        if (!expectedTab || row < first || row > last) {
            FUZZ_CHECK(table[row].name == before[row].name && table[row].proc == before[row].proc);
        }
    }
    if (!expectedTab) {
        return 0;
    }
    std::vector<ChampRow> expectedRows(before.begin() + first, before.begin() + last + 1);
    if (qualifies) {
        expectedRows.back() = {name, result};
    }
    FUZZ_CHECK(sameRows({table.begin() + first, table.begin() + last + 1}, expectedRows));
    if (!qualifies) {
        FUZZ_CHECK(std::equal(
            table.begin() + first, table.begin() + last + 1, before.begin() + first,
            [](const auto& x, const auto& y) { return x.name == y.name && x.proc == y.proc; }));
    }
    if (inOrder(before, first)) {
        FUZZ_CHECK(inOrder(table, first));
        if (qualifies) {
            // Just below the last of the old places whose percentage is not lower: of equal
            // results the earlier entries stay above.
            const auto notLower =
                std::count_if(before.begin() + first, before.begin() + last,
                              [&](const ChampRow& row) { return !higher(result, row.proc); });
            const ChampRow& entered = table[first + notLower];
            FUZZ_CHECK(entered.name == name && entered.proc == result);
        }
    }
    return 0;
}
