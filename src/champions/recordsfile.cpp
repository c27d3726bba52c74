/*
 * Turns the champions table into the bytes at the start of one file and back. Both reading and
 * writing first ask locate for the path, which queries the current directory anew, so the two can
 * reach different files if that directory changes in between. The disk work is left to fileops,
 * and its error codes come back as a FileResult that names the path.
 */
#include "recordsfile.h"

#include <algorithm>
#include <string>
#include <utility>

#include "currentdirectory.h"

namespace champions {
namespace {

// A backslash counts only where it is the platform's own separator; on POSIX it is an ordinary
// character of a name.
bool isSeparator(char c) {
    return c == '/' || (std::filesystem::path::preferred_separator == '\\' && c == '\\');
}

std::string trimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Going through char8_t makes the path read the bytes as UTF-8; a plain char string would be taken
// in the system's narrow encoding on Windows.
std::filesystem::path fromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace

std::string pathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

FileResult FileResult::failed(const std::filesystem::path& path, const std::error_code& error) {
    return {Outcome::Failed, pathText(path) + ": " + error.message()};
}

RecordsFile::RecordsFile() : RecordsFile(systemCurrentDirectory) {}

RecordsFile::RecordsFile(std::function<std::string()> currentDirectory)
    : RecordsFile(std::move(currentDirectory), systemWrite()) {}

// An empty write function gives way to the system's, since calling an empty std::function throws.
RecordsFile::RecordsFile(std::function<std::string()> currentDirectory, WriteFunction write)
    : currentDirectory_(std::move(currentDirectory)),
      write_(write ? std::move(write) : systemWrite()) {}

std::optional<std::filesystem::path> RecordsFile::locate() const {
    const std::string directory = currentDirectory_();
    if (directory.empty()) {
        return std::nullopt;
    }
    // A directory that already ends in a separator (the root, a drive root) gets none added;
    // any other gets one. A deep directory is used whole.
    std::string path = directory;
    if (!isSeparator(path.back())) {
        path += static_cast<char>(std::filesystem::path::preferred_separator);
    }
    path += kRecordsFileName;
    // The joined path ends in the file name, so the trim can only take blanks before the
    // directory; inner ones stay.
    return fromUtf8(trimBlanks(path));
}

FileResult RecordsFile::read(ChampTable& table) const {
    const auto path = locate();
    if (!path) {
        return FileResult::noDirectory();
    }
    std::string bytes;
    if (std::error_code error = fileops::readCreating(*path, kFileSize, bytes)) {
        return FileResult::failed(*path, error);
    }
    const std::string_view records(bytes);
    for (std::size_t row = 0; row < table.size(); ++row) {
        // substr throws for an offset beyond the end, so the offset stops there and yields an
        // empty piece. With 60 bytes, row 2 starts at 52 and gets 8 bytes, while row 3 would start
        // at 78 and gets none.
        const std::size_t offset = std::min(row * ChampRec::kSize, records.size());
        table[row] = fromRecord(recordFromBytes(records.substr(offset, ChampRec::kSize)));
    }
    return FileResult::done();
}

FileResult RecordsFile::write(const ChampTable& table) const {
    const auto path = locate();
    if (!path) {
        return FileResult::noDirectory();
    }
    // Records 1 to 50 only: what lies beyond them is not ours and stays as it is.
    std::string records;
    records.reserve(kFileSize);
    for (const ChampRow& row : table) {
        records.append(toRecord(row).all());
    }
    if (std::error_code error = fileops::replaceStart(*path, records, write_)) {
        return FileResult::failed(*path, error);
    }
    return FileResult::done();
}

}  // namespace champions
