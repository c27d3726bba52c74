// The records file when things go wrong: every failure comes back as the system's error text,
// and the earlier file survives it byte for byte. The tests run as root in CI, where
// permission bits stop no write, so each case here fails for root as well.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "recordsfile.h"
#include "scratchrecords.h"
#include "tableimage.h"
#include "windowsapi.h"

namespace champions {
namespace {

using testing::readBytes;
using testing::sampleTable;
using testing::ScratchRecordsTest;
using testing::utf8;
using testing::writeBytes;
namespace fs = std::filesystem;

const std::string kOldContent = std::string(kFileSize, 'o') + "tail";

class RecordsFileFaultTest : public ScratchRecordsTest {
protected:
    RecordsFile inDirectory(const fs::path& directory) const {
        return RecordsFile([dir = utf8(directory)] { return dir; });
    }
};

// What the system says about an error, in the form the records file reports it.
struct SystemText {
    std::string text;
};

// An error of the C library, as the write function reports it on every platform.
SystemText libraryError(int error) {
    return {std::strerror(error)};
}

#ifdef _WIN32
// The system's own description, in the user's language.
SystemText systemError(int, DWORD windowsError) {
    return {testing::systemText(windowsError)};
}
#else
// Windows' codes for the same failures, so that each case below names what both report.
enum : unsigned long { ERROR_PATH_NOT_FOUND = 3, ERROR_ACCESS_DENIED = 5 };

SystemText systemError(int posixError, unsigned long) {
    return libraryError(posixError);
}
#endif

void expectFailure(const FileResult& result, const SystemText& error, const fs::path& path) {
    EXPECT_EQ(result.outcome, FileResult::Outcome::Failed);
    ASSERT_FALSE(error.text.empty());
    EXPECT_NE(result.error.find(error.text), std::string::npos)
        << result.error << "\nlacks: " << error.text;
    EXPECT_NE(result.error.find(utf8(path)), std::string::npos) << result.error;
}

#ifdef _WIN32
using WindowsRecordsFileFaultTest = RecordsFileFaultTest;

// Windows refuses to write a file marked read-only even for an administrator, whose programs
// might otherwise rename over it.
TEST_F(WindowsRecordsFileFaultTest, AReadOnlyFileIsRefusedWithTheSystemsTextAndKept) {
    for (const DWORD attributes :
         {DWORD{FILE_ATTRIBUTE_READONLY}, DWORD{FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN}}) {
        writeBytes(file(), kOldContent);
        ASSERT_TRUE(SetFileAttributesW(file().c_str(), attributes));
        expectFailure(inScratch().write(sampleTable()), systemError(0, ERROR_ACCESS_DENIED),
                      file());
        EXPECT_EQ(readBytes(file()), kOldContent);
        EXPECT_EQ(GetFileAttributesW(file().c_str()) & attributes, attributes);
        EXPECT_EQ(scratch.names(), std::set<std::string>{"BestRes.dat"});
        ASSERT_TRUE(SetFileAttributesW(file().c_str(), FILE_ATTRIBUTE_NORMAL));
    }
}
#else
using PosixRecordsFileFaultTest = RecordsFileFaultTest;

TEST_F(PosixRecordsFileFaultTest, AReadOnlyFileIsRefusedAndKept) {
    writeBytes(file(), kOldContent);
    fs::permissions(file(), fs::perms(0444));
    expectFailure(inScratch().write(sampleTable()), systemError(EACCES, 0), file());
    EXPECT_EQ(readBytes(file()), kOldContent);
    EXPECT_EQ(fs::status(file()).permissions(), fs::perms(0444));
    EXPECT_EQ(scratch.names(), std::set<std::string>{"BestRes.dat"});
}
#endif

TEST_F(RecordsFileFaultTest, AReadOnlyFileCanStillBeRead) {
    ChampTable table = sampleTable();
    ASSERT_EQ(inScratch().write(table).outcome, FileResult::Outcome::Done);
    fs::permissions(file(), fs::perms(0444));
    ChampTable back;
    ASSERT_EQ(inScratch().read(back).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(back[5].name, "Игрок 5" + std::string(13, ' '));
}

TEST_F(RecordsFileFaultTest, ADirectoryInThePlaceOfTheFileFailsBothWays) {
    fs::create_directory(file());
    ChampTable table = sampleTable();
    expectFailure(inScratch().read(table), systemError(EISDIR, ERROR_ACCESS_DENIED), file());
    EXPECT_EQ(table[0].name, "Игрок 0") << "a failed read leaves the rows alone";
    expectFailure(inScratch().write(table), systemError(EISDIR, ERROR_ACCESS_DENIED), file());
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_TRUE(fs::is_empty(file()));
}

TEST_F(RecordsFileFaultTest, ADirectoryThatCannotHoldTheFileFailsBothWays) {
    // A "directory" below a regular file can hold nothing, even for root.
    writeBytes(scratch / "plain", "x");
    const fs::path below = scratch / "plain" / "games";
    ChampTable table = sampleTable();
    expectFailure(inDirectory(below).read(table), systemError(ENOTDIR, ERROR_PATH_NOT_FOUND),
                  below / "BestRes.dat");
    EXPECT_EQ(table[0].name, "Игрок 0");
    expectFailure(inDirectory(below).write(table), systemError(ENOTDIR, ERROR_PATH_NOT_FOUND),
                  below / "BestRes.dat");
    EXPECT_EQ(readBytes(scratch / "plain"), "x");
}

TEST_F(RecordsFileFaultTest, AMissingDirectoryFailsBothWays) {
    const fs::path missing = scratch / "gone";
    ChampTable table;
    expectFailure(inDirectory(missing).read(table), systemError(ENOENT, ERROR_PATH_NOT_FOUND),
                  missing / "BestRes.dat");
    expectFailure(inDirectory(missing).write(table), systemError(ENOENT, ERROR_PATH_NOT_FOUND),
                  missing / "BestRes.dat");
    EXPECT_FALSE(fs::exists(missing));
}

// Writes the first `budget` bytes it is given, then reports a full disk.
WriteFunction diskFullAfter(std::size_t budget) {
    return [budget](int fd, const char* data, std::size_t size) mutable -> std::ptrdiff_t {
        if (budget == 0) {
            errno = ENOSPC;
            return -1;
        }
        std::size_t part = std::min(size, budget);
        budget -= part;
        return ::write(fd, data, part);
    };
}

TEST_F(RecordsFileFaultTest, AWriteFailingPartWayLeavesTheOldFileIntact) {
    writeBytes(file(), kOldContent);
    for (std::size_t budget : {std::size_t{0}, std::size_t{100}, kFileSize}) {
        expectFailure(inScratch(diskFullAfter(budget)).write(sampleTable()), libraryError(ENOSPC),
                      file());
        EXPECT_EQ(readBytes(file()), kOldContent) << budget;
        EXPECT_EQ(scratch.names(), std::set<std::string>{"BestRes.dat"}) << budget;
    }
}

TEST_F(RecordsFileFaultTest, AFirstWriteFailingPartWayLeavesNoFile) {
    expectFailure(inScratch(diskFullAfter(100)).write(sampleTable()), libraryError(ENOSPC), file());
    EXPECT_TRUE(scratch.names().empty());
}

TEST_F(RecordsFileFaultTest, AProgramKilledPartWayLeavesTheOldFileIntact) {
    writeBytes(file(), kOldContent);
    const WriteFunction killedAfter100 = [](int fd, const char* data, std::size_t) {
        ::write(fd, data, 100);
        ::_exit(7);
        return std::ptrdiff_t{-1};
    };
    EXPECT_EXIT(inScratch(killedAfter100).write(sampleTable()), ::testing::ExitedWithCode(7), "");
    EXPECT_EQ(readBytes(file()), kOldContent);

    // What the killed write left beside the file does not hinder the next one.
    ASSERT_EQ(inScratch().write(sampleTable()).outcome, FileResult::Outcome::Done);
    ChampTable back;
    ASSERT_EQ(inScratch().read(back).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(back[49].proc, "49    ");
}

TEST_F(RecordsFileFaultTest, ShortAndInterruptedWritesAreCarriedOn) {
    bool interrupted = false;
    const WriteFunction trickle = [&](int fd, const char* data, std::size_t size) {
        if (!interrupted) {
            interrupted = true;
            errno = EINTR;
            return std::ptrdiff_t{-1};
        }
        return static_cast<std::ptrdiff_t>(::write(fd, data, std::min<std::size_t>(size, 7)));
    };
    writeBytes(file(), kOldContent);
    ASSERT_EQ(inScratch(trickle).write(sampleTable()).outcome, FileResult::Outcome::Done);
    const std::string bytes = readBytes(file());
    ASSERT_EQ(bytes.size(), kOldContent.size());
    EXPECT_EQ(bytes.substr(kFileSize), "tail");
    ChampTable back;
    ASSERT_EQ(inScratch().read(back).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(back[49].name, "Игрок 49" + std::string(12, ' '));
}

}  // namespace
}  // namespace champions
