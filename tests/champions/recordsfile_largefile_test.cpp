// A records file with much beyond record 50: the write never rewrites what lies beyond the
// table, keeps all of it byte for byte, holds only a small part in memory at a time, and a
// sparse file stays sparse. The table itself is then written in place, and a write that fails
// or is killed part way still leaves the earlier table to every read of the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "recordsfile.h"
#include "scratchrecords.h"
#include "stoppedwrite.h"
#include "tableimage.h"
#include "windowsapi.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif
#include <unistd.h>

#include <cerrno>

namespace champions {
namespace {

using testing::imageOf;
using testing::readBytes;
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

constexpr std::int64_t kGiB = std::int64_t{1} << 30;

void writeAt(const fs::path& path, std::int64_t offset, const std::string& bytes) {
    std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(offset);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good());
}

std::string readAt(const fs::path& path, std::int64_t offset, std::size_t size) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(offset);
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    return bytes.substr(0, static_cast<std::size_t>(in.gcount()));
}

// What the file takes on the disk, holes not counted.
std::int64_t allocatedBytes(const fs::path& path) {
#ifdef _WIN32
    // The smaller of two answers: wine gives a sparse file's whole length for the first,
    // Windows may count clusters that hold no data in the second.
    DWORD high = 0;
    const DWORD low = GetCompressedFileSizeW(path.c_str(), &high);
    EXPECT_FALSE(low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) << path;
    const auto compressed = static_cast<std::int64_t>((std::uint64_t{high} << 32) | low);
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    FILE_STANDARD_INFO standard{};
    EXPECT_TRUE(GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard));
    CloseHandle(file);
    return std::min<std::int64_t>(compressed, standard.AllocationSize.QuadPart);
#else
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return static_cast<std::int64_t>(status.st_blocks) * 512;
#endif
}

// A file of size bytes with the table's 1300 bytes of 'o' at its start, "middle" halfway and
// "end" at its end, and holes between them.
void makeSparse(const fs::path& path, std::int64_t size) {
    writeBytes(path, std::string(kFileSize, 'o'));
#ifdef _WIN32
    // NTFS allocates what a file is lengthened by unless it is marked sparse first, and the
    // C library (behind resize_file) lengthens a file by writing zeros.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD returned = 0;
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    LARGE_INTEGER end{};
    end.QuadPart = size;
    EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file));
    CloseHandle(file);
#else
    fs::resize_file(path, static_cast<std::uintmax_t>(size));
#endif
    writeAt(path, size / 2, "middle");
    writeAt(path, size - 3, "end");
}

constexpr std::int64_t kSmall = 16 * 1024 * 1024;

// After a write of the sample table over a file that makeSparse made.
void expectSparseAndWhole(const fs::path& file, std::int64_t size) {
    EXPECT_EQ(fs::file_size(file), static_cast<std::uintmax_t>(size));
    EXPECT_EQ(readAt(file, 0, kFileSize), imageOf(sampleTable()));
    EXPECT_EQ(readAt(file, size / 2, 6), "middle");
    EXPECT_EQ(readAt(file, size - 3, 3), "end");
    EXPECT_LT(allocatedBytes(file), kSmall) << "the holes were filled in";
}

TEST_F(LargeRecordsFileTest, AGigabyteSparseFileStaysSparseAndWhole) {
    const std::int64_t size = kGiB;
    makeSparse(file(), size);
    if (const std::int64_t taken = allocatedBytes(file()); taken > kSmall) {
        GTEST_SKIP() << "the file system of " << scratch.path() << " has no sparse files: " << taken
                     << " bytes taken";
    }
    ASSERT_EQ(inScratch().write(sampleTable()).outcome, FileResult::Outcome::Done);
    expectSparseAndWhole(file(), size);
    EXPECT_EQ(scratch.names(), std::set<std::string>{kRecordsFileName});
}

TEST_F(LargeRecordsFileTest, WhatLiesBeyondTheTableIsNeverWrittenAgain) {
    const std::string original = std::string(kFileSize, 'o') + randomBytes(3 * 1024 * 1024);
    writeBytes(file(), original);
    std::size_t written = 0;
    const WriteFunction counting = [&](int fd, const char* data, std::size_t size) {
        const std::ptrdiff_t done = systemWrite()(fd, data, size);
        written += done > 0 ? static_cast<std::size_t>(done) : 0;
        return done;
    };
    ASSERT_EQ(inScratch(counting).write(sampleTable()).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(written, kFileSize);
    const std::string bytes = readBytes(file());
    EXPECT_EQ(bytes.substr(0, kFileSize), imageOf(sampleTable()));
    EXPECT_TRUE(bytes.substr(kFileSize) == original.substr(kFileSize));
    EXPECT_EQ(scratch.names(), std::set<std::string>{kRecordsFileName});
}

WriteFunction stopAfter100(bool killed) {
    return testing::stopAfter(100, killed);
}

void writeKilled(const RecordsFile& records) {
    testing::writeKilled(records, sampleTable());
}

TEST_F(LargeRecordsFileTest, AWriteInPlaceFailingPartWayPutsTheOldTableBack) {
    const std::string original = std::string(kFileSize, 'o') + randomBytes(200000);
    writeBytes(file(), original);
    EXPECT_EQ(inScratch(stopAfter100(false)).write(sampleTable()).outcome,
              FileResult::Outcome::Failed);
    EXPECT_TRUE(readBytes(file()) == original) << "the old table is back at once";
    EXPECT_EQ(scratch.names(), std::set<std::string>{kRecordsFileName});
}

TEST_F(LargeRecordsFileTest, AWriteInPlaceKilledPartWayIsPutRightByTheNextRead) {
    const std::string original = std::string(kFileSize, 'o') + randomBytes(200000);
    writeBytes(file(), original);
    writeKilled(inScratch(stopAfter100(true)));
    EXPECT_EQ(readAt(file(), 0, 100), imageOf(sampleTable()).substr(0, 100))
        << "the kill came after the first 100 bytes were written";

    ChampTable back;
    ASSERT_EQ(inScratch().read(back).outcome, FileResult::Outcome::Done);
    EXPECT_EQ(back[0].name, std::string(20, 'o'));
    EXPECT_EQ(back[49].proc, std::string(6, 'o'));
    EXPECT_TRUE(readBytes(file()) == original);
    EXPECT_EQ(scratch.names(), std::set<std::string>{kRecordsFileName});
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
    const std::int64_t size = 8 * kGiB;
    makeSparse(file(), size);
    if (allocatedBytes(file()) > kSmall) {
        GTEST_SKIP() << "the file system of " << scratch.path() << " has no sparse files";
    }

    if (TSVETOGAD_ADDRESS_LIMIT_WORKS) {
        EXPECT_EXIT(writeWithinOneGigabyte(inScratch(), sampleTable()),
                    ::testing::ExitedWithCode(0), "");
    } else {  // the memory is not measured, the rest is
        ASSERT_EQ(inScratch().write(sampleTable()).outcome, FileResult::Outcome::Done);
    }

    expectSparseAndWhole(file(), size);
    EXPECT_EQ(scratch.names(), std::set<std::string>{kRecordsFileName});
}
#endif

}  // namespace
}  // namespace champions
