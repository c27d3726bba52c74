#pragma once
// The file operations of the diary, from the platform: one open regular file, read at an
// offset or added to at its end. Anything but a regular file at the path (a directory, a
// FIFO, a device), also as the target of a link, is refused before it is used, and opening
// never waits for another process. The path names the file in Unicode on every platform.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace champions::diaryops {

class OpenFile {
public:
    OpenFile() = default;
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    // For adding at the end; a missing file is created empty.
    std::error_code openForAppend(const std::filesystem::path& path);
    // For reading; a missing file gives std::errc::no_such_file_or_directory.
    std::error_code openForReading(const std::filesystem::path& path);

    std::error_code size(std::uint64_t& bytes) const;
    // Up to size bytes from offset; got is 0 at the end of the file.
    std::error_code readAt(std::uint64_t offset, char* data, std::size_t size,
                           std::size_t& got) const;
    // Adds the bytes at the end of the file in one write and flushes them to the disk.
    std::error_code append(std::string_view bytes);
    // Reports the late errors of the system.
    std::error_code close();

private:
    std::intptr_t native_ = -1;
};

}  // namespace champions::diaryops
