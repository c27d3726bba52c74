// Another copy of the game that opens its champions window at the very moment a write in place
// makes the copy of the old start: its clean-up of what killed writes left never takes the
// copy from its writer, so that the write, killed later, is still put right. The moment is
// made sure of rather than waited for: the test program's every hold of a file (flock) is
// linked through __wrap_flock, which runs the other copy's read just before the first hold
// that the write takes, the hold of its new copy. Every open is linked through __wrap_open
// too, so that each case runs also as on a file system without unnamed files (O_TMPFILE),
// where the copy has its name before it is held.

#include <fcntl.h>
#include <sys/file.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fileops_platform.h"
#include "recordsfile.h"
#include "scratchrecords.h"
#include "stoppedwrite.h"
#include "tableimage.h"
#include "temporaryname.h"

#include <cerrno>
#include <cstdarg>

extern "C" int __real_flock(int fd, int operation);
extern "C" int __real_open(const char* path, int flags, ...);

namespace {

// Run once, just before the next hold, which is then taken.
std::function<void()> beforeNextHold;

// Whether the file system refuses unnamed files, as some do (EOPNOTSUPP).
bool noUnnamedFiles = false;

}  // namespace

extern "C" int __wrap_flock(int fd, int operation) {
    if (std::function<void()> run = std::exchange(beforeNextHold, nullptr)) {
        run();
    }
    return __real_flock(fd, operation);
}

extern "C" int __wrap_open(const char* path, int flags, ...) {
    if (noUnnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE
                            ? static_cast<mode_t>(va_arg(arguments, int))
                            : 0;
    va_end(arguments);
    return __real_open(path, flags, mode);
}

namespace champions {
namespace {

using testing::imageOf;
using testing::readBytes;
using testing::sampleTable;
using testing::ScratchRecordsTest;
using testing::stopAfter;
using testing::writeBytes;
namespace fs = std::filesystem;

// Each case with unnamed files and without them.
class HeldCopyTest : public ScratchRecordsTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { noUnnamedFiles = !GetParam(); }
    void TearDown() override { noUnnamedFiles = false; }
};

INSTANTIATE_TEST_SUITE_P(FileSystems, HeldCopyTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithUnnamedFiles" : "WithoutUnnamedFiles";
                         });

std::string largeTail() {
    std::mt19937 random(20270103);
    std::string bytes(200000, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

TEST_P(HeldCopyTest, AnotherCopysReadAsTheOldStartIsKeptNeverTakesItFromItsWrite) {
    const std::string before = std::string(kFileSize, 'o') + largeTail();
    writeBytes(file(), before);
    const RecordsFile killed = inScratch(stopAfter(100, true));
    const RecordsFile otherCopy = inScratch();

    // The write, with the other copy's read at the hold of its copy, is killed after 100 bytes
    // of the new table.
    EXPECT_EXIT(
        {
            bool otherCopyRead = false;
            beforeNextHold = [&] {
                ChampTable seen;
                otherCopyRead = otherCopy.read(seen).outcome == FileResult::Outcome::Done;
            };
            killed.write(sampleTable());
            // Not reached unless the write itself failed.
            ::_exit(otherCopyRead ? 1 : 2);
        },
        ::testing::ExitedWithCode(7), "");
    ASSERT_TRUE(readBytes(file()).starts_with(imageOf(sampleTable()).substr(0, 100)));

    ChampTable back;
    ASSERT_EQ(inScratch().read(back).outcome, FileResult::Outcome::Done);
    EXPECT_TRUE(readBytes(file()) == before) << "the old table was lost";
    EXPECT_EQ(scratch.names(), std::set<std::string>{kRecordsFileName});
}

// The other copy's clean-up is caught between claiming what it found and letting go of it.
TEST_P(HeldCopyTest, AnotherCopysCleanUpHoldingWhatItFoundNeverFailsTheWrite) {
    const std::string tail = largeTail();
    writeBytes(file(), std::string(kFileSize, 'o') + tail);
    bool cleanUpRan = false;
    std::vector<std::unique_ptr<fileops::Descriptor>> claimed;
    beforeNextHold = [&] {
        cleanUpRan = true;
        for (const fs::path& name : fileops::platform::namesBeside(file())) {
            auto held = std::make_unique<fileops::Descriptor>();
            if (fileops::leftoverKind(name, kRecordsFileName) &&
                fileops::platform::claimHeld(scratch.path() / name, *held)) {
                claimed.push_back(std::move(held));
            }
        }
    };
    const FileResult written = inScratch().write(sampleTable());
    EXPECT_TRUE(cleanUpRan) << "the write took no hold";
    EXPECT_EQ(written.outcome, FileResult::Outcome::Done) << written.error;
    EXPECT_TRUE(readBytes(file()) == imageOf(sampleTable()) + tail);
    claimed.clear();
    ChampTable back;
    ASSERT_EQ(inScratch().read(back).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(scratch.names(), std::set<std::string>{kRecordsFileName});
}

}  // namespace
}  // namespace champions
