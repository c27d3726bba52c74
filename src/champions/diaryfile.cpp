/*
 * Turns ended series into lines of semicolon-separated text and back, and keeps them in a file
 * recognised by its exact first bytes. diaryLine and parseDiaryLine are the two directions of one
 * format, so a change to the fields has to be made in both. DiaryFile::append and DiaryFile::read
 * each locate and open the file afresh, and compare its start with diaryHeader before a line is
 * added or handed out. Diary sits on top: it stamps a series with its clock, appends it, and
 * remembers a failed result instead of passing it on.
 */
#include "diaryfile.h"

#include <array>
#include <charconv>
#include <ctime>
#include <utility>
#include <vector>

#include "currentdirectory.h"
#include "diaryfile_platform.h"

namespace champions {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Compared byte for byte with the start of the file: after a change to these words, append and
// read refuse the diaries already written.
constexpr std::string_view kHeaderFields =
    "Дата и время;Режим;Ограничение;Время показа, с;Попыток;Угадано";
constexpr std::string_view kLineEnd = "\r\n";
// Both mode words are written and later matched exactly, so a changed word makes the older lines
// that carry it unreadable.
constexpr std::string_view kFuture = "Будущее";
constexpr std::string_view kPresent = "Настоящие";

// Longer than any line of ours: a longer one is skipped without being held in memory.
constexpr std::size_t kLongestLine = 200;
// The piece of the file that is in memory at a time while it is read.
constexpr std::size_t kReadBlock = 64 * 1024;

// Has one message for every number, since notADiary is the only source of its codes.
class DiaryErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "diary"; }
    std::string message(int) const override {
        return "это не дневник Цветогада: в его первой строке не те слова";
    }
};

// The category is static because an error_code keeps only a pointer to it and compares categories
// by address. The value is 1 because 0 would count as success in every "if (error)" test.
std::error_code notADiary() {
    static const DiaryErrorCategory category;
    return {1, category};
}

// Pads with zeros up to width and never cuts: 7 with width 2 gives "07", while 2026 with width 2
// stays "2026". The 24 characters hold any 64-bit value, sign included, so to_chars cannot run out
// of room.
void appendNumber(std::string& text, std::int64_t value, int width = 0) {
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    for (auto written = end - digits.data(); written < width; ++written) {
        text += '0';
    }
    text.append(digits.data(), end);
}

// A whole number of exactly `width` digits, or of 1 to 18 digits when width is 0. Read
// digit by digit: a diary of a million lines holds six million of them.
std::optional<std::int64_t> wholeNumber(std::string_view text, std::size_t width = 0) {
    // The limit of 18 digits replaces an overflow check in the loop: the largest value,
    // 999999999999999999, still fits in 64 bits. Signs and spaces fail the digit test below.
    if (text.empty() || (width != 0 && text.size() != width) || text.size() > 18) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// Checks the punctuation and the digits only; the ranges of month, day and time are not looked at.
// The length is tested first, which keeps every index and substr below inside the text.
std::optional<game::LocalDateTime> parseWhen(std::string_view text) {
    // 2026-12-24 22:48:17
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    const auto year = wholeNumber(text.substr(0, 4), 4), month = wholeNumber(text.substr(5, 2), 2),
               day = wholeNumber(text.substr(8, 2), 2), hour = wholeNumber(text.substr(11, 2), 2),
               minute = wholeNumber(text.substr(14, 2), 2),
               second = wholeNumber(text.substr(17, 2), 2);
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    return game::LocalDateTime{int(*year), int(*month),  int(*day),
                               int(*hour), int(*minute), int(*second)};
}

// The header as far as the file holds it: a file shorter than the header that begins as
// it does was torn while the header was written.
bool beginsAsTheHeader(std::string_view start) {
    const std::string header = diaryHeader();
    // An empty start matches too, which is how a newly created file passes as a diary.
    return std::string_view(header).substr(0, start.size()) == start;
}

// Repeats the read because one call may return fewer bytes than asked for. On success start holds
// what the file really has, so a result shorter than size means that the file itself ends there.
std::error_code readStart(const diaryops::OpenFile& file, std::size_t size, std::string& start) {
    start.assign(size, '\0');
    std::size_t have = 0;
    while (have < size) {
        std::size_t got = 0;
        if (std::error_code error = file.readAt(have, start.data() + have, size - have, got)) {
            return error;
        }
        if (got == 0) {
            break;
        }
        have += got;
    }
    start.resize(have);
    return {};
}

}  // namespace

std::string diaryHeader() {
    std::string header(kByteOrderMark);
    header += kHeaderFields;
    header += kLineEnd;
    return header;
}

