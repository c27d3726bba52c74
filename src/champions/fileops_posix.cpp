#include "fileops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "fileerrors.h"
#include "posixfile.h"
#include "temporaryfile_posix.h"

namespace champions {

WriteFunction systemWrite() {
    return [](int fd, const char* data, std::size_t size) -> std::ptrdiff_t {
        return ::write(fd, data, size);
    };
}

namespace fileops {
namespace {

namespace fs = std::filesystem;

// The piece of a large file that is in memory at a time while it is copied.
constexpr std::size_t kCopyBlock = 64 * 1024;

std::error_code regularOnly(const struct stat& status) {
    if (S_ISREG(status.st_mode)) {
        return {};
    }
    if (S_ISDIR(status.st_mode)) {
        return std::make_error_code(std::errc::is_a_directory);
    }
    return notARegularFile();
}

// Opens a regular file with flags (O_CREAT creates a missing one). What is not a regular
// file is refused before it is opened, since opening a device may do something of its own;
// the opened descriptor is checked again, for a name that changed meanwhile. O_NONBLOCK keeps
// the open from waiting for the other end of a FIFO put there meanwhile.
std::error_code openRegular(const fs::path& path, int flags, Descriptor& fd, struct stat& status) {
    if (::stat(path.c_str(), &status) == 0) {
        if (std::error_code error = regularOnly(status)) {
            return error;
        }
    } else if (errno != ENOENT || (flags & O_CREAT) == 0) {
        return lastError();
    }
    fd.reset(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0) {
        return lastError();
    }
    if (std::error_code error = regularOnly(status)) {
        return error;
    }
    const int mode = ::fcntl(fd.get(), F_GETFL);
    if (mode < 0 || ::fcntl(fd.get(), F_SETFL, mode & ~O_NONBLOCK) != 0) {
        return lastError();
    }
    return {};
}

std::error_code readUpTo(int fd, std::size_t limit, std::string& bytes) {
    bytes.clear();
    char buffer[4096];
    while (bytes.size() < limit) {
        std::size_t wanted = std::min(sizeof buffer, limit - bytes.size());
        ssize_t got = ::read(fd, buffer, wanted);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return lastError();
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return {};
}

std::error_code writeAll(int fd, std::string_view content, const WriteFunction& write) {
    while (!content.empty()) {
        std::ptrdiff_t written = write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return lastError();
        }
        if (written == 0) {
            return std::make_error_code(std::errc::io_error);  // no progress: give up
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// access() grants root every write. A file without a single write bit was marked read-only
// on purpose, so it is refused for root as well rather than replaced.
std::error_code mayWrite(const struct stat& status) {
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return std::make_error_code(std::errc::permission_denied);
    }
    return {};
}

// The file whose content is replaced: through a symbolic link, its target, so that the link
// stays a link.
fs::path replacedFile(const fs::path& path) {
    std::error_code ignored;
    fs::path real = fs::canonical(path, ignored);
    return ignored ? path : real;
}

// Copies the bytes of from beyond offset to the same offsets of to, one block at a time.
// Holes stay holes, so that a large sparse file costs neither memory nor disk space.
std::error_code copyBeyond(int from, off_t offset, off_t end, int to, const WriteFunction& write) {
    std::vector<char> block(kCopyBlock);
    while (offset < end) {
        off_t data = ::lseek(from, offset, SEEK_DATA);
        if (data < 0 && errno == ENXIO) {
            break;  // only a hole is left
        }
        if (data < 0) {
            data = offset;  // a file system that does not tell its holes: all of it is data
        }
        off_t hole = ::lseek(from, data, SEEK_HOLE);
        hole = hole < 0 ? end : std::min(hole, end);
        if (::lseek(to, data, SEEK_SET) < 0) {
            return lastError();
        }
        for (offset = data; offset < hole;) {
            const std::size_t wanted =
                std::min(block.size(), static_cast<std::size_t>(hole - offset));
            const ssize_t got = ::pread(from, block.data(), wanted, offset);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                return lastError();
            }
            if (got == 0) {  // shortened meanwhile by someone else
                end = offset;
                break;
            }
            if (std::error_code error = writeAll(to, {block.data(), std::size_t(got)}, write)) {
                return error;
            }
            offset += got;
        }
    }
    // The length itself, for a file that ends in a hole.
    if (::ftruncate(to, end) != 0) {
        return lastError();
    }
    return {};
}

// Keeps what the old file promised: its permission bits and, where allowed, its owner, so
// that a copy run by another user does not lock the owner out.
std::error_code takeOverAttributes(int fd, const struct stat& old) {
    if (::fchmod(fd, old.st_mode & 07777) != 0) {
        return lastError();
    }
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Only a privileged process may give a file away; for anyone else the file is
        // already theirs or the directory's group decides.
    }
    return {};
}

// Makes the new name in the directory durable too. A failure here cannot be undone any more
// and leaves the data itself safe, so it is not reported.
void syncDirectory(const fs::path& directory) {
    int fd =
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The file that is there to be replaced, open for reading and writing.
struct OldFile {
    Descriptor fd;
    struct stat status {};
};

std::error_code fillTemporary(int fd, std::string_view start, const OldFile* old,
                              const WriteFunction& write) {
    if (std::error_code error = writeAll(fd, start, write)) {
        return error;
    }
    if (old != nullptr) {
        const off_t offset = static_cast<off_t>(start.size());
        if (old->status.st_size > offset) {
            if (std::error_code error =
                    copyBeyond(old->fd.get(), offset, old->status.st_size, fd, write)) {
                return error;
            }
        }
        if (std::error_code error = takeOverAttributes(fd, old->status)) {
            return error;
        }
    }
    if (::fsync(fd) != 0) {
        return lastError();
    }
    return {};
}

// Refusals of the directory, not of the file: the file may still be written in place.
bool directoryRefuses(const std::error_code& error) {
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
}

struct Attempt {
    std::error_code error;
    bool directoryRefused = false;
};

Attempt replaceAtomically(const fs::path& target, std::string_view start, const OldFile* old,
                          const WriteFunction& write) {
    TemporaryFile temporary;
    if (std::error_code error = temporary.create(target)) {
        return {error, directoryRefuses(error)};
    }
    if (std::error_code error = fillTemporary(temporary.fd(), start, old, write)) {
        return {error, false};
    }
    if (std::error_code error = temporary.commit()) {
        return {error, directoryRefuses(error)};
    }
    syncDirectory(target.parent_path());
    return {};
}

std::error_code overwriteInPlace(OldFile& old, std::string_view start, const WriteFunction& write) {
    if (::lseek(old.fd.get(), 0, SEEK_SET) != 0) {
        return lastError();
    }
    if (std::error_code error = writeAll(old.fd.get(), start, write)) {
        return error;
    }
    if (::fsync(old.fd.get()) != 0) {
        return lastError();
    }
    return old.fd.close();
}

}  // namespace

std::error_code readCreating(const fs::path& path, std::size_t limit, std::string& bytes) {
    Descriptor fd;
    struct stat status {};
    if (std::error_code error = openRegular(path, O_RDONLY | O_CREAT, fd, status)) {
        return error;
    }
    if (std::error_code error = readUpTo(fd.get(), limit, bytes)) {
        return error;
    }
    return fd.close();
}

std::error_code replaceStart(const fs::path& path, std::string_view start,
                             const WriteFunction& write) {
    const fs::path target = replacedFile(path);
    OldFile old;
    const std::error_code opening = openRegular(target, O_RDWR, old.fd, old.status);
    const bool hadOld = !opening;
    if (!hadOld && opening != std::errc::no_such_file_or_directory) {
        return opening;
    }
    if (hadOld) {
        if (std::error_code error = mayWrite(old.status)) {
            return error;
        }
    }
    removeStaleTemporaries(target);
    const Attempt atomic = replaceAtomically(target, start, hadOld ? &old : nullptr, write);
    if (atomic.directoryRefused && hadOld) {
        return overwriteInPlace(old, start, write);
    }
    return atomic.error;
}

}  // namespace fileops
}  // namespace champions
