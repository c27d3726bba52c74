// Дневник.csv on disk: the exact bytes of a new diary, lines added one at a time, a torn last
// line, and the files that are not a diary (another first line, a directory, a FIFO), which
// are never written and never read further than their first line; a folder that may not be
// written leaves the game going and the reason kept.

#include "diaryfile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "diarybytes.h"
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

const DiaryEntry kFirst{{2026, 12, 24, 22, 48, 17}, {DiaryMode::Future, 20, 3, 20, 11}};
const DiaryEntry kSecond{{2027, 1, 2, 3, 4, 5}, {DiaryMode::Present, 0, 0, 137, 70}};
const std::string kFirstLine = "2026-12-24 22:48:17;Будущее;20;3;20;11\r\n";
const std::string kSecondLine = "2027-01-02 03:04:05;Настоящие;0;0;137;70\r\n";

class DiaryFileTest : public ::testing::Test {
protected:
    fs::path path() const { return dir.path() / fs::path(u8"Дневник.csv"); }

    std::vector<DiaryEntry> readAll(FileResult* result = nullptr) const {
        std::vector<DiaryEntry> entries;
        const FileResult read = diary.read([&](const DiaryEntry& e) { entries.push_back(e); });
        if (result != nullptr) {
            *result = read;
        }
        return entries;
    }

    ScratchDirectory dir;
    DiaryFile diary{[this] { return utf8(dir.path()); }};
};

