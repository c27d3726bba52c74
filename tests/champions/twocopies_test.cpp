// Two copies of the game that share one current directory: each confirmation of the champions
// window writes the whole table, so that whatever one copy reads is entirely one copy's table,
// never a mix of two, and the later confirmation wins. The copies are real processes here.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "champrec.h"
#include "recordsfile.h"
#include "scratchrecords.h"
#include "tableimage.h"

namespace champions {
namespace {

using testing::imageOf;
using testing::readBytes;
using testing::ScratchRecordsTest;
namespace fs = std::filesystem;

constexpr int kWritesEach = 200;

// A table that differs from another copy's in every row, so that any mix shows.
ChampTable tableOf(const std::string& player) {
    ChampTable table;
    for (int row = 0; row < kRows; ++row) {
        table[row] = {player + " " + std::to_string(row), std::to_string(row) + ",5"};
    }
    return table;
}

// What reading gives back after the table was written: both texts at their field widths.
ChampTable asStored(const ChampTable& table) {
    ChampTable stored;
    std::transform(table.begin(), table.end(), stored.begin(),
                   [](const ChampRow& row) { return fromRecord(toRecord(row)); });
    return stored;
}

bool sameTable(const ChampTable& a, const ChampTable& b) {
    return std::equal(a.begin(), a.end(), b.begin(), [](const ChampRow& x, const ChampRow& y) {
        return x.name == y.name && x.proc == y.proc;
    });
}

// Writes one record per call, so that each write of the file takes long enough for the other
// copy and the reader to come in between its parts.
WriteFunction recordByRecord() {
    return [](int fd, const char* data, std::size_t size) -> std::ptrdiff_t {
        return ::write(fd, data, std::min(size, ChampRec::kSize));
    };
}

class TwoCopiesTest : public ScratchRecordsTest {
protected:
    RecordsFile records() const { return inScratch(recordByRecord()); }

    // A copy of the game confirming its champions window `writes` times with `table`.
    pid_t startCopy(const ChampTable& table, int writes) const {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const RecordsFile file = records();
            for (int i = 0; i < writes; ++i) {
                if (file.write(table).outcome != FileResult::Outcome::Done) {
                    ::_exit(1);
                }
            }
            ::_exit(0);
        }
        return pid;
    }

    // The copy's exit status once it has ended; -1 while it runs (without waiting).
    static int exitStatus(pid_t pid, bool wait) {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, wait ? 0 : WNOHANG);
        if (ended == 0) {
            return -1;
        }
        return ended == pid && WIFEXITED(status) ? WEXITSTATUS(status) : 255;
    }

    void runCopy(const ChampTable& table) {
        const pid_t copy = startCopy(table, 1);
        ASSERT_GT(copy, 0);
        ASSERT_EQ(exitStatus(copy, true), 0);
    }

    const ChampTable initial = tableOf("Начало");
    const ChampTable tableA = tableOf("Алиса");
    const ChampTable tableB = tableOf("Борис");
};

TEST_F(TwoCopiesTest, EveryReadDuringConcurrentConfirmationsIsOneWholeTable) {
    ASSERT_EQ(records().write(initial).outcome, FileResult::Outcome::Done);
    const ChampTable storedInitial = asStored(initial), storedA = asStored(tableA),
                     storedB = asStored(tableB);

    const pid_t copyA = startCopy(tableA, kWritesEach);
    const pid_t copyB = startCopy(tableB, kWritesEach);
    ASSERT_GT(copyA, 0);
    ASSERT_GT(copyB, 0);

    int reads = 0, readsA = 0, readsB = 0, mixed = 0;
    int statusA = -1, statusB = -1;
    std::string firstMix;
    while (statusA < 0 || statusB < 0) {
        ChampTable seen;
        ASSERT_EQ(records().read(seen).outcome, FileResult::Outcome::Done);
        ++reads;
        if (sameTable(seen, storedA)) {
            ++readsA;
        } else if (sameTable(seen, storedB)) {
            ++readsB;
        } else if (!sameTable(seen, storedInitial)) {
            if (mixed++ == 0) {
                firstMix = imageOf(seen);
            }
        }
        if (statusA < 0)
            statusA = exitStatus(copyA, false);
        if (statusB < 0)
            statusB = exitStatus(copyB, false);
    }

    EXPECT_EQ(statusA, 0);
    EXPECT_EQ(statusB, 0);
    EXPECT_EQ(mixed, 0) << "of " << reads << " reads; the first:\n" << firstMix;
    const std::string last = readBytes(file());
    EXPECT_TRUE(last == imageOf(tableA) || last == imageOf(tableB));
    // Nothing of the copies' writing is left beside the file.
    EXPECT_EQ(scratch.names(), std::set<std::string>{kRecordsFileName});
    RecordProperty("reads", reads);
    RecordProperty("readsOfA", readsA);
    RecordProperty("readsOfB", readsB);
}

TEST_F(TwoCopiesTest, TheLaterConfirmationReplacesEveryRowOfTheEarlierOne) {
    ASSERT_EQ(records().write(initial).outcome, FileResult::Outcome::Done);

    runCopy(tableA);
    runCopy(tableB);
    EXPECT_EQ(readBytes(file()), imageOf(tableB));

    runCopy(tableA);
    EXPECT_EQ(readBytes(file()), imageOf(tableA));
    ChampTable seen;
    ASSERT_EQ(records().read(seen).outcome, FileResult::Outcome::Done);
    EXPECT_TRUE(sameTable(seen, asStored(tableA)));
}

}  // namespace
}  // namespace champions
