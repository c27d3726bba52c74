// The steps of the records file's operations through the Win32 API. Errors of the system come
// with the system's own description of them (in the user's language), also a full disk, and a
// file marked read-only is refused, as Windows itself refuses to write it. Only a file on a
// disk is a records file: a path that names a device, a pipe or a directory is refused. A
// symbolic link or a junction (a reparse point) is followed to the file it names, which is
// written; the link itself is never replaced by a plain file.

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fileerrors.h"
#include "fileops_platform.h"
#include "processid.h"
#include "windowsfile.h"

namespace champions {

// WriteFile itself rather than the C library's write, so that a failure leaves the system's
// own code in GetLastError() for the message (the C library knows only its English texts).
WriteFunction systemWrite() {
    return [](int fd, const char* data, std::size_t size) -> std::ptrdiff_t {
        const HANDLE file = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
        DWORD written = 0;
        if (!WriteFile(file, data, static_cast<DWORD>(std::min<std::size_t>(size, INT_MAX)),
                       &written, nullptr)) {
            const DWORD code = GetLastError();
            errno = code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL ? ENOSPC : EIO;
            SetLastError(code);
            return -1;
        }
        return static_cast<std::ptrdiff_t>(written);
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

namespace fs = std::filesystem;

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
std::error_code openRegular(const fs::path& path, DWORD access, DWORD disposition, Descriptor& fd,
                            BY_HANDLE_FILE_INFORMATION& information) {
    const HANDLE file = CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return lastError();
    }
    if (std::error_code error = regularOnly(file, information)) {
        CloseHandle(file);
        return error;
    }
    fd.reset(descriptorOver(file));
    if (!fd.valid()) {
        return windowsError(ERROR_TOO_MANY_OPEN_FILES);
    }
    return {};
}

// The path the system gives for an open file, without the "\\?\" that it puts before a drive.
fs::path finalPath(HANDLE file) {
    std::vector<wchar_t> text(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetFinalPathNameByHandleW(file, text.data(), static_cast<DWORD>(text.size()),
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) {
            return {};
        }
        if (length < text.size()) {
            std::wstring path(text.data(), length);
            if (path.starts_with(L"\\\\?\\") && path.size() > 6 && path[5] == L':') {
                path.erase(0, 4);
            }
            return path;
        }
        text.resize(length + 1);
    }
}

}  // namespace

std::error_code windowsError(DWORD code) {
    static const WindowsErrorCategory category;
    return {static_cast<int>(code), category};
}

int descriptorOver(HANDLE handle) {
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return -1;
    }
    ::_setmode(fd, _O_BINARY);  // the bytes as they are, no line-end translation
    return fd;
}

HANDLE handleOf(const Descriptor& fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd.get()));
}

std::error_code Descriptor::close() {
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::_close(fd) != 0) {
        return {errno, std::generic_category()};
    }
    return {};
}

unsigned long currentProcessId() {
    return GetCurrentProcessId();
}

namespace platform {

std::error_code followLinks(const fs::path& path, fs::path& target) {
    target = path;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return {};  // a missing file is made where the path says
    }
    const bool reparsePoint = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    // Opened without access rights, only to ask the system where it leads: it follows every
    // link on the way, also those it does not mark as reparse points (wine shows the links
    // of the file system below it as plain files).
    const HANDLE file = CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const fs::path final = file == INVALID_HANDLE_VALUE ? fs::path() : finalPath(file);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
    if (!final.empty()) {
        target = final;
    } else if (reparsePoint) {
        return linkNotFollowed();  // never replaced by a plain file: refused
    }
    return {};
}

std::error_code openForReading(const fs::path& path, Descriptor& fd) {
    BY_HANDLE_FILE_INFORMATION information{};
    return openRegular(path, GENERIC_READ, OPEN_ALWAYS, fd, information);
}

std::error_code openForWriting(const fs::path& path, Descriptor& fd, std::uint64_t& size,
                               bool& inPlaceOnly) {
    // Opened for writing, so that the system says now whether it may be written: a file
    // locked by another program or denied by its access rights.
    BY_HANDLE_FILE_INFORMATION information{};
    if (std::error_code error =
            openRegular(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, fd, information)) {
        return error;
    }
    // An administrator's process may still open a read-only file for writing, and renaming
    // over it works for anyone. The mark was set on purpose, so the file is refused here with
    // the error that Windows gives for writing it.
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        fd.close();
        return windowsError(ERROR_ACCESS_DENIED);
    }
    size = (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
    // What is still a reparse point after the links were followed (a file kept in the cloud,
    // a deduplicated one) holds something of its own that a plain file would lose.
    inPlaceOnly = (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    return {};
}

bool isMissing(const std::error_code& error) {
    return error == windowsError(ERROR_FILE_NOT_FOUND);
}

bool directoryRefuses(const std::error_code& error) {
    return error == windowsError(ERROR_ACCESS_DENIED);
}

std::error_code readAt(const Descriptor& fd, std::uint64_t offset, char* data, std::size_t size,
                       std::size_t& got) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD read = 0;
    got = 0;
    if (!ReadFile(handleOf(fd), data, static_cast<DWORD>(std::min<std::size_t>(size, INT_MAX)),
                  &read, &at)) {
        return GetLastError() == ERROR_HANDLE_EOF ? std::error_code() : lastError();
    }
    got = read;
    return {};
}

