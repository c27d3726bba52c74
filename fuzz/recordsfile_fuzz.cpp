// Any bytes as BestRes.dat in a scratch directory of this process, through the real file
// operations: read as the champions window reads it, written back as its "Хорошо" writes it.
// The first byte chooses how the file stands there: plain, behind a link, read-only, or not
// a regular file at all; the rest is its content. The rows read are those of the bytes; the
// write puts exactly them into the first 1300 bytes and keeps what lies beyond; a second
// round changes nothing; nothing is left beside the file; and what may not be written is
// left byte for byte as it was.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "champrec.h"
#include "champtable.h"
#include "fuzzcheck.h"
#include "recordsfile.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using champions::ChampRec;
using champions::ChampTable;
using champions::FileResult;
using champions::kFileSize;
using champions::kRecordsFileName;
namespace fs = std::filesystem;

enum class Shape { Plain, BehindALink, ReadOnly, NotARegularFile, Count };

// Created at the first input and removed with everything in it when the process ends.
class Scratch {
public:
    Scratch() {
        std::random_device seed;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const fs::path candidate =
                fs::temp_directory_path() / ("recordsfile-fuzz-" + std::to_string(seed()));
            std::error_code error;
            if (fs::create_directory(candidate, error)) {
                path_ = candidate;
            }
        }
        FUZZ_CHECK(!path_.empty());
    }
    ~Scratch() {
        empty();
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const fs::path& path() const { return path_; }

    void empty() const {
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(path_, ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
            fs::remove_all(entry.path(), ignored);
        }
    }

    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(path_)) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }

private:
    fs::path path_;
};

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    FUZZ_CHECK(out.good());
}

// Row r from record r + 1, as the file's reading defines it.
ChampTable tableOf(std::string_view file) {
    ChampTable table;
    for (std::size_t row = 0; row < table.size(); ++row) {
        const std::size_t offset = std::min(row * ChampRec::kSize, file.size());
        table[row] =
            champions::fromRecord(champions::recordFromBytes(file.substr(offset, ChampRec::kSize)));
    }
    return table;
}

std::string imageOf(const ChampTable& table) {
    std::string bytes;
    for (const champions::ChampRow& row : table) {
        bytes += champions::toRecord(row).all();
    }
    return bytes;
}

bool sameTable(const ChampTable& a, const ChampTable& b) {
    return std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
        return x.name == y.name && x.proc == y.proc;
    });
}

// Puts the file in place as shape says; the path that holds its bytes.
fs::path standUp(const Scratch& scratch, Shape shape, std::string_view content) {
    const fs::path file = scratch.path() / kRecordsFileName;
    switch (shape) {
        case Shape::BehindALink:
#ifndef _WIN32  // links need a privilege on Windows; there the file stands plain
        {
            const fs::path target = scratch.path() / "table.dat";
            writeBytes(target, content);
            fs::create_symlink("table.dat", file);
            return target;
        }
#endif
        case Shape::Plain:
            writeBytes(file, content);
            return file;
        case Shape::ReadOnly:
            writeBytes(file, content);
            fs::permissions(file,
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            return file;
        default:
#ifdef _WIN32
            fs::create_directory(file);
#else
            FUZZ_CHECK(::mkfifo(file.c_str(), 0666) == 0);
#endif
            return file;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Scratch scratch;
    if (size == 0) {
        return 0;
    }
    const Shape shape = static_cast<Shape>(data[0] % static_cast<int>(Shape::Count));
    const std::string_view content(reinterpret_cast<const char*>(data) + 1, size - 1);

    scratch.empty();
    const fs::path holder = standUp(scratch, shape, content);
    const std::set<std::string> names = scratch.names();
    const std::u8string directory = scratch.path().u8string();
    const champions::RecordsFile records(
        [&] { return std::string(directory.begin(), directory.end()); });

    ChampTable table;
    const FileResult reading = records.read(table);
    const FileResult writing = records.write(table);
    FUZZ_CHECK(scratch.names() == names);

    if (shape == Shape::NotARegularFile) {
        FUZZ_CHECK(reading.outcome == FileResult::Outcome::Failed);
        FUZZ_CHECK(writing.outcome == FileResult::Outcome::Failed);
        FUZZ_CHECK(fs::exists(holder) && !fs::is_regular_file(holder));
        return 0;
    }
    FUZZ_CHECK(reading.outcome == FileResult::Outcome::Done);
    FUZZ_CHECK(sameTable(table, tableOf(content)));
    if (shape == Shape::ReadOnly) {
        FUZZ_CHECK(writing.outcome == FileResult::Outcome::Failed);
        FUZZ_CHECK(readBytes(holder) == content);
        return 0;
    }
    FUZZ_CHECK(writing.outcome == FileResult::Outcome::Done);
    FUZZ_CHECK(fs::is_symlink(scratch.path() / kRecordsFileName) ==
               (holder.filename() != kRecordsFileName));
    const std::string first = readBytes(holder);
    FUZZ_CHECK(first.size() == std::max(content.size(), kFileSize));
    FUZZ_CHECK(first.substr(0, kFileSize) == imageOf(table));
    FUZZ_CHECK(std::string_view(first).substr(kFileSize) ==
               content.substr(std::min(content.size(), kFileSize)));

    ChampTable again;
    FUZZ_CHECK(records.read(again).outcome == FileResult::Outcome::Done);
    FUZZ_CHECK(records.write(again).outcome == FileResult::Outcome::Done);
    FUZZ_CHECK(readBytes(holder) == first);
    FUZZ_CHECK(scratch.names() == names);
    return 0;
}
