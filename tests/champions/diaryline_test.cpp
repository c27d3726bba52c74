// The lines of Дневник.csv as text: what a line of each kind is written as, what is read back
// (a spreadsheet's way of saving it, the first format's lines), and what is no line of ours.

#include "diaryline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "diarybytes.h"

namespace champions {
namespace {

using game::DiaryEntry;
using game::DiaryMode;
using game::LocalDateTime;

const LocalDateTime kFirstPart{2026, 12, 24, 22, 48, 17};

DiaryEntry entry(std::int64_t milliseconds, std::optional<LocalDateTime> continues = {}) {
    DiaryEntry made{{2026, 12, 24, 22, 51, 40},
                    {DiaryMode::Present, 20, milliseconds, 3, 2, continues.has_value()},
                    continues};
    return made;
}

struct Written {
    const char* name;
    DiaryEntry entry;
    const char* line;
};

class EachLine : public ::testing::TestWithParam<Written> {};

// The display time as the settings show it, quoted where it holds the decimal comma, and a
// later part of a series naming the series' first line.
TEST_P(EachLine, IsWrittenSoAndReadBack) {
    const Written& c = GetParam();
    EXPECT_EQ(diaryLine(c.entry), c.line);
    EXPECT_EQ(parseDiaryLine(c.line), c.entry);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, EachLine,
    ::testing::Values(
        Written{"WholeSeconds", entry(3000), "2026-12-24 22:51:40;Настоящие;20;3;3;2;\r\n"},
        Written{"HalfASecond", entry(2500), "2026-12-24 22:51:40;Настоящие;20;\"2,5\";3;2;\r\n"},
        Written{"UnderASecond", entry(400), "2026-12-24 22:51:40;Настоящие;20;\"0,4\";3;2;\r\n"},
        Written{"Milliseconds", entry(1125), "2026-12-24 22:51:40;Настоящие;20;\"1,125\";3;2;\r\n"},
        Written{"NoDisplay", entry(0), "2026-12-24 22:51:40;Настоящие;20;0;3;2;\r\n"},
        Written{"Continues", entry(3000, kFirstPart),
                "2026-12-24 22:51:40;Настоящие;20;3;3;2;2026-12-24 22:48:17\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Read {
    const char* name;
    const char* line;
    std::optional<DiaryEntry> entry;
};

class EachReading : public ::testing::TestWithParam<Read> {};

TEST_P(EachReading, ReadsAsItShould) {
    EXPECT_EQ(parseDiaryLine(GetParam().line), GetParam().entry);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, EachReading,
    ::testing::Values(
        // As a spreadsheet saves the diary back, and as the first format wrote it.
        Read{"LineFeedOnly", "2026-12-24 22:51:40;Настоящие;20;3;3;2;\n", entry(3000)},
        Read{"NoLineEnd", "2026-12-24 22:51:40;Настоящие;20;3;3;2;", entry(3000)},
        Read{"EveryFieldQuoted",
             "\"2026-12-24 22:51:40\";\"Настоящие\";\"20\";\"2,5\";\"3\";\"2\";\"\"\r\n",
             entry(2500)},
        Read{"PointForComma", "2026-12-24 22:51:40;Настоящие;20;2.5;3;2;\r\n", entry(2500)},
        Read{"FirstFormat", "2026-12-24 22:51:40;Настоящие;20;3;3;2\r\n", entry(3000)},
        Read{"LeapDay", "2028-02-29 00:00:00;Настоящие;20;3;3;2;\r\n",
             DiaryEntry{{2028, 2, 29, 0, 0, 0}, entry(3000).series, {}}},
        // Not lines of ours.
        Read{"NoSuchMonthDayOrHour", "2027-13-45 99:99:99;Настоящие;20;3;3;2;\r\n", {}},
        Read{"NoLeapDay", "2027-02-29 10:00:00;Настоящие;20;3;3;2;\r\n", {}},
        Read{"ThirtyFirstOfApril", "2027-04-31 10:00:00;Настоящие;20;3;3;2;\r\n", {}},
        Read{"Hour24", "2027-04-30 24:00:00;Настоящие;20;3;3;2;\r\n", {}},
        Read{"Second60", "2027-04-30 23:59:60;Настоящие;20;3;3;2;\r\n", {}},
        Read{"YearZero", "0000-01-01 10:00:00;Настоящие;20;3;3;2;\r\n", {}},
        Read{"ImpossibleSeries",
             "2026-12-24 22:51:40;Настоящие;20;3;3;2;2026-13-01 00:00:00\r\n",
             {}},
        Read{"FieldShort", "2026-12-24 22:51:40;Настоящие;20;3;3\r\n", {}},
        Read{"FieldMore", "2026-12-24 22:51:40;Настоящие;20;3;3;2;;\r\n", {}},
        Read{"NoSuchMode", "2026-12-24 22:51:40;Прошлое;20;3;3;2;\r\n", {}},
        Read{"MoreHitsThanAttempts", "2026-12-24 22:51:40;Настоящие;20;3;3;4;\r\n", {}},
        Read{"NoAttempt", "2026-12-24 22:51:40;Настоящие;20;3;0;0;\r\n", {}},
        Read{"FourDecimals", "2026-12-24 22:51:40;Настоящие;20;\"2,5001\";3;2;\r\n", {}},
        Read{"FractionInTheFirstFormat", "2026-12-24 22:51:40;Настоящие;20;2,5;3;2\r\n", {}},
        Read{"Negative", "2026-12-24 22:51:40;Настоящие;-20;3;3;2;\r\n", {}},
        Read{"UnendedQuote", "2026-12-24 22:51:40;\"Настоящие;20;3;3;2;\r\n", {}},
        Read{"TextAfterAQuote", "2026-12-24 22:51:40;\"Настоящие\"x;20;3;3;2;\r\n", {}},
        Read{"AnotherDate", "24.12.2026 22:51:40;Настоящие;20;3;3;2;\r\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// No field of the header holds a separator of a spreadsheet's import (a tab, a comma, a
// semicolon inside a field) or a quote, so every import cuts it into the same seven columns.
TEST(DiaryHeader, HoldsNoSeparatorInAField) {
    const std::string header = diaryHeader();
    EXPECT_EQ(header, testing::kDiaryHeader);
    EXPECT_EQ(header.find_first_of(",\t\""), std::string::npos) << header;
    EXPECT_EQ(std::count(header.begin(), header.end(), ';'), 6);
}

TEST(DiaryHeader, IsKnownAsWrittenAsSavedBackAndInTheFirstFormat) {
    const std::string fields =
        "Дата и время;Режим;Ограничение;Время показа (с);Попыток;Угадано;Продолжение серии от";
    EXPECT_TRUE(isDiaryHeader(diaryHeader()));
    EXPECT_TRUE(isDiaryHeader(fields + "\n"));
    EXPECT_TRUE(isDiaryHeader(testing::kFirstDiaryHeader));
    EXPECT_TRUE(
        isDiaryHeader("\"Дата и время\";\"Режим\";\"Ограничение\";\"Время показа, с\";"
                      "\"Попыток\";\"Угадано\""));
    EXPECT_FALSE(isDiaryHeader(fields + ";"));
    EXPECT_FALSE(isDiaryHeader("name;score"));
    EXPECT_TRUE(beginsAsAHeader(diaryHeader().substr(0, 20)));
    EXPECT_FALSE(beginsAsAHeader(diaryHeader()));
}

}  // namespace
}  // namespace champions
