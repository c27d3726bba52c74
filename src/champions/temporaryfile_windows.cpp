// The files that a write keeps beside the records file on Windows. A running writer holds
// each of them open without sharing its deletion, so that another write's clean-up cannot
// take it; once its writer has ended, however it ended, nothing holds it any more.

#include <string>

#include "fileops_platform.h"
#include "temporaryname.h"
#include "windowsfile.h"

namespace champions::fileops::platform {
namespace {

namespace fs = std::filesystem;

// Tries of fresh names before giving up, for names that other copies of the game took.
constexpr int kNameAttempts = 100;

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
        // Shared with nobody: its writer alone has it open while it runs.
        const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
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
    if (std::error_code error = native_->fd.close()) {
        return error;
    }
    // One rename within the directory, which NTFS journals: afterwards the name holds either
    // the old content or the new, never a part. Write-through returns only once the rename is
    // on the disk.
    if (!MoveFileExW(native_->name.c_str(), native_->target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return lastError();
    }
    native_->committed = true;
    return {};
}

std::error_code createHeld(const fs::path& name, Descriptor& fd) {
    // Others may read it, never write or delete it while it is held.
    const HANDLE file =
        CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return lastError();
    }
    fd.reset(descriptorOver(file));
    return fd.valid() ? std::error_code() : windowsError(ERROR_TOO_MANY_OPEN_FILES);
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

void removeHeld(const fs::path& name, Descriptor& fd) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    const bool marked = fd.valid() && SetFileInformationByHandle(handleOf(fd), FileDispositionInfo,
                                                                 &disposition, sizeof disposition);
    fd.close();
    if (!marked) {
        DeleteFileW(name.c_str());
    }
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
