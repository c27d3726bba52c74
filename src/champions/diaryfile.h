#pragma once
// Дневник.csv: one line for every series the player has ended, beside BestRes.dat in the
// process's current directory. It opens with a double click in a Russian spreadsheet:
// UTF-8 with a byte-order mark, a header line, fields between ";", CR LF line ends and
// whole numbers only:
//
//   Дата и время;Режим;Ограничение;Время показа, с;Попыток;Угадано
//   2026-12-24 22:48:17;Будущее;20;3;20;11
//
// Lines are only ever added, each in one write that is flushed to the disk before append
// returns, so that a killed program leaves at most one torn last line; reading skips it,
// and the next line added starts on a line of its own. A file that is not a diary (one
// with another first line, or no regular file: a directory, a FIFO, a device) is never
// written and never read further than its first line.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "recordsfile.h"
#include "serieslog.h"

namespace champions {

inline constexpr const char* kDiaryFileName = "Дневник.csv";  // UTF-8

// The header line with the byte-order mark before it and CR LF after it.
std::string diaryHeader();
// One line, CR LF included.
std::string diaryLine(const game::DiaryEntry& entry);
// A line as written by diaryLine, with or without its CR LF; none when it is not one.
std::optional<game::DiaryEntry> parseDiaryLine(std::string_view line);

class DiaryFile {
public:
    // The file in the process's current directory, asked of the system for each operation.
    DiaryFile();
    explicit DiaryFile(std::function<std::string()> currentDirectory);

    // Adds the line of entry, and the header first when the file is new (or empty).
    FileResult append(const game::DiaryEntry& entry) const;

    // Calls each for every whole line of the diary, in the order of the file, and reads
    // the file in one pass through a buffer of fixed size. A missing file is an empty
    // diary: Done, and nothing is created. Lines that are not the diary's own (a torn
    // last line, a line changed by hand) are skipped.
    FileResult read(const std::function<void(const game::DiaryEntry&)>& each) const;

    std::optional<std::filesystem::path> locate() const;

private:
    std::function<std::string()> currentDirectory_;
};

// Keeps the diary for the series: each ending becomes a line with the time of the clock.
// A line that cannot be written changes nothing of the game; the failure is kept for the
// diary window to tell.
class Diary : public game::SeriesLog {
public:
    using Clock = std::function<game::LocalDateTime()>;

    Diary(DiaryFile file, Clock clock);

    void seriesEnded(const game::SeriesRecord& record) override;

    const DiaryFile& file() const { return file_; }
    // The system's reason why the latest line that could not be written was refused, with
    // the path; empty while every line has been kept.
    const std::string& failure() const { return failure_; }
    // The series that could not be written down since the program started.
    int lostSeries() const { return lost_; }

private:
    DiaryFile file_;
    Clock clock_;
    std::string failure_;
    int lost_ = 0;
};

// The local date and time now, from the system's clock and time zone.
game::LocalDateTime systemLocalTime();

}  // namespace champions
