// The records file through the Win32 API. Errors of the system come with the system's own
// description of them (in the user's language), and a file marked read-only is refused,
// as Windows itself refuses to write it. Only a file on a disk is a records file: a path that
// names a device, a pipe or a directory is refused.

#include "fileops.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "fileerrors.h"
#include "temporaryfile_windows.h"

namespace champions {

WriteFunction systemWrite() {
    return [](int fd, const char* data, std::size_t size) -> std::ptrdiff_t {
        return ::_write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
    };
}

namespace fileops {
namespace {

// The system's description of a Win32 error code, UTF-8.
class WindowsErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "windows"; }

    std::string message(int code) const override {
        wchar_t* text = nullptr;
        const DWORD length = FormatMessageW(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        std::string utf8;
        if (length != 0) {
            const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length),
                                                 nullptr, 0, nullptr, nullptr);
            utf8.resize(static_cast<std::size_t>(size));
            WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), size,
                                nullptr, nullptr);
        }
        LocalFree(text);
        // The system ends its descriptions with a line break, which a message box shows as an
        // empty line.
        while (!utf8.empty() &&
               (utf8.back() == '\n' || utf8.back() == '\r' || utf8.back() == ' ')) {
            utf8.pop_back();
        }
        return utf8.empty() ? "Windows error " + std::to_string(code) : utf8;
    }
};

std::error_code windowsError(DWORD code) {
    static const WindowsErrorCategory category;
    return {static_cast<int>(code), category};
}

std::error_code lastError() {
    return windowsError(GetLastError());
}

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    std::error_code close() {
        HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        if (handle != INVALID_HANDLE_VALUE && !CloseHandle(handle)) {
            return lastError();
        }
        return {};
    }

private:
    HANDLE handle_;
};

// Other programs may read, write or rename the file meanwhile, as they may while it is
// closed; the file is open only for the moment of one transfer.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::error_code readUpTo(HANDLE file, std::size_t limit, std::string& bytes) {
    bytes.clear();
    char buffer[4096];
    while (bytes.size() < limit) {
        const DWORD wanted = static_cast<DWORD>(std::min(sizeof buffer, limit - bytes.size()));
        DWORD got = 0;
        if (!ReadFile(file, buffer, wanted, &got, nullptr)) {
            return lastError();
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, got);
    }
    return {};
}

// The descriptor that the write function takes, over a handle it then owns.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(HANDLE handle) { reset(handle); }
    void reset(HANDLE handle) {
        close();
        if (handle != INVALID_HANDLE_VALUE) {
            fd_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
            if (fd_ < 0) {
                CloseHandle(handle);
            } else {
                ::_setmode(fd_, _O_BINARY);  // the bytes as they are, no line-end translation
            }
        }
    }
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    HANDLE handle() const { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd_)); }
    std::error_code close() {
        int fd = fd_;
        fd_ = -1;
        if (fd >= 0 && ::_close(fd) != 0) {
            return {errno, std::generic_category()};
        }
        return {};
    }

private:
    int fd_ = -1;
};

