// Дневник.csv on disk: the exact bytes of a new diary, lines added one at a time, a torn last
// line that never becomes a line, a diary of the first format and one saved back by a
// spreadsheet, read and added to, the lines that are not ours counted, copies of the game
// adding at once, a diary read a piece at a time, and the files that are not a diary
// (another first line, a directory, a FIFO), which are never written and never read further
// than their first line; a folder that may not be written leaves the game going and the
// reason kept.

#include "diaryfile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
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
using champions::testing::kFirstDiaryHeader;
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

class DiaryFileTest : public ::testing::Test {
protected:
    fs::path path() const { return dir.path() / fs::path(u8"Дневник.csv"); }

    std::vector<DiaryEntry> readAll(FileResult* result = nullptr,
                                    std::int64_t* unread = nullptr) const {
        std::vector<DiaryEntry> entries;
        const FileResult read =
            diary.read([&](const DiaryEntry& e) { entries.push_back(e); }, unread);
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

// A killed write's last line, which would read as a series of 5 attempts with 1 hit once
// completed, is never counted: not when read, not after the next line is added.
TEST_F(DiaryFileTest, ATornLastLineNeverBecomesALine) {
    for (const std::string& start : {kDiaryHeader + kFirstLine, kDiaryHeader}) {
        const std::string torn = "2026-12-24 23:00:01;Будущее;0;3;5;1";
        writeBytes(path(), start + torn);
        std::int64_t unread = 0;
        EXPECT_EQ(readAll(nullptr, &unread).size(), start == kDiaryHeader ? 0u : 1u);
        EXPECT_EQ(unread, 1) << "the torn line is told as not read";
        ASSERT_EQ(diary.append(kSecond).outcome, FileResult::Outcome::Done);
        EXPECT_EQ(readBytes(path()), start + kSecondLine);
        EXPECT_EQ(readAll(nullptr, &unread).back(), kSecond);
        EXPECT_EQ(unread, 0);
    }
}

// One torn so long that it cannot be a line of ours stays, ended, and is still not read.
TEST_F(DiaryFileTest, ATornLineTooLongToBeOursIsEndedAndStillNotRead) {
    const std::string torn(1000, '7');
    writeBytes(path(), kDiaryHeader + kFirstLine + torn);
    ASSERT_EQ(diary.append(kSecond).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(readBytes(path()), kDiaryHeader + kFirstLine + torn + "\r\n" + kSecondLine);
    std::int64_t unread = 0;
    EXPECT_THAT(readAll(nullptr, &unread), ElementsAre(kFirst, kSecond));
    EXPECT_EQ(unread, 1);
}

// The first format's header stays, with its lines, and new lines go after them.
TEST_F(DiaryFileTest, ADiaryOfTheFirstFormatIsReadAndAddedTo) {
    const std::string old = kFirstDiaryHeader + "2026-12-24 22:48:17;Будущее;20;3;20;11\r\n";
    writeBytes(path(), old);
    EXPECT_THAT(readAll(), ElementsAre(kFirst));
    ASSERT_EQ(diary.append(kSecond).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(readBytes(path()), old + kSecondLine);
    EXPECT_THAT(readAll(), ElementsAre(kFirst, kSecond));
}

// As a spreadsheet saves the diary back: no byte-order mark, LF line ends, quoted fields.
TEST_F(DiaryFileTest, ADiarySavedBackByASpreadsheetIsReadAndAddedTo) {
    const std::string saved =
        "Дата и время;Режим;Ограничение;Время показа (с);Попыток;Угадано;Продолжение серии от\n"
        "\"2026-12-24 22:48:17\";\"Будущее\";20;3;20;11;\n";
    writeBytes(path(), saved);
    std::int64_t unread = -1;
    EXPECT_THAT(readAll(nullptr, &unread), ElementsAre(kFirst));
    EXPECT_EQ(unread, 0);
    ASSERT_EQ(diary.append(kSecond).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(readBytes(path()), saved + kSecondLine);
    EXPECT_THAT(readAll(), ElementsAre(kFirst, kSecond));
}

TEST_F(DiaryFileTest, AHeaderTornAsItWasWrittenIsCompleted) {
    writeBytes(path(), kDiaryHeader.substr(0, 20));
    EXPECT_THAT(readAll(), IsEmpty());
    ASSERT_EQ(diary.append(kFirst).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(readBytes(path()), kDiaryHeader + kFirstLine);
}

// Each line that is not ours is skipped and counted; empty lines and a header again are only
// skipped.
TEST_F(DiaryFileTest, LinesThatAreNotOursAreSkippedAndCounted) {
    const std::string lines[] = {
        "2026-12-24 22:48:17;Будущее;20;3;20\r\n",        // a field short
        "2026-12-24 22:48:17;Будущее;20;3;20;11;;1\r\n",  // a field more
        "2026-12-24 22:48:17;Прошлое;20;3;20;11\r\n",     // no such mode
        "2026-12-24 22:48:17;Будущее;20;3;20;21\r\n",     // more hits than attempts
        "2026-12-24 22:48:17;Будущее;20;3;0;0\r\n",       // no attempt
        "2026-12-24 22:48:17;Будущее;20;3,5;20;11\r\n",   // a fraction in the first format
        "2026-12-24 22:48:17;Будущее;-20;3;20;11\r\n",    // negative
        "24.12.2026 22:48:17;Будущее;20;3;20;11\r\n",     // another date
        "2027-13-45 99:99:99;Будущее;20;3;20;11\r\n",     // no such date
        std::string(5000, '7') + "\r\n",                  // far too long
    };
    std::string bytes = kDiaryHeader;
    for (const std::string& line : lines) {
        bytes += line;
    }
    bytes += "\r\n\n" + kDiaryHeader.substr(3);
    writeBytes(path(), bytes + kSecondLine);
    std::int64_t unread = 0;
    EXPECT_THAT(readAll(nullptr, &unread), ElementsAre(kSecond));
    EXPECT_EQ(unread, std::ssize(lines));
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

// Copies of the game that start a new diary at the same moment write one header and every
// line of each, whole. Each copy's series have as many attempts as its number.
TEST_F(DiaryFileTest, CopiesStartingADiaryAtOnceWriteOneHeaderAndEveryLine) {
    constexpr int kCopies = 8, kLines = 25;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> copies;
    for (int copy = 1; copy <= kCopies; ++copy) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(start[1]);
            char byte = 0;
            bool kept = ::read(start[0], &byte, 1) == 0;  // all go once the pipe is closed
            DiaryEntry entry = kSecond;
            entry.series.attempts = copy;
            entry.series.hits = 0;
            for (int line = 0; line < kLines && kept; ++line) {
                kept = diary.append(entry).outcome == FileResult::Outcome::Done;
            }
            ::_exit(kept ? 0 : 1);
        }
        copies.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t copy : copies) {
        int status = 0;
        ASSERT_EQ(::waitpid(copy, &status, 0), copy);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string bytes = readBytes(path());
    EXPECT_TRUE(bytes.starts_with(kDiaryHeader));
    EXPECT_EQ(bytes.find("Дата и время", kDiaryHeader.size()), std::string::npos) << "one header";
    EXPECT_EQ(bytes.find("\r\n\r\n"), std::string::npos) << "no empty line";
    std::vector<int> linesOf(kCopies + 1);
    std::int64_t unread = -1;
    for (const DiaryEntry& entry : readAll(nullptr, &unread)) {
        ++linesOf[std::size_t(entry.series.attempts)];
    }
    EXPECT_EQ(unread, 0);
    for (int copy = 1; copy <= kCopies; ++copy) {
        EXPECT_EQ(linesOf[std::size_t(copy)], kLines) << "copy " << copy;
    }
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
              kDiaryHeader + kFirstLine + "2026-12-24 22:48:18;Настоящие;0;0;137;70;\r\n");
}

// Each later part of a series names the series by the time of its first line; a part whose
// series had no line written starts one.
TEST_F(DiaryFileTest, TheDiaryTiesTheLaterPartsOfASeriesToItsFirstLine) {
    int tick = 0;
    Diary kept(diary, [&] { return game::LocalDateTime{2026, 12, 24, 22, 48, 17 + tick++}; });
    game::SeriesRecord part = kFirst.series;
    kept.seriesEnded(part);
    part.continues = true;
    kept.seriesEnded(part);
    kept.seriesEnded(kSecond.series);
    const std::string continued = "2026-12-24 22:48:18;Будущее;20;3;20;11;2026-12-24 22:48:17\r\n";
    const std::string second = "2026-12-24 22:48:19;Настоящие;0;0;137;70;\r\n";
    EXPECT_EQ(readBytes(path()), kDiaryHeader + kFirstLine + continued + second);
    ASSERT_TRUE(kept.latestSeries());
    EXPECT_EQ(*kept.latestSeries(), (game::LocalDateTime{2026, 12, 24, 22, 48, 19}));

    fs::remove(path());
    fs::create_directory(path());
    kept.seriesEnded(kSecond.series);  // cannot be written
    fs::remove(path());
    kept.seriesEnded(part);
    EXPECT_EQ(readBytes(path()), kDiaryHeader + "2026-12-24 22:48:21;Будущее;20;3;20;11;\r\n");
}

// The diary read in steps of a few bytes gives what one reading gives, and its progress goes
// up to the whole.
TEST_F(DiaryFileTest, ReadInStepsItGivesTheSameLines) {
    writeBytes(path(), kDiaryHeader + kFirstLine + "torn\r\n" + kSecondLine + kFirstLine);
    std::vector<DiaryEntry> entries;
    DiaryReader reader(diary, [&](const DiaryEntry& e) { entries.push_back(e); });
    std::vector<double> progress{reader.progress()};
    while (reader.step(7)) {
        progress.push_back(reader.progress());
    }
    EXPECT_THAT(entries, ElementsAre(kFirst, kSecond, kFirst));
    EXPECT_EQ(reader.unreadLines(), 1);
    EXPECT_EQ(reader.result().outcome, FileResult::Outcome::Done);
    EXPECT_GT(progress.size(), 10u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LT(progress.front(), 1);
    EXPECT_EQ(reader.progress(), 1);
}

TEST(DiaryLine, ReadsBackWhatItWrites) {
    const DiaryEntry big{{9999, 12, 31, 23, 59, 59},
                         {DiaryMode::Present, 500, 64'125, 1'000'000'000'000, 999'999'999'999}};
    EXPECT_EQ(parseDiaryLine(diaryLine(big)), big);
    EXPECT_EQ(parseDiaryLine(kFirstLine), kFirst);
}

}  // namespace
}  // namespace champions
