// Any bytes as BestRes.dat: read as the champions window reads the file, written back as its
// "Хорошо" writes it. Nothing may crash; every byte comes back as it was, also one the code
// page leaves undefined, since no row was changed; what lies beyond record 50 is kept; and a
// second read and write changes nothing.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "champrec.h"
#include "champtable.h"
#include "fuzzcheck.h"

namespace {

using champions::ChampRec;
using champions::ChampTable;
using champions::kFileSize;

// Row r from record r + 1; a record beyond the end of the file reads as what is there.
ChampTable readTable(std::string_view file) {
    ChampTable table;
    for (std::size_t row = 0; row < table.size(); ++row) {
        const std::size_t offset = std::min(row * ChampRec::kSize, file.size());
        table[row] =
            champions::fromRecord(champions::recordFromBytes(file.substr(offset, ChampRec::kSize)));
    }
    return table;
}

// Records 1 to 50 over the old content, which is never shortened.
std::string writeTable(const ChampTable& table, std::string_view old) {
    std::string content(old);
    if (content.size() < kFileSize) {
        content.resize(kFileSize, ' ');
    }
    for (std::size_t row = 0; row < table.size(); ++row) {
        const ChampRec record = champions::toRecord(table[row]);
        std::copy(record.bytes.begin(), record.bytes.end(),
                  content.begin() + static_cast<std::ptrdiff_t>(row * ChampRec::kSize));
    }
    return content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);

    const std::string first = writeTable(readTable(file), file);
    FUZZ_CHECK(first.size() == std::max(file.size(), kFileSize));
    for (std::size_t i = 0; i < kFileSize; ++i) {
        FUZZ_CHECK(first[i] == (i < file.size() ? file[i] : ' '));
    }
    FUZZ_CHECK(std::string_view(first).substr(kFileSize) ==
               file.substr(std::min(file.size(), kFileSize)));

    const std::string second = writeTable(readTable(first), first);
    FUZZ_CHECK(second == first);
    return 0;
}
