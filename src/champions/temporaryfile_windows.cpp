#include "temporaryfile_windows.h"

#include <atomic>

#include "temporaryname.h"

namespace champions::fileops {
namespace {

namespace fs = std::filesystem;

// Tries of fresh names before giving up, for names that other copies of the game took.
constexpr int kNameAttempts = 100;

bool processRuns(unsigned long id) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (process == nullptr) {
        // No such process; any other refusal (access denied) is of one that exists.
        return GetLastError() != ERROR_INVALID_PARAMETER;
    }
    const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return runs;
}

}  // namespace

HANDLE createTemporaryBeside(const fs::path& target, fs::path& created) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        created = temporaryBeside(target, GetCurrentProcessId(), counter++);
        HANDLE handle = CreateFileW(created.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            return handle;
        }
    }
    return INVALID_HANDLE_VALUE;
}

void removeStaleTemporaries(const fs::path& target) {
    fs::path pattern = target;
    pattern += L".*.tmp";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;  // none, or a directory that the write itself reports on
    }
    const fs::path fileName = target.filename();
    do {
        const auto owner = temporaryOwner(found.cFileName, fileName);
        if (owner && !processRuns(*owner)) {
            DeleteFileW((target.parent_path() / found.cFileName).c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

}  // namespace champions::fileops
