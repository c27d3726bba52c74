// A records file with much beyond record 50: the write keeps all of it byte for byte while
// holding only a small part in memory at a time, and a sparse file stays sparse.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "recordsfile.h"
#include "scratchrecords.h"
#include "tableimage.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace champions {
namespace {

using testing::readBytes;
using testing::imageOf;
using testing::sampleTable;
using testing::ScratchRecordsTest;
using testing::utf8;
using testing::writeBytes;
namespace fs = std::filesystem;

std::string randomBytes(std::size_t size) {
    std::mt19937 random(20261222);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

using LargeRecordsFileTest = ScratchRecordsTest;

TEST_F(LargeRecordsFileTest, ATailOfManyBlocksIsKeptByteForByte) {
    // Odd sizes, so that no piece of the copy ends on a round boundary.
    for (const std::size_t tailSize : {std::size_t{1}, std::size_t{65535}, std::size_t{300007}}) {
        const std::string tail = randomBytes(tailSize);
        writeBytes(file(), std::string(kFileSize, 'o') + tail);
        ASSERT_EQ(inScratch().write(sampleTable()).outcome, FileResult::Outcome::Done);
        const std::string bytes = readBytes(file());
        ASSERT_EQ(bytes.size(), kFileSize + tailSize);
        EXPECT_EQ(bytes.substr(0, kFileSize), imageOf(sampleTable()));
        EXPECT_TRUE(bytes.substr(kFileSize) == tail) << "the tail of " << tailSize << " bytes";
        EXPECT_EQ(scratch.names(), std::set<std::string>{kRecordsFileName});
    }
}

#ifndef _WIN32
#if defined(__SANITIZE_ADDRESS__)
#define TSVETOGAD_ADDRESS_LIMIT_WORKS 0  // the sanitizer reserves terabytes of address space
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TSVETOGAD_ADDRESS_LIMIT_WORKS 0
#endif
#endif
#ifndef TSVETOGAD_ADDRESS_LIMIT_WORKS
#define TSVETOGAD_ADDRESS_LIMIT_WORKS 1
#endif

constexpr off_t kGiB = off_t{1} << 30;

void writeAt(const fs::path& path, off_t offset, const std::string& bytes) {
    std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(offset);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good());
}

std::string readAt(const fs::path& path, off_t offset, std::size_t size) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(offset);
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    return bytes.substr(0, static_cast<std::size_t>(in.gcount()));
}

off_t allocatedBytes(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return status.st_blocks * 512;
}

// Ends the process: with 0 when the write was done within an address space of 1 GiB.
[[noreturn]] void writeWithinOneGigabyte(const RecordsFile& records, const ChampTable& table) {
    const rlimit limit{kGiB, kGiB};
    ::setrlimit(RLIMIT_AS, &limit);
    const FileResult result = records.write(table);
    ::_exit(result.outcome == FileResult::Outcome::Done ? 0 : 1);
}

// 8 GiB with data only at the start, in the middle and at the end. The write runs in a
// child whose address space is limited to far less than the file, so that holding the file
// in memory ends the child; under AddressSanitizer, which reserves terabytes of address
// space, without the limit.
TEST_F(LargeRecordsFileTest, AnEightGigabyteSparseFileIsWrittenInBoundedMemoryAndStaysSparse) {
    const off_t size = 8 * kGiB;
    writeBytes(file(), std::string(kFileSize, 'o'));
    fs::resize_file(file(), static_cast<std::uintmax_t>(size));
    writeAt(file(), 4 * kGiB, "middle");
    writeAt(file(), size - 3, "end");
    if (allocatedBytes(file()) > 16 * 1024 * 1024) {
        GTEST_SKIP() << "the file system of " << scratch.path() << " has no sparse files";
    }

    if (TSVETOGAD_ADDRESS_LIMIT_WORKS) {
        EXPECT_EXIT(writeWithinOneGigabyte(inScratch(), sampleTable()),
                    ::testing::ExitedWithCode(0), "");
    } else {  // the memory is not measured, the rest is
        ASSERT_EQ(inScratch().write(sampleTable()).outcome, FileResult::Outcome::Done);
    }

    EXPECT_EQ(fs::file_size(file()), static_cast<std::uintmax_t>(size));
    EXPECT_EQ(readAt(file(), 0, kFileSize), imageOf(sampleTable()));
    EXPECT_EQ(readAt(file(), 4 * kGiB, 6), "middle");
    EXPECT_EQ(readAt(file(), size - 3, 3), "end");
    EXPECT_LT(allocatedBytes(file()), 16 * 1024 * 1024) << "the holes were filled in";
    EXPECT_EQ(scratch.names(), std::set<std::string>{kRecordsFileName});
}
#endif

}  // namespace
}  // namespace champions