std::string diaryLine(const game::DiaryEntry& entry) {
    const game::LocalDateTime& when = entry.when;
    const game::SeriesRecord& series = entry.series;
    std::string line;
    appendNumber(line, when.year, 4);
    // "-MM-DD hh:mm:ss", each part after its separator.
    const std::pair<char, int> parts[] = {{'-', when.month},
                                          {'-', when.day},
                                          {' ', when.hour},
                                          {':', when.minute},
                                          {':', when.second}};
    for (const auto& [separator, value] : parts) {
        line += separator;
        appendNumber(line, value, 2);
    }
    line += ';';
    line += series.mode == game::DiaryMode::Future ? kFuture : kPresent;
    // The order here is the order of the header's columns and of fields 2 to 5 in parseDiaryLine.
    for (const std::int64_t number :
         {series.limit, series.displaySeconds, series.attempts, series.hits}) {
        line += ';';
        appendNumber(line, number);
    }
    line += kLineEnd;
    return line;
}

std::optional<game::DiaryEntry> parseDiaryLine(std::string_view line) {
    if (line.ends_with(kLineEnd)) {
        line.remove_suffix(kLineEnd.size());
    }
    // One pass over the characters: a short line is cut faster so than by a search for each
    // separator.
    std::array<std::string_view, 6> fields;
    std::size_t field = 0, start = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] == ';') {
            // A sixth separator is refused before it can store a field, which keeps field within
            // the array for the last one, stored after the loop.
            if (field + 1 == fields.size()) {
                return std::nullopt;
            }
            fields[field++] = line.substr(start, at - start);
            start = at + 1;
        }
    }
    // Exactly five separators must have been seen; the text after the fifth is the sixth field.
    if (field + 1 != fields.size()) {
        return std::nullopt;
    }
    fields[field] = line.substr(start);
    const auto when = parseWhen(fields[0]);
    const bool future = fields[1] == kFuture;
    if (!when || (!future && fields[1] != kPresent)) {
        return std::nullopt;
    }
    const auto limit = wholeNumber(fields[2]), seconds = wholeNumber(fields[3]),
               attempts = wholeNumber(fields[4]), hits = wholeNumber(fields[5]);
    // A series without attempts, or with more hits than attempts, is no entry: "20;3;20;11"
    // passes, "20;3;0;0" and "20;3;5;6" do not.
    if (!limit || !seconds || !attempts || !hits || *attempts == 0 || *hits > *attempts) {
        return std::nullopt;
    }
    return game::DiaryEntry{*when,
                            {future ? game::DiaryMode::Future : game::DiaryMode::Present, *limit,
                             *seconds, *attempts, *hits}};
}

DiaryFile::DiaryFile() : DiaryFile(systemCurrentDirectory) {}

DiaryFile::DiaryFile(std::function<std::string()> currentDirectory)
    : currentDirectory_(std::move(currentDirectory)) {}

// Beside the records file, wherever that is.
std::optional<std::filesystem::path> DiaryFile::locate() const {
    std::optional<std::filesystem::path> path = RecordsFile(currentDirectory_).locate();
    if (path) {
        const std::string_view name = kDiaryFileName;
        // The name goes through char8_t so that the path takes it as UTF-8; plain char would be
        // read in the platform's narrow encoding, which on Windows can spoil the Cyrillic letters.
        path->replace_filename(std::u8string(name.begin(), name.end()));
    }
    return path;
}

// Everything to be added is gathered in bytes first and handed over in one call, after the checks
// of the header. A file with another first line is therefore left with its contents unchanged.
FileResult DiaryFile::append(const game::DiaryEntry& entry) const {
    const auto path = locate();
    if (!path) {
        return {FileResult::Outcome::NoDirectory, {}};
    }
    diaryops::OpenFile file;
    std::uint64_t size = 0;
    if (std::error_code error = file.openForAppend(*path)) {
        return FileResult::failed(*path, error);
    }
    if (std::error_code error = file.size(size)) {
        return FileResult::failed(*path, error);
    }
    const std::string header = diaryHeader();
    std::string start;
    if (std::error_code error = readStart(file, header.size(), start)) {
        return FileResult::failed(*path, error);
    }
    std::string bytes;
    if (start.size() < header.size()) {
        if (!beginsAsTheHeader(start)) {
            return FileResult::failed(*path, notADiary());
        }
        // Completes the header from where it breaks off: with 10 bytes present, the bytes from
        // index 10 on are added, and an empty file gets all of it.
        bytes = header.substr(start.size());
    } else if (start != header) {
        return FileResult::failed(*path, notADiary());
    } else if (size > header.size()) {
        // A torn last line stays where it is, and this one starts on a line of its own.
        char last = '\n';
        // If the file has become shorter since its size was taken, got is 0 and last keeps its
        // line feed, so no extra line end is added.
        std::size_t got = 0;
        if (std::error_code error = file.readAt(size - 1, &last, 1, got)) {
            return FileResult::failed(*path, error);
        }
        if (got == 1 && last != '\n') {
            bytes = kLineEnd;
        }
    }
    bytes += diaryLine(entry);
    if (std::error_code error = file.append(bytes)) {
        return FileResult::failed(*path, error);
    }
    // Closed here rather than left to the destructor, which would drop an error reported at this
    // point.
    if (std::error_code error = file.close()) {
        return FileResult::failed(*path, error);
    }
    return FileResult::done();
}

