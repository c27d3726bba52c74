// The records file through the Win32 API. Errors of the system come with the system's own
// description of them (in the user's language), and a file marked read-only is refused,
// as Windows itself refuses to write it.

#include "fileops.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <string>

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
    explicit Descriptor(HANDLE handle) {
        if (handle != INVALID_HANDLE_VALUE) {
            fd_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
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

// A new file beside path under a name unique among copies of the program that share the
// directory.
HANDLE createBeside(const std::filesystem::path& path, std::filesystem::path& created) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = path;
        created +=
            "." + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++) + ".tmp";
        HANDLE handle = CreateFileW(created.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            return handle;
        }
    }
    return INVALID_HANDLE_VALUE;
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

std::error_code writeDurably(Descriptor& fd, std::string_view content, const WriteFunction& write,
                             const DWORD* oldAttributes) {
    if (std::error_code error = writeAll(fd.get(), content, write)) {
        return error;
    }
    if (oldAttributes != nullptr) {
        if (std::error_code error = takeOverAttributes(fd.handle(), *oldAttributes)) {
            return error;
        }
    }
    if (!FlushFileBuffers(fd.handle())) {
        return lastError();
    }
    return {};
}

}  // namespace

std::error_code readCreating(const std::filesystem::path& path, std::size_t limit,
                             std::string& bytes) {
    Handle file(CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        return lastError();
    }
    if (std::error_code error = readUpTo(file.get(), limit, bytes)) {
        return error;
    }
    return file.close();
}

std::error_code readForReplace(const std::filesystem::path& path, std::string& bytes) {
    bytes.clear();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return GetLastError() == ERROR_FILE_NOT_FOUND ? std::error_code() : lastError();
    }
    // An administrator's process may still open a read-only file for writing, and renaming
    // over it works for anyone. The mark was set on purpose, so the file is refused here with
    // the error that Windows gives for writing it.
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return windowsError(ERROR_ACCESS_DENIED);
    }
    // Opened for writing as well, so that the system says now whether it may be written: a
    // directory, a file locked by another program or denied by its access rights.
    Handle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        return lastError();
    }
    if (std::error_code error = readUpTo(file.get(), static_cast<std::size_t>(-1), bytes)) {
        return error;
    }
    return file.close();
}

std::error_code replaceContent(const std::filesystem::path& path, std::string_view content,
                               const WriteFunction& write) {
    const std::filesystem::path target = replacedFile(path);
    const DWORD oldAttributes = GetFileAttributesW(target.c_str());
    const bool hadOld = oldAttributes != INVALID_FILE_ATTRIBUTES;

    std::filesystem::path temporary;
    Descriptor fd(createBeside(target, temporary));
    if (!fd.valid()) {
        return lastError();
    }
    std::error_code error = writeDurably(fd, content, write, hadOld ? &oldAttributes : nullptr);
    if (std::error_code closing = fd.close(); !error) {
        error = closing;
    }
    // One rename within the directory, which NTFS journals: afterwards the name holds either
    // the old content or the new, never a part. Write-through returns only once the rename is
    // on the disk.
    if (!error && !MoveFileExW(temporary.c_str(), target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = lastError();
    }
    if (error) {
        DeleteFileW(temporary.c_str());
        return error;
    }
    return {};
}

}  // namespace fileops
}  // namespace champions
