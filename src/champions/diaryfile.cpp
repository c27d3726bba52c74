#include "diaryfile.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>
#include <utility>
#include <vector>

#include "currentdirectory.h"
#include "filekeeper.h"

namespace champions {
namespace {

namespace fs = std::filesystem;

// Longer than any line of ours: a longer one is skipped without being held in memory.
constexpr std::size_t kLongestLine = 200;
// Room for the header's line as a spreadsheet may save it, with quotes around each field.
constexpr std::size_t kHeaderRoom = 512;
// The piece of the file that is in memory at a time while it is read.
constexpr std::size_t kReadBlock = 64 * 1024;
// How long an append waits for another copy's append to end, a few milliseconds at a time.
constexpr int kLockTries = 200;
constexpr std::chrono::milliseconds kLockPause{10};

enum class DiaryError { NotADiary = 1, Busy };

class DiaryErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "diary"; }
    std::string message(int code) const override {
        if (code == int(DiaryError::Busy)) {
            return "файл занят другой программой";
        }
        return "это не дневник Цветогада: в его первой строке не те слова";
    }
};

std::error_code diaryError(DiaryError error) {
    static const DiaryErrorCategory category;
    return {int(error), category};
}

// Another copy holds the lock only for the moment of its write.
std::error_code lockAppends(const fileops::Descriptor& fd) {
    for (int tries = 1; !fileops::platform::lockAppends(fd); ++tries) {
        if (tries == kLockTries) {
            return diaryError(DiaryError::Busy);
        }
        std::this_thread::sleep_for(kLockPause);
    }
    return {};
}

// Where the line goes: keep is the length of the file that stays, and before holds what is
// written ahead of the line (the header of a new file, or a line end).
std::error_code placeOfLine(const fileops::Descriptor& fd, std::uint64_t size, std::uint64_t& keep,
                            std::string& before) {
    std::string start;
    if (std::error_code error = fileops::readUpTo(fd, 0, kHeaderRoom, start)) {
        return error;
    }
    keep = size;
    const std::size_t headerEnd = start.find('\n');
    if (headerEnd == std::string::npos) {
        if (size == start.size() && beginsAsAHeader(start)) {
            keep = 0;  // new, empty, or cut short while its header was written
            before = diaryHeader();
        } else if (size == start.size() && isDiaryHeader(start)) {
            before = "\r\n";  // a header saved without a line end
        } else {
            return diaryError(DiaryError::NotADiary);
        }
        return {};
    }
    if (!isDiaryHeader(std::string_view(start).substr(0, headerEnd))) {
        return diaryError(DiaryError::NotADiary);
    }
    // The last line, or enough of it to know that it is too long to be ours.
    const std::uint64_t lines = headerEnd + 1;
    const std::size_t tailSize =
        std::size_t(std::min<std::uint64_t>(size - lines, kLongestLine + 2));
    std::string tail;
    if (std::error_code error = fileops::readUpTo(fd, size - tailSize, tailSize, tail)) {
        return error;
    }
    if (tail.empty() || tail.ends_with('\n')) {
        return {};
    }
    if (const std::size_t end = tail.rfind('\n'); end != std::string::npos) {
        keep = size - tail.size() + end + 1;
    } else if (size - tailSize == lines) {
        keep = lines;
    } else {
        before = "\r\n";  // a torn line so long that no reading takes it for one
    }
    return {};
}

// The keeper, where there is one, hears of a write that succeeded: of the bytes added at the
// file's end, or of the file replaced where a torn last line was cut off first.
std::error_code tellKeeper(const fs::path& path, bool atEnd, std::string_view bytes) {
    if (!atEnd) {
        return tellReplaced(path);
    }
    FileKeeper* keeper = fileKeeper();
    return keeper ? keeper->appended(path, bytes) : std::error_code();
}