// Goes block by block. A line that lies within one block is parsed in place; one that crosses a
// border is gathered in line until its line feed turns up. The callback runs while the file is
// open, and entries already given stay given if a later read fails.
FileResult DiaryFile::read(const std::function<void(const game::DiaryEntry&)>& each) const {
    const auto path = locate();
    if (!path) {
        return {FileResult::Outcome::NoDirectory, {}};
    }
    diaryops::OpenFile file;
    if (std::error_code error = file.openForReading(*path)) {
        if (error == std::errc::no_such_file_or_directory) {
            return FileResult::done();
        }
        return FileResult::failed(*path, error);
    }
    const std::string header = diaryHeader();
    std::string start;
    if (std::error_code error = readStart(file, header.size(), start)) {
        return FileResult::failed(*path, error);
    }
    // A file cut off within its header is accepted and yields no entries, since the loop below
    // then finds nothing more to read.
    if (start.size() < header.size() ? !beginsAsTheHeader(start) : start != header) {
        return FileResult::failed(*path, notADiary());
    }
    std::vector<char> block(kReadBlock);
    std::string line;
    bool skipping = false;  // within a line too long to be ours
    for (std::uint64_t offset = start.size();;) {
        std::size_t got = 0;
        if (std::error_code error = file.readAt(offset, block.data(), block.size(), got)) {
            return FileResult::failed(*path, error);
        }
        if (got == 0) {
            break;  // what is left in line has no line end: a torn last line
        }
        offset += got;
        std::string_view piece(block.data(), got);
        while (!piece.empty()) {
            const std::size_t end = piece.find('\n');
            std::string_view part = piece.substr(0, end);
            if (end == std::string_view::npos) {
                // The line goes on in the next block.
                if (!skipping && line.size() + part.size() <= kLongestLine) {
                    line += part;
                } else {
                    // Once the collected part would pass the limit, for example 150 characters
                    // held and 60 more to come, the text is dropped and only the flag is carried
                    // into the next block, until the line feed ends the line.
                    skipping = true;
                    line.clear();
                }
                break;
            }
            // Only moves the view; part still points into the block and remains valid.
            piece.remove_prefix(end + 1);
            // Most lines lie within one block and are read where they are.
            if (!line.empty()) {
                skipping = skipping || line.size() + part.size() > kLongestLine;
                line += part;
                part = line;
            }
            // The line feed is already cut off here, so the carriage return must be the last
            // character. A line that ends in a bare line feed is skipped.
            if (!skipping && part.size() <= kLongestLine && part.ends_with('\r')) {
                part.remove_suffix(1);
                if (const auto entry = parseDiaryLine(part)) {
                    each(*entry);
                }
            }
            // Comes after the callback because part may be a view of line. Both resets let the
            // next line start afresh, whatever became of this one.
            line.clear();
            skipping = false;
        }
    }
    if (std::error_code error = file.close()) {
        return FileResult::failed(*path, error);
    }
    return FileResult::done();
}

// An empty clock is replaced by the system's local time, so seriesEnded can call clock_ without
// testing it.
Diary::Diary(DiaryFile file, Clock clock)
    : file_(std::move(file)), clock_(clock ? std::move(clock) : Clock(systemLocalTime)) {}

// Returns normally when the result is a failure, so the caller goes on either way. A later success
// clears neither the text nor the count: failure_ tells of the latest loss, lost_ of all of them.
void Diary::seriesEnded(const game::SeriesRecord& record) {
    const FileResult result = file_.append({clock_(), record});
    if (result.outcome == FileResult::Outcome::Failed) {
        failure_ = result.error;
        ++lost_;
    } else if (result.outcome == FileResult::Outcome::NoDirectory) {
        // This outcome comes without a path or a system error, so the text is supplied here.
        failure_ = "не удалось узнать текущую папку";
        ++lost_;
    }
}

game::LocalDateTime systemLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm counts years from 1900 and months from 0: 126 and 11 become 2026 and 12.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace champions
