// A save onto a full drive fails with the system's own description of a full disk, in the
// system's language (on Windows the text for the system's error code, not the C library's
// English), and leaves the earlier file as it was. The drive is smalldrive.h's.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "recordsfile.h"
#include "scratchdirectory.h"
#include "smalldrive.h"
#include "tableimage.h"

namespace champions {
namespace {

using testing::diskFullText;
using testing::readBytes;
using testing::sampleTable;
using testing::utf8;
namespace fs = std::filesystem;

TEST(FullDisk, ASaveOntoAFullDriveSaysSoInTheSystemsWordsAndKeepsTheOldFile) {
    std::string noDrive;
    const std::optional<fs::path> drive = testing::smallDrive(noDrive);
    if (!drive) {
        GTEST_SKIP() << noDrive;
    }
    const fs::path directory = *drive / "games";
    fs::remove_all(directory);
    fs::create_directory(directory);
    const RecordsFile records([dir = utf8(directory)] { return dir; });
    ASSERT_EQ(records.write(ChampTable{}).outcome, FileResult::Outcome::Done);
    const std::string before = readBytes(directory / kRecordsFileName);
    ASSERT_TRUE(testing::fillDrive(directory / "filler")) << *drive << " is no small drive";

    const FileResult result = records.write(sampleTable());
    EXPECT_EQ(result.outcome, FileResult::Outcome::Failed);
    EXPECT_NE(result.error.find(diskFullText()), std::string::npos)
        << result.error << "\nlacks: " << diskFullText();
#ifdef _WIN32
    EXPECT_EQ(result.error.find(std::strerror(ENOSPC)), std::string::npos)
        << "the C library's English text: " << result.error;
#endif
    EXPECT_EQ(readBytes(directory / kRecordsFileName), before);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::set<std::string>{kRecordsFileName, "filler"}));
    fs::remove_all(directory);
}

}  // namespace
}  // namespace champions