// Writes bytes after the first keep bytes of the file. On a failure, the keeper's too, the
// file is cut back and a torn last line cut off before goes back, so that the file is as it
// was.
std::error_code writeAfter(const fs::path& path, const fileops::Descriptor& fd, std::uint64_t keep,
                           std::uint64_t size, std::string_view bytes) {
    std::string torn;
    if (keep < size) {
        if (std::error_code error = fileops::readUpTo(fd, keep, std::size_t(size - keep), torn)) {
            return error;
        }
        if (std::error_code error = fileops::platform::cutTo(fd, keep)) {
            return error;
        }
    }
    std::error_code error = fileops::platform::seekTo(fd, keep);
    if (!error) {
        error = fileops::writeAll(fd.get(), bytes, systemWrite());
    }
    if (!error) {
        error = fileops::platform::makeDurable(fd);
    }
    if (!error) {
        error = tellKeeper(path, keep == size, bytes);
    }
    if (error && !fileops::platform::cutTo(fd, keep) && !torn.empty() &&
        !fileops::platform::seekTo(fd, keep)) {
        fileops::writeAll(fd.get(), torn, systemWrite());
    }
    return error;
}

std::error_code appendLocked(const fs::path& path, const fileops::Descriptor& fd,
                             const game::DiaryEntry& entry) {
    std::uint64_t size = 0, keep = 0;
    std::string bytes;
    if (std::error_code error = fileops::platform::sizeOf(fd, size)) {
        return error;
    }
    if (std::error_code error = placeOfLine(fd, size, keep, bytes)) {
        return error;
    }
    bytes += diaryLine(entry);
    return writeAfter(path, fd, keep, size, bytes);
}

}  // namespace

DiaryFile::DiaryFile() : DiaryFile(systemCurrentDirectory) {}

DiaryFile::DiaryFile(std::function<std::string()> currentDirectory)
    : currentDirectory_(std::move(currentDirectory)) {}

// Beside the records file, wherever that is.
std::optional<fs::path> DiaryFile::locate() const {
    std::optional<fs::path> path = RecordsFile(currentDirectory_).locate();
    if (path) {
        const std::string_view name = kDiaryFileName;
        path->replace_filename(std::u8string(name.begin(), name.end()));
    }
    return path;
}

FileResult DiaryFile::append(const game::DiaryEntry& entry) const {
    const auto path = locate();
    if (!path) {
        return FileResult::noDirectory();
    }
    fileops::Descriptor fd;
    std::error_code error = fileops::platform::openForAppend(*path, fd);
    if (!error && !(error = lockAppends(fd))) {
        error = appendLocked(*path, fd, entry);
        fileops::platform::unlockAppends(fd);
    }
    if (const std::error_code closed = fd.close(); !error) {
        error = closed;
    }
    return error ? FileResult::failed(*path, error) : FileResult::done();
}

FileResult DiaryFile::read(const DiaryEach& each, std::int64_t* unreadLines) const {
    DiaryReader reader(*this, each);
    while (reader.step(SIZE_MAX)) {
    }
    if (unreadLines != nullptr) {
        *unreadLines = reader.unreadLines();
    }
    return reader.result();
}

DiaryReader::DiaryReader(const DiaryFile& file, DiaryEach each) : each_(std::move(each)) {
    const auto path = file.locate();
    if (!path) {
        result_ = FileResult::noDirectory();
        finished_ = true;
        return;
    }
    path_ = *path;
    open(path_);
}

void DiaryReader::open(const fs::path& path) {
    if (std::error_code error = fileops::platform::openExisting(path, fd_)) {
        finished_ = true;
        if (!fileops::platform::isMissing(error)) {
            fail(error);
        }
        return;
    }
    std::string start;
    if (std::error_code error = fileops::platform::sizeOf(fd_, size_);
        error || (error = fileops::readUpTo(fd_, 0, kHeaderRoom, start))) {
        return fail(error);
    }
    const std::size_t headerEnd = start.find('\n');
    if (headerEnd != std::string::npos
            ? !isDiaryHeader(std::string_view(start).substr(0, headerEnd))
            : start.size() == kHeaderRoom || (!beginsAsAHeader(start) && !isDiaryHeader(start))) {
        return fail(diaryError(DiaryError::NotADiary));
    }
    offset_ = headerEnd == std::string::npos ? start.size() : headerEnd + 1;
}

