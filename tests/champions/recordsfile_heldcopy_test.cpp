// Another copy of the game that opens its champions window at the very moment a write in place
// makes the copy of the old start: its clean-up of what killed writes left never takes the
// copy from its writer, so that the write, killed later, is still put right. And a clean-up
// that is putting a killed write's old start back keeps every other write off the file until
// it is done. The moments are made sure of rather than waited for: the test program's every
// lock of a file (flock) is linked through __wrap_flock, which runs what a case asks for just
// before the first hold of a file that a write takes (the hold of its new copy, a lock that
// never waits), just before a lock that waits, or just after a hold. Every open is linked
// through __wrap_open too, so that each case runs also as on a file system without unnamed
// files (O_TMPFILE), where the copy has its name before it is held.

#include <fcntl.h>
#include <sys/file.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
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

// What the cases ask for, each run once, on the thread that set it: just before the next hold
// that never waits (LOCK_NB), which is then taken; just before the next lock that waits; just
// after the next hold that never waits, once taken.
struct Hooks {
    std::thread::id thread;
    std::function<void()> beforeNextHold;
    std::function<void()> beforeNextWait;
    std::function<void()> afterNextHold;
};
std::mutex hooksGuard;
std::vector<Hooks> hooks;

// The hook of this thread that which picks, taken out so that it runs once.
std::function<void()> take(std::function<void()> Hooks::*which) {
    const std::lock_guard<std::mutex> guard(hooksGuard);
    for (Hooks& set : hooks) {
        if (set.thread == std::this_thread::get_id()) {
            return std::exchange(set.*which, nullptr);
        }
    }
    return nullptr;
}

// Sets the hook that which picks for this thread.
void hook(std::function<void()> Hooks::*which, std::function<void()> run) {
    const std::lock_guard<std::mutex> guard(hooksGuard);
    for (Hooks& set : hooks) {
        if (set.thread == std::this_thread::get_id()) {
            set.*which = std::move(run);
            return;
        }
    }
    Hooks set;
    set.thread = std::this_thread::get_id();
    set.*which = std::move(run);
    hooks.push_back(std::move(set));
}

// Whether the file system refuses unnamed files, as some do (EOPNOTSUPP).
bool noUnnamedFiles = false;

}  // namespace

extern "C" int __wrap_flock(int fd, int operation) {
    if ((operation & LOCK_UN) != 0) {
        return __real_flock(fd, operation);
    }
    const bool waits = (operation & LOCK_NB) == 0;
    if (std::function<void()> run = take(waits ? &Hooks::beforeNextWait : &Hooks::beforeNextHold)) {
        run();
    }
    const int result = __real_flock(fd, operation);
    if (!waits && result == 0) {
        if (std::function<void()> run = take(&Hooks::afterNextHold)) {
            run();
        }
    }
    return result;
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
    void TearDown() override {
        noUnnamedFiles = false;
        hooks.clear();
    }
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

    // The write, with the other copy's read begun at the hold of its copy, is killed after 100
    // bytes of the new table. The read, which waits for the write's lock, ends with it.
    EXPECT_EXIT(
        {
            std::thread reading;
            hook(&Hooks::beforeNextHold, [&] {
                reading = std::thread([&] {
                    ChampTable seen;
                    otherCopy.read(seen);
                });
            });
            killed.write(sampleTable());
            // Not reached unless the write itself failed.
            reading.join();
            ::_exit(1);
        },
        ::testing::ExitedWithCode(7), "");
    ASSERT_TRUE(readBytes(file()).starts_with(imageOf(sampleTable()).substr(0, 100)));

    ChampTable back;
    ASSERT_EQ(inScratch().read(back).outcome, FileResult::Outcome::Done);
    EXPECT_TRUE(readBytes(file()) == before) << "the old table was lost";
    EXPECT_EQ(scratch.names(), std::set<std::string>{kRecordsFileName});
}

// Without unnamed files, since with them the write's copy has no name yet at its hold, and a
// clean-up finds nothing there to hold.
class NamedHeldCopyTest : public ScratchRecordsTest {
protected:
    void SetUp() override { noUnnamedFiles = true; }
    void TearDown() override {
        noUnnamedFiles = false;
        hooks.clear();
    }
};

