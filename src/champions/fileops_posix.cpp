// The steps of the records file's operations through POSIX. Only a regular file is read or
// written: anything else at the path (a FIFO, a device, a socket, a directory), also as the
// target of a symbolic link, is refused before it is opened, since opening a device may do
// something of its own.

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "fileerrors.h"
#include "fileops_platform.h"
#include "posixfile.h"
#include "processid.h"
#include "temporaryfile_posix.h"
#include "temporaryname.h"

namespace champions {

WriteFunction systemWrite() {
    return [](int fd, const char* data, std::size_t size) -> std::ptrdiff_t {
        return ::write(fd, data, size);
    };
}

namespace fileops {

std::error_code Descriptor::close() {
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0) {
        return lastError();
    }
    return {};
}

unsigned long currentProcessId() {
    return static_cast<unsigned long>(::getpid());
}

bool hold(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool sameFile(const std::filesystem::path& name, int fd) {
    struct stat named {};
    struct stat open {};
    return ::stat(name.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

std::string unnamedFilePath(int fd) {
    std::string path("/proc/self/fd/");
    path.append(std::to_string(fd));
    return path;
}

namespace platform {
namespace {

namespace fs = std::filesystem;

// Tries of fresh names before giving up, for names that other copies of the game took.
constexpr int kNameAttempts = 100;

std::error_code regularOnly(const struct stat& status) {
    if (S_ISREG(status.st_mode)) {
        return {};
    }
    if (S_ISDIR(status.st_mode)) {
        return std::make_error_code(std::errc::is_a_directory);
    }
    return notARegularFile();
}

// Opens a regular file with flags (O_CREAT creates a missing one). The opened descriptor is
// checked again, for a name that changed meanwhile. O_NONBLOCK keeps the open from waiting
// for the other end of a FIFO put there meanwhile.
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

fs::path directoryOf(const fs::path& file) {
    const fs::path parent = file.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

}  // namespace

std::error_code followLinks(const fs::path& path, fs::path& target) {
    std::error_code ignored;
    const fs::path real = fs::canonical(path, ignored);
    target = ignored ? path : real;  // a missing file is made where the path says
    return {};
}

std::error_code openForReading(const fs::path& path, Descriptor& fd) {
    struct stat status {};
    return openRegular(path, O_RDONLY | O_CREAT, fd, status);
}

std::error_code openForWriting(const fs::path& path, Descriptor& fd, std::uint64_t& size,
                               bool& inPlaceOnly) {
    struct stat status {};
    if (std::error_code error = openRegular(path, O_RDWR, fd, status)) {
        return error;
    }
    // access() grants root every write. A file without a single write bit was marked
    // read-only on purpose, so it is refused for root as well rather than replaced.
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        fd.close();
        return std::make_error_code(std::errc::permission_denied);
    }
    size = static_cast<std::uint64_t>(status.st_size);
    inPlaceOnly = false;
    return {};
}

bool isMissing(const std::error_code& error) {
    return error == std::errc::no_such_file_or_directory;
}

bool directoryRefuses(const std::error_code& error) {
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
           error == std::errc::read_only_file_system;
}

std::error_code readAt(const Descriptor& fd, std::uint64_t offset, char* data, std::size_t size,
                       std::size_t& got) {
    for (;;) {
        const ssize_t read = ::pread(fd.get(), data, size, static_cast<off_t>(offset));
        if (read >= 0) {
            got = static_cast<std::size_t>(read);
            return {};
        }
        if (errno != EINTR) {
            return lastError();
        }
    }
}

std::error_code seekTo(const Descriptor& fd, std::uint64_t offset) {
    if (::lseek(fd.get(), static_cast<off_t>(offset), SEEK_SET) < 0) {
        return lastError();
    }
    return {};
}

std::error_code setLength(const Descriptor& fd, std::uint64_t length) {
    if (::ftruncate(fd.get(), static_cast<off_t>(length)) != 0) {
        return lastError();
    }
    return {};
}

std::error_code identity(const Descriptor& fd, std::string& file) {
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        return lastError();
    }
    file = std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
    return {};
}

std::error_code makeDurable(const Descriptor& fd) {
    if (::fsync(fd.get()) != 0) {
        return lastError();
    }
    return {};
}

// Keeps what the old file promised: its permission bits and, where allowed, its owner, so
// that a copy run by another user does not lock the owner out.
std::error_code takeOverAttributes(const Descriptor& old, const Descriptor& fresh) {
    struct stat status {};
    if (::fstat(old.get(), &status) != 0 || ::fchmod(fresh.get(), status.st_mode & 07777) != 0) {
        return lastError();
    }
    if (::fchown(fresh.get(), status.st_uid, status.st_gid) != 0) {
        // Only a privileged process may give a file away; for anyone else the file is
        // already theirs or the directory's group decides.
    }
    return {};
}

void beforeWrite() {}

std::error_code writeFailure() {
    return lastError();
}

struct NewFile::Native {
    TemporaryFile file;
};

NewFile::NewFile() : native_(std::make_unique<Native>()) {}
NewFile::~NewFile() = default;

std::error_code NewFile::create(const fs::path& target) {
    return native_->file.create(target);
}

int NewFile::fd() const {
    return native_->file.descriptor().get();
}

const Descriptor& NewFile::descriptor() const {
    return native_->file.descriptor();
}

std::error_code NewFile::commit() {
    return native_->file.commit();
}

std::error_code createHeld(const fs::path& target, Leftover kind, fs::path& name, Descriptor& fd) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = leftoverBeside(target, kind);
#ifdef O_TMPFILE
        // Held while it has no name yet, and then linked in under one.
        fd.reset(::open(directoryOf(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
        if (fd.valid()) {
            if (hold(fd.get()) && ::linkat(AT_FDCWD, unnamedFilePath(fd.get()).c_str(), AT_FDCWD,
                                           name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                return {};
            }
            const bool taken = errno == EEXIST;
            fd.close();
            if (taken) {
                continue;
            }
            // No /proc, or a file system that links no unnamed file in: named from the start.
        } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            return lastError();  // the directory refuses it, as it would a named one
        }
#endif
        // Held only after its creation: kept only when the name is still this file's, since
        // another write's clean-up may have taken it in between; then a fresh name is tried.
        fd.reset(::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (!fd.valid() && errno != EEXIST) {
            return lastError();
        }
        if (fd.valid() && hold(fd.get()) && sameFile(name, fd.get())) {
            return {};
        }
        fd.close();
    }
    return std::make_error_code(std::errc::file_exists);
}

bool claimHeld(const fs::path& name, Descriptor& fd) {
    fd.reset(::open(name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    // Only a file of this user with no other name is one that the game made: in a directory
    // that everyone may write (sticky, as /tmp) another user could plant one, or link a file
    // of their own in under such a name. Still under its name once held: another clean-up
    // may have removed it in between.
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::geteuid() || status.st_nlink != 1 || !hold(fd.get()) ||
        !sameFile(name, fd.get())) {
        fd.close();
        return false;
    }
    return true;
}

bool removeHeld(const fs::path& name, Descriptor& fd) {
    const bool removed = ::unlink(name.c_str()) == 0;
    fd.close();
    return removed;
}

bool renameHeld(const fs::path& name, const fs::path& aside, Descriptor& fd) {
    bool renamed = false;
#ifdef RENAME_NOREPLACE
    renamed = ::renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0;
    if (!renamed && errno != EINVAL && errno != ENOSYS) {
        fd.close();
        return false;
    }
#endif
    // Without a rename that refuses to replace: a second name, which link never puts over
    // another file, and then the first one goes.
    if (!renamed) {
        renamed = ::link(name.c_str(), aside.c_str()) == 0;
        if (renamed) {
            ::unlink(name.c_str());
        }
    }
    fd.close();
    return renamed;
}

std::vector<fs::path> namesBeside(const fs::path& target) {
    std::vector<fs::path> names;
    DIR* listing = ::opendir(directoryOf(target).c_str());
    if (listing == nullptr) {
        return names;  // the operation itself reports what is wrong with the directory
    }
    const std::string prefix = target.filename().string();
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.size() > prefix.size() && name.starts_with(prefix)) {
            names.emplace_back(name);
        }
    }
    ::closedir(listing);
    return names;
}

std::error_code openExisting(const fs::path& path, Descriptor& fd) {
    struct stat status {};
    return openRegular(path, O_RDONLY, fd, status);
}

// O_APPEND: the system puts every write at the end, whatever another process wrote meanwhile.
std::error_code openForAppend(const fs::path& path, Descriptor& fd) {
    struct stat status {};
    return openRegular(path, O_RDWR | O_APPEND | O_CREAT, fd, status);
}

std::error_code sizeOf(const Descriptor& fd, std::uint64_t& size) {
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        return lastError();
    }
    size = static_cast<std::uint64_t>(status.st_size);
    return {};
}

std::error_code cutTo(const Descriptor& fd, std::uint64_t size) {
    while (::ftruncate(fd.get(), static_cast<off_t>(size)) != 0) {
        if (errno != EINTR) {
            return lastError();
        }
    }
    return {};
}

// flock, as the records file's writers hold their files: every copy of the game asks for it.
bool lockAppends(const Descriptor& fd) {
    return hold(fd.get());
}

void unlockAppends(const Descriptor& fd) {
    ::flock(fd.get(), LOCK_UN);
}

std::error_code lockRecords(const Descriptor& fd, bool exclusive) {
    while (::flock(fd.get(), exclusive ? LOCK_EX : LOCK_SH) != 0) {
        if (errno != EINTR) {
            return lastError();
        }
    }
    return {};
}

void unlockRecords(const Descriptor& fd) {
    ::flock(fd.get(), LOCK_UN);
}

void syncDirectory(const fs::path& directory) {
    const Descriptor fd(
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) {
        ::fsync(fd.get());
    }
}

}  // namespace platform
}  // namespace fileops
}  // namespace champions
