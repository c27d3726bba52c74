// The player's files: given out byte for byte, and taken back whole, or not at all. A file
// that cannot be a table or a diary is refused with its reason, and then neither the table
// nor the diary of the game is touched.

#include "playerfiles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "diarybytes.h"
#include "fakekeeper.h"
#include "scratchdirectory.h"
#include "tableimage.h"

namespace champions {
namespace {

using testing::FakeKeeper;
using testing::kDiaryHeader;
using testing::readBytes;
using testing::sampleTable;
using testing::ScratchDirectory;
using testing::utf8;
using testing::writeBytes;
namespace fs = std::filesystem;

// Both rows read as series, so a diary taken from these bytes is reported with 2 of them. The
// second names the time of the first in its last column.
const std::string kDiary = kDiaryHeader +
                           "2026-12-24 22:48:17;Будущее;20;\"2,5\";20;11;\r\n"
                           "2026-12-24 22:51:40;Настоящие;20;\"2,5\";3;2;2026-12-24 22:48:17\r\n";

// The stated size always matches the bytes here. Cases in which a file was too large or could not
// be read build their ChosenFile by hand, with a size but no bytes.
ChosenFile chosen(const std::string& name, const std::string& bytes) {
    return {name, bytes.size(), bytes};
}

// The table as the Linux build writes it, for three results.
std::string linuxTable() {
    // A directory of its own keeps this write away from the table that the fixture's tests
    // compare.
    ScratchDirectory elsewhere;
    const RecordsFile file([dir = utf8(elsewhere.path())] { return dir; });
    ChampTable table;
    table[0] = {"Ёлкин", "85"};
    table[10] = {"Щукарь", "62,5"};
    table[49] = {"Игрок с длинным именем", "50,25"};
    // The Linux build has no keeper: the test's own neither fails this write nor hears of it.
    FileKeeper* const keeper = fileKeeper();
    setFileKeeper(nullptr);
    // A failed expectation does not leave the function, so the keeper is put back on the next line
    // whatever the outcome.
    EXPECT_EQ(file.write(table).outcome, FileResult::Outcome::Done);
    setFileKeeper(keeper);
    return readBytes(elsewhere / kRecordsFileName);
}

// Each test starts from an old table and an old diary in a fresh directory. The file objects are
// built anew for each call and hold nothing between calls, so what a test reads back comes from
// the disk.
class PlayerFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeBytes(tablePath(), oldTable);
        writeBytes(diaryPath(), oldDiary);
    }
    RecordsFile records() const {
        return RecordsFile([dir = utf8(scratch.path())] { return dir; });
    }
    DiaryFile diary() const {
        return DiaryFile([dir = utf8(scratch.path())] { return dir; });
    }
    fs::path tablePath() const { return scratch / kRecordsFileName; }
    // The path is asked of DiaryFile itself rather than spelled out here. It is returned by value,
    // because the temporaries it comes from end with this expression.
    fs::path diaryPath() const { return *diary().locate(); }
    // The names in the directory, as UTF-8 on every platform.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(scratch.path())) {
            found.insert(utf8(entry.path().filename()));
        }
        return found;
    }
    LoadResult load(const std::vector<ChosenFile>& files) const {
        return loadPlayerFiles(records(), diary(), files);
    }
    // The list of names is compared as well as the bytes, so a temporary file or a saved copy left
    // behind after a refusal fails the test too.
    void expectUntouched() const {
        EXPECT_EQ(readBytes(tablePath()), oldTable);
        EXPECT_EQ(readBytes(diaryPath()), oldDiary);
        EXPECT_EQ(names(), (std::set<std::string>{"BestRes.dat", "Дневник.csv"}));
    }

    const std::string oldTable = testing::imageOf(sampleTable());
    // This row differs from those of kDiary, so a replacement cannot pass for the old diary.
    const std::string oldDiary = kDiaryHeader + "2026-12-20 10:00:00;Будущее;0;\"3\";7;4;\r\n";
    ScratchDirectory scratch;
    FakeKeeper keeper;
};

// The reason may be just a part of the message, since the test searches for it instead of
// comparing the whole text.
struct Refusal {
    const char* name;
    std::vector<ChosenFile> files;
    std::string reason;  // what the message says of it
};

