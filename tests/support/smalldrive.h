#pragma once
// The drive of 64 KiB for the full-disk tests: a small file system that the tests' fixture
// mounts (tests/champions/smalldrive.sh) and names in TSVETOGAD_SMALL_DRIVE; filling it, and
// the system's own text for a full disk.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "scratchdirectory.h"
#include "windowsapi.h"

namespace champions::testing {

// The drive, or none with why in reason (the test is then skipped with it).
inline std::optional<std::filesystem::path> smallDrive(std::string& reason) {
    const char* named = std::getenv("TSVETOGAD_SMALL_DRIVE");
    if (named == nullptr) {
        reason = "no small drive named (ctest mounts one)";
        return std::nullopt;
    }
    const std::filesystem::path drive = std::filesystem::u8path(named);
    if (std::filesystem::exists(drive / "not-a-small-drive")) {
        reason = readBytes(drive / "not-a-small-drive");
        return std::nullopt;
    }
    return drive;
}

// Fills the drive with one file, one block after another until no more fits; false when the
// drive takes far more than a small one would.
inline bool fillDrive(const std::filesystem::path& filler) {
    std::ofstream out(filler, std::ios::binary);
    const std::string block(512, 'f');
    for (int blocks = 0; blocks < 16 * 1024; ++blocks) {
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
        out.flush();
        if (!out.good()) {
            return true;
        }
    }
    return false;
}

// The system's own text for a full disk, as the game reports it.
inline std::string diskFullText() {
#ifdef _WIN32
    return systemText(ERROR_DISK_FULL);
#else
    return std::strerror(ENOSPC);
#endif
}

}  // namespace champions::testing
