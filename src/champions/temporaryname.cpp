#include "temporaryname.h"

#include <string>
#include <string_view>

namespace champions::fileops {
namespace {

// Process ids of both platforms fit into 32 bits; a longer run of digits is no name of ours.
constexpr std::size_t kMaxDigits = 10;

std::optional<unsigned long> number(std::u8string_view digits) {
    if (digits.empty() || digits.size() > kMaxDigits) {
        return std::nullopt;
    }
    unsigned long value = 0;
    for (char8_t digit : digits) {
        if (digit < u8'0' || digit > u8'9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned long>(digit - u8'0');
    }
    return value;
}

}  // namespace

std::filesystem::path temporaryBeside(const std::filesystem::path& file, unsigned long processId,
                                      unsigned number) {
    // Appended piece by piece: operator+ chains on strings trip GCC's -Wrestrict.
    std::string suffix(".");
    suffix.append(std::to_string(processId));
    suffix.push_back('-');
    suffix.append(std::to_string(number));
    suffix.append(".tmp");
    std::filesystem::path temporary = file;
    temporary += suffix;
    return temporary;
}

std::optional<unsigned long> temporaryOwner(const std::filesystem::path& entry,
                                            const std::filesystem::path& fileName) {
    const std::u8string name = entry.u8string();
    const std::u8string prefix = fileName.u8string() + u8".";
    constexpr std::u8string_view kSuffix = u8".tmp";
    if (name.size() <= prefix.size() + kSuffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(kSuffix)) {
        return std::nullopt;
    }
    const std::u8string_view middle = std::u8string_view(name).substr(
        prefix.size(), name.size() - prefix.size() - kSuffix.size());
    const std::size_t dash = middle.find(u8'-');
    if (dash == std::u8string_view::npos || !number(middle.substr(dash + 1))) {
        return std::nullopt;
    }
    const std::optional<unsigned long> owner = number(middle.substr(0, dash));
    if (!owner || *owner == 0) {  // no process has id 0; kill(0, ...) would mean the group
        return std::nullopt;
    }
    return owner;
}

}  // namespace champions::fileops
