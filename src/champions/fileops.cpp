// The order of the steps of reading and writing the records file, the same on every platform;
// fileops_posix.cpp and fileops_windows.cpp supply the steps.
//
// A write takes one of two roads. Where the file has nothing or little beyond the new start,
// the new content goes into a temporary file that takes the file's place in one rename, so
// that any reader sees either the old file or the new one. A file with more beyond the start
// than kMovedTail is never copied: its start is written in place, after the old start has
// been put durably into a file beside it; a write that fails part way puts the old start
// back at once, and one that was killed is put right by the next read or write of the game,
// before anything else, if the file is still what that write made of it (oldstartcopy.h).
// Either way nothing lies beside the file once a write has ended, but a copy of an old start
// that came too late for its file, which is kept aside. The file's lock (RecordsLock) keeps
// the clean-up and a write in place of one copy of the game apart from those of another.

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "filekeeper.h"
#include "fileops.h"
#include "fileops_platform.h"
#include "oldstartcopy.h"
#include "temporaryname.h"

namespace champions::fileops {
namespace {

namespace fs = std::filesystem;

// The most beyond the start that moves with it into a new file; the piece of the tail in
// memory at a time while it does.
constexpr std::size_t kMovedTail = 64 * 1024;

// The most of a copy of an old start that is read: two starts and a line. The records file's
// start is far shorter than kMovedTail.
constexpr std::size_t kCopyLimit = 2 * kMovedTail + 1024;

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

// The file as it was before the copy's write: its old start, and its old length where the
// write made it longer.
std::error_code restoreOldStart(const Descriptor& file, const OldStartCopy& copy) {
    if (std::error_code error = platform::seekTo(file, 0)) {
        return error;
    }
    if (std::error_code error = writeAll(file.get(), copy.oldStart, systemWrite())) {
        return error;
    }
    if (copy.length < copy.newStart.size()) {
        if (std::error_code error = platform::setLength(file, copy.length)) {
            return error;
        }
    }
    return platform::makeDurable(file);
}

enum class PutBack {
    Done,        // back in the file, or nothing to put back
    NotItsFile,  // the file is not what the copy's write made of it
    Later,       // the file cannot be read or written now: for a later read or write to try
};

// The old start that a killed in-place write left beside target goes back into it, only over
// what that write made of it.
PutBack putBack(const fs::path& target, const Descriptor& held, ReadCopy& read) {
    std::string bytes;
    if (readUpTo(held, 0, kCopyLimit, bytes)) {
        return PutBack::Later;
    }
    read = readCopy(bytes);
    if (read.state == ReadCopy::State::CutShort) {
        return PutBack::Done;  // its writer ended before it touched the file
    }
    if (read.state == ReadCopy::State::Outdated) {
        return PutBack::NotItsFile;
    }
    Descriptor file;
    std::uint64_t size = 0;
    bool inPlaceOnly = false;
    if (const std::error_code error = platform::openForWriting(target, file, size, inPlaceOnly)) {
        return platform::isMissing(error) ? PutBack::NotItsFile : PutBack::Later;
    }
    const OldStartCopy& copy = read.copy;
    const bool earlier = read.state == ReadCopy::State::Earlier;
    std::string start;
    std::string identity;
    if (readUpTo(file, 0, earlier ? copy.oldStart.size() : copy.newStart.size(), start) ||
        platform::identity(file, identity)) {
        return PutBack::Later;
    }
    if (earlier) {
        // It names neither its file nor its write: only a file that holds that very start
        // is sure to lose nothing.
        return start == copy.oldStart ? PutBack::Done : PutBack::NotItsFile;
    }
    if (!isTornResult(copy, identity, size, start)) {
        return PutBack::NotItsFile;
    }
    if (restoreOldStart(file, copy) || file.close()) {
        return PutBack::Later;
    }
    return PutBack::Done;
}

// A complete copy that has done its part, or never can, says so in itself before its name
// goes, so that it never goes back even where its name cannot be taken away or its removal
// never reaches the disk (a power cut, or another program holding the copy open, so that its
// deletion waits).
void markOutdated(const Descriptor& held, const OldStartCopy& copy) {
    if (!platform::seekTo(held, stateOffset(copy)) &&
        !writeAll(held.get(), kOutdated, systemWrite())) {
        platform::makeDurable(held);
    }
}

void markOutdated(const Descriptor& held, const ReadCopy& read) {
    if (read.state == ReadCopy::State::Complete) {
        markOutdated(held, read.copy);
    }
}

// Claims the copy of an old start named path and puts it back into target; it goes once it has
// done so or had nothing to put back, and one that does not fit the file is kept aside when
// keepAside says so. Later, too, for a copy that a running writer holds.
PutBack settle(const fs::path& target, const fs::path& path, bool keepAside) {
    Descriptor held;
    if (!platform::claimHeld(path, held)) {
        return PutBack::Later;
    }
    ReadCopy read;
    const PutBack result = putBack(target, held, read);
    if (result == PutBack::Done) {
        markOutdated(held, read);
        platform::removeHeld(path, held);
    } else if (result == PutBack::NotItsFile && keepAside) {
        markOutdated(held, read);
        platform::renameHeld(path, keptAside(path), held);
    }
    return result;
}

// Tries of the lock before going on without it, for a file replaced again and again meanwhile.
constexpr int kLockAttempts = 100;

// The records file's lock (platform::lockRecords) while this lives, on the file that the path
// names once it is taken: a write that put a new file in its place meanwhile left the lock on
// a file no one comes to any more, so the lock is taken again on the new one.
class RecordsLock {
public:
    RecordsLock() = default;
    RecordsLock(const RecordsLock&) = delete;
    RecordsLock& operator=(const RecordsLock&) = delete;
    ~RecordsLock() { release(); }

