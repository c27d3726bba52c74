/*
 * Checks the conversion between a row of UTF-8 texts and a fixed record of 20 name bytes followed
 * by 6 percentage bytes. One table of cases drives both the fitting test and the round trip, and
 * the last test starts from raw bytes of the wrong length instead.
 */
#include "champrec.h"

#include <gtest/gtest.h>

#include <string>

namespace champions {
namespace {

std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}

std::string fieldOf(std::string_view field) {
    return std::string(field);
}

struct FitCase {
    const char* description;
    std::string name;
    std::string proc;
    // The expected bytes are written out at full width, 20 for the name and 6 for the percentage,
    // so a missing or surplus blank fails the comparison.
    std::string nameBytes;  // Windows-1251
    std::string procBytes;
};

const FitCase kFitCases[] = {
    {"short texts are filled with blanks", "Bob", "100", "Bob" + blanks(17), "100" + blanks(3)},
    {"empty texts are all blanks", "", "", blanks(20), blanks(6)},
    {"exact widths stay as they are", "ABCDEFGHIJKLMNOPQRST", "55,56%", "ABCDEFGHIJKLMNOPQRST",
     "55,56%"},
    {"long texts keep their first characters", "ABCDEFGHIJKLMNOPQRSTUVWXY", "1234567",
     "ABCDEFGHIJKLMNOPQRST", "123456"},
    {"a five-character percentage gets one blank", "x", "55,56", "x" + blanks(19), "55,56 "},
    // 25 Cyrillic letters are 50 UTF-8 bytes: the cut must count letters.
    {"Cyrillic is cut after 20 letters", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧ", "",
     "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3", blanks(6)},
    {"a character the code page lacks still takes one place", "😀Ёж", "", "?\xA8\xE6" + blanks(17),
     blanks(6)},
};

TEST(ChampRec, TextsAreFittedIntoTheirFields) {
    for (const FitCase& c : kFitCases) {
        const ChampRec record = toRecord({c.name, c.proc});
        EXPECT_EQ(fieldOf(record.name()), c.nameBytes) << c.description;
        EXPECT_EQ(fieldOf(record.proc()), c.procBytes) << c.description;
    }
}

TEST(ChampRec, FieldsAreReadAtFullWidthWithTheirBlanks) {
    // Reading does not trim: four letters come back with 16 blanks and three characters with 3.
    // Code that compares or parses these texts has to allow for the blanks.
    const ChampRow row = fromRecord(toRecord({"Иван", "9,5"}));
    EXPECT_EQ(row.name, "Иван" + blanks(16));
    EXPECT_EQ(row.proc, "9,5" + blanks(3));
}

TEST(ChampRec, ARowReadBackStoresTheSameBytes) {
    for (const FitCase& c : kFitCases) {
        const ChampRec first = toRecord({c.name, c.proc});
        // The comparison is between records, not rows, because the first packing may lose text: a
        // long name is cut and "😀" becomes "?". Packing what was read back must then lose nothing
        // more.
        EXPECT_EQ(toRecord(fromRecord(first)).all(), first.all()) << c.description;
    }
}

TEST(ChampRec, MissingBytesReadAsBlanks) {
    struct Case {
        std::string bytes;
        std::string name;
        std::string proc;
    };
    // The cases are no bytes at all, a name broken off after 4 bytes, a percentage broken off
    // after 2, and bytes beyond the 26 of a record, which are ignored. 0xFF is the letter "я" in
    // this code page, so it must not be taken for an end mark.
    const Case cases[] = {
        {"", blanks(20), blanks(6)},
        {"\xCF\xE5\xF2\xFF", "Петя" + blanks(16), blanks(6)},
        {std::string(20, 'n') + "12", std::string(20, 'n'), "12" + blanks(4)},
        {std::string(20, 'n') + "123456" + "next record", std::string(20, 'n'), "123456"},
    };
    for (const Case& c : cases) {
        const ChampRow row = fromRecord(recordFromBytes(c.bytes));
        EXPECT_EQ(row.name, c.name);
        EXPECT_EQ(row.proc, c.proc);
    }
}

}  // namespace
}  // namespace champions
