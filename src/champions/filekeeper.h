#pragma once
// Where the files on the disk do not last by themselves (a browser page's files vanish with
// the page), every write of the game's files is also handed to a keeper, which makes it
// lasting before the write counts as done. Builds whose disk keeps its files have none.

#include <filesystem>
#include <string_view>
#include <system_error>

namespace champions {

class FileKeeper {
public:
    virtual ~FileKeeper() = default;
    // The file at path now holds new content, written whole or over its start.
    virtual std::error_code replaced(const std::filesystem::path& path) = 0;
    // added was appended at the end of the file at path, in one write.
    virtual std::error_code appended(const std::filesystem::path& path, std::string_view added) = 0;
    // The line that the diary at path would get if the series in play ended now, without the
    // header a new diary starts with; empty once no series is in play. A program that can
    // end without ending its series (a page closed) writes it down at a later start. None
    // by default.
    virtual void inPlay(const std::filesystem::path& path, std::string_view line) {
        (void)path;
        (void)line;
    }
};

// The keeper every write of the game's files tells, or none (the default).
void setFileKeeper(FileKeeper* keeper);
FileKeeper* fileKeeper();

// Tells the keeper, where there is one, that the file at path was replaced; its answer.
std::error_code tellReplaced(const std::filesystem::path& path);

}  // namespace champions
