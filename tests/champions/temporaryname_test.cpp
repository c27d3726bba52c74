// The names of the files beside the records file, and telling them from a player's files.

#include "temporaryname.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace champions::fileops {
namespace {

namespace fs = std::filesystem;

// Each name goes out through leftoverBeside and back through leftoverKind, which has to recognise
// what the other one makes.
TEST(TemporaryName, EachNameIsFreshAndKnownForItsKind) {
    std::set<fs::path> seen;
    for (int i = 0; i < 1000; ++i) {
        for (const Leftover kind : {Leftover::NewContent, Leftover::OldStart}) {
            const fs::path name = leftoverBeside(fs::path("games") / "BestRes.dat", kind);
            EXPECT_EQ(name.parent_path(), fs::path("games"));
            // Only the bare file name is passed, without its directory. An unrecognised name comes
            // back as nullopt, which equals neither kind, so it fails here too.
            EXPECT_EQ(leftoverKind(name.filename(), "BestRes.dat"), kind) << name;
            // The set outlives both loops, so all 2000 names must differ, across the kinds as well
            // as within one.
            EXPECT_TRUE(seen.insert(name).second) << name << " came twice";
        }
    }
}

TEST(TemporaryName, NamesAPlayerMightChooseAreNotOurs) {
    struct Case {
        std::string entry;
        std::optional<Leftover> kind;
    };
    const std::string random = "0123456789abcdef";
    const std::vector<Case> cases = {
        {"BestRes.dat.~new.123." + random + ".tmp", Leftover::NewContent},
        {"BestRes.dat.~old.4294967295." + random + ".tmp", Leftover::OldStart},
        // The names of earlier versions of the game, and a player's copies like them.
        {"BestRes.dat.123-0.tmp", std::nullopt},
        {"BestRes.dat.2024-12.tmp", std::nullopt},
        {"BestRes.dat.20241224-1.tmp", std::nullopt},
        {"BestRes.dat.~new.123.0123456789ABCDEF.tmp", std::nullopt},  // not our digits
        {"BestRes.dat.~new.123.0123456789abcde.tmp", std::nullopt},   // one too few
        {"BestRes.dat.~new.123." + random + "0.tmp", std::nullopt},
        {"BestRes.dat.~new.." + random + ".tmp", std::nullopt},
        {"BestRes.dat.~new.12345678901." + random + ".tmp", std::nullopt},
        {"BestRes.dat.~new.12a." + random + ".tmp", std::nullopt},
        {"BestRes.dat.~copy.123." + random + ".tmp", std::nullopt},
        {"BestRes.dat.~kept.123." + random + ".tmp", std::nullopt},
        {"BestRes.dat.~new.123." + random + ".tmp.bak", std::nullopt},
        {"BestRes.dat.~new.123." + random, std::nullopt},
        {"BestRes.dat", std::nullopt},
        {"BestRes.dat.~new.tmp", std::nullopt},
        {"Other.dat.~new.123." + random + ".tmp", std::nullopt},
        {"xBestRes.dat.~new.123." + random + ".tmp", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(leftoverKind(c.entry, "BestRes.dat"), c.kind) << c.entry;
    }
}

// A copy of an old start that no longer fits its file keeps its digits, under a name that no
// write takes for its own.
TEST(TemporaryName, ACopyKeptAsideIsNoLeftoverOfAnyWrite) {
    const fs::path games = fs::path("games");
    EXPECT_EQ(keptAside(games / "BestRes.dat.~old.4242.00000000000000c1.tmp"),
              games / "BestRes.dat.~kept.4242.00000000000000c1.tmp");
    EXPECT_EQ(keptAside(games / "BestRes.dat.~old.4294967295.0123456789abcdef.tmp"),
              games / "BestRes.dat.~kept.4294967295.0123456789abcdef.tmp");
    for (int i = 0; i < 100; ++i) {
        const fs::path copy = leftoverBeside(games / "BestRes.dat", Leftover::OldStart);
        const fs::path kept = keptAside(copy);
        EXPECT_EQ(kept.parent_path(), games);
        EXPECT_TRUE(kept.filename().string().starts_with("BestRes.dat.~kept.")) << kept;
        EXPECT_EQ(leftoverKind(kept.filename(), "BestRes.dat"), std::nullopt) << kept;
    }
}

}  // namespace
}  // namespace champions::fileops
