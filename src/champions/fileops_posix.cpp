#include "fileops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>

namespace champions {

WriteFunction systemWrite() {
    return [](int fd, const char* data, std::size_t size) -> std::ptrdiff_t {
        return ::write(fd, data, size);
    };
}

namespace fileops {
namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // The close of a file just written reports late write errors; it must be checked.
    std::error_code close() {
        int fd = fd_;
        fd_ = -1;
        if (fd >= 0 && ::close(fd) != 0) {
            return lastError();
        }
        return {};
    }

private:
    int fd_;
};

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

std::error_code mayWrite(const std::filesystem::path& path, const struct stat& status) {
    if (S_ISDIR(status.st_mode)) {
        return std::make_error_code(std::errc::is_a_directory);
    }
    if (::access(path.c_str(), W_OK) != 0) {
        return lastError();
    }
    // access() grants root every write. A file without a single write bit was marked
    // read-only on purpose, so it is refused for root as well rather than replaced.
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return std::make_error_code(std::errc::permission_denied);
    }
    return {};
}

// The file whose content is replaced: through a symbolic link, its target, so that the link
// stays a link.
std::filesystem::path replacedFile(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::path real = std::filesystem::canonical(path, ignored);
    return ignored ? path : real;
}

// Opens a new file beside path under a name unique among copies of the program that share
// the directory; -1 with errno set on failure.
int createBeside(const std::filesystem::path& path, std::filesystem::path& created) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = path;
        created += "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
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
void syncDirectory(const std::filesystem::path& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::error_code writeDurably(int fd, std::string_view content, const WriteFunction& write,
                             const struct stat* old) {
    if (std::error_code error = writeAll(fd, content, write)) {
        return error;
    }
    if (old != nullptr) {
        if (std::error_code error = takeOverAttributes(fd, *old)) {
            return error;
        }
    }
    if (::fsync(fd) != 0) {
        return lastError();
    }
    return {};
}

}  // namespace

std::error_code readCreating(const std::filesystem::path& path, std::size_t limit,
                             std::string& bytes) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666));
    if (!fd.valid()) {
        return lastError();
    }
    if (std::error_code error = readUpTo(fd.get(), limit, bytes)) {
        return error;
    }
    return fd.close();
}

std::error_code readForReplace(const std::filesystem::path& path, std::string& bytes) {
    bytes.clear();
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return errno == ENOENT ? std::error_code() : lastError();
    }
    if (std::error_code error = mayWrite(path, status)) {
        return error;
    }
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        return lastError();
    }
    if (std::error_code error = readUpTo(fd.get(), static_cast<std::size_t>(-1), bytes)) {
        return error;
    }
    return fd.close();
}

std::error_code replaceContent(const std::filesystem::path& path, std::string_view content,
                               const WriteFunction& write) {
    const std::filesystem::path target = replacedFile(path);
    struct stat old {};
    const bool hadOld = ::stat(target.c_str(), &old) == 0;

    std::filesystem::path temporary;
    Descriptor fd(createBeside(target, temporary));
    if (!fd.valid()) {
        return lastError();
    }
    std::error_code error = writeDurably(fd.get(), content, write, hadOld ? &old : nullptr);
    if (std::error_code closing = fd.close(); !error) {
        error = closing;
    }
    if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = lastError();
    }
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    syncDirectory(target.parent_path());
    return {};
}

}  // namespace fileops
}  // namespace champions
