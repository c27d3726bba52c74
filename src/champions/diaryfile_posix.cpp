// The diary's file operations through POSIX.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "diaryfile_platform.h"
#include "fileerrors.h"
#include "fileops_platform.h"
#include "posixfile.h"

namespace champions::diaryops {
namespace {

using fileops::lastError;

std::error_code regularOnly(const struct stat& status) {
    if (S_ISREG(status.st_mode)) {
        return {};
    }
    if (S_ISDIR(status.st_mode)) {
        return std::make_error_code(std::errc::is_a_directory);
    }
    return fileops::notARegularFile();
}

// What is not a regular file is refused before it is opened, since opening a device may do
// something of its own, and the opened descriptor is checked again, for a name that changed
// meanwhile. O_NONBLOCK keeps the open from waiting for the other end of a FIFO.
int openRegular(const std::filesystem::path& path, int flags, std::error_code& error) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        if ((error = regularOnly(status))) {
            return -1;
        }
    } else if (errno != ENOENT || (flags & O_CREAT) == 0) {
        error = lastError();
        return -1;
    }
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = lastError();
        return -1;
    }
    int mode = -1;
    if (::fstat(fd, &status) != 0) {
        error = lastError();
    } else if (!(error = regularOnly(status)) && ((mode = ::fcntl(fd, F_GETFL)) < 0 ||
                                                  ::fcntl(fd, F_SETFL, mode & ~O_NONBLOCK) != 0)) {
        error = lastError();
    }
    if (error) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

OpenFile::~OpenFile() {
    close();
}

std::error_code OpenFile::openForAppend(const std::filesystem::path& path) {
    std::error_code error;
    native_ = openRegular(path, O_RDWR | O_APPEND | O_CREAT, error);
    return error;
}

std::error_code OpenFile::openForReading(const std::filesystem::path& path) {
    std::error_code error;
    native_ = openRegular(path, O_RDONLY, error);
    return error;
}

std::error_code OpenFile::size(std::uint64_t& bytes) const {
    struct stat status {};
    if (::fstat(int(native_), &status) != 0) {
        return lastError();
    }
    bytes = static_cast<std::uint64_t>(status.st_size);
    return {};
}

std::error_code OpenFile::readAt(std::uint64_t offset, char* data, std::size_t size,
                                 std::size_t& got) const {
    for (;;) {
        const ssize_t read = ::pread(int(native_), data, size, static_cast<off_t>(offset));
        if (read >= 0) {
            got = static_cast<std::size_t>(read);
            return {};
        }
        if (errno != EINTR) {
            return lastError();
        }
    }
}

std::error_code OpenFile::append(std::string_view bytes) {
    // One write for the whole line; only a disk that fills up part way makes it short.
    while (!bytes.empty()) {
        const ssize_t written = ::write(int(native_), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return lastError();
        }
        if (written == 0) {
            return std::make_error_code(std::errc::io_error);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (::fsync(int(native_)) != 0) {
        return lastError();
    }
    return {};
}

std::error_code OpenFile::close() {
    fileops::Descriptor fd{static_cast<int>(native_)};
    native_ = -1;
    return fd.close();
}

}  // namespace champions::diaryops
