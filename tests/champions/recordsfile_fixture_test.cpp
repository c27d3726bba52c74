// BestRes.dat is the same file on every platform. The table below was written once by the
// Linux build into fixtures/cyrillic-table.dat; every build must write exactly those bytes
// for it, and read them back as the table cut to its fields.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "recordsfile.h"
#include "scratchdirectory.h"

namespace champions {
namespace {

using testing::readBytes;
using testing::ScratchDirectory;
using testing::utf8;
using testing::writeBytes;
namespace fs = std::filesystem;

const fs::path kFixture = fs::path(TSVETOGAD_FIXTURES) / "cyrillic-table.dat";

struct Place {
    int row;
    ChampRow written;
    ChampRow read;  // as the 20 and 6 characters of the file give it back
};

const Place kPlaces[] = {
    {0, {"Александр Сергеевич Пушкин", "100"}, {"Александр Сергеевич ", "100   "}},
    {1, {"Ёжик в тумане", "95,5"}, {"Ёжик в тумане       ", "95,5  "}},
    {2, {"«Чемпион» №1", "66,67"}, {"«Чемпион» №1        ", "66,67 "}},
    {3, {"Bob", "55,56"}, {"Bob                 ", "55,56 "}},
    {4, {"Jérôme", "33,33"}, {"J?r?me              ", "33,33 "}},  // no "é" in the code page
    {9, {"Последний на вкладке", "0,3333333"}, {"Последний на вкладке", "0,3333"}},
    {10, {"Пётр Ильич Чайковский", "12,5"}, {"Пётр Ильич Чайковски", "12,5  "}},
    {27, {"ЁЛКА ёлка", "3,12"}, {"ЁЛКА ёлка           ", "3,12  "}},
    {49, {"Я", "0"}, {"Я                   ", "0     "}},
};

ChampTable fixtureTable() {
    ChampTable table;
    for (const Place& place : kPlaces) {
        table[place.row] = place.written;
    }
    return table;
}

RecordsFile inDirectory(const ScratchDirectory& scratch) {
    return RecordsFile([dir = utf8(scratch.path())] { return dir; });
}

TEST(RecordsFileFixture, TheTableIsWrittenAsTheFixtureByteForByte) {
    const std::string fixture = readBytes(kFixture);
    ASSERT_EQ(fixture.size(), kFileSize) << kFixture;
    ScratchDirectory scratch;
    ASSERT_EQ(inDirectory(scratch).write(fixtureTable()).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(readBytes(scratch / "BestRes.dat"), fixture);
}

TEST(RecordsFileFixture, TheFixtureReadsBackAsTheTableCutToItsFields) {
    ScratchDirectory scratch;
    writeBytes(scratch / "BestRes.dat", readBytes(kFixture));
    ChampTable table;
    ASSERT_EQ(inDirectory(scratch).read(table).outcome, FileResult::Outcome::Done);
    for (const Place& place : kPlaces) {
        EXPECT_EQ(table[place.row].name, place.read.name) << place.row;
        EXPECT_EQ(table[place.row].proc, place.read.proc) << place.row;
    }
    EXPECT_EQ(table[5].name, std::string(20, ' '));
    EXPECT_EQ(table[5].proc, std::string(6, ' '));
}

}  // namespace
}  // namespace champions
