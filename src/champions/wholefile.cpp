// The steps of a whole file's replacement, the same on every platform; fileops_posix.cpp and
// fileops_windows.cpp supply them.

#include "wholefile.h"

#include <string>

#include "filekeeper.h"

namespace champions::fileops {
namespace {

namespace fs = std::filesystem;

// The piece of the old file in memory at a time while it is copied.
constexpr std::size_t kCopyPiece = 64 * 1024;

// The offset moves on by what was really read, so a short read leaves no gap, and only an empty
// piece ends the loop. With full reads, 150,000 bytes go over as 65,536, 65,536 and 18,928, then
// an empty read. An empty file ends on the first pass.
std::error_code copyAll(const Descriptor& from, const platform::NewFile& to) {
    std::string piece;
    for (std::uint64_t offset = 0;; offset += piece.size()) {
        if (std::error_code error = readUpTo(from, offset, kCopyPiece, piece)) {
            return error;
        }
        if (piece.empty()) {
            return {};
        }
        if (std::error_code error = writeAll(to.fd(), piece, systemWrite())) {
            return error;
        }
    }
}

}  // namespace

WholeReplacement::WholeReplacement() = default;
WholeReplacement::~WholeReplacement() = default;

std::error_code WholeReplacement::prepare(const fs::path& path, std::string_view content,
                                          const WriteFunction& write) {
    path_ = path;
    // The new files and the renames work on target_, the end of any links, while path_ stays as
    // given, for the keeper.
    if (std::error_code error = platform::followLinks(path, target_)) {
        return error;
    }
    Descriptor current;
    const std::error_code opening = platform::openExisting(target_, current);
    // A missing file is no failure: current stays invalid and old_ stays null, which putBackOld
    // and undo later read as "no file was there".
    if (opening && !platform::isMissing(opening)) {
        return opening;
    }
    fresh_ = std::make_unique<platform::NewFile>();
    if (std::error_code error = fresh_->create(target_)) {
        return error;
    }
    if (std::error_code error = writeAll(fresh_->fd(), content, write)) {
        return error;
    }
    if (current.valid()) {
        old_ = std::make_unique<platform::NewFile>();
        if (std::error_code error = old_->create(target_)) {
            return error;
        }
        if (std::error_code error = copyAll(current, *old_)) {
            return error;
        }
        // Attributes are set before makeDurable, so that what it makes lasting includes them, and
        // before commit, so that the file never appears in its place without them.
        if (std::error_code error = platform::takeOverAttributes(current, fresh_->descriptor())) {
            return error;
        }
        if (std::error_code error = platform::takeOverAttributes(current, old_->descriptor())) {
            return error;
        }
        if (std::error_code error = platform::makeDurable(old_->descriptor())) {
            return error;
        }
    }
    if (std::error_code error = platform::makeDurable(fresh_->descriptor())) {
        return error;
    }
    // Windows renames nothing over a file that this process still has open.
    return current.close();
}

// Needs a prepare that succeeded, since fresh_ is used unchecked. When the rename itself fails,
// the keeper is not told and nothing is put back.
std::error_code WholeReplacement::commit() {
    if (std::error_code error = fresh_->commit()) {
        return error;
    }
    platform::syncDirectory(target_.parent_path());
    if (std::error_code kept = tellReplaced(path_)) {
        // What lasts is still the old file: so is the file again.
        putBackOld();
        return kept;
    }
    return {};
}

std::error_code WholeReplacement::putBackOld() {
    if (old_) {
        std::error_code error = old_->commit();
        platform::syncDirectory(target_.parent_path());
        return error;
    }
    // No copy means that no file was there before, so removing the target restores that state. A
    // target already gone gives no error.
    std::error_code error;
    fs::remove(target_, error);
    return error;
}

std::error_code WholeReplacement::undo() {
    if (!old_) {
        old_ = std::make_unique<platform::NewFile>();
        if (std::error_code error = old_->create(target_)) {
            return error;
        }
        if (std::error_code error = platform::makeDurable(old_->descriptor())) {
            return error;
        }
    }
    if (std::error_code error = putBackOld()) {
        return error;
    }
    return tellReplaced(path_);
}

std::error_code replaceWhole(const fs::path& path, std::string_view content,
                             const WriteFunction& write) {
    WholeReplacement replacement;
    // An error here returns before any rename, with the file at path as it was.
    if (std::error_code error = replacement.prepare(path, content, write)) {
        return error;
    }
    return replacement.commit();
}

}  // namespace champions::fileops
