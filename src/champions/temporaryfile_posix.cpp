#include "temporaryfile_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <limits>
#include <string>

#include "temporaryname.h"

namespace champions::fileops {
namespace {

namespace fs = std::filesystem;

// Tries of fresh names before giving up, for names that other copies of the game took.
constexpr int kNameAttempts = 100;

fs::path directoryOf(const fs::path& file) {
    const fs::path parent = file.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

fs::path nextName(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    return temporaryBeside(target, static_cast<unsigned long>(::getpid()), counter++);
}

// The name by which the kernel links an unnamed file in; none without /proc.
std::string procPath(int fd) {
    std::string path("/proc/self/fd/");
    path.append(std::to_string(fd));
    return path;
}

bool processRuns(unsigned long id) {
    if (id > static_cast<unsigned long>(std::numeric_limits<pid_t>::max())) {
        return false;
    }
    // EPERM: it runs, as another user.
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

}  // namespace

TemporaryFile::~TemporaryFile() {
    fd_.close();
    if (!name_.empty()) {
        ::unlink(name_.c_str());
    }
}

std::error_code TemporaryFile::create(const fs::path& target) {
    target_ = target;
#ifdef O_TMPFILE
    fd_.reset(::open(directoryOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (fd_.valid()) {
        struct stat link {};
        if (::lstat(procPath(fd_.get()).c_str(), &link) == 0) {
            return {};
        }
        fd_.close();  // it could never be named
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        // The file system has unnamed files (or the kernel would have said so), and the
        // directory refuses this one: a named one would be refused as well.
        return lastError();
    }
#endif
    return createNamed();
}

std::error_code TemporaryFile::createNamed() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const fs::path name = nextName(target_);
        fd_.reset(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd_.valid()) {
            name_ = name;
            return {};
        }
        if (errno != EEXIST) {
            return lastError();
        }
    }
    return std::make_error_code(std::errc::file_exists);
}

// rename() takes only names, so the complete file is linked in under a temporary one first.
std::error_code TemporaryFile::giveName() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const fs::path name = nextName(target_);
        if (::linkat(AT_FDCWD, procPath(fd_.get()).c_str(), AT_FDCWD, name.c_str(),
                     AT_SYMLINK_FOLLOW) == 0) {
            name_ = name;
            return {};
        }
        if (errno != EEXIST) {
            return lastError();
        }
    }
    return std::make_error_code(std::errc::file_exists);
}

std::error_code TemporaryFile::commit() {
    if (name_.empty()) {
        if (std::error_code error = giveName()) {
            return error;
        }
    }
    if (std::error_code error = fd_.close()) {
        return error;
    }
    if (::rename(name_.c_str(), target_.c_str()) != 0) {
        return lastError();
    }
    name_.clear();
    return {};
}

void removeStaleTemporaries(const fs::path& target) {
    DIR* listing = ::opendir(directoryOf(target).c_str());
    if (listing == nullptr) {
        return;  // the write itself reports what is wrong with the directory
    }
    const fs::path fileName = target.filename();
    while (const dirent* entry = ::readdir(listing)) {
        const auto owner = temporaryOwner(entry->d_name, fileName);
        if (owner && !processRuns(*owner)) {
            ::unlinkat(::dirfd(listing), entry->d_name, 0);
        }
    }
    ::closedir(listing);
}

}  // namespace champions::fileops
