// The diary's file operations through the Win32 API: the wide-character calls, so that the
// Cyrillic name is the same on every code page. Errors come with the system's own
// description of them, in the user's language.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <string>

#include "diaryfile_platform.h"
#include "fileerrors.h"
#include "windowsfile.h"

namespace champions::diaryops {
namespace {

using fileops::windowsError;

std::error_code lastError() {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
        return std::make_error_code(std::errc::no_such_file_or_directory);
    }
    return windowsError(code);
}

HANDLE handleOf(std::intptr_t native) {
    return reinterpret_cast<HANDLE>(native);
}

// Other programs may read, write or rename the file meanwhile, as a spreadsheet that has it
// open may.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opening a device or a pipe never waits here; what was opened is checked before any use.
std::error_code openRegular(const std::filesystem::path& path, DWORD access, DWORD disposition,
                            std::intptr_t& native) {
    HANDLE file = CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return lastError();
    }
    std::error_code error;
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file) != FILE_TYPE_DISK) {
        error = fileops::notARegularFile();
    } else if (!GetFileInformationByHandle(file, &information)) {
        error = lastError();
    } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        error = windowsError(ERROR_ACCESS_DENIED);
    }
    if (error) {
        CloseHandle(file);
        return error;
    }
    native = reinterpret_cast<std::intptr_t>(file);
    return {};
}

}  // namespace

OpenFile::~OpenFile() {
    close();
}

std::error_code OpenFile::openForAppend(const std::filesystem::path& path) {
    // Writing only at the end: the system puts every write after whatever is there.
    return openRegular(path, GENERIC_READ | FILE_APPEND_DATA, OPEN_ALWAYS, native_);
}

std::error_code OpenFile::openForReading(const std::filesystem::path& path) {
    return openRegular(path, GENERIC_READ, OPEN_EXISTING, native_);
}

std::error_code OpenFile::size(std::uint64_t& bytes) const {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handleOf(native_), &size)) {
        return lastError();
    }
    bytes = static_cast<std::uint64_t>(size.QuadPart);
    return {};
}

std::error_code OpenFile::readAt(std::uint64_t offset, char* data, std::size_t size,
                                 std::size_t& got) const {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD read = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!ReadFile(handleOf(native_), data, wanted, &read, &at)) {
        if (GetLastError() == ERROR_HANDLE_EOF) {
            got = 0;
            return {};
        }
        return lastError();
    }
    got = read;
    return {};
}

std::error_code OpenFile::append(std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!WriteFile(handleOf(native_), bytes.data(), wanted, &written, nullptr)) {
            return lastError();
        }
        if (written == 0) {
            return windowsError(ERROR_WRITE_FAULT);
        }
        bytes.remove_prefix(written);
    }
    if (!FlushFileBuffers(handleOf(native_))) {
        return lastError();
    }
    return {};
}

std::error_code OpenFile::close() {
    const std::intptr_t native = native_;
    native_ = -1;
    if (native != -1 && !CloseHandle(handleOf(native))) {
        return lastError();
    }
    return {};
}

}  // namespace champions::diaryops
