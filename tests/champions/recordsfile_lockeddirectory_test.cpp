// A records file that may be written in a directory that takes no new file: the write cannot
// put a temporary file beside it, so it writes the records over the file in place. Root may
// write into any directory whose permission bits forbid it, so for root the directory is
// made immutable instead (chattr +i), which refuses new entries but leaves the files in it
// writable.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "recordsfile.h"
#include "scratchdirectory.h"
#include "tableimage.h"

namespace champions {
namespace {

using testing::imageOf;
using testing::readBytes;
using testing::sampleTable;
using testing::ScratchDirectory;
using testing::utf8;
using testing::writeBytes;
namespace fs = std::filesystem;

const std::string kTail = "beyond the table";

// Sets or clears the immutable flag of a directory; the system's error when it cannot.
int setImmutable(const fs::path& directory, bool immutable) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    int flags = 0;
    int error = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        error = errno;
    } else {
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0) {
            error = errno;
        }
    }
    ::close(fd);
    return error;
}

// A directory that refuses new entries from now until it is destroyed.
class LockedDirectory {
public:
    explicit LockedDirectory(fs::path path) : path_(std::move(path)) {
        if (::geteuid() == 0) {
            const int error = setImmutable(path_, true);
            immutable_ = error == 0;
            if (error != 0) {
                why_ = "no immutable flag here (" + std::string(std::strerror(error)) + ")";
            }
        } else {
            fs::permissions(path_, fs::perms(0555));
        }
    }
    ~LockedDirectory() {
        if (immutable_) {
            setImmutable(path_, false);
        }
        std::error_code ignored;
        fs::permissions(path_, fs::perms(0755), ignored);
    }
    LockedDirectory(const LockedDirectory&) = delete;
    LockedDirectory& operator=(const LockedDirectory&) = delete;

    // Empty when locked; otherwise why not.
    const std::string& why() const { return why_; }

private:
    fs::path path_;
    bool immutable_ = false;
    std::string why_;
};

class LockedDirectoryTest : public ::testing::Test {
protected:
    // The immutable flag needs a file system that has it (ext4, xfs, btrfs; not tmpfs). The
    // system's temporary directory is tried first, then the directory the test runs in.
    void SetUp() override {
        for (const fs::path& base : {fs::temp_directory_path(), fs::current_path()}) {
            scratch = std::make_unique<ScratchDirectory>(base);
            directory = scratch->path() / "locked";
            fs::create_directory(directory);
            writeBytes(directory / kRecordsFileName, std::string(kFileSize, 'o') + kTail);
            fs::permissions(directory / kRecordsFileName, fs::perms(0640));
            lock = std::make_unique<LockedDirectory>(directory);
            if (lock->why().empty()) {
                return;
            }
            whyNot += base.string() + ": " + lock->why() + "; ";
            lock.reset();
            scratch.reset();
        }
        GTEST_SKIP() << "no directory can be locked: " << whyNot;
    }
    void TearDown() override {
        lock.reset();  // before the scratch directory is removed
        scratch.reset();
    }

    RecordsFile in(const fs::path& where) const {
        return RecordsFile([dir = utf8(where)] { return dir; });
    }
    std::set<std::string> namesIn(const fs::path& where) const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(where)) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }

    std::unique_ptr<ScratchDirectory> scratch;
    fs::path directory;
    std::unique_ptr<LockedDirectory> lock;
    std::string whyNot;
};

TEST_F(LockedDirectoryTest, TheDirectoryRefusesNewFilesButItsFileStaysWritable) {
    const int created = ::open((directory / "new").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    EXPECT_LT(created, 0);
    const int existing = ::open((directory / kRecordsFileName).c_str(), O_WRONLY);
    EXPECT_GE(existing, 0) << std::strerror(errno);
    ::close(existing);
}

TEST_F(LockedDirectoryTest, TheFileIsWrittenInPlaceKeepingWhatLiesBeyondAndItsBits) {
    ASSERT_EQ(in(directory).write(sampleTable()).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(readBytes(directory / kRecordsFileName), imageOf(sampleTable()) + kTail);
    EXPECT_EQ(fs::status(directory / kRecordsFileName).permissions(), fs::perms(0640));
    EXPECT_EQ(namesIn(directory), std::set<std::string>{kRecordsFileName});

    ChampTable back;
    ASSERT_EQ(in(directory).read(back).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(back[49].name, "Игрок 49" + std::string(12, ' '));
}

TEST_F(LockedDirectoryTest, ALinkToAFileInTheDirectoryIsWrittenThroughAndStaysALink) {
    const fs::path link = scratch->path() / kRecordsFileName;
    fs::create_symlink(fs::path("locked") / kRecordsFileName, link);
    ASSERT_EQ(in(scratch->path()).write(sampleTable()).outcome, FileResult::Outcome::Done);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readBytes(directory / kRecordsFileName), imageOf(sampleTable()) + kTail);
    EXPECT_EQ(namesIn(directory), std::set<std::string>{kRecordsFileName});
}

TEST_F(LockedDirectoryTest, AShortFileIsLengthenedToTheWholeTable) {
    lock.reset();
    writeBytes(directory / kRecordsFileName, "short");
    lock = std::make_unique<LockedDirectory>(directory);
    ASSERT_TRUE(lock->why().empty());
    ASSERT_EQ(in(directory).write(sampleTable()).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(readBytes(directory / kRecordsFileName), imageOf(sampleTable()));
}

TEST_F(LockedDirectoryTest, AReadOnlyFileThereIsStillRefused) {
    lock.reset();
    fs::permissions(directory / kRecordsFileName, fs::perms(0444));
    lock = std::make_unique<LockedDirectory>(directory);
    ASSERT_TRUE(lock->why().empty());
    const FileResult result = in(directory).write(sampleTable());
    EXPECT_EQ(result.outcome, FileResult::Outcome::Failed);
    EXPECT_NE(result.error.find(std::strerror(EACCES)), std::string::npos) << result.error;
    EXPECT_EQ(readBytes(directory / kRecordsFileName), std::string(kFileSize, 'o') + kTail);
}

TEST_F(LockedDirectoryTest, AMissingFileCanNeitherBeCreatedNorWritten) {
    lock.reset();
    fs::remove(directory / kRecordsFileName);
    lock = std::make_unique<LockedDirectory>(directory);
    ASSERT_TRUE(lock->why().empty());
    ChampTable table = sampleTable();
    EXPECT_EQ(in(directory).read(table).outcome, FileResult::Outcome::Failed);
    EXPECT_EQ(in(directory).write(table).outcome, FileResult::Outcome::Failed);
    EXPECT_TRUE(namesIn(directory).empty());
}

}  // namespace
}  // namespace champions
