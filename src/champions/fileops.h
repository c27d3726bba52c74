#pragma once
// The file operations of the records file that the standard library does not offer: reading
// a file that is created when missing, and replacing a file's content so that a crash or a
// full disk part way through never damages the earlier content. Each platform supplies them.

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

// Up to limit bytes from the start of the file; a missing file is created empty first.
std::error_code readCreating(const std::filesystem::path& path, std::size_t limit,
                             std::string& bytes);

// The whole content of a file that is about to be replaced, after checking that it may be
// written. A missing file gives no bytes and no error.
std::error_code readForReplace(const std::filesystem::path& path, std::string& bytes);

// Writes content beside the file, makes it durable, gives it the old file's permission bits
// and puts it in the file's place in one step. On failure the old file is untouched and
// nothing is left beside it.
std::error_code replaceContent(const std::filesystem::path& path, std::string_view content,
                               const WriteFunction& write);

}  // namespace fileops
}  // namespace champions