    // Nothing is taken where the file is missing (there is nothing to keep apart) or cannot be
    // opened (the operation itself reports that), or the file system has no such locks.
    void take(const fs::path& target, bool exclusive) {
        for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
            release();
            if (platform::openExisting(target, fd_)) {
                return;
            }
            if (platform::lockRecords(fd_, exclusive)) {
                fd_.close();
                return;
            }
            Descriptor named;
            std::string locked;
            std::string now;
            if (!platform::openExisting(target, named) && !platform::identity(fd_, locked) &&
                !platform::identity(named, now) && locked == now) {
                return;
            }
        }
        release();
    }

    void release() {
        if (fd_.valid()) {
            platform::unlockRecords(fd_);
            fd_.close();
        }
    }

private:
    Descriptor fd_;
};

// Whether a write left anything beside the file, which a read then clears first.
bool anyLeftoverBeside(const fs::path& target) {
    const std::vector<fs::path> names = platform::namesBeside(target);
    return std::any_of(names.begin(), names.end(), [&](const fs::path& name) {
        return leftoverKind(name, target.filename()).has_value();
    });
}

// What writes of this file left beside it, whose writers no longer run: new content that never
// took the file's place is dropped, and an old start goes back into the file first, where the
// file is still what its write made of it; one that cannot go back is kept aside. What a
// running writer holds, and every name that is not one of ours, is left alone.
void clearLeftovers(const fs::path& target) {
    const fs::path directory = target.parent_path();
    std::vector<fs::path> oldStarts;
    for (const fs::path& name : platform::namesBeside(target)) {
        const std::optional<Leftover> kind = leftoverKind(name, target.filename());
        if (kind == Leftover::OldStart) {
            oldStarts.push_back(directory / name);
        } else if (kind == Leftover::NewContent) {
            Descriptor held;
            if (platform::claimHeld(directory / name, held)) {
                platform::removeHeld(directory / name, held);
            }
        }
    }
    // A copy that does not fit the file may fit once another has gone back: of two writes
    // killed side by side, the later kept what the earlier had begun to write.
    for (bool wentBack = true; wentBack && !oldStarts.empty();) {
        wentBack = false;
        std::erase_if(oldStarts, [&](const fs::path& path) {
            const PutBack result = settle(target, path, false);
            wentBack = wentBack || result == PutBack::Done;
            return result != PutBack::NotItsFile;
        });
    }
    for (const fs::path& path : oldStarts) {
        settle(target, path, true);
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
    enum class Refused {
        No,
        NewFile,  // the directory takes no new file
        Rename,   // the new file may not take the file's place
    } refused = Refused::No;
};

Attempt replaceAtomically(const fs::path& target, std::string_view start, Descriptor* old,
                          RecordsLock& lock, const WriteFunction& write) {
    platform::NewFile fresh;
    if (std::error_code error = fresh.create(target)) {
        return {error, platform::directoryRefuses(error) ? Attempt::Refused::NewFile
                                                         : Attempt::Refused::No};
    }
    if (std::error_code error = fillNewFile(fresh, start, old, write)) {
        return {error};
    }
    // Windows may refuse to replace a file that is open. What the lock keeps apart is done:
    // the new file holds what lies beyond the start as it is in the old one, which only a
    // write in place or its clean-up change, never beyond the start.
    if (old != nullptr) {
        old->close();
    }
    lock.release();
    // Refused here, the directory took the new file: what refuses is the file in the way (on
    // Windows one that another program has open without sharing its deletion, in a sticky
    // directory one of another user).
    if (std::error_code error = fresh.commit()) {
        return {error, platform::directoryRefuses(error) ? Attempt::Refused::Rename
                                                         : Attempt::Refused::No};
    }
    platform::syncDirectory(target.parent_path());
    return {};
}

// Without a copy of the old start: only where the directory takes no new file.
std::error_code overwriteInPlace(Descriptor& old, std::string_view start,
                                 const WriteFunction& write) {
    if (std::error_code error = writeAt(old, start, write)) {
        return error;
    }
    return old.close();
}

// The start written where it stands, what lies beyond it untouched, with the old start kept
// beside the file until the new one is on the disk.
std::error_code overwriteKeepingTheOldStart(const fs::path& target, Descriptor& old,
                                            std::uint64_t size, std::string_view start,
                                            const WriteFunction& write) {
    OldStartCopy kept;
    kept.length = size;
    kept.newStart = start;
    if (std::error_code error = readUpTo(old, 0, start.size(), kept.oldStart)) {
        return error;
    }
    if (kept.oldStart == start) {
        return old.close();  // nothing to change
    }
    if (std::error_code error = platform::identity(old, kept.file)) {
        return error;
    }
    fs::path copyName;
    Descriptor copy;
    if (std::error_code error = platform::createHeld(target, Leftover::OldStart, copyName, copy)) {
        if (platform::directoryRefuses(error)) {
            return overwriteInPlace(old, start, write);
        }
        return error;
    }
    std::error_code error = writeAll(copy.get(), contentOf(kept), systemWrite());
    if (!error) {
        error = platform::makeDurable(copy);
    }
    if (error) {
        platform::removeHeld(copyName, copy);
        return error;
    }
    platform::syncDirectory(target.parent_path());
    error = writeAt(old, start, write);
    if (error && restoreOldStart(old, kept)) {
        return error;  // the copy stays for the next write to put back
    }
    if (std::error_code closing = old.close(); !error) {
        error = closing;
    }
    // The file holds a whole start now, new or old, which is what a torn one looks like too:
    // a copy left complete would put the old start back over a save reported done.
    markOutdated(copy, kept);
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
    // Exclusive only while something lies beside the file to be put right, which a read does
    // first; otherwise reads share the lock, and each of them sees the whole table of a write
    // in place, the one before it or the new one.
    const bool clearing = anyLeftoverBeside(target);
    RecordsLock lock;
    lock.take(target, clearing);
    if (clearing) {
        clearLeftovers(target);
    }
    Descriptor fd;
    if (std::error_code error = platform::openForReading(target, fd)) {
        return error;
    }
    if (std::error_code error = readUpTo(fd, 0, limit, bytes)) {
        return error;
    }
    return fd.close();
}

namespace {

std::error_code replaceStartOnDisk(const fs::path& path, std::string_view start,
                                   const WriteFunction& write) {
    fs::path target;
    if (std::error_code error = platform::followLinks(path, target)) {
        return error;
    }
    // Exclusive from the clean-up to the end of a write in place: the old start that the write
    // keeps is the file as the clean-up left it, never one that another copy's clean-up is
    // putting right meanwhile.
    RecordsLock lock;
    lock.take(target, true);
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
        return overwriteKeepingTheOldStart(target, old, size, start, write);
    }
    const Attempt atomic = replaceAtomically(target, start, hadOld ? &old : nullptr, lock, write);
    if (!hadOld || atomic.refused == Attempt::Refused::No) {
        return atomic.error;
    }
    if (atomic.refused == Attempt::Refused::NewFile) {
        return overwriteInPlace(old, start, write);
    }
    // The directory takes files, so the start is written in place with its copy beside it,
    // in the file as it is now.
    lock.take(target, true);
    if (std::error_code error = platform::openForWriting(target, old, size, inPlaceOnly)) {
        return error;
    }
    return overwriteKeepingTheOldStart(target, old, size, start, write);
}

}  // namespace

// A keeper's failure leaves the new start in the file: the next write hands the keeper the
// whole file again, so that what it keeps never stays behind for long.
std::error_code replaceStart(const fs::path& path, std::string_view start,
                             const WriteFunction& write) {
    if (std::error_code error = replaceStartOnDisk(path, start, write)) {
        return error;
    }
    return tellReplaced(path);
}

}  // namespace champions::fileops
