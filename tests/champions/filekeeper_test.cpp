// The file keeper hears of every write of the game's files once, with the file's path and, for
// the diary, the very bytes added at its end; its failure is the write's failure, told with
// the path as a file error is, and a diary line it could not keep is cut off again. The diary
// hands it the line the series in play would have if it ended now. With no keeper the files
// are written as ever.

#include "filekeeper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "diarybytes.h"
#include "diaryfile.h"
#include "diaryline.h"
#include "recordsfile.h"
#include "scratchdirectory.h"

namespace champions {
namespace {

namespace fs = std::filesystem;
using champions::testing::kDiaryHeader;
using champions::testing::readBytes;
using champions::testing::ScratchDirectory;
using champions::testing::utf8;
using champions::testing::writeBytes;
using game::DiaryEntry;
using game::DiaryMode;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const DiaryEntry kFirst{{2026, 12, 24, 22, 48, 17}, {DiaryMode::Future, 20, 3000, 20, 11}};
const DiaryEntry kSecond{{2027, 1, 2, 3, 4, 5}, {DiaryMode::Present, 0, 0, 137, 70}};
const std::string kFirstLine = "2026-12-24 22:48:17;Будущее;20;3;20;11;\r\n";
const std::string kSecondLine = "2027-01-02 03:04:05;Настоящие;0;0;137;70;\r\n";

struct Told {
    std::string what;  // "replaced", "appended" or "inPlay"
    fs::path path;
    std::string bytes;
    bool operator==(const Told&) const = default;
};

void PrintTo(const Told& told, std::ostream* out) {
    *out << told.what << " " << told.path << " \"" << told.bytes << "\"";
}

class KeeperErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "test keeper"; }
    std::string message(int) const override { return "хранилище отказало"; }
};

struct FakeKeeper : FileKeeper {
    std::error_code replaced(const fs::path& path) override {
        told.push_back({"replaced", path, readBytes(path)});
        return failure;
    }
    std::error_code appended(const fs::path& path, std::string_view added) override {
        told.push_back({"appended", path, std::string(added)});
        return failure;
    }
    void inPlay(const fs::path& path, std::string_view line) override {
        told.push_back({"inPlay", path, std::string(line)});
    }
    std::vector<Told> told;
    std::error_code failure;
};

class FileKeeperTest : public ::testing::Test {
protected:
    FileKeeperTest() { setFileKeeper(&keeper); }
    ~FileKeeperTest() override { setFileKeeper(nullptr); }

    fs::path diaryPath() const { return dir.path() / fs::path(u8"Дневник.csv"); }
    fs::path recordsPath() const { return dir.path() / "BestRes.dat"; }
    void fail() {
        static const KeeperErrorCategory category;
        keeper.failure = {1, category};
    }

    ScratchDirectory dir;
    FakeKeeper keeper;
    DiaryFile diary{[this] { return utf8(dir.path()); }};
    RecordsFile records{[this] { return utf8(dir.path()); }};
};

TEST_F(FileKeeperTest, HearsOfEachDiaryLineOnceWithTheBytesAddedAtTheEnd) {
    ASSERT_EQ(diary.append(kFirst).outcome, FileResult::Outcome::Done);
    ASSERT_EQ(diary.append(kSecond).outcome, FileResult::Outcome::Done);
    EXPECT_THAT(keeper.told, ElementsAre(Told{"appended", diaryPath(), kDiaryHeader + kFirstLine},
                                         Told{"appended", diaryPath(), kSecondLine}));
    EXPECT_EQ(readBytes(diaryPath()), kDiaryHeader + kFirstLine + kSecondLine);
}

// A torn last line is cut off before the new one is written: the file is no longer what it
// was with bytes added, and the keeper hears of it as a file replaced.
TEST_F(FileKeeperTest, HearsOfADiaryWhoseTornLineWasCutOffAsReplaced) {
    writeBytes(diaryPath(), kDiaryHeader + kFirstLine + "2027-01-02 03:0");
    ASSERT_EQ(diary.append(kSecond).outcome, FileResult::Outcome::Done);
    EXPECT_THAT(keeper.told, ElementsAre(Told{"replaced", diaryPath(),
                                              kDiaryHeader + kFirstLine + kSecondLine}));
}

