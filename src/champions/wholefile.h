#pragma once
// A file replaced whole, by content that may be shorter than the file or longer, as when the
// player hands the game a table or a diary of their own: the file is then that content and
// nothing else, where the table's own writes keep what lies beyond their records.
//
// Either the new content or the old file is in the file's place, never a part of either:
// the new content is written beside the file and made durable, and so is a copy of the old
// file, and each takes the file's place in one rename. The old file stays until the new one
// is lasting: where a keeper (filekeeper.h) is set and fails, the old file goes back into its
// place. A killed replacement leaves the file whole, old or new. Where the system names its
// files before they are complete, what it had beside the file is named as new content that
// never took a file's place (temporaryname.h): beside the table the records file's next read
// or write clears it, beside the diary it stays.

#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "fileops.h"
#include "fileops_platform.h"

namespace champions::fileops {

// One file replaced in steps, so that two files are replaced together or not at all.
class WholeReplacement {
public:
    WholeReplacement();
    // Whatever is still beside the file goes; the file stays as the last step left it.
    ~WholeReplacement();
    WholeReplacement(const WholeReplacement&) = delete;
    WholeReplacement& operator=(const WholeReplacement&) = delete;

    // Writes content beside the file at path, and a copy of the file as it is now, both
    // durable; the file itself is not touched. Only a regular file (or none) is replaced.
    std::error_code prepare(const std::filesystem::path& path, std::string_view content,
                            const WriteFunction& write);
    // Puts the new content in the file's place and tells the keeper. Where the keeper fails,
    // the old file is back in its place (a file that was missing is gone again), and the
    // keeper's error is given.
    std::error_code commit();
    // After a commit: the old file back in its place, and the keeper told. A file that was
    // missing comes back as an empty one, which every reading takes as a missing one.
    std::error_code undo();

private:
    std::error_code putBackOld();

    std::filesystem::path path_;
    std::filesystem::path target_;
    std::unique_ptr<platform::NewFile> fresh_;
    std::unique_ptr<platform::NewFile> old_;  // none where no file was there
};

// The whole file at path replaced by content: prepare and commit.
std::error_code replaceWhole(const std::filesystem::path& path, std::string_view content,
                             const WriteFunction& write);

}  // namespace champions::fileops
