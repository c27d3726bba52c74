// Writes of the records file killed at random moments, again and again: after every kill the
// file holds one whole table (the one before or one of those written) with what lies beyond
// record 50, and no kill leaves temporary files piling up beside it. A write links its
// temporary file in only for the instant before the rename, and the next write removes what
// a killed writer left there, so at most one can be found after any kill, and none after a
// write that completed.
//
// TSVETOGAD_KILLS=1000 sets the number of kills for a longer measurement.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "recordsfile.h"
#include "scratchrecords.h"
#include "tableimage.h"

namespace champions {
namespace {

using testing::imageOf;
using testing::readBytes;
using testing::ScratchRecordsTest;
using testing::utf8;
using testing::writeBytes;
namespace fs = std::filesystem;

constexpr int kDefaultKills = 150;
const std::string kTail = "kept beyond the table";

int killCount() {
    const char* wanted = std::getenv("TSVETOGAD_KILLS");
    return wanted != nullptr && std::atoi(wanted) > 0 ? std::atoi(wanted) : kDefaultKills;
}

ChampTable tableOf(const std::string& player) {
    ChampTable table;
    for (int row = 0; row < kRows; ++row) {
        table[row] = {player + " " + std::to_string(row), std::to_string(row) + ",5"};
    }
    return table;
}

class KilledWritesTest : public ScratchRecordsTest {
protected:
    RecordsFile records() const { return inScratch(); }

    // A copy of the game that confirms its champions window over and over, until killed.
    pid_t startWriter() const {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const RecordsFile file = records();
            for (;;) {
                file.write(tableA);
                file.write(tableB);
            }
        }
        return pid;
    }

    int leftBeside() const { return static_cast<int>(scratch.names().size()) - 1; }

    const ChampTable tableA = tableOf("Алиса");
    const ChampTable tableB = tableOf("Борис");
};

TEST_F(KilledWritesTest, AKilledWriteLeavesAWholeTableAndNoPileOfTemporaryFiles) {
    const std::string initial = std::string(kFileSize, ' ') + kTail;
    const std::set<std::string> whole = {initial, imageOf(tableA) + kTail, imageOf(tableB) + kTail};
    writeBytes(file(), initial);

    // Moments up to a few writes long, so that kills fall into every part of a write.
    const auto begin = std::chrono::steady_clock::now();
    ASSERT_EQ(records().write(tableOf("Проба")).outcome, FileResult::Outcome::Done);
    writeBytes(file(), initial);
    const auto oneWrite = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - begin);
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> moment(0, 3 * oneWrite.count() + 200);

    const int kills = killCount();
    int killsLeavingAFile = 0;
    int mostLeft = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t writer = startWriter();
        ASSERT_GT(writer, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ASSERT_EQ(::kill(writer, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);

        ASSERT_EQ(whole.count(readBytes(file())), 1u) << "kill " << kill << ", seed " << seed;
        const int left = leftBeside();
        killsLeavingAFile += left > 0 ? 1 : 0;
        mostLeft = std::max(mostLeft, left);
        ASSERT_LE(left, 1) << "kill " << kill << ", seed " << seed;
    }

    ASSERT_EQ(records().write(tableA).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(readBytes(file()), imageOf(tableA) + kTail);
    EXPECT_EQ(scratch.names(), std::set<std::string>{kRecordsFileName});

    RecordProperty("kills", kills);
    RecordProperty("killsLeavingAFile", killsLeavingAFile);
    RecordProperty("mostLeftAtOnce", mostLeft);
    std::printf("%d kills; after %d of them a temporary file was found, at most %d at once\n",
                kills, killsLeavingAFile, mostLeft);
}

}  // namespace
}  // namespace champions
