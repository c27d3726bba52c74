/*
 * Reads the records table and the diary whole to hand them to the player, and replaces them with
 * files the player chose. A load first sorts the chosen files by their contents into at most one
 * table and one diary, and one refused file refuses the whole load. Both replacements are then
 * prepared before either is committed, the table ahead of the diary, and if the diary's commit
 * fails the table's is undone. The sorted result only points into the caller's list of chosen
 * files, so that list must stay unchanged until the closing message is built.
 */
#include "playerfiles.h"

#include <algorithm>
#include <array>

#include "champrec.h"
#include "diaryline.h"
#include "fileops_platform.h"
#include "wholefile.h"

namespace champions {
namespace {

namespace fs = std::filesystem;

std::string sizeText(std::uint64_t bytes) {
    return std::to_string(bytes) + " байт";
}

std::string tooLarge(std::uint64_t size) {
    return "файл слишком велик: " + sizeText(size) + ", больше " +
           std::to_string(kLargestPlayerFile >> 20) + " МБ";
}

class PlayerFileErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "player's file"; }
    std::string message(int) const override {
        return "файл больше " + std::to_string(kLargestPlayerFile >> 20) + " МБ";
    }
};

// Error categories are compared by address, hence the one static object. The value 1 only has to
// differ from zero, so that the code tests as an error; the message does not depend on it.
std::error_code fileTooLarge() {
    static const PlayerFileErrorCategory category;
    return {1, category};
}

// The whole file, or none where it is missing.
std::error_code readWhole(const fs::path& path, std::optional<std::string>& bytes) {
    fileops::Descriptor fd;
    // A missing file is a success that leaves bytes without a value, which keeps it apart from an
    // empty file, whose bytes are an empty string.
    if (std::error_code error = fileops::platform::openExisting(path, fd)) {
        return fileops::platform::isMissing(error) ? std::error_code() : error;
    }
    std::string read;
    // One byte more than the limit is asked for: a file of exactly the limit passes, and a larger
    // one shows itself without being read to its end.
    if (std::error_code error = fileops::readUpTo(fd, 0, kLargestPlayerFile + 1, read)) {
        return error;
    }
    if (read.size() > kLargestPlayerFile) {
        return fileTooLarge();
    }
    // Filled before the close, which may still fail, so the caller has to look at the error first.
    bytes = std::move(read);
    return fd.close();
}

// The line feed stays with its line: "a\nb" gives "a\n", and text without a line feed comes back
// whole. The result is empty only for empty input.
std::string_view firstLine(std::string_view bytes) {
    const std::size_t end = bytes.find('\n');
    return end == std::string_view::npos ? bytes : bytes.substr(0, end + 1);
}

bool endsWithCsv(const std::string& name) {
    if (name.size() < 4) {
        return false;
    }
    std::string end = name.substr(name.size() - 4);
    // Only ASCII letters are lowered, whatever the locale, so ".CSV" matches and the bytes of
    // other letters stay as they are.
    std::transform(end.begin(), end.end(), end.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return end == ".csv";
}

// A byte that no text of a table holds. A zero byte may fill a field that its writer never
// gave a text.
bool controlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Tabs and line breaks count as well, so ordinary text with a line break among the checked
    // bytes is not taken for a table.
    return (byte > 0 && byte < 0x20) || byte == 0x7F;
}

std::string withoutBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// The places that hold a result, as the records file reads the table.
int resultsIn(std::string_view table) {
    int results = 0;
    // The table must reach its last row, since substr throws for a start past the end; refusalOf
    // has asked for kFileSize bytes before this runs.
    for (std::size_t row = 0; row < kRows; ++row) {
        const ChampRow read =
            fromRecord(recordFromBytes(table.substr(row * ChampRec::kSize, ChampRec::kSize)));
        const bool blank = withoutBlanks(read.name).empty() && withoutBlanks(read.proc).empty();
        const bool zeros = read.storedName.find_first_not_of('\0') == std::string::npos &&
                           read.storedProc.find_first_not_of('\0') == std::string::npos;
        results += blank || zeros ? 0 : 1;
    }
    return results;
}

