// Only a regular file is a records file. Whatever else stands in its place, or at the end of
// a link there, is refused at once for reading and for writing, with the path and the
// reason, and stays what it was: a FIFO does not hold the game up, an endless device is not
// read, and a device node is never replaced by a file.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "fileops.h"
#include "recordsfile.h"
#include "scratchrecords.h"
#include "tableimage.h"
#include "windowsapi.h"

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#endif

namespace champions {
namespace {

using testing::sampleTable;
using testing::ScratchDirectory;
using testing::ScratchRecordsTest;
using testing::utf8;
namespace fs = std::filesystem;

const std::string kNotRegular = "это не обычный файл";

#ifndef _WIN32
void expectRefused(const FileResult& result, const fs::path& path, const std::string& reason) {
    EXPECT_EQ(result.outcome, FileResult::Outcome::Failed);
    EXPECT_EQ(result.error, utf8(path) + ": " + reason);
}

// What stands at the place of the file, and how it is made.
struct Kind {
    std::string name;
    std::function<void(const fs::path&)> make;
    std::string reason;
};

void makeFifo(const fs::path& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0) << std::strerror(errno);
}

void makeSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.native().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
        << std::strerror(errno);
    ::close(fd);  // the socket's name stays in the directory
}

void makeDirectory(const fs::path& path) {
    fs::create_directory(path);
}

std::function<void(const fs::path&)> deviceNode(mode_t type, unsigned major, unsigned minor) {
    return [=](const fs::path& path) {
        ASSERT_EQ(::mknod(path.c_str(), type | 0666, makedev(major, minor)), 0)
            << std::strerror(errno);
    };
}

struct Status {
    mode_t type;
    dev_t device;
    bool operator==(const Status&) const = default;
};

Status statusOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return {static_cast<mode_t>(status.st_mode & S_IFMT), status.st_rdev};
}

class PosixNonRegularFileTest : public ScratchRecordsTest {
protected:
    // A guard against a suite that would otherwise wait for ever on a FIFO: a hang ends the
    // test program instead. It asserts nothing about how long anything takes.
    void SetUp() override { ::alarm(120); }
    void TearDown() override { ::alarm(0); }

    // Each kind, first in the place of the file and then as the target of a link there.
    void expectEveryKindRefused(const std::vector<Kind>& kinds) {
        for (const Kind& kind : kinds) {
            for (const bool throughLink : {false, true}) {
                SCOPED_TRACE(kind.name + (throughLink ? " behind a link" : ""));
                const fs::path target = throughLink ? scratch / kind.name : file();
                kind.make(target);
                if (throughLink) {
                    fs::create_symlink(kind.name, file());
                }
                const Status before = statusOf(target);
                const std::set<std::string> names = scratch.names();

                ChampTable table = sampleTable();
                expectRefused(inScratch().read(table), file(), kind.reason);
                EXPECT_EQ(table[0].name, "Игрок 0") << "a refused read leaves the rows alone";
                expectRefused(inScratch().write(table), file(), kind.reason);

                EXPECT_EQ(statusOf(target), before);
                EXPECT_EQ(fs::is_symlink(file()), throughLink);
                EXPECT_EQ(scratch.names(), names) << "nothing is left beside it";
                fs::remove(file());
                fs::remove(target);
            }
        }
    }
};

TEST_F(PosixNonRegularFileTest, AFifoASocketAndADirectoryAreRefusedAndKept) {
    expectEveryKindRefused({
        {"fifo", makeFifo, kNotRegular},
        {"socket", makeSocket, kNotRegular},
        {"directory", makeDirectory, std::strerror(EISDIR)},
    });
}

// Device nodes of the system's own null and zero devices, made in the scratch directory:
// the real ones are not put at risk.
TEST_F(PosixNonRegularFileTest, DevicesAreRefusedAndStayDevices) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may make device nodes";
    }
    expectEveryKindRefused({
        {"null", deviceNode(S_IFCHR, 1, 3), kNotRegular},
        {"zero", deviceNode(S_IFCHR, 1, 5), kNotRegular},
        // A major number for local use, which no driver of the system has.
        {"block", deviceNode(S_IFBLK, 240, 0), kNotRegular},
    });
}
#else
// A path that names a device: Windows opens the device, whatever directory it stands in.
TEST(WindowsNonRegularFileTest, ADeviceIsRefusedBothWays) {
    for (const fs::path& device : {fs::path(L"NUL"), fs::path(L"\\\\.\\NUL")}) {
        std::string bytes = "kept";
        const std::error_code reading = fileops::readCreating(device, kFileSize, bytes);
        EXPECT_EQ(reading.message(), kNotRegular) << device;
        const std::error_code writing =
            fileops::replaceStart(device, std::string(kFileSize, ' '), systemWrite());
        EXPECT_EQ(writing.message(), kNotRegular) << device;
    }
}

TEST(WindowsNonRegularFileTest, ADirectoryIsRefusedBothWaysAndKept) {
    ScratchDirectory scratch;
    const fs::path file = scratch / kRecordsFileName;
    fs::create_directory(file);
    const RecordsFile records([dir = utf8(scratch.path())] { return dir; });
    ChampTable table = sampleTable();
    EXPECT_EQ(records.read(table).outcome, FileResult::Outcome::Failed);
    EXPECT_EQ(table[0].name, "Игрок 0");
    EXPECT_EQ(records.write(table).outcome, FileResult::Outcome::Failed);
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(scratch.names(), std::set<std::string>{kRecordsFileName});
}
#endif

}  // namespace
}  // namespace champions
