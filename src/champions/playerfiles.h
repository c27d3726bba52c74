#pragma once
// The game's two files as the player carries them between the game's builds: BestRes.dat and
// Дневник.csv given out whole, byte for byte as they lie beside the game, and taken back
// from the player's disk, where a build keeps its files out of the player's reach (a
// browser page's).
//
// Which chosen file is which is told by its content first: a file whose first line is the
// diary's header is a diary, whatever its name. Any other is a table, unless its name ends
// in ".csv", the diary's own, when it is refused as a diary with a wrong header. A table is
// read as the records file reads one, and is refused where it cannot be one: shorter than
// the 1300 bytes of records 1 to 50, or with bytes in those records that no text of a table
// holds (control characters, as a text or a picture has them). The player chooses one file
// or both, never two of a kind. A refusal of any file replaces nothing; a load replaces each
// file whole (wholefile.h), both or neither.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "diaryfile.h"
#include "fileops.h"
#include "recordsfile.h"

namespace champions {

// The most of a file of the player's that is read: far beyond any table, and a diary of some
// three hundred thousand series. A larger one is refused by its size, unread.
inline constexpr std::uint64_t kLargestPlayerFile = std::uint64_t{16} << 20;

// The most files the player loads at once: the table and the diary.
inline constexpr std::size_t kMostPlayerFiles = 2;

// A file for the player to keep: the name it goes by and its bytes.
struct GivenFile {
    std::string name;  // UTF-8
    std::string bytes;
};

// The table and the diary, each whole as it lies; a missing one is left out. Failed, with the
// path, where one cannot be read or is larger than kLargestPlayerFile; NoDirectory where the
// system reports no current directory.
FileResult filesToGive(const RecordsFile& records, const DiaryFile& diary,
                       std::vector<GivenFile>& files);

// A file the player chose on their disk.
struct ChosenFile {
    std::string name;  // its name there, UTF-8
    std::uint64_t size = 0;
    // Its bytes; none where it was not read: larger than kLargestPlayerFile, or unreadable
    // (a folder, a file that went away).
    std::optional<std::string> bytes;
};

struct LoadResult {
    bool done = false;  // false: nothing was replaced
    bool table = false;
    bool diary = false;
    // For the player, in Russian: what was taken, or why nothing was.
    std::string message;
};

// Puts the chosen files in the places of the table and the diary.
LoadResult loadPlayerFiles(const RecordsFile& records, const DiaryFile& diary,
                           const std::vector<ChosenFile>& chosen,
                           const WriteFunction& write = systemWrite());

}  // namespace champions