std::vector<Refusal> refusals() {
    const std::string table = testing::imageOf(sampleTable());
    // With 2008 bytes the picture is long enough for a table, so it has to be refused for its
    // content and not for its size.
    std::string picture = "\x89PNG\r\n\x1a\n" + std::string(2000, 'p');
    std::string tableWithBreak = table;
    // A record takes 26 bytes, so byte 700 lies 24 bytes into the record that starts at 26 × 26 =
    // 676. The size stays right, and the one control character in the middle has to be noticed.
    tableWithBreak[700] = '\n';
    // The cases stand at the edges of the rules: 1299 bytes is one short of a table, and
    // kLargestPlayerFile + 1 is the first size that is too large. Both files without bytes are
    // told apart by their size alone: past the limit the size is the reason, below it the failed
    // reading. In the last two cases one file is good, and it must not be taken when its partner
    // is refused, in whichever order they were chosen.
    return {
        {"nothing chosen", {}, "Не выбрано ни одного файла."},
        {"an empty file", {chosen("BestRes.dat", "")}, "«BestRes.dat»: файл пуст."},
        {"a table cut short",
         {chosen("BestRes.dat", table.substr(0, 1299))},
         "«BestRes.dat»: в таблице чемпионов не меньше 1300 байт, а в этом файле 1299 байт."},
        {"a record's worth",
         {chosen("BestRes (1).dat", table.substr(0, 26))},
         "в таблице чемпионов не меньше 1300 байт, а в этом файле 26 байт."},
        {"a diary with another header",
         {chosen("Дневник.csv",
                 "Date;Mode;Limit\r\n2026-12-24 22:48:17;Будущее;20;\"2,5\";20;11;\r\n")},
         "«Дневник.csv»: это не дневник Цветогада: в его первой строке не те слова."},
        {"a diary of other columns, short",
         {chosen("дневник.CSV", "a;b\n")},
         "это не дневник Цветогада"},
        {"a file too large to read",
         {ChosenFile{"BestRes.dat", kLargestPlayerFile + 1, std::nullopt}},
         "«BestRes.dat»: файл слишком велик: 16777217 байт, больше 16 МБ."},
        {"a file that could not be read (a folder)",
         {ChosenFile{"Дневник", 4096, std::nullopt}},
         "«Дневник»: файл не удалось прочитать."},
        {"a picture", {chosen("BestRes.dat", picture)}, "это не таблица чемпионов"},
        {"a table with a line break in it",
         {chosen("BestRes.dat", tableWithBreak)},
         "это не таблица чемпионов"},
        {"two tables",
         {chosen("BestRes.dat", table), chosen("BestRes (1).dat", table)},
         "выбраны два файла таблицы: «BestRes.dat» и «BestRes (1).dat»."},
        {"two diaries",
         {chosen("a.csv", kDiary), chosen("b.txt", kDiary)},
         "выбраны два дневника: «a.csv» и «b.txt»."},
        {"three files",
         {chosen("BestRes.dat", table), chosen("Дневник.csv", kDiary), chosen("c", table)},
         "выбрано файлов: 3, а загружаются только таблица чемпионов и дневник."},
        {"a good table with a bad diary",
         {chosen("BestRes.dat", table), chosen("Дневник.csv", "Дата\r\n")},
         "«Дневник.csv»: это не дневник"},
        {"a good diary with a short table",
         {chosen("Дневник.csv", kDiary), chosen("BestRes.dat", "x")},
         "«BestRes.dat»: в таблице чемпионов не меньше 1300 байт"},
    };
}

TEST_F(PlayerFilesTest, AFileThatCannotBeTakenIsRefusedAndNothingIsReplaced) {
    for (const Refusal& refusal : refusals()) {
        SCOPED_TRACE(refusal.name);
        const LoadResult result = load(refusal.files);
        EXPECT_FALSE(result.done);
        EXPECT_FALSE(result.table);
        EXPECT_FALSE(result.diary);
        // The opening is the same for every refusal and promises that nothing was replaced; the
        // call to expectUntouched below holds it to that.
        EXPECT_TRUE(result.message.starts_with("Файлы не загружены, ничего не заменено. "))
            << result.message;
        EXPECT_NE(result.message.find(refusal.reason), std::string::npos) << result.message;
        expectUntouched();
    }
    // Not one write got as far as the keeper, so the files were refused before anything was
    // written, not written and then taken back.
    EXPECT_TRUE(keeper.told.empty());
}

TEST_F(PlayerFilesTest, ATableOfTheLinuxBuildIsTakenWholeAndReadAsTheGameReadsIt) {
    // The bytes after the last record belong to the file too: they do not stand in the way of
    // loading, and they are stored with the rest.
    const std::string table = linuxTable() + "beyond record 50";
    const LoadResult result = load({chosen("BestRes (2).dat", table)});
    EXPECT_TRUE(result.done);
    EXPECT_TRUE(result.table);
    EXPECT_FALSE(result.diary);
    EXPECT_EQ(result.message, "Загружено: таблица чемпионов (мест с результатом: 3).");
    EXPECT_EQ(readBytes(tablePath()), table);
    EXPECT_EQ(readBytes(diaryPath()), oldDiary);

    ChampTable read;
    ASSERT_EQ(records().read(read).outcome, FileResult::Outcome::Done);
    // Fields come back at their full width: 5 letters and 15 blanks make the 20 of a name, "62,5"
    // gets 2 blanks to make 6, and the name of 22 letters at row 49 was cut to its first 20. An
    // empty place reads as blanks, not as an empty text.
    EXPECT_EQ(read[0].name, "Ёлкин               ");
    EXPECT_EQ(read[10].proc, "62,5  ");
    EXPECT_EQ(read[49].name, "Игрок с длинным имен");
    EXPECT_EQ(read[1].name, std::string(20, ' '));
    // One call for one file: the diary that was not chosen is not written again with its old
    // bytes.
    ASSERT_EQ(keeper.told.size(), 1u);
    EXPECT_EQ(keeper.told[0].path, tablePath());
}

