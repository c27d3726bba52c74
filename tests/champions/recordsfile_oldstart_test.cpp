// The old start that a write in place keeps beside a records file with much beyond record 50:
// after a kill it goes back only over the torn result of its own write, with the file's old
// length. A table that took the file's place since (a player's own copy put over it, or moved
// into its place) stays, and the old start is kept aside where no later write takes it up
// again: renamed back to BestRes.dat, it gives the table from before the killed write. So does
// a copy of the earlier form, which names no file.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "recordsfile.h"
#include "scratchrecords.h"
#include "stoppedwrite.h"
#include "tableimage.h"
#include "windowsapi.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace champions {
namespace {

using testing::imageOf;
using testing::readBytes;
using testing::sampleTable;
using testing::ScratchRecordsTest;
using testing::stopAfter;
using testing::writeBytes;
using testing::writeKilled;
namespace fs = std::filesystem;

ChampTable tableOf(const std::string& player) {
    ChampTable table;
    for (int row = 0; row < kRows; ++row) {
        table[row] = {player + " " + std::to_string(row), std::to_string(row) + ",5"};
    }
    return table;
}

// More than a write moves into a new file, so that the table is written in place.
std::string largeTail() {
    std::mt19937 random(20270102);
    std::string bytes(200000, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

// What tells a file from every other, as the records file's copies name it.
std::string identityOf(const fs::path& path) {
#ifdef _WIN32
    const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    BY_HANDLE_FILE_INFORMATION information{};
    EXPECT_TRUE(GetFileInformationByHandle(file, &information)) << path;
    CloseHandle(file);
    char text[32];
    std::snprintf(text, sizeof text, "%08lx:%08lx%08lx",
                  static_cast<unsigned long>(information.dwVolumeSerialNumber),
                  static_cast<unsigned long>(information.nFileIndexHigh),
                  static_cast<unsigned long>(information.nFileIndexLow));
    return text;
#else
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
#endif
}

// A name that a write of another run of the game gave its copy.
const std::string kCopyName = "BestRes.dat.~old.4242.00000000000000c1.tmp";
const std::string kKeptName = "BestRes.dat.~kept.4242.00000000000000c1.tmp";
const std::string kEarlierEnd = "\nBestRes.dat old start, complete\n";

class OldStartTest : public ScratchRecordsTest {
protected:
    // The names beside the records file.
    std::set<std::string> beside() const {
        std::set<std::string> names = scratch.names();
        names.erase(kRecordsFileName);
        return names;
    }

    void clearScratch() const {
        for (const auto& entry : fs::directory_iterator(scratch.path())) {
            fs::remove(entry.path());
        }
    }

    // The bytes of BestRes.dat after the game's next read of it.
    std::string afterARead() const {
        ChampTable seen;
        EXPECT_EQ(inScratch().read(seen).outcome, FileResult::Outcome::Done);
        return readBytes(file());
    }

    // The table of a copy kept aside, as the game reads it when the player renames the copy
    // back to BestRes.dat.
    std::string keptTableAsRead(const std::string& kept) const {
        testing::ScratchDirectory elsewhere;
        std::error_code copied;
        fs::copy_file(scratch / kept, elsewhere / kRecordsFileName, copied);
        EXPECT_FALSE(copied) << kept << ": " << copied.message();
        ChampTable table;
        EXPECT_EQ(RecordsFile([dir = testing::utf8(elsewhere.path())] { return dir; })
                      .read(table)
                      .outcome,
                  FileResult::Outcome::Done);
        return imageOf(table);
    }

    const std::string tail = largeTail();
    const ChampTable tableA = tableOf("Алиса");
    const ChampTable tableB = tableOf("Борис");
    const ChampTable tableC = tableOf("Вера");
    const ChampTable tableD = tableOf("Глеб");
};

TEST_F(OldStartTest, AKilledWritesOldStartNeverGoesBackOverALaterTable) {
    struct Case {
        const char* how;
        bool moved;
    };
    for (const Case c : {Case{"copied over it", false}, Case{"moved into its place", true}}) {
        clearScratch();
        writeBytes(file(), imageOf(tableA) + tail);
        writeKilled(inScratch(stopAfter(100, true)), tableB);
        ASSERT_EQ(beside().size(), 1u) << c.how << ": the killed write kept the old start";

        // The player puts a copy of a later table of their own in the file's place.
        if (c.moved) {
            writeBytes(scratch / "backup.dat", imageOf(tableC) + tail);
            fs::rename(scratch / "backup.dat", file());
        } else {
            writeBytes(file(), imageOf(tableC) + tail);
        }
        EXPECT_TRUE(afterARead() == imageOf(tableC) + tail) << c.how;
        const std::set<std::string> kept = beside();
        ASSERT_EQ(kept.size(), 1u) << c.how << ": the old start is kept aside";
        EXPECT_TRUE(kept.begin()->starts_with("BestRes.dat.~kept.")) << *kept.begin();

        // Not even the table the killed write was making, written whole now, takes it up.
        ASSERT_EQ(inScratch().write(tableB).outcome, FileResult::Outcome::Done);
        EXPECT_TRUE(afterARead() == imageOf(tableB) + tail) << c.how;
        ASSERT_EQ(inScratch().write(tableD).outcome, FileResult::Outcome::Done);
        EXPECT_TRUE(afterARead() == imageOf(tableD) + tail) << c.how;
        EXPECT_EQ(beside(), kept) << c.how;
        EXPECT_EQ(keptTableAsRead(*kept.begin()), imageOf(tableA)) << c.how;
    }
}

TEST_F(OldStartTest, AKilledWritesOldStartGoesBackOverItsOwnTornResult) {
    for (const std::size_t written : {std::size_t{0}, std::size_t{100}, kFileSize - 1}) {
        writeBytes(file(), imageOf(tableA) + tail);
        writeKilled(inScratch(stopAfter(written, true)), tableB);
        EXPECT_TRUE(readBytes(file()).substr(0, written) == imageOf(tableB).substr(0, written))
            << "killed after " << written << " bytes";
        EXPECT_TRUE(afterARead() == imageOf(tableA) + tail) << "killed after " << written;
        EXPECT_TRUE(beside().empty()) << "killed after " << written;
    }
}

TEST_F(OldStartTest, AnEarlierCopyNeverGoesBackOverAnotherTable) {
    const std::string earlier = imageOf(tableA) + kEarlierEnd;
    writeBytes(file(), imageOf(tableC) + tail);
    writeBytes(scratch / kCopyName, earlier);
    EXPECT_TRUE(afterARead() == imageOf(tableC) + tail);
    EXPECT_EQ(beside(), std::set<std::string>{kKeptName});
    EXPECT_EQ(readBytes(scratch / kKeptName), earlier);
    ASSERT_EQ(inScratch().write(tableD).outcome, FileResult::Outcome::Done);
    EXPECT_TRUE(afterARead() == imageOf(tableD) + tail);
    EXPECT_EQ(keptTableAsRead(kKeptName), imageOf(tableA));

    // Over a file that holds that very start, it has nothing to put back and goes.
    clearScratch();
    writeBytes(file(), imageOf(tableA) + tail);
    writeBytes(scratch / kCopyName, earlier);
    EXPECT_TRUE(afterARead() == imageOf(tableA) + tail);
    EXPECT_TRUE(beside().empty());
}

// A file that must be written where it stands (on Windows one kept in the cloud, a reparse
// point) is written in place also when it is shorter than the table, and grows meanwhile. The
// copy that its write left, made here by hand as the game makes it, puts back its old length.
TEST_F(OldStartTest, AShortFileWrittenInPlaceGoesBackToItsOldLength) {
    const std::string old(600, 'o');
    const std::string fresh = imageOf(sampleTable());
    for (const std::size_t written : {0, 300, 600, 900, 1300}) {
        std::string torn = fresh.substr(0, written);
        if (written < old.size()) {
            torn += old.substr(written);
        }
        writeBytes(file(), torn);
        writeBytes(scratch / kCopyName,
                   old + fresh + "\nBestRes.dat old start: 600 bytes of file " +
                       identityOf(file()) +
                       ", 600 bytes long, before a new start of 1300 bytes; complete\n");
        const std::string back = afterARead();
        EXPECT_TRUE(back == old) << "killed after " << written << " bytes: " << back.size()
                                 << " bytes long";
        EXPECT_TRUE(beside().empty()) << "killed after " << written;
    }

    // A later table in its place stays.
    writeBytes(file(), imageOf(tableC));
    writeBytes(scratch / kCopyName,
               old + fresh + "\nBestRes.dat old start: 600 bytes of file " + identityOf(file()) +
                   ", 600 bytes long, before a new start of 1300 bytes; complete\n");
    EXPECT_TRUE(afterARead() == imageOf(tableC));
    EXPECT_EQ(beside(), std::set<std::string>{kKeptName});
}

// The bytes of a copy of start old of a file of that length, for a write of start fresh.
std::string copyBytes(const std::string& old, const std::string& fresh, std::size_t length,
                      const std::string& identity) {
    return old + fresh + "\nBestRes.dat old start: " + std::to_string(old.size()) +
           " bytes of file " + identity + ", " + std::to_string(length) +
           " bytes long, before a new start of " + std::to_string(fresh.size()) +
           " bytes; complete\n";
}

// Two writes killed side by side: the later began while the earlier was part way, and kept
// the start that it found, a mix of two tables. Whichever copy is come to first, both go back
// in turn, and the file holds the table from before either.
TEST_F(OldStartTest, TheCopiesOfTwoKilledWritesGoBackInTurn) {
    const std::string a = imageOf(tableA);
    const std::string b = imageOf(tableB);
    const std::string c = imageOf(tableC);
    const std::string foundByTheLater = b.substr(0, 500) + a.substr(500);
    const std::string torn = c.substr(0, 300) + foundByTheLater.substr(300);
    const std::size_t length = kFileSize + tail.size();
    const std::string names[] = {"BestRes.dat.~old.4242.00000000000000c1.tmp",
                                 "BestRes.dat.~old.4343.00000000000000d2.tmp"};
    for (const bool earlierFirst : {true, false}) {
        clearScratch();
        writeBytes(file(), torn + tail);
        const std::string identity = identityOf(file());
        writeBytes(scratch / names[earlierFirst ? 0 : 1], copyBytes(a, b, length, identity));
        writeBytes(scratch / names[earlierFirst ? 1 : 0],
                   copyBytes(foundByTheLater, c, length, identity));
        EXPECT_TRUE(afterARead() == a + tail) << earlierFirst;
        EXPECT_TRUE(beside().empty()) << earlierFirst;
    }
}

// An open file of the copy that a write in place keeps, taken while that write runs, as an
// antivirus or a backup program takes it: the copy's removal then does not free its bytes
// (on Windows the name even stays, its deletion pending), and what was last written into them
// is what a power cut leaves under the copy's name when the removal never reached the disk.
class CopyTakenAlong {
public:
    explicit CopyTakenAlong(const fs::path& directory) : directory_(directory) {}
    CopyTakenAlong(const CopyTakenAlong&) = delete;
    CopyTakenAlong& operator=(const CopyTakenAlong&) = delete;
    ~CopyTakenAlong() { close(); }

    // The write of the records file, which opens the copy at its first call.
    WriteFunction write() {
        return [this](int fd, const char* data, std::size_t size) -> std::ptrdiff_t {
            if (name_.empty()) {
                take();
            }
            return ::write(fd, data, static_cast<unsigned>(size));
        };
    }

    const std::string& name() const { return name_; }

    // The copy's bytes as they are now, and the open file let go of.
    std::string bytesAndClose() {
        std::string bytes;
        char buffer[4096];
#ifdef _WIN32
        DWORD got = 0;
        while (ReadFile(file_, buffer, sizeof buffer, &got, nullptr) && got > 0) {
            bytes.append(buffer, got);
        }
#else
        ::lseek(fd_, 0, SEEK_SET);
        for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
#endif
        close();
        return bytes;
    }

private:
    void take() {
        for (const auto& entry : fs::directory_iterator(directory_)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("BestRes.dat.~old.")) {
                name_ = name;
            }
        }
        ASSERT_FALSE(name_.empty()) << "no copy beside the file at the write";
#ifdef _WIN32
        file_ = CreateFileW((directory_ / name_).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file_, INVALID_HANDLE_VALUE) << name_ << ": " << GetLastError();
#else
        fd_ = ::open((directory_ / name_).c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd_, 0) << name_;
#endif
    }

    void close() {
#ifdef _WIN32
        if (file_ != INVALID_HANDLE_VALUE) {
            CloseHandle(file_);
            file_ = INVALID_HANDLE_VALUE;
        }
#else
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
#endif
    }

    fs::path directory_;
    std::string name_;
#ifdef _WIN32
    HANDLE file_ = INVALID_HANDLE_VALUE;
#else
    int fd_ = -1;
#endif
};

// A save that was reported done stays, also where the removal of its copy never reached the
// disk: the copy says by then that it is done with, and never goes back over the new table.
TEST_F(OldStartTest, TheCopyOfASaveThatEndedNeverGoesBackOverIt) {
    writeBytes(file(), imageOf(tableA) + tail);
    CopyTakenAlong copy(scratch.path());
    ASSERT_EQ(inScratch(copy.write()).write(tableB).outcome, FileResult::Outcome::Done);
    ASSERT_FALSE(copy.name().empty());
    const std::string left = copy.bytesAndClose();
    ASSERT_TRUE(readBytes(file()) == imageOf(tableB) + tail);

    // The power cut: the copy's name is back, with the bytes last written into it.
    writeBytes(scratch / copy.name(), left);
    EXPECT_TRUE(afterARead() == imageOf(tableB) + tail) << "the table from before the save is back";
    ASSERT_EQ(inScratch().write(tableC).outcome, FileResult::Outcome::Done);
    EXPECT_TRUE(afterARead() == imageOf(tableC) + tail);
}

#ifndef _WIN32
// In a directory that every user may write (sticky, as /tmp), another user could plant a copy
// of an old start, or link one in under the game's name: a copy is trusted only as a file of
// the game's own user with that one name. A torn file with such a copy beside it stays as it
// is, and so does the copy.
TEST_F(OldStartTest, ACopyWithAnotherNameOrOwnerIsNeverPutBack) {
    const std::string torn = imageOf(tableB).substr(0, 100) + imageOf(tableA).substr(100) + tail;
    const auto plant = [&] {
        clearScratch();
        writeBytes(file(), torn);
        writeBytes(scratch / kCopyName, copyBytes(imageOf(tableA), imageOf(tableB),
                                                  kFileSize + tail.size(), identityOf(file())));
    };
    plant();
    ASSERT_TRUE(afterARead() == imageOf(tableA) + tail) << "the copy itself is one to put back";

    plant();
    fs::create_hard_link(scratch / kCopyName, scratch / "planted");
    EXPECT_TRUE(afterARead() == torn) << "a copy with a second name went back";
    EXPECT_EQ(beside(), (std::set<std::string>{kCopyName, "planted"}));

    if (::geteuid() == 0) {  // only a privileged process gives a file to another user
        plant();
        ASSERT_EQ(::chown((scratch / kCopyName).c_str(), 65534, 65534), 0);
        EXPECT_TRUE(afterARead() == torn) << "another user's copy went back";
        EXPECT_EQ(beside(), std::set<std::string>{kCopyName});
    }
}
#endif

#ifdef _WIN32
// A reader of another program has the file open, sharing its reading and writing but not its
// deletion, so that the system may refuse to put another file in its place (wine does). The
// table is then written in place, and, killed part way, still comes back whole.
TEST_F(OldStartTest, AFileThatCannotBeReplacedIsWrittenInPlaceWithItsOldStartKept) {
    const std::string smallTail(10, 't');
    for (const std::size_t written : {std::size_t{0}, std::size_t{100}, kFileSize - 1}) {
        clearScratch();
        writeBytes(file(), imageOf(tableA) + smallTail);
        const HANDLE reader =
            CreateFileW(file().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(reader, INVALID_HANDLE_VALUE) << GetLastError();
        // Past the new file's bytes, which go through the same write.
        writeKilled(inScratch(stopAfter(kFileSize + smallTail.size() + written, true)), tableB);
        CloseHandle(reader);
        EXPECT_TRUE(afterARead() == imageOf(tableA) + smallTail) << "killed after " << written;
        EXPECT_TRUE(beside().empty()) << "killed after " << written;
        ASSERT_EQ(inScratch().write(tableC).outcome, FileResult::Outcome::Done);
        EXPECT_TRUE(afterARead() == imageOf(tableC) + smallTail) << "killed after " << written;
    }
}
#endif

}  // namespace
}  // namespace champions