TEST_F(FileKeeperTest, ALineItCannotKeepIsALineNotWrittenAndTheDiaryStaysAsItWas) {
    struct Case {
        const char* name;
        std::string before;  // empty: no file
    };
    for (const Case& c : {Case{"new", ""}, Case{"one line", kDiaryHeader + kFirstLine},
                          Case{"torn line", kDiaryHeader + kFirstLine + "2027-01"}}) {
        SCOPED_TRACE(c.name);
        fs::remove(diaryPath());
        if (!c.before.empty()) {
            writeBytes(diaryPath(), c.before);
        }
        fail();
        const FileResult result = diary.append(kSecond);
        EXPECT_EQ(result.outcome, FileResult::Outcome::Failed);
        EXPECT_THAT(result.error, HasSubstr(utf8(diaryPath()) + ": хранилище отказало"));
        EXPECT_EQ(readBytes(diaryPath()), c.before);
        EXPECT_EQ(keeper.told.size(), 1u);
        keeper.told.clear();
    }
}

TEST_F(FileKeeperTest, TheDiaryTellsALineItCouldNotKeep) {
    fail();
    Diary kept(diary, [] { return kFirst.when; });
    kept.seriesEnded(kFirst.series);
    EXPECT_EQ(kept.lostSeries(), 1);
    EXPECT_THAT(kept.failure(), HasSubstr("хранилище отказало"));
}

TEST_F(FileKeeperTest, HearsOfEachTableWrittenOnceWithTheWholeFile) {
    ChampTable table;
    table[0] = ChampRow("Аня", "61,5");
    ASSERT_EQ(records.write(table).outcome, FileResult::Outcome::Done);
    table[1] = ChampRow("Петя", "55");
    ASSERT_EQ(records.write(table).outcome, FileResult::Outcome::Done);
    ASSERT_EQ(keeper.told.size(), 2u);
    EXPECT_EQ(keeper.told[0].what, "replaced");
    EXPECT_EQ(keeper.told[0].path, recordsPath());
    EXPECT_EQ(keeper.told[1].what, "replaced");
    EXPECT_EQ(keeper.told[1].bytes, readBytes(recordsPath()));
    EXPECT_NE(keeper.told[0].bytes, keeper.told[1].bytes);
}

// The table it could not keep stays in the file, to be handed to it whole with the next write.
TEST_F(FileKeeperTest, ATableItCannotKeepIsATableNotWritten) {
    fail();
    ChampTable table;
    table[0] = ChampRow("Аня", "61,5");
    const FileResult result = records.write(table);
    EXPECT_EQ(result.outcome, FileResult::Outcome::Failed);
    EXPECT_EQ(result.error, utf8(recordsPath()) + ": хранилище отказало");
    EXPECT_EQ(keeper.told.size(), 1u);
}

TEST_F(FileKeeperTest, TheSeriesInPlayIsTheLineAnEndingNowWouldWrite) {
    Diary kept(diary, [] { return kFirst.when; });
    kept.seriesInPlay(kFirst.series);
    kept.seriesInPlay({});
    EXPECT_THAT(keeper.told, ElementsAre(Told{"inPlay", diaryPath(), kFirstLine},
                                         Told{"inPlay", diaryPath(), ""}));
    keeper.told.clear();
    // A later part of a series names the series by its first line written.
    kept.seriesEnded(kFirst.series);
    game::SeriesRecord further = kFirst.series;
    further.continues = true;
    kept.seriesInPlay(further);
    ASSERT_EQ(keeper.told.size(), 2u);
    const DiaryEntry continued{kFirst.when, further, kFirst.when};
    EXPECT_EQ(keeper.told[1], (Told{"inPlay", diaryPath(), diaryLine(continued)}));
}

TEST(NoFileKeeper, TheFilesAreWrittenAsEver) {
    ScratchDirectory dir;
    DiaryFile diary([&] { return utf8(dir.path()); });
    ASSERT_EQ(fileKeeper(), nullptr);
    ASSERT_EQ(diary.append(kFirst).outcome, FileResult::Outcome::Done);
    Diary kept(diary, [] { return kSecond.when; });
    kept.seriesInPlay(kSecond.series);
    EXPECT_EQ(readBytes(dir.path() / fs::path(u8"Дневник.csv")), kDiaryHeader + kFirstLine);
}

}  // namespace
}  // namespace champions
