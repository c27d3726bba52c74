// What killed writes left beside the records file: the next write removes the files of the
// game's own naming that no running writer holds, whatever process id they carry, and
// nothing else: not a running writer's, and never a player's file, however alike its name.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "fileops_platform.h"
#include "processid.h"
#include "recordsfile.h"
#include "scratchrecords.h"
#include "tableimage.h"

namespace champions {
namespace {

using testing::readBytes;
using testing::sampleTable;
using testing::ScratchRecordsTest;
using testing::writeBytes;
namespace fs = std::filesystem;

using StaleTemporaries = ScratchRecordsTest;

std::string ofOurs(const std::string& kind, unsigned long processId, const std::string& random) {
    return std::string(kRecordsFileName) + ".~" + kind + "." + std::to_string(processId) + "." +
           random + ".tmp";
}

TEST_F(StaleTemporaries, APlayersFilesWithTemporaryNamesSurviveASave) {
    const std::string table = testing::imageOf(sampleTable());
    const std::set<std::string> players = {
        "BestRes.dat.2024-12.tmp", "BestRes.dat.20241224-1.tmp", "BestRes.dat.1-1.tmp",
        "BestRes.dat.tmp",         "BestRes.dat.~new.tmp",       "BestRes.dat.bak",
    };
    for (const std::string& name : players) {
        writeBytes(scratch / name, table);
    }
    ASSERT_EQ(inScratch().write(ChampTable{}).outcome, FileResult::Outcome::Done);
    ChampTable back;
    ASSERT_EQ(inScratch().read(back).outcome, FileResult::Outcome::Done);
    std::set<std::string> expected = players;
    expected.insert(kRecordsFileName);
    EXPECT_EQ(scratch.names(), expected);
    for (const std::string& name : players) {
        EXPECT_EQ(readBytes(scratch / name), table) << name;
    }
}

// A process id comes round again: a leftover that carries this very process's id, which this
// run never made, is as gone as any other.
TEST_F(StaleTemporaries, LeftoversOfGoneWritersGoWhateverProcessIdTheyCarry) {
    const unsigned long own = fileops::currentProcessId();
    const std::set<std::string> stale = {
        ofOurs("new", own, "00000000000000a1"),
        ofOurs("new", own + 4, "00000000000000a2"),
        ofOurs("new", 1, "00000000000000a3"),
    };
    for (const std::string& name : stale) {
        writeBytes(scratch / name, "stale");
    }
    // One that a running writer holds: this process, through a file of its own.
    fs::path held;
    fileops::Descriptor holding;
    ASSERT_FALSE(
        fileops::platform::createHeld(file(), fileops::Leftover::NewContent, held, holding));

    ASSERT_EQ(inScratch().write(ChampTable{}).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(scratch.names(), (std::set<std::string>{kRecordsFileName, held.filename().string()}));

    // Once its writer lets go, the next write clears it too.
    fileops::platform::removeHeld(held, holding);
    writeBytes(held, "left by a writer that ended");
    ASSERT_EQ(inScratch().write(ChampTable{}).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(scratch.names(), std::set<std::string>{kRecordsFileName});
}

// A clean-up of another copy claims the new file of a write that is still filling it: every
// name beside the file that the write has made by then is tried as a clean-up tries it, sharing
// nothing on Windows, and none is claimed; the new file then takes the file's place.
TEST_F(StaleTemporaries, ARunningWritesNewFileIsNeverClaimed) {
    writeBytes(file(), "old");
    fileops::platform::NewFile fresh;
    ASSERT_FALSE(fresh.create(file()));
    ASSERT_FALSE(fileops::writeAll(fresh.fd(), "new", systemWrite()));
    for (const fs::path& name : fileops::platform::namesBeside(file())) {
        fileops::Descriptor claimed;
        EXPECT_FALSE(fileops::platform::claimHeld(scratch / name.string(), claimed)) << name;
    }
    ASSERT_FALSE(fileops::platform::makeDurable(fresh.descriptor()));
    const std::error_code committed = fresh.commit();
    EXPECT_FALSE(committed) << committed.message();
    EXPECT_EQ(readBytes(file()), "new");
    EXPECT_EQ(scratch.names(), std::set<std::string>{kRecordsFileName});
}

}  // namespace
}  // namespace champions
