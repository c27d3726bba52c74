#pragma once
// The names of the temporary files that a write of the records file may leave beside it:
// "<file name>.<process id>-<number>.tmp". The process id lets a later write tell whether the
// writer still runs, so that what a killed write left behind can be removed, and nothing else.

#include <filesystem>
#include <optional>

namespace champions::fileops {

// The temporary beside file for the process and its count of temporaries so far.
std::filesystem::path temporaryBeside(const std::filesystem::path& file, unsigned long processId,
                                      unsigned number);

// The writer's process id when entry (a file name without directory) is a temporary of the
// file named fileName; none for every other name.
std::optional<unsigned long> temporaryOwner(const std::filesystem::path& entry,
                                            const std::filesystem::path& fileName);

}  // namespace champions::fileops
