#pragma once
// A write of the records file that stops part way, as a full disk or a kill stops it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include "champtable.h"
#include "recordsfile.h"

namespace champions::testing {

struct Killed {};

// Writes the first `bytes` bytes it is given, then fails as a full disk would, or ends the
// write as a kill would. A kill ends the process on Linux, in a child of the test that shares
// its scratch directory. A death test on Windows starts the test program anew, with a scratch
// directory of its own, so there an exception ends the write instead; it leaves the files as
// a kill does, closed and with nothing after the write run.
inline WriteFunction stopAfter(std::size_t bytes, bool killed) {
    return [killed, left = bytes](int fd, const char* data,
                                  std::size_t size) mutable -> std::ptrdiff_t {
        if (left == 0) {
            if (killed) {
#ifdef _WIN32
                throw Killed{};
#else
                ::_exit(7);
#endif
            }
            errno = EIO;
            return -1;
        }
        const std::size_t part = std::min(size, left);
        left -= part;
        return ::write(fd, data, static_cast<unsigned>(part));
    };
}

// A write of table through records that stopAfter(…, true) ends.
inline void writeKilled(const RecordsFile& records, const ChampTable& table) {
#ifdef _WIN32
    EXPECT_THROW(records.write(table), Killed);
#else
    EXPECT_EXIT(records.write(table), ::testing::ExitedWithCode(7), "");
#endif
}

}  // namespace champions::testing
