// Any bytes as a line of Дневник.csv: reading it never crashes, and a line it takes for one of
// the diary's own is written back as a line that reads as the same series.

#include <cstdint>
#include <string>
#include <string_view>

#include "diaryfile.h"
#include "fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const auto entry = champions::parseDiaryLine(line);
    if (entry) {
        FUZZ_CHECK(entry->series.attempts >= 1);
        FUZZ_CHECK(entry->series.hits <= entry->series.attempts);
        const std::string written = champions::diaryLine(*entry);
        FUZZ_CHECK(written.ends_with("\r\n"));
        FUZZ_CHECK(written.find('\n') == written.size() - 1);
        FUZZ_CHECK(champions::parseDiaryLine(written) == entry);
    }
    return 0;
}
