#pragma once
// Дневник.csv: one line for every part of a series the player has played, beside BestRes.dat
// in the process's current directory; its lines are diaryline.h's. It stands on the records
// file's layer of file operations (fileops_platform.h).
//
// Lines are only ever added, each in one write that is flushed to the disk before append
// returns, under a lock on the file that every copy of the game takes for its append, so
// that two copies starting a diary at once write one header and their lines apart. An
// append that fails leaves the file as it was: what a short write put there is cut off
// again; so does a file keeper's failure (filekeeper.h). A killed program leaves at most one torn
// last line, which is never taken for a line: reading counts it among the lines it could not read,
// and the next append cuts it off first (a torn line longer than any of ours, which no reading
// takes either, is ended instead). A file that is not a diary (one with another first line, or no
// regular file: a directory, a FIFO, a device) is never written and never read further than its
// first line.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "diaryline.h"
#include "fileops_platform.h"
#include "recordsfile.h"
#include "serieslog.h"

namespace champions {

inline constexpr const char* kDiaryFileName = "Дневник.csv";  // UTF-8

using DiaryEach = std::function<void(const game::DiaryEntry&)>;

class DiaryFile {
public:
    // The file in the process's current directory, asked of the system for each operation.
    DiaryFile();
    explicit DiaryFile(std::function<std::string()> currentDirectory);

    // Adds the line of entry, and the header first when the file is new (or empty).
    FileResult append(const game::DiaryEntry& entry) const;

    // Calls each for every line of the diary, in the order of the file, in one pass through
    // a buffer of fixed size (DiaryReader, to the end at once). A missing file is an empty
    // diary: Done, and nothing is created. unreadLines, when given, is set to the number of
    // lines that are not the diary's own (a torn last line, a line changed by hand); empty
    // lines and a header again are not counted.
    FileResult read(const DiaryEach& each, std::int64_t* unreadLines = nullptr) const;

    std::optional<std::filesystem::path> locate() const;

private:
    std::function<std::string()> currentDirectory_;
};

// The diary read a piece at a time, so that a window stays answering while a large file is
// read: each step reads on by about the bytes asked for, calling each for the lines in them.
class DiaryReader {
public:
    // Opens the file and reads its first line.
    DiaryReader(const DiaryFile& file, DiaryEach each);

    // Reads on; false once the whole file is read or reading has failed.
    bool step(std::size_t bytes);
    bool finished() const { return finished_; }
    // The share of the file read so far, 0 to 1.
    double progress() const;
    // Done, unless a step has failed (or the file is no diary).
    const FileResult& result() const { return result_; }
    std::int64_t unreadLines() const { return unread_; }

private:
    void open(const std::filesystem::path& path);
    void take(std::string_view piece);
    void endLine(std::string_view line);
    void fail(const std::error_code& error);

    DiaryEach each_;
    std::filesystem::path path_;
    fileops::Descriptor fd_;
    FileResult result_ = FileResult::done();
    bool finished_ = false;
    std::uint64_t offset_ = 0, size_ = 0;
    std::string line_;       // the start of a line that goes on in the next block
    bool skipping_ = false;  // within a line too long to be ours
    std::int64_t unread_ = 0;
};

// Keeps the diary for the series: each ending becomes a line with the time of the clock, and
// a later part of a series names the series by the time of its first line written. A line
// that cannot be written changes nothing of the game; the failure is kept for the diary
// window to tell.
class Diary : public game::SeriesLog {
public:
    using Clock = std::function<game::LocalDateTime()>;

    Diary(DiaryFile file, Clock clock);

    void seriesEnded(const game::SeriesRecord& record) override;
    // Hands the file keeper, where there is one, the line the series in play would have if
    // it ended now (filekeeper.h).
    void seriesInPlay(const game::SeriesRecord& untold) override;

    const DiaryFile& file() const { return file_; }
    // The system's reason why the latest line that could not be written was refused, with
    // the path; empty while every line has been kept.
    const std::string& failure() const { return failure_; }
    // The lines that could not be written down since the program started.
    int lostSeries() const { return lost_; }
    // The time of the first line written of the latest series, which its later parts name.
    const std::optional<game::LocalDateTime>& latestSeries() const { return latestSeries_; }

private:
    // The entry that an ending of record now writes.
    game::DiaryEntry entryNow(const game::SeriesRecord& record) const;

    DiaryFile file_;
    Clock clock_;
    std::string failure_;
    int lost_ = 0;
    std::optional<game::LocalDateTime> latestSeries_;
};

// The local date and time now, from the system's clock and time zone.
game::LocalDateTime systemLocalTime();

}  // namespace champions