bool DiaryReader::step(std::size_t bytes) {
    std::vector<char> block(std::min(kReadBlock, std::max<std::size_t>(bytes, 1)));
    for (std::size_t done = 0; !finished_ && done < bytes;) {
        std::size_t got = 0;
        if (std::error_code error =
                fileops::platform::readAt(fd_, offset_, block.data(), block.size(), got)) {
            fail(error);
            break;
        }
        if (got == 0) {
            // What is left has no line end: a torn last line.
            unread_ += !line_.empty() || skipping_ ? 1 : 0;
            finished_ = true;
            if (std::error_code error = fd_.close()) {
                fail(error);
            }
            break;
        }
        offset_ += got;
        done += got;
        take(std::string_view(block.data(), got));
    }
    return !finished_;
}

double DiaryReader::progress() const {
    if (finished_ || size_ == 0) {
        return 1;
    }
    return std::min(1.0, double(offset_) / double(size_));
}

// Most lines lie within one block and are read where they are.
void DiaryReader::take(std::string_view piece) {
    while (!piece.empty()) {
        const std::size_t end = piece.find('\n');
        std::string_view part = piece.substr(0, end);
        if (end == std::string_view::npos) {
            // The line goes on in the next block.
            if (!skipping_ && line_.size() + part.size() <= kLongestLine) {
                line_ += part;
            } else {
                skipping_ = true;
                line_.clear();
            }
            return;
        }
        piece.remove_prefix(end + 1);
        if (!line_.empty()) {
            skipping_ = skipping_ || line_.size() + part.size() > kLongestLine;
            line_ += part;
            part = line_;
        }
        if (skipping_ || part.size() > kLongestLine) {
            ++unread_;
        } else {
            endLine(part);
        }
        line_.clear();
        skipping_ = false;
    }
}

void DiaryReader::endLine(std::string_view line) {
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    if (const auto entry = parseDiaryLine(line)) {
        each_(*entry);
    } else if (!line.empty() && !isDiaryHeader(line)) {
        ++unread_;
    }
}

void DiaryReader::fail(const std::error_code& error) {
    result_ = FileResult::failed(path_, error);
    finished_ = true;
    fd_.close();
}

// An empty clock is replaced by the system's local time, so seriesEnded can call clock_ without
// testing it.
Diary::Diary(DiaryFile file, Clock clock)
    : file_(std::move(file)), clock_(clock ? std::move(clock) : Clock(systemLocalTime)) {}

// A later part of a series names the time of the series' first line written; a series whose
// first part could not be written starts with the next part written.
game::DiaryEntry Diary::entryNow(const game::SeriesRecord& record) const {
    game::DiaryEntry entry{clock_(), record, {}};
    entry.continues = record.continues ? latestSeries_ : std::nullopt;
    entry.series.continues = entry.continues.has_value();
    return entry;
}

void Diary::seriesEnded(const game::SeriesRecord& record) {
    if (!record.continues) {
        latestSeries_.reset();
    }
    const game::DiaryEntry entry = entryNow(record);
    const FileResult result = file_.append(entry);
    if (result.outcome == FileResult::Outcome::Done) {
        latestSeries_ = latestSeries_.value_or(entry.when);
        return;
    }
    failure_ = result.outcome == FileResult::Outcome::Failed ? result.error
                                                             : "не удалось узнать текущую папку";
    ++lost_;
}

void Diary::seriesInPlay(const game::SeriesRecord& untold) {
    FileKeeper* keeper = fileKeeper();
    if (keeper == nullptr) {
        return;
    }
    const auto path = file_.locate();
    if (!path) {
        return;
    }
    if (untold.attempts <= 0) {
        keeper->inPlay(*path, {});
        return;
    }
    keeper->inPlay(*path, diaryLine(entryNow(untold)));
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
