// The files that a write keeps beside the records file on Windows. A running writer holds
// each of them open, and another write's clean-up claims one only by opening it sharing
// nothing, which any open handle of it refuses; once its writer has ended, however it ended,
// nothing holds it any more. The new content takes the file's name through the very handle
// that holds it, so that it is never let go of on its way.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "fileops_platform.h"
#include "temporaryname.h"
#include "windowsfile.h"

namespace champions::fileops::platform {
namespace {

namespace fs = std::filesystem;

// Tries of fresh names before giving up, for names that other copies of the game took.
constexpr int kNameAttempts = 100;

// FileRenameInfoEx of later versions of Windows 10, which these headers name only for a later
// _WIN32_WINNT than the one they build for.
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

// Renames the open file, opened with the right to delete it, to name. Where the system offers
// it, a file in the way is replaced even while others have it open (readers share its
// deletion), as POSIX renames do; otherwise as Windows always has.
bool renameOpen(HANDLE file, const fs::path& name, bool replace) {
    const std::wstring path = name.wstring();
    const std::size_t nameBytes = (path.size() + 1) * sizeof(wchar_t);
    std::vector<std::byte> buffer(
        std::max(sizeof(FILE_RENAME_INFO), offsetof(FILE_RENAME_INFO, FileName) + nameBytes));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(path.size() * sizeof(wchar_t));
    std::memcpy(rename->FileName, path.c_str(), nameBytes);
    const DWORD size = static_cast<DWORD>(buffer.size());
    if (replace) {
        rename->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
        if (SetFileInformationByHandle(file, kFileRenameInfoEx, rename, size)) {
            return true;
        }
    }
    rename->Flags = 0;
    rename->ReplaceIfExists = replace ? TRUE : FALSE;
    return SetFileInformationByHandle(file, FileRenameInfo, rename, size);
}

}  // namespace

struct NewFile::Native {
    Descriptor fd;
    fs::path name;
    fs::path target;
    bool committed = false;
};

NewFile::NewFile() : native_(std::make_unique<Native>()) {}

NewFile::~NewFile() {
    if (!native_->committed && !native_->name.empty()) {
        native_->fd.close();
        DeleteFileW(native_->name.c_str());
    }
}

std::error_code NewFile::create(const fs::path& target) {
    native_->target = target;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const fs::path name = leftoverBeside(target, Leftover::NewContent);
        // Held while it is open, until it has taken the target's name (see commit): a clean-up
        // claims a file only sharing nothing, which no open handle of it allows. Everyone else
        // may open it as they may the file whose name it takes, also once it has.
        const HANDLE file =
            CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, kShareAll, nullptr,
                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            native_->name = name;
            native_->fd.reset(descriptorOver(file));
            return native_->fd.valid() ? std::error_code()
                                       : windowsError(ERROR_TOO_MANY_OPEN_FILES);
        }
        if (GetLastError() != ERROR_FILE_EXISTS) {
            return lastError();
        }
    }
    return windowsError(ERROR_FILE_EXISTS);
}

int NewFile::fd() const {
    return native_->fd.get();
}

const Descriptor& NewFile::descriptor() const {
    return native_->fd;
}

std::error_code NewFile::commit() {
    // Renamed through its own handle, never let go of before: closed first, it was another
    // write's clean-up to take in between. One rename within the directory, which NTFS
    // journals: afterwards the name holds either the old content or the new, never a part.
    const HANDLE file = handleOf(native_->fd);
    if (!renameOpen(file, native_->target, true)) {
        return lastError();
    }
    native_->committed = true;
    // The flush of the file commits NTFS's journal, and the new name with it; the content
    // itself is durable already.
    FlushFileBuffers(file);
    return native_->fd.close();
}

std::error_code createHeld(const fs::path& target, Leftover kind, fs::path& name, Descriptor& fd) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = leftoverBeside(target, kind);
        // Held from its creation on: others may read it, never write or delete it while it
        // is held.
        const HANDLE file =
            CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            fd.reset(descriptorOver(file));
            return fd.valid() ? std::error_code() : windowsError(ERROR_TOO_MANY_OPEN_FILES);
        }
        if (GetLastError() != ERROR_FILE_EXISTS) {
            return lastError();
        }
    }
    return windowsError(ERROR_FILE_EXISTS);
}

bool claimHeld(const fs::path& name, Descriptor& fd) {
    // Sharing nothing: refused while any writer still has it open.
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information) ||
        (information.dwFileAttributes &
         (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        CloseHandle(file);
        return false;
    }
    fd.reset(descriptorOver(file));
    return fd.valid();
}

bool removeHeld(const fs::path& name, Descriptor& fd) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    const bool marked = fd.valid() && SetFileInformationByHandle(handleOf(fd), FileDispositionInfo,
                                                                 &disposition, sizeof disposition);
    fd.close();
    return marked || DeleteFileW(name.c_str());
}

// Through the handle that holds it, which is the file's only one.
bool renameHeld(const fs::path&, const fs::path& aside, Descriptor& fd) {
    const bool renamed = fd.valid() && renameOpen(handleOf(fd), aside, false);
    fd.close();
    return renamed;
}

std::vector<fs::path> namesBeside(const fs::path& target) {
    std::vector<fs::path> names;
    fs::path pattern = target;
    pattern += L"?*";
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;  // none, or a directory that the operation itself reports on
    }
    do {
        names.emplace_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

}  // namespace champions::fileops::platform