TEST_F(PlayerFilesTest, ADiaryIsKnownByItsHeaderWhateverItsName) {
    // As a spreadsheet saves it: LF line ends, no byte-order mark.
    const std::string saved =
        "Дата и время;Режим;Ограничение;Время показа (с);Попыток;Угадано;"
        "Продолжение серии от\n2026-12-24 22:48:17;Будущее;20;2.5;20;11;\n"
        "torn line";
    const LoadResult result = load({chosen("мой дневник.txt", saved)});
    EXPECT_TRUE(result.done);
    EXPECT_TRUE(result.diary);
    EXPECT_FALSE(result.table);
    EXPECT_EQ(result.message, "Загружено: дневник (серий: 1; строк, что не удалось прочитать: 1).");
    // The bytes are stored as they came; line ends, the missing mark and the torn line are not
    // brought into the game's own form.
    EXPECT_EQ(readBytes(diaryPath()), saved);
    EXPECT_EQ(readBytes(tablePath()), oldTable);
}

TEST_F(PlayerFilesTest, BothFilesAreTakenTogether) {
    const std::string table = linuxTable();
    // The diary is chosen first, yet the message names the table first, so the order of choosing
    // has no effect on it.
    const LoadResult result = load({chosen("Дневник.csv", kDiary), chosen("BestRes.dat", table)});
    EXPECT_TRUE(result.done);
    EXPECT_EQ(result.message,
              "Загружено: таблица чемпионов (мест с результатом: 3) и дневник (серий: 2).");
    EXPECT_EQ(readBytes(tablePath()), table);
    EXPECT_EQ(readBytes(diaryPath()), kDiary);
    EXPECT_EQ(names().size(), 2u);
}

TEST_F(PlayerFilesTest, ADiaryThatDoesNotLastTakesTheTableBackToo) {
    // Only the diary fails, and by then the new table has already been written and kept. That is
    // the one moment at which the pair could end up half replaced.
    keeper.fails = [this](const fs::path& path) { return path == diaryPath(); };
    const LoadResult result =
        load({chosen("BestRes.dat", linuxTable()), chosen("Дневник.csv", kDiary)});
    EXPECT_FALSE(result.done);
    EXPECT_TRUE(result.message.starts_with("Файлы не загружены, ничего не заменено. " +
                                           utf8(diaryPath()) + ": "))
        << result.message;
    expectUntouched();
    // The table was kept, and then its old bytes again.
    ASSERT_EQ(keeper.told.size(), 3u);
    EXPECT_EQ(keeper.told[2].path, tablePath());
    EXPECT_EQ(keeper.told[2].bytes, oldTable);
}

TEST_F(PlayerFilesTest, ATableThatDoesNotLastLeavesTheOldOne) {
    // Every path is refused, so the keeper would not vouch for the old bytes either; they must be
    // back in the file all the same.
    keeper.fails = [](const fs::path&) { return true; };
    const LoadResult result = load({chosen("BestRes.dat", linuxTable())});
    EXPECT_FALSE(result.done);
    expectUntouched();
}

TEST_F(PlayerFilesTest, TheFilesAreGivenByteForByte) {
    std::vector<GivenFile> given;
    // The table comes first and the diary second, and each is compared with what SetUp wrote.
    ASSERT_EQ(filesToGive(records(), diary(), given).outcome, FileResult::Outcome::Done);
    ASSERT_EQ(given.size(), 2u);
    EXPECT_EQ(given[0].name, "BestRes.dat");
    EXPECT_EQ(given[0].bytes, oldTable);
    EXPECT_EQ(given[1].name, "Дневник.csv");
    EXPECT_EQ(given[1].bytes, oldDiary);
}

TEST_F(PlayerFilesTest, AMissingFileIsNotGiven) {
    fs::remove(diaryPath());
    std::vector<GivenFile> given;
    // A missing file is no failure: the result is still Done, with one entry fewer.
    ASSERT_EQ(filesToGive(records(), diary(), given).outcome, FileResult::Outcome::Done);
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].name, "BestRes.dat");
    fs::remove(tablePath());
    // The list still holds the table from the call before, so it ends up empty only if the
    // function clears it first.
    ASSERT_EQ(filesToGive(records(), diary(), given).outcome, FileResult::Outcome::Done);
    EXPECT_TRUE(given.empty());
    // Asking for the files must not create them.
    EXPECT_TRUE(names().empty());
}

TEST_F(PlayerFilesTest, AFolderInTheDiarysPlaceIsNotGiven) {
    // The file has to go first, because a directory cannot be made under a name that is taken.
    fs::remove(diaryPath());
    fs::create_directory(diaryPath());
    std::vector<GivenFile> given;
    // Something that is there but cannot be read as a file is a failure, unlike a diary that is
    // simply missing.
    EXPECT_EQ(filesToGive(records(), diary(), given).outcome, FileResult::Outcome::Failed);
}

}  // namespace
}  // namespace champions
