#pragma once
// What the POSIX file operations of the records file share: the last error of the system,
// and the hold on a file that tells other writers that its writer still runs.

#include <cerrno>
#include <system_error>

namespace champions::fileops {

inline std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Takes the lock that a running writer keeps on the files it made beside the records file;
// false when another open file of them has it. The lock ends with the process, however it
// ends.
bool hold(int fd);

}  // namespace champions::fileops
