#pragma once
// Errors of the records file that the system has no code of its own for. They come back as
// std::error_code like the system's errors, and their message is what the player reads.

#include <system_error>

namespace champions::fileops {

// Something other than a regular file (a FIFO, a device, a socket) stands at the path or is
// the target of the link there. A directory is told with the system's own code instead.
std::error_code notARegularFile();

// The path is a link (a reparse point) that leads to no file the system can name.
std::error_code linkNotFollowed();

}  // namespace champions::fileops
