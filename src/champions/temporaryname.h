#pragma once
// The names of the files that a write of the records file keeps beside it for a moment:
// "<file name>.~new.<process id>.<16 hex digits>.tmp" for new content on its way to the
// file's place, and "<file name>.~old.<process id>.<16 hex digits>.tmp" for the earlier start
// of a file written in place. Such a copy of an earlier start that can never go back into its
// file (the file is another by now) is kept as "<file name>.~kept.<the same digits>.tmp",
// which no write takes for its own. No player names a copy like that, and the random part means
// that no two writes, not even of two processes with the same id, share a name. Whether
// its writer still runs is told by the file itself (it is held while its writer lives), never
// by the name, since process ids come round again.

#include <filesystem>
#include <optional>

namespace champions::fileops {

enum class Leftover {
    NewContent,  // dropped when found: the write never took the file's place
    OldStart,    // the file's start before an in-place write that may not have ended
};

// A fresh name beside file, for this process.
std::filesystem::path leftoverBeside(const std::filesystem::path& file, Leftover kind);

// The name that the copy of an old start named copy takes when it is kept aside.
std::filesystem::path keptAside(const std::filesystem::path& copy);

// What entry (a file name without directory) is, when it is one of these names for the file
// named fileName; none for every other name.
std::optional<Leftover> leftoverKind(const std::filesystem::path& entry,
                                     const std::filesystem::path& fileName);

}  // namespace champions::fileops
