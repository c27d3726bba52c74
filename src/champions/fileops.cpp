// The order of the steps of reading and writing the records file, the same on every platform;
// fileops_posix.cpp and fileops_windows.cpp supply the steps.
//
// A write takes one of two roads. Where the file has nothing or little beyond the new start,
// the new content goes into a temporary file that takes the file's place in one rename, so
// that any reader sees either the old file or the new one. A file with more beyond the start
// than kMovedTail is never copied: its start is written in place, after the old start has
// been put durably into a file beside it; a write that fails part way puts the old start
// back at once, and one that was killed is put right by the next read or write of the game,
// before anything else. Either way nothing lies beside the file once a write has ended.

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "fileops.h"
#include "fileops_platform.h"
#include "temporaryname.h"

namespace champions::fileops {
namespace {

namespace fs = std::filesystem;

// The most beyond the start that moves with it into a new file; the piece of the tail in
// memory at a time while it does.
constexpr std::size_t kMovedTail = 64 * 1024;

// Ends the copy of an old start beside the file, so that one cut short by a kill is known.
constexpr std::string_view kOldStartEnd = "\nBestRes.dat old start, complete\n";

}  // namespace

std::error_code writeAll(int fd, std::string_view content, const WriteFunction& write) {
    while (!content.empty()) {
        platform::beforeWrite();
        const std::ptrdiff_t written = write(fd, content.data(), content.size());
        if (written < 0) {
            const std::error_code failure = platform::writeFailure();  // before errno is read
            if (errno == EINTR) {
                continue;
            }
            return failure;
        }
        if (written == 0) {
            return std::make_error_code(std::errc::io_error);  // no progress: give up
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

std::error_code readUpTo(const Descriptor& fd, std::uint64_t offset, std::size_t limit,
                         std::string& bytes) {
    bytes.clear();
    char buffer[4096];
    while (bytes.size() < limit) {
        std::size_t got = 0;
        const std::size_t wanted = std::min(sizeof buffer, limit - bytes.size());
        if (std::error_code error =
                platform::readAt(fd, offset + bytes.size(), buffer, wanted, got)) {
            return error;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, got);
    }
    return {};
}

namespace {

std::error_code writeAt(const Descriptor& fd, std::string_view bytes, const WriteFunction& write) {
    if (std::error_code error = platform::seekTo(fd, 0)) {
        return error;
    }
    if (std::error_code error = writeAll(fd.get(), bytes, write)) {
        return error;
    }
    return platform::makeDurable(fd);
}

// The old start that a killed in-place write left beside target goes back into it.
bool putBack(const fs::path& target, const Descriptor& copy) {
    std::string bytes;
    if (readUpTo(copy, 0, kMovedTail, bytes)) {
        return false;
    }
    if (!bytes.ends_with(kOldStartEnd)) {
        return true;  // cut short before the file itself was touched: nothing to put back
    }
    bytes.resize(bytes.size() - kOldStartEnd.size());
    Descriptor file;
    std::uint64_t size = 0;
    bool inPlaceOnly = false;
    if (const std::error_code error = platform::openForWriting(target, file, size, inPlaceOnly)) {
        return platform::isMissing(error);  // kept for a later write that may, unless gone
    }
    return !writeAt(file, bytes, systemWrite()) && !file.close();
}

// What writes of this file left beside it, whose writers no longer run: new content that never
// took the file's place is dropped, and an old start goes back into the file first. What a
// running writer holds, and every name that is not one of ours, is left alone.
void clearLeftovers(const fs::path& target) {
    const fs::path directory = target.parent_path();
    for (const fs::path& name : platform::namesBeside(target)) {
        const std::optional<Leftover> kind = leftoverKind(name, target.filename());
        if (!kind) {
            continue;
        }
        const fs::path path = directory / name;
        Descriptor held;
        if (!platform::claimHeld(path, held)) {
            continue;
        }
        if (*kind == Leftover::OldStart && !putBack(target, held)) {
            continue;
        }
        platform::removeHeld(path, held);
    }
}

std::error_code fillNewFile(const platform::NewFile& fresh, std::string_view start,
                            const Descriptor* old, const WriteFunction& write) {
    if (std::error_code error = writeAll(fresh.fd(), start, write)) {
        return error;
    }
    if (old != nullptr) {
        std::string tail;
        if (std::error_code error = readUpTo(*old, start.size(), kMovedTail, tail)) {
            return error;
        }
        if (std::error_code error = writeAll(fresh.fd(), tail, write)) {
            return error;
        }
        if (std::error_code error = platform::takeOverAttributes(*old, fresh.descriptor())) {
            return error;
        }
    }
    return platform::makeDurable(fresh.descriptor());
}

struct Attempt {
    std::error_code error;
    bool directoryRefused = false;
};

Attempt replaceAtomically(const fs::path& target, std::string_view start, Descriptor* old,
                          const WriteFunction& write) {
    platform::NewFile fresh;
    if (std::error_code error = fresh.create(target)) {
        return {error, platform::directoryRefuses(error)};
    }
    if (std::error_code error = fillNewFile(fresh, start, old, write)) {
        return {error, false};
    }
    if (old != nullptr) {
        old->close();  // Windows may refuse to replace a file that is open
    }
    if (std::error_code error = fresh.commit()) {
        return {error, platform::directoryRefuses(error)};
    }
    platform::syncDirectory(target.parent_path());
    return {};
}

// Without a copy of the old start: only where the directory takes no new file.
std::error_code overwriteInPlace(const fs::path& target, Descriptor& old, std::string_view start,
                                 const WriteFunction& write) {
    if (!old.valid()) {  // closed for a rename that was then refused
        std::uint64_t size = 0;
        bool inPlaceOnly = false;
        if (std::error_code error = platform::openForWriting(target, old, size, inPlaceOnly)) {
            return error;
        }
    }
    if (std::error_code error = writeAt(old, start, write)) {
        return error;
    }
    return old.close();
}

// The start written where it stands, what lies beyond it untouched, with the old start kept
// beside the file until the new one is on the disk.
std::error_code overwriteKeepingTheOldStart(const fs::path& target, Descriptor& old,
                                            std::string_view start, const WriteFunction& write) {
    std::string before;
    if (std::error_code error = readUpTo(old, 0, start.size(), before)) {
        return error;
    }
    if (before == start) {
        return old.close();  // nothing to change
    }
    const fs::path copyName = leftoverBeside(target, Leftover::OldStart);
    Descriptor copy;
    if (std::error_code error = platform::createHeld(copyName, copy)) {
        if (platform::directoryRefuses(error)) {
            return overwriteInPlace(target, old, start, write);
        }
        return error;
    }
    std::error_code error = writeAll(copy.get(), before, systemWrite());
    if (!error) {
        error = writeAll(copy.get(), kOldStartEnd, systemWrite());
    }
    if (!error) {
        error = platform::makeDurable(copy);
    }
    if (error) {
        platform::removeHeld(copyName, copy);
        return error;
    }
    platform::syncDirectory(target.parent_path());
    error = writeAt(old, start, write);
    if (error && writeAt(old, before, systemWrite())) {
        return error;  // the copy stays for the next write to put back
    }
    if (std::error_code closing = old.close(); !error) {
        error = closing;
    }
    platform::removeHeld(copyName, copy);
    platform::syncDirectory(target.parent_path());
    return error;
}

}  // namespace

std::error_code readCreating(const fs::path& path, std::size_t limit, std::string& bytes) {
    fs::path target;
    if (std::error_code error = platform::followLinks(path, target)) {
        return error;
    }
    clearLeftovers(target);
    Descriptor fd;
    if (std::error_code error = platform::openForReading(target, fd)) {
        return error;
    }
    if (std::error_code error = readUpTo(fd, 0, limit, bytes)) {
        return error;
    }
    return fd.close();
}

std::error_code replaceStart(const fs::path& path, std::string_view start,
                             const WriteFunction& write) {
    fs::path target;
    if (std::error_code error = platform::followLinks(path, target)) {
        return error;
    }
    clearLeftovers(target);
    Descriptor old;
    std::uint64_t size = 0;
    bool inPlaceOnly = false;
    const std::error_code opening = platform::openForWriting(target, old, size, inPlaceOnly);
    const bool hadOld = !opening;
    if (!hadOld && !platform::isMissing(opening)) {
        return opening;
    }
    if (hadOld && (inPlaceOnly || size > start.size() + kMovedTail)) {
        return overwriteKeepingTheOldStart(target, old, start, write);
    }
    const Attempt atomic = replaceAtomically(target, start, hadOld ? &old : nullptr, write);
    if (atomic.directoryRefused && hadOld) {
        return overwriteInPlace(target, old, start, write);
    }
    return atomic.error;
}

}  // namespace champions::fileops
