#pragma once
// What the POSIX file operations of the records file share: the last error of the system,
// and the hold on a file that tells other writers that its writer still runs.

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace champions::fileops {

inline std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Takes the lock that a running writer keeps on the files it made beside the records file;
// false when another open file of them has it. The lock ends with the process, however it
// ends.
bool hold(int fd);

// Whether name still leads to the file open as fd: no other write's clean-up took the name
// away between its creation and the hold.
bool sameFile(const std::filesystem::path& name, int fd);

// The name by which the kernel links an unnamed file (O_TMPFILE) in; none without /proc.
std::string unnamedFilePath(int fd);

}  // namespace champions::fileops
