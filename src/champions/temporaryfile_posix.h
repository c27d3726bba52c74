#pragma once
// The temporary file that new content is written into before it takes a file's place in one
// rename. Where the file system offers it, the temporary has no name until its content is
// complete (O_TMPFILE), so that a writer killed part way leaves nothing behind. Otherwise,
// and for the instant between naming it and the rename, it has a name of temporaryname.h
// and is held (posixfile.h), so that the next write removes it once its writer has gone and
// never while it runs.

#include <filesystem>
#include <system_error>

#include "fileops_platform.h"

namespace champions::fileops {

class TemporaryFile {
public:
    TemporaryFile() = default;
    // Removes the temporary unless it took the target's place.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // A new, empty file for writing in the directory of target, which itself is not touched.
    std::error_code create(const std::filesystem::path& target);

    const Descriptor& descriptor() const { return fd_; }

    // Closes the file, whose content the caller has made durable, and renames it over the
    // target in one step.
    std::error_code commit();

private:
    std::error_code createNamed();
    std::error_code giveName();

    Descriptor fd_;
    std::filesystem::path target_;
    std::filesystem::path name_;  // empty while the file has none
};

}  // namespace champions::fileops
