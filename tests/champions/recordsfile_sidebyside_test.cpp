// Copies of the game side by side in one directory: one opening its champions window again
// and again (a read) while another confirms it again and again (a write), and two confirming
// at once. No write and no read ever fails because of the other copy's clean-up of what
// writes leave beside the file, whether the file is replaced by a new one (little beyond the
// table) or written in place (much beyond it), and once the copies have ended nothing lies
// beside the file. The copies are threads of the game's own file code here, each with its own
// open files, which the system keeps apart as it keeps those of two processes: locks and
// sharing are per open file, on both platforms.

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "recordsfile.h"
#include "scratchrecords.h"
#include "tableimage.h"

namespace champions {
namespace {

using testing::imageOf;
using testing::readBytes;
using testing::ScratchRecordsTest;
using testing::writeBytes;

constexpr int kWritesEach = 300;

ChampTable tableOf(const std::string& player) {
    ChampTable table;
    for (int row = 0; row < kRows; ++row) {
        table[row] = {player + " " + std::to_string(row), std::to_string(row) + ",5"};
    }
    return table;
}

struct Tail {
    const char* road;
    std::size_t size;
};

// Little beyond the table: the file is replaced by a new one; much: its start is written in
// place, with the old start kept beside it meanwhile.
const Tail kTails[] = {{"replaced", 10}, {"written in place", 100 * 1024}};

class SideBySideTest : public ScratchRecordsTest {
protected:
    // What went wrong in a copy, the first failure of each kind.
    struct Failures {
        int count = 0;
        std::string first;
        void add(const FileResult& result) {
            if (result.outcome != FileResult::Outcome::Done && count++ == 0) {
                first = result.error;
            }
        }
    };

    // A copy confirming its champions window `writes` times, with two tables by turns.
    std::thread writer(const ChampTable& first, const ChampTable& second, Failures& failures) {
        return std::thread([this, &first, &second, &failures] {
            const RecordsFile records = inScratch();
            for (int i = 0; i < kWritesEach; ++i) {
                failures.add(records.write(i % 2 == 0 ? first : second));
            }
        });
    }

    // A copy opening its champions window until told to stop; at least once.
    std::thread reader(const std::atomic<bool>& stop, Failures& failures, int& reads) {
        return std::thread([this, &stop, &failures, &reads] {
            const RecordsFile records = inScratch();
            do {
                ChampTable seen;
                failures.add(records.read(seen));
                ++reads;
            } while (!stop.load());
        });
    }

    const ChampTable tableA = tableOf("Алиса");
    const ChampTable tableB = tableOf("Борис");
    const ChampTable tableC = tableOf("Вера");
    const ChampTable tableD = tableOf("Глеб");
};

TEST_F(SideBySideTest, WritesBesideALoopOfReadsNeverFail) {
    for (const Tail& tail : kTails) {
        const std::string beyond(tail.size, 't');
        writeBytes(file(), imageOf(tableA) + beyond);
        Failures writes, reads;
        int readCount = 0;
        std::atomic<bool> stop{false};
        std::thread reading = reader(stop, reads, readCount);
        std::thread writing = writer(tableA, tableB, writes);
        writing.join();
        stop = true;
        reading.join();

        EXPECT_EQ(writes.count, 0)
            << tail.road << ": of " << kWritesEach << ", the first: " << writes.first;
        EXPECT_EQ(reads.count, 0) << tail.road << ": of " << readCount
                                  << ", the first: " << reads.first;
        EXPECT_TRUE(readBytes(file()) == imageOf(tableB) + beyond) << tail.road;
        EXPECT_EQ(scratch.names(), std::set<std::string>{kRecordsFileName}) << tail.road;
        RecordProperty(std::string("reads, ") + tail.road, readCount);
    }
}

TEST_F(SideBySideTest, TwoCopiesWritingBesideAReaderNeverFail) {
    for (const Tail& tail : kTails) {
        const std::string beyond(tail.size, 't');
        writeBytes(file(), imageOf(tableA) + beyond);
        Failures writesOfOne, writesOfOther, reads;
        int readCount = 0;
        std::atomic<bool> stop{false};
        std::thread reading = reader(stop, reads, readCount);
        std::thread one = writer(tableA, tableB, writesOfOne);
        std::thread other = writer(tableC, tableD, writesOfOther);
        one.join();
        other.join();
        stop = true;
        reading.join();

        EXPECT_EQ(writesOfOne.count, 0) << tail.road << ", the first: " << writesOfOne.first;
        EXPECT_EQ(writesOfOther.count, 0) << tail.road << ", the first: " << writesOfOther.first;
        EXPECT_EQ(reads.count, 0) << tail.road << ": of " << readCount
                                  << ", the first: " << reads.first;
        const std::string bytes = readBytes(file());
        EXPECT_EQ(bytes.size(), kFileSize + tail.size) << tail.road;
        if (tail.size < 1024) {  // replaced whole: the last table of one of the two
            EXPECT_TRUE(bytes == imageOf(tableB) + beyond || bytes == imageOf(tableD) + beyond);
        }
        EXPECT_EQ(scratch.names(), std::set<std::string>{kRecordsFileName}) << tail.road;
    }
}

}  // namespace
}  // namespace champions