std::error_code seekTo(const Descriptor& fd, std::uint64_t offset) {
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(handleOf(fd), to, nullptr, FILE_BEGIN)) {
        return lastError();
    }
    return {};
}

std::error_code setLength(const Descriptor& fd, std::uint64_t length) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(length);
    if (!SetFileInformationByHandle(handleOf(fd), FileEndOfFileInfo, &end, sizeof end)) {
        return lastError();
    }
    return {};
}

// The volume's serial number and the file's number on it.
std::error_code identity(const Descriptor& fd, std::string& file) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handleOf(fd), &information)) {
        return lastError();
    }
    char text[32];
    std::snprintf(text, sizeof text, "%08lx:%08lx%08lx",
                  static_cast<unsigned long>(information.dwVolumeSerialNumber),
                  static_cast<unsigned long>(information.nFileIndexHigh),
                  static_cast<unsigned long>(information.nFileIndexLow));
    file = text;
    return {};
}

// NTFS journals the names in a directory and flushes a file's own entry with it.
std::error_code makeDurable(const Descriptor& fd) {
    if (!FlushFileBuffers(handleOf(fd))) {
        return lastError();
    }
    return {};
}

// Keeps what the old file was marked with (hidden, archive, not indexed); read-only never
// gets here.
std::error_code takeOverAttributes(const Descriptor& old, const Descriptor& fresh) {
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handleOf(old), &information)) {
        return lastError();
    }
    const DWORD oldAttributes = information.dwFileAttributes;
    FILE_BASIC_INFO basic{};
    basic.FileAttributes =
        (oldAttributes & kKept) != 0 ? oldAttributes & kKept : FILE_ATTRIBUTE_NORMAL;
    if (!SetFileInformationByHandle(handleOf(fresh), FileBasicInfo, &basic, sizeof basic)) {
        return lastError();
    }
    return {};
}

void beforeWrite() {
    SetLastError(ERROR_SUCCESS);
}

std::error_code writeFailure() {
    const DWORD code = GetLastError();
    if (code != ERROR_SUCCESS) {
        return windowsError(code);
    }
    return {errno, std::generic_category()};
}

std::error_code openExisting(const fs::path& path, Descriptor& fd) {
    BY_HANDLE_FILE_INFORMATION information{};
    return openRegular(path, GENERIC_READ, OPEN_EXISTING, fd, information);
}

// Writing access, not only FILE_APPEND_DATA, so that a failed append can be cut back; the
// appends of two copies are kept apart by lockAppends, and each writes at the end it found
// under the lock.
std::error_code openForAppend(const fs::path& path, Descriptor& fd) {
    BY_HANDLE_FILE_INFORMATION information{};
    return openRegular(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, fd, information);
}

std::error_code sizeOf(const Descriptor& fd, std::uint64_t& size) {
    LARGE_INTEGER bytes{};
    if (!GetFileSizeEx(handleOf(fd), &bytes)) {
        return lastError();
    }
    size = static_cast<std::uint64_t>(bytes.QuadPart);
    return {};
}

std::error_code cutTo(const Descriptor& fd, std::uint64_t size) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFileInformationByHandle(handleOf(fd), FileEndOfFileInfo, &end, sizeof end)) {
        return lastError();
    }
    return {};
}

// The lock of appends is one byte far beyond any diary's end: a lock of Windows forbids
// others to read and write the bytes it covers, and no reader must be kept from the lines.
constexpr DWORD kAppendLockHigh = 0x40000000;

bool lockAppends(const Descriptor& fd) {
    OVERLAPPED at{};
    at.OffsetHigh = kAppendLockHigh;
    return LockFileEx(handleOf(fd), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                      &at) != 0;
}

void unlockAppends(const Descriptor& fd) {
    OVERLAPPED at{};
    at.OffsetHigh = kAppendLockHigh;
    UnlockFileEx(handleOf(fd), 0, 1, 0, &at);
}

// One byte far beyond any table, as the diary's lock of appends is, so that it keeps no one
// from reading or writing the records.
constexpr DWORD kRecordsLockHigh = 0x40000000;

// Without LOCKFILE_FAIL_IMMEDIATELY, on a handle opened for synchronous use: waits until the
// byte is free.
std::error_code lockRecords(const Descriptor& fd, bool exclusive) {
    OVERLAPPED at{};
    at.OffsetHigh = kRecordsLockHigh;
    if (!LockFileEx(handleOf(fd), exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0, 0, 1, 0, &at)) {
        return lastError();
    }
    return {};
}

// Let go of at once: a close, too, ends the lock, but the system does so when it comes to it.
void unlockRecords(const Descriptor& fd) {
    OVERLAPPED at{};
    at.OffsetHigh = kRecordsLockHigh;
    UnlockFileEx(handleOf(fd), 0, 1, 0, &at);
}

// Names in the directory are durable once written through (see makeDurable and commit).
void syncDirectory(const fs::path&) {}

}  // namespace platform
}  // namespace fileops
}  // namespace champions
