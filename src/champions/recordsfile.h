#pragma once
// BestRes.dat: the lasting copy of the champions table, 50 records of 26 bytes in the
// process's current directory.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "champrec.h"
#include "champtable.h"
#include "fileops.h"

namespace champions {

inline constexpr const char* kRecordsFileName = "BestRes.dat";

// Outcome of reading or writing. NoDirectory: the system reported an empty current
// directory, and nothing was read, written or created. Failed: error holds the system's
// description of what went wrong, with the path; the caller reports it and goes on.
struct FileResult {
    enum class Outcome { Done, NoDirectory, Failed } outcome;
    std::string error;

    static FileResult done() { return {Outcome::Done, {}}; }
    static FileResult noDirectory() { return {Outcome::NoDirectory, {}}; }
    // The path, as UTF-8, and the system's description of the error.
    static FileResult failed(const std::filesystem::path& path, const std::error_code& error);
};

// A path in UTF-8, as the game tells it to the player.
std::string pathText(const std::filesystem::path& path);

class RecordsFile {
public:
    // The file in the process's current directory, asked of the system for each operation.
    RecordsFile();
    explicit RecordsFile(std::function<std::string()> currentDirectory);
    RecordsFile(std::function<std::string()> currentDirectory, WriteFunction write);

    // Only a regular file, or a link to one, is a records file: anything else there (a FIFO,
    // a device, a socket, a directory) fails both operations at once and is left alone.

    // All 50 rows, from records 1 to 50. A missing file is created empty; a record beyond its
    // end gives an empty row. The table is left as it was unless the outcome is Done.
    FileResult read(ChampTable& table) const;

    // All 50 rows into records 1 to 50; a row read and not changed goes back byte for byte.
    // Bytes beyond record 50 are kept and never written again, the file is never shortened,
    // and a write that fails or is killed part way leaves the earlier table to every later
    // read, with no temporary file behind for long. Only where the directory refuses a new
    // file, a file that may be written is overwritten in place, without that promise. A file
    // that may not be written is refused.
    FileResult write(const ChampTable& table) const;

    // The path of BestRes.dat, or none when the system reports an empty current directory.
    std::optional<std::filesystem::path> locate() const;

private:
    std::function<std::string()> currentDirectory_;
    WriteFunction write_;
};

}  // namespace champions