struct DiaryCount {
    std::int64_t series = 0;
    std::int64_t unread = 0;
};

// The lines as the diary's reading takes them: a header again and empty lines count for
// nothing.
DiaryCount linesIn(std::string_view diary) {
    DiaryCount count;
    // The first line is skipped unexamined, because refusalOf took the file for a diary by that
    // very line.
    std::string_view rest = diary.substr(firstLine(diary).size());
    while (!rest.empty()) {
        // Never empty while rest is not, so each pass moves on, and a last line without a line
        // feed is counted too. A header, a good line, an empty line and a garbled one give series
        // 1 and unread 1.
        const std::string_view line = firstLine(rest);
        rest.remove_prefix(line.size());
        if (parseDiaryLine(line)) {
            ++count.series;
        } else if (!isDiaryHeader(line) && line != "\n" && line != "\r\n") {
            ++count.unread;
        }
    }
    return count;
}

struct Sorted {
    const ChosenFile* table = nullptr;
    const ChosenFile* diary = nullptr;
    std::string refusal;  // empty: both may be taken
};

std::string quoted(const ChosenFile& file) {
    return "«" + file.name + "»";
}

// Why the file is no table or diary to take, or empty; diary tells which it is.
std::string refusalOf(const ChosenFile& file, bool& diary) {
    // The stated size comes first, so a file too large is refused for its size even when its bytes
    // are absent.
    if (file.size > kLargestPlayerFile) {
        return tooLarge(file.size);
    }
    if (!file.bytes) {
        return "файл не удалось прочитать";
    }
    const std::string& bytes = *file.bytes;
    if (bytes.size() > kLargestPlayerFile) {
        return tooLarge(bytes.size());
    }
    if (bytes.empty()) {
        return "файл пуст";
    }
    // The contents decide, not the name: a diary under any name is taken as one.
    diary = isDiaryHeader(firstLine(bytes));
    if (diary) {
        return {};
    }
    if (endsWithCsv(file.name)) {
        diary = true;
        return "это не дневник Цветогада: в его первой строке не те слова";
    }
    // A longer file passes. What follows the first kFileSize bytes is not examined here and goes
    // to the replacement with the rest.
    if (bytes.size() < kFileSize) {
        return "в таблице чемпионов не меньше " + sizeText(kFileSize) + ", а в этом файле " +
               sizeText(bytes.size());
    }
    if (std::any_of(bytes.begin(), bytes.begin() + kFileSize, controlByte)) {
        return "это не таблица чемпионов: в ней есть знаки, которых в таблице не бывает";
    }
    return {};
}

Sorted sortOut(const std::vector<ChosenFile>& chosen) {
    Sorted sorted;
    if (chosen.size() > kMostPlayerFiles) {
        sorted.refusal = "выбрано файлов: " + std::to_string(chosen.size()) +
                         ", а загружаются только таблица чемпионов и дневник.";
        return sorted;
    }
    for (const ChosenFile& file : chosen) {
        bool diary = false;
        if (const std::string refusal = refusalOf(file, diary); !refusal.empty()) {
            sorted.refusal = quoted(file) + ": " + refusal + ".";
            return sorted;
        }
        // A reference to the pointer itself, so the assignment below fills the place in sorted,
        // and a second file of the same kind finds it occupied.
        const ChosenFile*& place = diary ? sorted.diary : sorted.table;
        if (place) {
            sorted.refusal = "выбраны два " + std::string(diary ? "дневника" : "файла таблицы") +
                             ": " + quoted(*place) + " и " + quoted(file) + ".";
            return sorted;
        }
        place = &file;
    }
    return sorted;
}

// The text says that nothing was replaced, so it fits only where no commit was made or each one
// was undone.
LoadResult refused(const std::string& why) {
    return {.message = "Файлы не загружены, ничего не заменено. " + why};
}

