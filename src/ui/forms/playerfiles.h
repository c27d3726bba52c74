#pragma once
// Files handed between the program and the player's disk, where the program's own files lie
// out of the player's reach (a browser page's). A desktop back end offers none of it: there
// the player's disk holds the program's files already.
//
// Both ways are the player's choice: a file given is a download the browser keeps where it
// keeps the player's downloads; a choice of files is the browser's own file picker, whose
// answer comes back through the program's one wait for events, while timers go on. A
// cancelled choice gives no files.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace forms {

// Whether the back end hands files to the player and takes them from the player's disk.
bool offersPlayerFiles();

// Gives the player bytes as a file named name (UTF-8).
void giveFile(const std::string& name, const std::string& bytes);

// A file the player chose.
struct ChosenFile {
    std::string name;  // its name on the player's disk, UTF-8, without its folder
    std::uint64_t size = 0;
    // Its bytes; none where it is larger than the largest asked for, which is never read, or
    // where it could not be read (a folder, a file that went away meanwhile).
    std::optional<std::string> bytes;
};

// Asks the player for one file or more and returns once they have chosen, or cancelled
// (none). No file larger than largest bytes is read, and none at all where the player chose
// more than most files: their names and sizes are given without their bytes.
std::vector<ChosenFile> chooseFiles(std::uint64_t largest, std::size_t most);

}  // namespace forms
