#pragma once
// The named temporary file that new content is written into before it takes a file's place,
// under a name of temporaryname.h, and the removal of those that killed writers left behind.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <filesystem>

namespace champions::fileops {

// A new file for writing beside target; INVALID_HANDLE_VALUE with the last error set when the
// directory refuses it.
HANDLE createTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& created);

// Removes the temporaries of target whose writing process no longer runs.
void removeStaleTemporaries(const std::filesystem::path& target);

}  // namespace champions::fileops
