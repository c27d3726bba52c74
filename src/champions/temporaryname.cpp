/*
 * Builds and recognises the names of the files that a write puts beside its target: the target's
 * name, a marker for the kind, the process id, random hex digits and an ending. What
 * leftoverBeside builds, leftoverKind must accept, so a change of the format has to be made in
 * both. keptAside swaps the old-start marker for one that leftoverKind does not know, which takes
 * a file out of the recognised leftovers.
 */
#include "temporaryname.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "processid.h"

namespace champions::fileops {
namespace {

// leftoverKind strips either marker by the length of this one, so it and kOld must stay equally
// long. leftoverBeside spells both out again as narrow text.
constexpr std::u8string_view kNew = u8".~new.";
constexpr std::u8string_view kOld = u8".~old.";
constexpr std::u8string_view kKept = u8".~kept.";
constexpr std::u8string_view kSuffix = u8".tmp";
// Process ids of both platforms fit into 32 bits.
constexpr std::size_t kMaxIdDigits = 10;
constexpr std::size_t kRandomDigits = 16;

bool allOf(std::u8string_view text, bool (*belongs)(char8_t)) {
    for (const char8_t c : text) {
        if (!belongs(c)) {
            return false;
        }
    }
    return true;
}

bool isDigit(char8_t c) {
    return c >= u8'0' && c <= u8'9';
}

bool isHexDigit(char8_t c) {
    return isDigit(c) || (c >= u8'a' && c <= u8'f');
}

// Each thread has its own generator, so no lock is needed. Process id and clock join the seed
// because random_device may give the same values in every run.
std::uint64_t randomPart() {
    thread_local std::mt19937_64 random = [] {
        std::random_device device;
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        std::seed_seq seed{device(), device(), static_cast<unsigned>(currentProcessId()),
                           static_cast<unsigned>(now), static_cast<unsigned>(now >> 32)};
        return std::mt19937_64(seed);
    }();
    return random();
}

}  // namespace

std::filesystem::path leftoverBeside(const std::filesystem::path& file, Leftover kind) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex(kRandomDigits, '0');
    std::uint64_t bits = randomPart();
    // Sixteen digits of four bits use up all 64, lowest first: a value ending in 0x2A gives text
    // that starts "a2".
    for (char& digit : hex) {
        digit = kHex[bits & 0xF];
        bits >>= 4;
    }
    // Appended piece by piece: operator+ chains on strings trip GCC's -Wrestrict.
    std::string suffix(kind == Leftover::NewContent ? ".~new." : ".~old.");
    suffix.append(std::to_string(currentProcessId()));
    suffix.push_back('.');
    suffix.append(hex);
    suffix.append(".tmp");
    std::filesystem::path name = file;
    name += suffix;
    return name;
}

std::filesystem::path keptAside(const std::filesystem::path& copy) {
    std::u8string name = copy.filename().u8string();
    // The last marker is the appended one, even if the target's own name contains the same text. A
    // name without it comes back unchanged.
    const std::size_t old = name.rfind(kOld);
    if (old != std::u8string::npos) {
        name.replace(old, kOld.size(), kKept);
    }
    return copy.parent_path() / name;
}

std::optional<Leftover> leftoverKind(const std::filesystem::path& entry,
                                     const std::filesystem::path& fileName) {
    const std::u8string name = entry.u8string();
    const std::u8string file = fileName.u8string();
    if (!name.starts_with(file) || !name.ends_with(kSuffix)) {
        return std::nullopt;
    }
    std::u8string_view rest = std::u8string_view(name).substr(file.size());
    Leftover kind;
    if (rest.starts_with(kNew)) {
        kind = Leftover::NewContent;
    } else if (rest.starts_with(kOld)) {
        kind = Leftover::OldStart;
    } else {
        return std::nullopt;
    }
    rest.remove_prefix(kNew.size());
    // Marker and ending may share a dot: ".~new.tmp" passes both tests above but leaves only "tmp"
    // here, too short for remove_suffix.
    if (rest.size() < kSuffix.size()) {
        return std::nullopt;
    }
    rest.remove_suffix(kSuffix.size());
    const std::size_t dot = rest.find(u8'.');
    if (dot == std::u8string_view::npos || dot == 0 || dot > kMaxIdDigits) {
        return std::nullopt;
    }
    const std::u8string_view id = rest.substr(0, dot);
    const std::u8string_view random = rest.substr(dot + 1);
    // A further dot lands in the random part and fails as no hex digit; capitals fail too.
    if (!allOf(id, isDigit) || random.size() != kRandomDigits || !allOf(random, isHexDigit)) {
        return std::nullopt;
    }
    return kind;
}

}  // namespace champions::fileops
