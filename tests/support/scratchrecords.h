#pragma once
// A test with a scratch directory of its own as the current directory of the records file.

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "recordsfile.h"
#include "scratchdirectory.h"

namespace champions::testing {

class ScratchRecordsTest : public ::testing::Test {
protected:
    // The records file of the scratch directory, written through write (the system's own
    // write when none is given).
    RecordsFile inScratch(WriteFunction write = {}) const {
        return RecordsFile([dir = utf8(scratch.path())] { return dir; }, std::move(write));
    }
    std::filesystem::path file() const { return scratch / kRecordsFileName; }

    ScratchDirectory scratch;
};

}  // namespace champions::testing
