#pragma once
// The file operations of the records file that the standard library does not offer. Their
// order of steps is written once (fileops.cpp), the steps once per platform
// (fileops_platform.h). Only a regular file is ever read or written: anything else at the
// path (a FIFO, a device, a socket, a directory), also as the target of a symbolic link, is
// refused at once and left as it is; opening never waits for another process. Memory stays
// bounded whatever the file's size.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace champions {

// Writes up to size bytes to the open file fd like the system's write(): returns the count
// written, or -1 with errno set. Tests put in one that fails or stops part way.
using WriteFunction = std::function<std::ptrdiff_t(int fd, const char* data, std::size_t size)>;

// The system's own write().
WriteFunction systemWrite();

namespace fileops {

// Up to limit bytes from the start of the file; a missing file is created empty first. What a
// killed write left beside the file is put right first (see replaceStart).
std::error_code readCreating(const std::filesystem::path& path, std::size_t limit,
                             std::string& bytes);

// Puts start over the first start.size() bytes of the file, keeping every byte beyond them;
// the file is never shortened, and a missing one is created. A file that may not be written
// is refused. Through a link the target is written and the link stays a link.
//
// A write that fails or is killed part way leaves the earlier file intact to every later
// read and write, and in time nothing beside it. Where little lies beyond start, the new
// content goes into a temporary file beside the file, is made durable, takes the old file's
// permission bits and owner (or attributes) and then its place in one rename. What lies
// beyond a larger start is never written again: start is written in place, after the old
// start has been made durable in a file beside it, which a failed write puts back at once
// and the next read or write puts back after a kill, with the file's old length; only over
// what that write made of the file, never over another file put in its place or a later
// table, beside which it is kept instead. A new file that may not take the file's place
// (another program holds the file open, on Windows) leaves start to be written in place the
// same way. Where the directory refuses a new file but the file itself may be written, start
// is written over the file in place instead, without that promise.
//
// A file keeper (filekeeper.h), where there is one, is told of every write that succeeded;
// its failure is the write's, and the file then holds the new start.
//
// Copies of the game side by side keep apart through a lock on the file itself: a write
// holds it alone from its clean-up of what killed writes left to the end of a write in
// place, and reads share it, so that no write keeps as its old start a file that another
// copy's clean-up is still putting right, and no read sees a start half written in place.
std::error_code replaceStart(const std::filesystem::path& path, std::string_view start,
                             const WriteFunction& write);

}  // namespace fileops
}  // namespace champions