// A table with 3 results and a diary of 12 series and 1 unread line give «Загружено: таблица
// чемпионов (мест с результатом: 3) и дневник (серий: 12; строк, что не удалось прочитать: 1).»
std::string takenText(const Sorted& sorted) {
    std::string text = "Загружено: ";
    if (sorted.table) {
        text += "таблица чемпионов (мест с результатом: " +
                std::to_string(resultsIn(*sorted.table->bytes)) + ")";
    }
    if (sorted.diary) {
        const DiaryCount count = linesIn(*sorted.diary->bytes);
        text += std::string(sorted.table ? " и " : "") +
                "дневник (серий: " + std::to_string(count.series);
        if (count.unread > 0) {
            text += "; строк, что не удалось прочитать: " + std::to_string(count.unread);
        }
        text += ")";
    }
    return text + ".";
}

}  // namespace

FileResult filesToGive(const RecordsFile& records, const DiaryFile& diary,
                       std::vector<GivenFile>& files) {
    const std::optional<fs::path> paths[] = {records.locate(), diary.locate()};
    if (!paths[0] || !paths[1]) {
        return FileResult::noDirectory();
    }
    // Gathered aside, so that a failure on the second file leaves the caller's list untouched.
    // Missing files are left out, and with neither present the list is empty and the result still
    // a success.
    std::vector<GivenFile> found;
    for (const std::optional<fs::path>& path : paths) {
        std::optional<std::string> bytes;
        if (std::error_code error = readWhole(*path, bytes)) {
            return FileResult::failed(*path, error);
        }
        if (bytes) {
            found.push_back({pathText(path->filename()), std::move(*bytes)});
        }
    }
    files = std::move(found);
    return FileResult::done();
}

LoadResult loadPlayerFiles(const RecordsFile& records, const DiaryFile& diary,
                           const std::vector<ChosenFile>& chosen, const WriteFunction& write) {
    // Without this check an empty choice would pass sortOut and be reported as loaded.
    if (chosen.empty()) {
        return refused("Не выбрано ни одного файла.");
    }
    const Sorted sorted = sortOut(chosen);
    if (!sorted.refusal.empty()) {
        return refused(sorted.refusal);
    }
    const std::optional<fs::path> tablePath = records.locate();
    const std::optional<fs::path> diaryPath = diary.locate();
    if (!tablePath || !diaryPath) {
        return refused("Система не сообщает папку, в которой лежат файлы игры.");
    }
    struct Step {
        const ChosenFile* file;
        fs::path path;
        fileops::WholeReplacement replacement;
    };
    // The order matters: the message for a failed undo below names the table as loaded and the
    // diary as not.
    std::array<Step, 2> steps{Step{sorted.table, *tablePath, {}},
                              Step{sorted.diary, *diaryPath, {}}};
    const auto failed = [](const Step& step, const std::error_code& error) {
        return refused(FileResult::failed(step.path, error).error + ".");
    };
    // Both are prepared before the first commit, so an error found while preparing the diary stops
    // the load with the table not yet committed.
    for (Step& step : steps) {
        if (step.file) {
            if (std::error_code error =
                    step.replacement.prepare(step.path, *step.file->bytes, write)) {
                return failed(step, error);
            }
        }
    }
    for (std::size_t at = 0; at < steps.size(); ++at) {
        if (!steps[at].file) {
            continue;
        }
        if (std::error_code error = steps[at].replacement.commit()) {
            // This refusal stands if the table's commit itself failed or its undo succeeds; only a
            // failed undo rewrites it.
            LoadResult result = failed(steps[at], error);
            // Both or neither: what was taken before goes back.
            for (std::size_t back = 0; back < at; ++back) {
                if (!steps[back].file) {
                    continue;
                }
                if (std::error_code undone = steps[back].replacement.undo()) {
                    result.message = "Загружена только таблица чемпионов: дневник не загружен (" +
                                     FileResult::failed(steps[at].path, error).error +
                                     "), а прежняя таблица не вернулась (" +
                                     FileResult::failed(steps[back].path, undone).error + ").";
                    // The new table stays in place here, so the load counts as done for the table
                    // alone, although the diary failed.
                    result.done = true;
                    result.table = true;
                }
            }
            return result;
        }
    }
    return {.done = true,
            .table = sorted.table != nullptr,
            .diary = sorted.diary != nullptr,
            .message = takenText(sorted)};
}

}  // namespace champions
