#include "temporaryfile_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "posixfile.h"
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
    return leftoverBeside(target, Leftover::NewContent);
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
        if (::lstat(unnamedFilePath(fd_.get()).c_str(), &link) == 0 && hold(fd_.get())) {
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
        if (!fd_.valid() && errno != EEXIST) {
            return lastError();
        }
        if (fd_.valid() && hold(fd_.get()) && sameFile(name, fd_.get())) {
            name_ = name;
            return {};
        }
        fd_.close();
    }
    return std::make_error_code(std::errc::file_exists);
}

// rename() takes only names, so the complete file is linked in under a temporary one first.
std::error_code TemporaryFile::giveName() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const fs::path name = nextName(target_);
        if (::linkat(AT_FDCWD, unnamedFilePath(fd_.get()).c_str(), AT_FDCWD, name.c_str(),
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
    // Renamed while still held, so that no other write's clean-up takes it meanwhile; its
    // content is already durable, so the close after it has nothing left to report.
    if (::rename(name_.c_str(), target_.c_str()) != 0) {
        return lastError();
    }
    name_.clear();
    return fd_.close();
}

}  // namespace champions::fileops
