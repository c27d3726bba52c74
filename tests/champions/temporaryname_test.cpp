// The names of the temporary files beside the records file, and telling them from others.

#include "temporaryname.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace champions::fileops {
namespace {

namespace fs = std::filesystem;

TEST(TemporaryName, IsTheFileNameWithProcessAndNumber) {
    EXPECT_EQ(temporaryBeside(fs::path("games") / "BestRes.dat", 4242, 7),
              fs::path("games") / "BestRes.dat.4242-7.tmp");
    const fs::path name = temporaryBeside("BestRes.dat", 4294967295UL, 4294967295U);
    EXPECT_EQ(temporaryOwner(name, "BestRes.dat"), 4294967295UL);
}

TEST(TemporaryName, OnlyTheFilesOwnPatternHasAnOwner) {
    struct Case {
        std::string entry;
        std::optional<unsigned long> owner;
    };
    const std::vector<Case> cases = {
        {"BestRes.dat.123-0.tmp", 123},
        {"BestRes.dat.1-99.tmp", 1},
        {"BestRes.dat.0-1.tmp", std::nullopt},  // no process has id 0
        {"BestRes.dat.123-.tmp", std::nullopt},
        {"BestRes.dat.-5.tmp", std::nullopt},
        {"BestRes.dat.123.tmp", std::nullopt},
        {"BestRes.dat.12a-5.tmp", std::nullopt},
        {"BestRes.dat.12-5a.tmp", std::nullopt},
        {"BestRes.dat.12-5.tmp.bak", std::nullopt},
        {"BestRes.dat.12-5-6.tmp", std::nullopt},
        {"BestRes.dat.12345678901-1.tmp", std::nullopt},  // more digits than any process id
        {"BestRes.dat", std::nullopt},
        {"BestRes.dat.tmp", std::nullopt},
        {"Other.dat.123-0.tmp", std::nullopt},
        {"xBestRes.dat.123-0.tmp", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(temporaryOwner(c.entry, "BestRes.dat"), c.owner) << c.entry;
    }
}

}  // namespace
}  // namespace champions::fileops