std::error_code writeAll(int fd, std::string_view content, const WriteFunction& write) {
    while (!content.empty()) {
        std::ptrdiff_t written = write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {errno, std::generic_category()};
        }
        if (written == 0) {
            return std::make_error_code(std::errc::io_error);  // no progress: give up
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// The file whose content is replaced: through a symbolic link, its target, so that the link
// stays a link.
std::filesystem::path replacedFile(const std::filesystem::path& path) {
    std::error_code ignored;
    if (!std::filesystem::is_symlink(path, ignored)) {
        return path;
    }
    std::filesystem::path real = std::filesystem::canonical(path, ignored);
    return ignored ? path : real;
}

// Keeps what the old file was marked with (hidden, archive, not indexed); read-only never
// gets here.
std::error_code takeOverAttributes(HANDLE file, DWORD oldAttributes) {
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    FILE_BASIC_INFO info{};
    info.FileAttributes =
        (oldAttributes & kKept) != 0 ? oldAttributes & kKept : FILE_ATTRIBUTE_NORMAL;
    if (!SetFileInformationByHandle(file, FileBasicInfo, &info, sizeof info)) {
        return lastError();
    }
    return {};
}

// The piece of a large file that is in memory at a time while it is copied.
constexpr DWORD kCopyBlock = 64 * 1024;

// A file on a disk, not a device, a pipe or a directory (which CreateFileW already refuses
// unless asked for one).
std::error_code regularOnly(HANDLE file, BY_HANDLE_FILE_INFORMATION& information) {
    if (GetFileType(file) != FILE_TYPE_DISK) {
        return notARegularFile();
    }
    if (!GetFileInformationByHandle(file, &information)) {
        return lastError();
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return windowsError(ERROR_ACCESS_DENIED);
    }
    return {};
}

// Opening a device or a pipe never waits here; what was opened is checked before any use.
HANDLE openRegular(const std::filesystem::path& path, DWORD access, DWORD disposition,
                   BY_HANDLE_FILE_INFORMATION& information, std::error_code& error) {
    HANDLE file = CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = lastError();
        return file;
    }
    error = regularOnly(file, information);
    if (error) {
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

// The records file opened for reading and writing, checked as above.
HANDLE openForWriting(const std::filesystem::path& path, BY_HANDLE_FILE_INFORMATION& information,
                      std::error_code& error) {
    return openRegular(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, information, error);
}

// Copies the bytes of from between offset and end to the end of to, one block at a time.
std::error_code copyBeyond(HANDLE from, std::uint64_t offset, std::uint64_t end, int to,
                           const WriteFunction& write) {
    std::vector<char> block(kCopyBlock);
    while (offset < end) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        const DWORD wanted = static_cast<DWORD>(std::min<std::uint64_t>(kCopyBlock, end - offset));
        DWORD got = 0;
        if (!ReadFile(from, block.data(), wanted, &got, &at)) {
            return GetLastError() == ERROR_HANDLE_EOF ? std::error_code() : lastError();
        }
        if (got == 0) {
            break;  // shortened meanwhile by someone else
        }
        if (std::error_code error = writeAll(to, {block.data(), got}, write)) {
            return error;
        }
        offset += got;
    }
    return {};
}

// The file that is there to be replaced, open for reading and writing.
struct OldFile {
    Descriptor fd;
    DWORD attributes = 0;
    std::uint64_t size = 0;
};

std::error_code fillTemporary(Descriptor& fd, std::string_view start, const OldFile* old,
                              const WriteFunction& write) {
    if (std::error_code error = writeAll(fd.get(), start, write)) {
        return error;
    }
    if (old != nullptr) {
        if (old->size > start.size()) {
            if (std::error_code error =
                    copyBeyond(old->fd.handle(), start.size(), old->size, fd.get(), write)) {
                return error;
            }
        }
        if (std::error_code error = takeOverAttributes(fd.handle(), old->attributes)) {
            return error;
        }
    }
    if (!FlushFileBuffers(fd.handle())) {
        return lastError();
    }
    return {};
}

// A refusal of the directory, not of the file: the file may still be written in place.
bool directoryRefuses(const std::error_code& error) {
    return error == windowsError(ERROR_ACCESS_DENIED);
}

struct Attempt {
    std::error_code error;
    bool directoryRefused = false;
};

// Closes the old file before the rename: Windows may refuse to replace a file that is open.
Attempt replaceAtomically(const std::filesystem::path& target, std::string_view start, OldFile* old,
                          const WriteFunction& write) {
    std::filesystem::path temporary;
    Descriptor fd(createTemporaryBeside(target, temporary));
    if (!fd.valid()) {
        const std::error_code error = lastError();
        return {error, directoryRefuses(error)};
    }
    std::error_code error = fillTemporary(fd, start, old, write);
    if (std::error_code closing = fd.close(); !error) {
        error = closing;
    }
    if (error) {
        DeleteFileW(temporary.c_str());
        return {error, false};
    }
    if (old != nullptr) {
        old->fd.close();
    }
    // One rename within the directory, which NTFS journals: afterwards the name holds either
    // the old content or the new, never a part. Write-through returns only once the rename is
    // on the disk.
    if (!MoveFileExW(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = lastError();
        DeleteFileW(temporary.c_str());
        return {error, directoryRefuses(error)};
    }
    return {};
}

std::error_code overwriteInPlace(const std::filesystem::path& target, OldFile& old,
                                 std::string_view start, const WriteFunction& write) {
    if (!old.fd.valid()) {  // closed for a rename that was then refused
        std::error_code error;
        BY_HANDLE_FILE_INFORMATION information{};
        old.fd.reset(openForWriting(target, information, error));
        if (error) {
            return error;
        }
    }
    if (::_lseeki64(old.fd.get(), 0, SEEK_SET) != 0) {
        return {errno, std::generic_category()};
    }
    if (std::error_code error = writeAll(old.fd.get(), start, write)) {
        return error;
    }
    if (!FlushFileBuffers(old.fd.handle())) {
        return lastError();
    }
    return old.fd.close();
}

}  // namespace

std::error_code readCreating(const std::filesystem::path& path, std::size_t limit,
                             std::string& bytes) {
    std::error_code error;
    BY_HANDLE_FILE_INFORMATION information{};
    Handle file(openRegular(path, GENERIC_READ, OPEN_ALWAYS, information, error));
    if (error) {
        return error;
    }
    if (std::error_code reading = readUpTo(file.get(), limit, bytes)) {
        return reading;
    }
    return file.close();
}

std::error_code replaceStart(const std::filesystem::path& path, std::string_view start,
                             const WriteFunction& write) {
    const std::filesystem::path target = replacedFile(path);
    OldFile old;
    // Opened for writing, so that the system says now whether it may be written: a file
    // locked by another program or denied by its access rights, or one marked read-only.
    std::error_code error;
    BY_HANDLE_FILE_INFORMATION information{};
    old.fd.reset(openForWriting(target, information, error));
    const bool hadOld = !error;
    if (!hadOld && error != windowsError(ERROR_FILE_NOT_FOUND)) {
        return error;
    }
    if (hadOld) {
        // An administrator's process may still open a read-only file for writing, and
        // renaming over it works for anyone. The mark was set on purpose, so the file is
        // refused here with the error that Windows gives for writing it.
        old.attributes = information.dwFileAttributes;
        if ((old.attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            return windowsError(ERROR_ACCESS_DENIED);
        }
        old.size = (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
    }
    removeStaleTemporaries(target);
    const Attempt atomic = replaceAtomically(target, start, hadOld ? &old : nullptr, write);
    if (atomic.directoryRefused && hadOld) {
        return overwriteInPlace(target, old, start, write);
    }
    return atomic.error;
}

}  // namespace fileops
}  // namespace champions
