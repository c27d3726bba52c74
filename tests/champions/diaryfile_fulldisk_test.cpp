// Lines added to the diary on a drive that fills up: the line that no longer fits fails with
// the system's own text for a full disk and leaves the diary as it was, without the part of
// the line that fitted; once there is room again, the next line follows the lines written,
// and nothing of the failed one is ever read. The drive is smalldrive.h's.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "diarybytes.h"
#include "diaryfile.h"
#include "scratchdirectory.h"
#include "smalldrive.h"

namespace champions {
namespace {

namespace fs = std::filesystem;
using game::DiaryEntry;
using game::DiaryMode;
using testing::readBytes;
using testing::utf8;

// Series of 20 with 11 hits, each a line of its own.
DiaryEntry seriesNumber(int n) {
    return {{2026, 12, 24, 22, n / 60 % 60, n % 60}, {DiaryMode::Future, 20, 2500, 20, 11}};
}

TEST(DiaryOnAFullDisk, ALineThatDoesNotFitLeavesTheDiaryAsItWasAndIsNeverRead) {
    std::string noDrive;
    const std::optional<fs::path> drive = testing::smallDrive(noDrive);
    if (!drive) {
        GTEST_SKIP() << noDrive;
    }
    const fs::path directory = *drive / "diary";
    fs::remove_all(directory);
    fs::create_directory(directory);
    const DiaryFile diary([dir = utf8(directory)] { return dir; });
    const fs::path path = *diary.locate();
    std::vector<DiaryEntry> written;
    ASSERT_EQ(diary.append(seriesNumber(0)).outcome, FileResult::Outcome::Done);
    written.push_back(seriesNumber(0));
    ASSERT_TRUE(testing::fillDrive(directory / "filler")) << *drive << " is no small drive";

    // The diary's last block takes lines until one runs over its end.
    FileResult failed = FileResult::done();
    std::string before;
    for (int n = 1; n < 1000 && failed.outcome == FileResult::Outcome::Done; ++n) {
        before = readBytes(path);
        failed = diary.append(seriesNumber(n));
        if (failed.outcome == FileResult::Outcome::Done) {
            written.push_back(seriesNumber(n));
        }
    }
    ASSERT_EQ(failed.outcome, FileResult::Outcome::Failed);
    EXPECT_THAT(failed.error, ::testing::HasSubstr(testing::diskFullText()));
    EXPECT_EQ(readBytes(path), before) << "nothing of the failed line stays";

    fs::remove(directory / "filler");
    const DiaryEntry next = seriesNumber(999);
    ASSERT_EQ(diary.append(next).outcome, FileResult::Outcome::Done);
    written.push_back(next);
    std::vector<DiaryEntry> read;
    std::int64_t unread = -1;
    EXPECT_EQ(diary.read([&](const DiaryEntry& e) { read.push_back(e); }, &unread).outcome,
              FileResult::Outcome::Done);
    EXPECT_EQ(read, written);
    EXPECT_EQ(unread, 0);
    fs::remove_all(directory);
}

}  // namespace
}  // namespace champions