TEST_F(DiaryFileTest, ANewDiaryIsTheHeaderAndOneLine) {
    ASSERT_EQ(diary.append(kFirst).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(readBytes(path()), kDiaryHeader + kFirstLine);
    ASSERT_EQ(diary.append(kSecond).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(readBytes(path()), kDiaryHeader + kFirstLine + kSecondLine);
    EXPECT_THAT(readAll(), ElementsAre(kFirst, kSecond));
}

TEST_F(DiaryFileTest, LivesBesideTheRecordsFile) {
    const auto located = diary.locate();
    ASSERT_TRUE(located);
    EXPECT_EQ(*located, RecordsFile([this] { return utf8(dir.path()); })
                            .locate()
                            ->replace_filename(u8"Дневник.csv"));
}

TEST_F(DiaryFileTest, AMissingDiaryReadsEmptyAndIsNotCreated) {
    FileResult result;
    EXPECT_THAT(readAll(&result), IsEmpty());
    EXPECT_EQ(result.outcome, FileResult::Outcome::Done);
    EXPECT_FALSE(fs::exists(path()));
}

TEST_F(DiaryFileTest, ATornLastLineIsSkippedAndTheNextLineStartsAfreshAfterIt) {
    const std::string torn = "2026-12-24 23:00:01;Будущее;0;3;5";
    writeBytes(path(), kDiaryHeader + kFirstLine + torn);
    EXPECT_THAT(readAll(), ElementsAre(kFirst));
    ASSERT_EQ(diary.append(kSecond).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(readBytes(path()), kDiaryHeader + kFirstLine + torn + "\r\n" + kSecondLine);
    EXPECT_THAT(readAll(), ElementsAre(kFirst, kSecond));
}

TEST_F(DiaryFileTest, AHeaderTornAsItWasWrittenIsCompleted) {
    writeBytes(path(), kDiaryHeader.substr(0, 20));
    EXPECT_THAT(readAll(), IsEmpty());
    ASSERT_EQ(diary.append(kFirst).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(readBytes(path()), kDiaryHeader + kFirstLine);
}

TEST_F(DiaryFileTest, LinesThatAreNotOursAreSkipped) {
    const std::string lines[] = {
        "2026-12-24 22:48:17;Будущее;20;3;20\r\n",       // a field short
        "2026-12-24 22:48:17;Будущее;20;3;20;11;1\r\n",  // a field more
        "2026-12-24 22:48:17;Прошлое;20;3;20;11\r\n",    // no such mode
        "2026-12-24 22:48:17;Будущее;20;3;20;21\r\n",    // more hits than attempts
        "2026-12-24 22:48:17;Будущее;20;3;0;0\r\n",      // no attempt
        "2026-12-24 22:48:17;Будущее;20;3,5;20;11\r\n",  // no whole number
        "2026-12-24 22:48:17;Будущее;-20;3;20;11\r\n",   // negative
        "24.12.2026 22:48:17;Будущее;20;3;20;11\r\n",    // another date
        "2026-12-24 22:48:17;Будущее;20;3;20;11\n",      // no CR
        std::string(5000, '7') + "\r\n",                 // far too long
    };
    std::string bytes = kDiaryHeader;
    for (const std::string& line : lines) {
        bytes += line;
    }
    writeBytes(path(), bytes + kSecondLine);
    EXPECT_THAT(readAll(), ElementsAre(kSecond));
}

TEST_F(DiaryFileTest, AFileWithAnotherFirstLineIsNeitherWrittenNorRead) {
    const std::string foreign = "name;score\r\n" + std::string(100000, 'x') + "\r\n";
    writeBytes(path(), foreign);
    const FileResult written = diary.append(kFirst);
    EXPECT_EQ(written.outcome, FileResult::Outcome::Failed);
    EXPECT_THAT(written.error, HasSubstr("не дневник"));
    EXPECT_THAT(written.error, HasSubstr(utf8(path())));
    EXPECT_EQ(readBytes(path()), foreign);
    FileResult read;
    EXPECT_THAT(readAll(&read), IsEmpty());
    EXPECT_EQ(read.outcome, FileResult::Outcome::Failed);
}

TEST_F(DiaryFileTest, ADirectoryIsRefusedAndLeftAlone) {
    fs::create_directory(path());
    EXPECT_EQ(diary.append(kFirst).outcome, FileResult::Outcome::Failed);
    FileResult read;
    readAll(&read);
    EXPECT_EQ(read.outcome, FileResult::Outcome::Failed);
    EXPECT_TRUE(fs::is_directory(path()));
    EXPECT_TRUE(fs::is_empty(path()));
}

#ifndef _WIN32
// No reader at the other end: opening it for reading or writing would wait for ever.
TEST_F(DiaryFileTest, AFifoIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo(path().c_str(), 0600), 0);
    const FileResult written = diary.append(kFirst);
    EXPECT_EQ(written.outcome, FileResult::Outcome::Failed);
    EXPECT_THAT(written.error, HasSubstr("не обычный файл"));
    FileResult read;
    readAll(&read);
    EXPECT_EQ(read.outcome, FileResult::Outcome::Failed);
    EXPECT_TRUE(fs::is_fifo(path()));
}

TEST_F(DiaryFileTest, ADeviceIsRefused) {
    DiaryFile devices{[] { return std::string("/dev"); }};
    const auto located = devices.locate();
    ASSERT_TRUE(located);
    // /dev holds no diary; a link there to a device must not be written through.
    fs::create_symlink("/dev/zero", path());
    FileResult read;
    readAll(&read);
    EXPECT_EQ(read.outcome, FileResult::Outcome::Failed);
    EXPECT_EQ(diary.append(kFirst).outcome, FileResult::Outcome::Failed);
}

// Two series end in a folder that may not be written: nothing is written, the game goes on,
// and the reason is kept with the path. Root writes into any folder, so for root the
// series end in a child process that has given up root first.
TEST_F(DiaryFileTest, AReadOnlyFolderKeepsTheGameGoingAndTheReason) {
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    const auto endTwoSeries = [&] {
        Diary kept(diary, [] { return kFirst.when; });
        const bool keptAtFirst = kept.failure().empty();
        kept.seriesEnded(kFirst.series);
        kept.seriesEnded(kSecond.series);
        return keptAtFirst && kept.lostSeries() == 2 &&
               kept.failure().find(utf8(path())) != std::string::npos &&
               kept.failure().find(std::make_error_code(std::errc::permission_denied).message()) !=
                   std::string::npos;
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(endTwoSeries());
    } else {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const bool asNobody = ::setgid(65534) == 0 && ::setuid(65534) == 0;
            ::_exit(asNobody && endTwoSeries() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_FALSE(fs::exists(path()));
}
#endif

TEST_F(DiaryFileTest, TheDiaryWritesEachEndingWithTheTimeOfItsClock) {
    int tick = 0;
    Diary kept(diary, [&] { return game::LocalDateTime{2026, 12, 24, 22, 48, 17 + tick++}; });
    kept.seriesEnded(kFirst.series);
    kept.seriesEnded(kSecond.series);
    EXPECT_TRUE(kept.failure().empty());
    EXPECT_EQ(readBytes(path()),
              kDiaryHeader + kFirstLine + "2026-12-24 22:48:18;Настоящие;0;0;137;70\r\n");
}

TEST(DiaryLine, ReadsBackWhatItWrites) {
    const DiaryEntry big{{9999, 12, 31, 23, 59, 59},
                         {DiaryMode::Present, 500, 64, 1'000'000'000'000, 999'999'999'999}};
    EXPECT_EQ(parseDiaryLine(diaryLine(big)), big);
    EXPECT_EQ(parseDiaryLine(kFirstLine), kFirst);
}

}  // namespace
}  // namespace champions
