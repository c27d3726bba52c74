// A save onto a full drive fails with the system's own description of a full disk, in the
// system's language (on Windows the text for the system's error code, not the C library's
// English), and leaves the earlier file as it was. The drive is a small file system that the
// test's fixture mounts (smalldrive.sh) and names in TSVETOGAD_SMALL_DRIVE.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "recordsfile.h"
#include "scratchdirectory.h"
#include "tableimage.h"
#include "windowsapi.h"

namespace champions {
namespace {

using testing::readBytes;
using testing::sampleTable;
using testing::utf8;
namespace fs = std::filesystem;

// The system's own text for a full disk, as the records file reports it.
std::string diskFullText() {
#ifdef _WIN32
    return testing::systemText(ERROR_DISK_FULL);
#else
    return std::strerror(ENOSPC);
#endif
}

// Fills the drive with one file, one block after another until no more fits; false when the
// drive takes far more than a small one would.
bool fill(const fs::path& filler) {
    std::ofstream out(filler, std::ios::binary);
    const std::string block(512, 'f');
    for (int blocks = 0; blocks < 16 * 1024; ++blocks) {
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
        out.flush();
        if (!out.good()) {
            return true;
        }
    }
    return false;
}

TEST(FullDisk, ASaveOntoAFullDriveSaysSoInTheSystemsWordsAndKeepsTheOldFile) {
    const char* named = std::getenv("TSVETOGAD_SMALL_DRIVE");
    if (named == nullptr) {
        GTEST_SKIP() << "no small drive named (ctest mounts one)";
    }
    const fs::path drive = fs::u8path(named);
    if (fs::exists(drive / "not-a-small-drive")) {
        GTEST_SKIP() << readBytes(drive / "not-a-small-drive");
    }
    const fs::path directory = drive / "games";
    fs::remove_all(directory);
    fs::create_directory(directory);
    const RecordsFile records([dir = utf8(directory)] { return dir; });
    ASSERT_EQ(records.write(ChampTable{}).outcome, FileResult::Outcome::Done);
    const std::string before = readBytes(directory / kRecordsFileName);
    ASSERT_TRUE(fill(directory / "filler")) << drive << " is no small drive";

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
