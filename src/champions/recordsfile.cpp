#include "recordsfile.h"

#include <algorithm>
#include <utility>

#include "currentdirectory.h"

namespace champions {
namespace {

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

std::filesystem::path fromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

FileResult done() {
    return {FileResult::Outcome::Done, {}};
}

FileResult noDirectory() {
    return {FileResult::Outcome::NoDirectory, {}};
}

FileResult failed(const std::filesystem::path& path, const std::error_code& error) {
    const std::u8string where = path.u8string();
    return {FileResult::Outcome::Failed,
            std::string(where.begin(), where.end()) + ": " + error.message()};
}

}  // namespace

RecordsFile::RecordsFile() : RecordsFile(systemCurrentDirectory) {}

RecordsFile::RecordsFile(std::function<std::string()> currentDirectory)
    : RecordsFile(std::move(currentDirectory), systemWrite()) {}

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
    return fromUtf8(trimBlanks(path));
}

FileResult RecordsFile::read(ChampTable& table) const {
    const auto path = locate();
    if (!path) {
        return noDirectory();
    }
    std::string bytes;
    if (std::error_code error = fileops::readCreating(*path, kFileSize, bytes)) {
        return failed(*path, error);
    }
    const std::string_view records(bytes);
    for (std::size_t row = 0; row < table.size(); ++row) {
        const std::size_t offset = std::min(row * ChampRec::kSize, records.size());
        table[row] = fromRecord(recordFromBytes(records.substr(offset, ChampRec::kSize)));
    }
    return done();
}

FileResult RecordsFile::write(const ChampTable& table) const {
    const auto path = locate();
    if (!path) {
        return noDirectory();
    }
    // The old content is carried over whole: what lies beyond record 50 is not ours to drop.
    std::string content;
    if (std::error_code error = fileops::readForReplace(*path, content)) {
        return failed(*path, error);
    }
    if (content.size() < kFileSize) {
        content.resize(kFileSize, ' ');
    }
    for (std::size_t row = 0; row < table.size(); ++row) {
        const ChampRec record = toRecord(table[row]);
        std::copy(record.bytes.begin(), record.bytes.end(),
                  content.begin() + static_cast<std::ptrdiff_t>(row * ChampRec::kSize));
    }
    if (std::error_code error = fileops::replaceContent(*path, content, write_)) {
        return failed(*path, error);
    }
    return done();
}

}  // namespace champions