// The other copy's clean-up is caught between claiming what it found and letting go of it.
TEST_F(NamedHeldCopyTest, AnotherCopysCleanUpHoldingWhatItFoundNeverFailsTheWrite) {
    const std::string tail = largeTail();
    writeBytes(file(), std::string(kFileSize, 'o') + tail);
    bool cleanUpRan = false;
    std::vector<std::unique_ptr<fileops::Descriptor>> claimed;
    hook(&Hooks::beforeNextHold, [&] {
        cleanUpRan = true;
        for (const fs::path& name : fileops::platform::namesBeside(file())) {
            auto held = std::make_unique<fileops::Descriptor>();
            if (fileops::leftoverKind(name, kRecordsFileName) &&
                fileops::platform::claimHeld(scratch.path() / name, *held)) {
                claimed.push_back(std::move(held));
            }
        }
    });
    const FileResult written = inScratch().write(sampleTable());
    EXPECT_TRUE(cleanUpRan) << "the write took no hold";
    EXPECT_EQ(claimed.size(), 1u) << "the clean-up found the write's copy";
    EXPECT_EQ(written.outcome, FileResult::Outcome::Done) << written.error;
    EXPECT_TRUE(readBytes(file()) == imageOf(sampleTable()) + tail);
    claimed.clear();
    ChampTable back;
    ASSERT_EQ(inScratch().read(back).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(scratch.names(), std::set<std::string>{kRecordsFileName});
}

// Another copy's clean-up has claimed the copy that a killed write left and is about to put its
// old start back when a write begins: the write waits until that clean-up is done and keeps as
// its old start the file as the clean-up left it, never the torn one, so that killed too it is
// put right. The clean-up goes on as soon as the write waits for anything, or else at the
// write's first byte; the write goes on once the clean-up is done.
TEST_P(HeldCopyTest, AWriteWaitsForAnotherCopysCleanUpPuttingAnOldStartBack) {
    const std::string before = std::string(kFileSize, 'o') + largeTail();
    writeBytes(file(), before);
    ChampTable other = sampleTable();
    other[0].name = "Другой";
    EXPECT_EXIT(inScratch(stopAfter(100, true)).write(other), ::testing::ExitedWithCode(7), "");
    ASSERT_EQ(scratch.names().size(), 2u) << "the killed write left its copy";
    ASSERT_FALSE(readBytes(file()) == before);

    const RecordsFile otherCopy = inScratch();
    EXPECT_EXIT(
        {
            std::mutex guard;
            std::condition_variable changed;
            bool claimed = false;
            bool goOn = false;
            bool done = false;
            std::thread cleanUp([&] {
                hook(&Hooks::afterNextHold, [&] {
                    std::unique_lock<std::mutex> lock(guard);
                    claimed = true;
                    changed.notify_all();
                    changed.wait(lock, [&] { return goOn; });
                });
                ChampTable seen;
                otherCopy.read(seen);
                const std::lock_guard<std::mutex> lock(guard);
                done = true;
                changed.notify_all();
            });
            {
                std::unique_lock<std::mutex> lock(guard);
                changed.wait(lock, [&] { return claimed; });
            }
            const auto letGo = [&] {
                const std::lock_guard<std::mutex> lock(guard);
                goOn = true;
                changed.notify_all();
            };
            hook(&Hooks::beforeNextWait, letGo);
            WriteFunction killedAfter100 = stopAfter(100, true);
            const RecordsFile writing = inScratch([&](int fd, const char* data, std::size_t size) {
                letGo();
                std::unique_lock<std::mutex> lock(guard);
                changed.wait(lock, [&] { return done; });
                lock.unlock();
                return killedAfter100(fd, data, size);
            });
            writing.write(sampleTable());
            // Not reached unless the write itself failed.
            cleanUp.join();
            ::_exit(1);
        },
        ::testing::ExitedWithCode(7), "");

    ChampTable back;
    ASSERT_EQ(inScratch().read(back).outcome, FileResult::Outcome::Done);
    EXPECT_TRUE(readBytes(file()) == before) << "the old table was lost";
    EXPECT_EQ(scratch.names(), std::set<std::string>{kRecordsFileName});
}

}  // namespace
}  // namespace champions
