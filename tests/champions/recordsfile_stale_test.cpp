// What killed writes left beside the records file: the next write removes the temporary
// files whose writer has gone, and nothing else, not those of a writer that still runs nor
// names that only look alike.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "recordsfile.h"
#include "scratchdirectory.h"
#include "windowsapi.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace champions {
namespace {

using testing::ScratchDirectory;
using testing::utf8;
using testing::writeBytes;
namespace fs = std::filesystem;

#ifdef _WIN32
unsigned long ownProcessId() {
    return GetCurrentProcessId();
}

// The highest id of no process: Windows hands out small multiples of four.
unsigned long goneProcessId() {
    for (DWORD id = 0xFFFFFFF0; id > 0; id -= 4) {
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
        if (process == nullptr && GetLastError() == ERROR_INVALID_PARAMETER) {
            return id;
        }
        if (process != nullptr) {
            CloseHandle(process);
        }
    }
    return 0;
}
#else
unsigned long ownProcessId() {
    return static_cast<unsigned long>(::getpid());
}

// The id of a child that has ended and been waited for.
unsigned long goneProcessId() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return static_cast<unsigned long>(child);
}
#endif

TEST(StaleTemporaries, TheNextWriteRemovesThoseOfGoneWritersOnly) {
    ScratchDirectory scratch;
    const std::string gone = std::to_string(goneProcessId());
    const std::string own = std::to_string(ownProcessId());
    ASSERT_NE(gone, "0");
    const std::set<std::string> stale = {
        "BestRes.dat." + gone + "-0.tmp",
        "BestRes.dat." + gone + "-4711.tmp",
    };
    // One whose writer runs, names not quite of the pattern, and another file's.
    const std::set<std::string> kept = {
        "BestRes.dat." + own + "-3.tmp", "BestRes.dat." + gone + "-0.tmp.old",
        "BestRes.dat." + gone + ".tmp",  "BestRes.dat.x" + gone + "-0.tmp",
        "Other.dat." + gone + "-0.tmp",
    };
    std::set<std::string> expected = kept;
    expected.insert(kRecordsFileName);
    for (const std::string& name : stale) {
        writeBytes(scratch / name, "stale");
    }
    for (const std::string& name : kept) {
        writeBytes(scratch / name, "kept");
    }

    const RecordsFile records([dir = utf8(scratch.path())] { return dir; });
    ASSERT_EQ(records.write(ChampTable{}).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(scratch.names(), expected);
}

}  // namespace
}  // namespace champions
