// A file replaced whole: afterwards it holds the new content and nothing else, shorter or
// longer than before, with nothing left beside it; the keeper is told once, with the new
// content in place. Where the keeper or the write fails, the old file is there byte for byte.

#include "wholefile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "fakekeeper.h"
#include "scratchdirectory.h"

namespace champions::fileops {
namespace {

using testing::FakeKeeper;
using testing::readBytes;
using testing::ScratchDirectory;
using testing::writeBytes;
namespace fs = std::filesystem;

const std::string kName = "BestRes.dat";

struct Case {
    // Doubles as the test's name suffix, so names must still differ once every character that is
    // not a letter or digit has become an underscore.
    const char* name;
    std::optional<std::string> old;  // none: no file there
    std::string content;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// failures then show the case's name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

const Case kCases[] = {
    {"shorter than before", std::string(2600, 'a'), std::string(1300, 'b')},
    {"longer than before", std::string(1300, 'a'), std::string(200000, 'c')},
    {"as long as before", std::string(1300, 'a'), std::string(1300, 'd')},
    {"where no file was", std::nullopt, std::string(1300, 'e')},
    {"empty", std::string(1300, 'a'), std::string()},
};

class WholeFileTest : public ::testing::TestWithParam<Case> {
protected:
    // A failed assertion in writeBytes returns only from that helper, but GoogleTest skips the
    // test body after a fatal failure in SetUp.
    void SetUp() override {
        if (GetParam().old) {
            writeBytes(path(), *GetParam().old);
        }
    }
    fs::path path() const { return scratch / kName; }
    // Checks the directory's names as well as the bytes, so a temporary file left beside an intact
    // old file fails too.
    void expectOldFile() const {
        if (GetParam().old) {
            EXPECT_EQ(readBytes(path()), *GetParam().old);
            EXPECT_EQ(scratch.names(), std::set<std::string>{kName});
        } else {
            EXPECT_FALSE(fs::exists(path()));
            EXPECT_TRUE(scratch.names().empty());
        }
    }

    ScratchDirectory scratch;
    // Not passed to the calls under test, which reach it all the same, so it has to exist before
    // they run.
    FakeKeeper keeper;
};

TEST_P(WholeFileTest, HoldsTheNewContentAndNothingElse) {
    ASSERT_FALSE(replaceWhole(path(), GetParam().content, systemWrite()));
    EXPECT_EQ(readBytes(path()), GetParam().content);
    EXPECT_EQ(fs::file_size(path()), GetParam().content.size());
    EXPECT_EQ(scratch.names(), std::set<std::string>{kName});
    // Fatal, because the next lines index the first entry.
    ASSERT_EQ(keeper.told.size(), 1u);
    EXPECT_EQ(keeper.told[0].path, path());
    EXPECT_EQ(keeper.told[0].bytes, GetParam().content);
}

// Putting the old file back is not reported to the keeper, so one call is expected here, against
// two after an undo. Where no file was, none may remain.
TEST_P(WholeFileTest, AKeeperThatFailsPutsTheOldFileBack) {
    keeper.fails = [](const fs::path&) { return true; };
    EXPECT_EQ(replaceWhole(path(), GetParam().content, systemWrite()),
              std::make_error_code(std::errc::no_space_on_device));
    // The keeper was told of the new content in place: it is what failed to last.
    ASSERT_EQ(keeper.told.size(), 1u);
    EXPECT_EQ(keeper.told[0].bytes, GetParam().content);
    expectOldFile();
}

TEST_P(WholeFileTest, AWriteThatFailsPartWayLeavesTheOldFile) {
    int calls = 0;
    // The first call takes at most 100 bytes and the second fails with EIO, so the error comes
    // with part of the content already written.
    const WriteFunction failing = [&calls](int fd, const char* data, std::size_t size) {
        if (++calls > 1) {
            errno = EIO;
            return std::ptrdiff_t(-1);
        }
        return systemWrite()(fd, data, std::min<std::size_t>(size, 100));
    };
    // The extra 300 bytes make a second call necessary in every case: for the empty content, 100
    // are written and 200 are still due when the write fails.
    const std::string content = GetParam().content + std::string(300, 'x');
    EXPECT_TRUE(replaceWhole(path(), content, failing));
    EXPECT_TRUE(keeper.told.empty());
    expectOldFile();
}

TEST_P(WholeFileTest, AnUndoneReplacementGivesTheOldFileBackToTheKeeper) {
    WholeReplacement replacement;
    ASSERT_FALSE(replacement.prepare(path(), GetParam().content, systemWrite()));
    ASSERT_FALSE(replacement.commit());
    ASSERT_FALSE(replacement.undo());
    // A file that was missing comes back empty, which reads as a missing one.
    const std::string old = GetParam().old.value_or("");
    EXPECT_EQ(readBytes(path()), old);
    // Holds for the missing file too: undoing leaves an empty file under the name, so
    // expectOldFile would not fit here.
    EXPECT_EQ(scratch.names(), std::set<std::string>{kName});
    ASSERT_EQ(keeper.told.size(), 2u);
    EXPECT_EQ(keeper.told[1].bytes, old);
}

// The inner block ends the replacement's life before the checks, so its destructor has to have
// removed whatever prepare put beside the file.
TEST_P(WholeFileTest, APreparedReplacementNotCommittedChangesNothing) {
    {
        WholeReplacement replacement;
        ASSERT_FALSE(replacement.prepare(path(), GetParam().content, systemWrite()));
    }
    EXPECT_TRUE(keeper.told.empty());
    expectOldFile();
}

INSTANTIATE_TEST_SUITE_P(Contents, WholeFileTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here: "as
                             // long as before" becomes "as_long_as_before".
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(WholeFile, AFolderInThePlaceIsRefusedAndStays) {
    ScratchDirectory scratch;
    FakeKeeper keeper;
    fs::create_directory(scratch / kName);
    EXPECT_TRUE(replaceWhole(scratch / kName, "content", systemWrite()));
    EXPECT_TRUE(fs::is_directory(scratch / kName));
    EXPECT_EQ(scratch.names(), std::set<std::string>{kName});
    EXPECT_TRUE(keeper.told.empty());
}

}  // namespace
}  // namespace champions::fileops
