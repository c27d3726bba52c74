/*
 * Checks how a result finds its place among the ten of its tab, and how two percentages given as
 * text compare. One list of cases drives two tests: the first lets rankResult change a table, and
 * the second asks placeOfResult about the same table beforehand, so the place announced and the
 * place given cannot drift apart. A fake prompt stands in for the player and counts how often the
 * name is asked for. The later tests cover the choice of the tab by series length, the cleaning of
 * the entered name, and the order of texts with either decimal mark or no number.
 */
#include "ranking.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace champions {
namespace {

const game::NumberFormat kComma{","};
constexpr const char* kNewName = "Новичок";

// A prompt that records how it was asked and answers with a fixed name.
struct FakePrompt {
    std::string answer = kNewName;
    int calls = 0;
    std::string prompt;
    std::string title;

    // The returned function points back to this object, so the prompt has to outlive it. The
    // answer is read at the time of the call, and only the texts of the latest call are kept.
    NamePrompt operation() {
        return [this](const std::string& text, const std::string& caption) {
            ++calls;
            prompt = text;
            title = caption;
            return answer;
        };
    }
};

// Places 1 to 10 of the first tab hold the given percentages, named "p1" to "p10".
ChampTable tabZero(const std::vector<std::string>& procs) {
    // Rows past the given percentages stay as a new table has them, so the other four tabs are
    // empty.
    ChampTable table;
    for (std::size_t place = 0; place < procs.size(); ++place) {
        table[place] = {"p" + std::to_string(place + 1), procs[place]};
    }
    return table;
}

const std::string kEmpty = "      ";  // an empty field as read from the file

// When the result enters, the old place 10 drops out, so "p10" is among the names only if the
// result stayed out. The first test relies on this.
struct RankCase {
    const char* description;
    std::vector<std::string> procs;  // places 1 to 10 before
    std::string result;
    std::vector<std::string> names;  // places 1 to 10 after; "new" is the entered result
};

// The first case shows the single pass. 60 starts from the bottom, climbs past the empty places
// and 55, and stops at place 3 below 100. The pass goes on from there: 100 is higher than the 9
// above it, so these two change places, giving p2, p1, new. Disorder further down would remain. A
// result climbs only past lower ones, which is why a second 80 ends below both earlier ones, and
// why one equal to place 10 stays out. A text without a number is lower than 0, so 0 per cent
// leads an empty table.
const RankCase kRankCases[] = {
    {"a table out of order is mended only as far as one pass reaches",
     {"9", "100", "55", "", "", "", "", "", "", ""},
     "60",
     {"p2", "p1", "new", "p3", "p4", "p5", "p6", "p7", "p8", "p9"}},
    {"an equal result stays below the earlier ones",
     {"90", "80", "80", "70", "60", "50", "40", "30", "20", "10"},
     "80",
     {"p1", "p2", "p3", "new", "p4", "p5", "p6", "p7", "p8", "p9"}},
    {"a result equal to place 1 ends at place 2",
     {"100", "90", "80", "70", "60", "50", "40", "30", "20", "10"},
     "100",
     {"p1", "new", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9"}},
    {"a result equal to place 10 does not enter, blanks of the file ignored",
     {"90", "80", "70", "60", "50", "40", "30", "20", "15", "10    "},
     "10",
     {"p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9", "p10"}},
    {"a result below place 10 does not enter",
     {"90", "80", "70", "60", "50", "40", "30", "20", "15", "10"},
     "9,99",
     {"p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9", "p10"}},
    {"an empty table carries even 0 per cent to place 1",
     {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty},
     "0",
     {"new", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9"}},
    {"100 ranks above 55,56 and 55,56 above 9",
     {"55,56", "9", "", "", "", "", "", "", "", ""},
     "100",
     {"new", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9"}},
    {"a result between decimals finds its place",
     {"100", "55,56", "9", "", "", "", "", "", "", ""},
     "55,5",
     {"p1", "p2", "new", "p3", "p4", "p5", "p6", "p7", "p8", "p9"}},
    {"a table written under the point keeps its leader above a low result",
     {"99.99", "", "", "", "", "", "", "", "", ""},
     "5",
     {"p1", "new", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9"}},
    {"a full table written under the point keeps out a result below its place 10",
     {"99.99", "90.5", "80", "70.25", "60", "50", "40.75", "30", "20", "10.25"},
     "5",
     {"p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9", "p10"}},
    {"points and commas mixed in one table rank by their values",
     {"90.5", "80,25", "70.75", "10,5", "", "", "", "", "", ""},
     "75,5",
     {"p1", "p2", "new", "p3", "p4", "p5", "p6", "p7", "p8", "p9"}},
    {"a result under the point ranks by its value",
     {"90", "55,56", "9", "", "", "", "", "", "", ""},
     "55.6",
     {"p1", "new", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9"}},
    {"a result under the point equal to place 10 does not enter",
     {"90", "80", "70", "60", "50", "40", "30", "20", "15", "10,5  "},
     "10.5",
     {"p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9", "p10"}},
    {"a text with both marks holds no number and ranks at the bottom",
     {"1,000.5", "60", "", "", "", "", "", "", "", ""},
     "50",
     {"p2", "p1", "new", "p3", "p4", "p5", "p6", "p7", "p8", "p9"}},
    {"blanks around the result do not count",
     {"90", "80", "70", "60", "50", "40", "30", "20", "15", "10"},
     " 75 ",
     {"p1", "p2", "new", "p3", "p4", "p5", "p6", "p7", "p8", "p9"}},
};

TEST(RankResult, PlacesTheResultByOnePassUpward) {
    for (const RankCase& c : kRankCases) {
        ChampTable table = tabZero(c.procs);
        FakePrompt prompt;
        prompt.answer = "new";
        // The return value is the tab, not the place: a series of 20 belongs to tab 0 whether or
        // not the result enters.
        EXPECT_EQ(rankResult(table, 20, c.result, kComma, prompt.operation()), 0) << c.description;
        // A result that stays out must not trouble the player, so the prompt is called once or not
        // at all.
        const bool entered = c.names[9] != "p10";
        EXPECT_EQ(prompt.calls, entered ? 1 : 0) << c.description;
        for (int place = 0; place < kRowsPerTab; ++place) {
            const std::string& name = c.names[place];
            EXPECT_EQ(table[place].name, name) << c.description << ", place " << place + 1;
            // Name and percentage travel together.
            const std::string proc =
                name == "new" ? c.result : c.procs[std::stoi(name.substr(1)) - 1];
            // Names count from 1 and the list from 0, so "p3" is expected with procs[2]. The text
            // is compared as it was given, blanks included.
            EXPECT_EQ(table[place].proc, proc) << c.description << ", place " << place + 1;
        }
    }
}

// Told to the player before the name is asked for: it must be the place the ranking gives.
TEST(PlaceOfResult, IsThePlaceTheRankingThenGivesOrNoneWhenTheResultStaysOut) {
    for (const RankCase& c : kRankCases) {
        const ChampTable table = tabZero(c.procs);
        // It stays without a value when no place holds "new", which is the answer expected for a
        // result that does not enter.
        std::optional<int> expected;
        for (int place = 0; place < kRowsPerTab; ++place) {
            if (c.names[place] == "new") {
                expected = place + 1;
            }
        }
        EXPECT_EQ(placeOfResult(table, 20, c.result, kComma), expected) << c.description;
    }
}

TEST(PlaceOfResult, LooksOnlyAtTheTabOfTheSeriesLength) {
    ChampTable table;
    for (int r = 0; r < kRows; ++r) {
        // Only rows 20 to 29, the tab for series of 100, have room; all other rows hold 100. A
        // look into the wrong tab would therefore give no place instead of 1.
        table[r] = {"p", r / kRowsPerTab == 2 ? "" : "100"};
    }
    EXPECT_EQ(placeOfResult(table, 100, "55", kComma), 1);
    EXPECT_EQ(placeOfResult(table, 20, "55", kComma), std::nullopt);
    // 0 and 30 are no series lengths, so there is no tab to look in and no place to tell.
    EXPECT_EQ(placeOfResult(table, 0, "55", kComma), std::nullopt);
    EXPECT_EQ(placeOfResult(table, 30, "55", kComma), std::nullopt);
}

TEST(RankResult, EachSeriesLengthRanksIntoItsOwnTab) {
    struct Case {
        std::int16_t limit;
        int tab;
    };
    for (const Case c : {Case{20, 0}, Case{50, 1}, Case{100, 2}, Case{200, 3}, Case{500, 4}}) {
        ChampTable table;
        for (int row = 0; row < kRows; ++row) {
            // Each row has a name of its own and a blank percentage, so any shift shows, and 50
            // goes straight to the top of its tab.
            table[row] = {"r" + std::to_string(row), kEmpty};
        }
        const ChampTable before = table;
        FakePrompt prompt;
        EXPECT_EQ(rankResult(table, c.limit, "50", kComma, prompt.operation()), c.tab);
        const int first = c.tab * kRowsPerTab;
        for (int row = 0; row < kRows; ++row) {
            if (row == first) {
                EXPECT_EQ(table[row].name, kNewName) << c.limit;
                EXPECT_EQ(table[row].proc, "50") << c.limit;
            } else if (row > first && row < first + kRowsPerTab) {
                // Inside the tab each row now holds what stood one above it. For a limit of 50 the
                // new result is in row 10, r10 moves to row 11, r19 is gone, and row 20 still
                // holds r20.
                EXPECT_EQ(table[row].name, before[row - 1].name) << c.limit << ", row " << row;
            } else {
                EXPECT_EQ(table[row].name, before[row].name) << c.limit << ", row " << row;
            }
        }
    }
}

TEST(RankResult, AResultThatDoesNotQualifyStillGivesItsTab) {
    ChampTable table;
    for (int row = 40; row < 50; ++row) {
        table[row] = {"full", "100"};
    }
    FakePrompt prompt;
    // 99 is below every 100 of the last tab, yet the tab's number comes back, so a caller can show
    // the right tab even without an entry.
    EXPECT_EQ(rankResult(table, 500, "99", kComma, prompt.operation()), 4);
    EXPECT_EQ(prompt.calls, 0);
    EXPECT_EQ(table[49].proc, "100");
}

TEST(RankResult, ALimitOfNoSeriesLengthChangesNothing) {
    for (std::int16_t limit : {std::int16_t{0}, std::int16_t{30}, std::int16_t{-20}}) {
        ChampTable table;
        FakePrompt prompt;
        // 0 is also the number of the first tab, so the return value does not reveal that the
        // limit fitted none. Only the silent prompt and the unchanged table do.
        EXPECT_EQ(rankResult(table, limit, "100", kComma, prompt.operation()), 0);
        EXPECT_EQ(prompt.calls, 0);
        for (const ChampRow& row : table) {
            EXPECT_EQ(row.name, "");
            EXPECT_EQ(row.proc, "");
        }
    }
}

TEST(RankResult, ThePromptIsAskedOnceWithItsTexts) {
    ChampTable table;
    FakePrompt prompt;
    rankResult(table, 100, "66,67", kComma, prompt.operation());
    EXPECT_EQ(prompt.calls, 1);
    EXPECT_EQ(prompt.prompt, "Введите ваше имя");
    EXPECT_EQ(prompt.title, "Запись в рекорды");
    // Row 20 is place 1 of tab 2, the tab for series of 100: 2 × 10 + 0.
    EXPECT_EQ(table[20].name, kNewName);
    EXPECT_EQ(table[20].proc, "66,67");
}

TEST(RankResult, TheAnswerIsEnteredExactlyAsGiven) {
    // The name is neither trimmed nor shortened on its way into the table, and an empty one does
    // not cancel the entry: the result keeps its place without a name.
    for (const std::string& answer : {std::string(), std::string("  Аня  "),
                                      std::string("Очень длинное имя игрока, 33 буквы")}) {
        ChampTable table = tabZero({"90", "80", "", "", "", "", "", "", "", ""});
        FakePrompt prompt;
        prompt.answer = answer;  // empty: the user cancelled
        rankResult(table, 20, "85", kComma, prompt.operation());
        // 85 fits between 90 and 80, so the new row is place 2 and the old p2 moves down to place
        // 3.
        EXPECT_EQ(table[1].name, answer);
        EXPECT_EQ(table[1].proc, "85");
        EXPECT_EQ(table[2].name, "p2");
    }
}

TEST(RankResult, TheAnswerEntersWithoutItsControlCharacters) {
    struct Case {
        std::string answer;
        std::string entered;
    };
    // The text with a zero byte needs its length given, or the string would end at that byte. Of
    // the escape sequence only the control character goes, and "[2J" remains as ordinary text. NEL
    // takes two bytes in UTF-8, and its second, 85, also ends the letter "х" (D1 85), so
    // characters have to be removed, not single bytes.
    const Case cases[] = {
        {"Вася\r\n", "Вася"},
        {std::string("Ва\0ся", sizeof("Ва\0ся") - 1), "Вася"},
        {"\x1B[2JАня\tБ", "[2JАняБ"},
        {"Пётр\xC2\x85Ёж", "ПётрЁж"},  // NEL, a C1 control
        {"\r\n\t", ""},
    };
    for (const Case& c : cases) {
        ChampTable table = tabZero({"90", "80", "", "", "", "", "", "", "", ""});
        FakePrompt prompt;
        prompt.answer = c.answer;
        rankResult(table, 20, "85", kComma, prompt.operation());
        EXPECT_EQ(prompt.calls, 1);
        // An answer made up of control characters alone leaves an empty name, and the result is
        // entered nonetheless.
        EXPECT_EQ(table[1].name, c.entered) << c.entered;
        EXPECT_EQ(table[1].proc, "85");
    }
}

TEST(RankResult, UnderThePointCommaTextsReadToo) {
    const game::NumberFormat point{"."};
    ChampTable table = tabZero({"55,56", "9.5", "", "", "", "", "", "", "", ""});
    FakePrompt prompt;
    // 10.25 passes 9.5 but not 55,56, although the regional setting uses the point and that text
    // the comma.
    rankResult(table, 20, "10.25", point, prompt.operation());
    EXPECT_EQ(table[0].proc, "55,56");
    EXPECT_EQ(table[1].proc, "10.25");  // entered as the main window shows it
    EXPECT_EQ(table[2].proc, "9.5");
}

// In the list of equal pairs the two names carry no meaning: neither text ranks above the other.
struct OrderCase {
    const char* higher;
    const char* lower;
};

// Either decimal mark reads under either regional setting; a text with no number, or with
// both marks, ranks below every number.
TEST(PercentageOrder, IsStrictAndPutsTextsWithoutANumberLast) {
    // "0" stands above the empty and the unreadable texts, so a missing number must not be read as
    // 0. "100" over "55,56" and "10" over "9,5" would come out the other way if the texts were
    // compared letter by letter.
    const OrderCase higher[] = {
        {"100", "55,56"}, {"55,56", "9"},    {"0", ""},         {"0", "      "},
        {"0,01", "0"},    {"1.5", "1"},      {"1,5", "1"},      {"10    ", "9,5"},
        {"99.99", "5"},   {"99,99", "99.9"}, {"55.56", "55,5"}, {" 0.5 ", "0,25"},
        {"0", "1,000.5"}, {"0", "1.2.3"},    {"0", "1,2,3"},    {"0", "abc"},
    };
    // All texts without a number rank the same, whether empty, blank, a word, or figures with too
    // many marks.
    const OrderCase equal[] = {
        {"10", "10    "}, {"", "      "},       {"abc", ""},     {"5.5", "5.5"},
        {"5.5", "5,5"},   {"99,99", "99.99  "}, {"1,000.5", ""}, {"1.2.3", "abc"},
    };
    // The same expectations hold under both settings, so the setting must not change the order of
    // any pair here.
    for (const game::NumberFormat& format : {kComma, game::NumberFormat{"."}}) {
        const std::string under = " under '" + format.decimalSeparator + "'";
        for (const OrderCase& c : higher) {
            EXPECT_TRUE(isHigherPercentage(c.higher, c.lower, format))
                << c.higher << " > " << c.lower << under;
            EXPECT_FALSE(isHigherPercentage(c.lower, c.higher, format))
                << c.lower << " < " << c.higher << under;
        }
        for (const OrderCase& c : equal) {
            EXPECT_FALSE(isHigherPercentage(c.higher, c.lower, format))
                << c.higher << " = " << c.lower << under;
            // With a tie neither direction may be true; otherwise two equal results could each
            // claim to rank above the other.
            EXPECT_FALSE(isHigherPercentage(c.lower, c.higher, format))
                << c.lower << " = " << c.higher << under;
        }
    }
}

}  // namespace
}  // namespace champions
