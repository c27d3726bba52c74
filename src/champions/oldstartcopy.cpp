#include "oldstartcopy.h"

#include <algorithm>
#include <charconv>

namespace champions::fileops {
namespace {

constexpr std::string_view kLineStart = "\nBestRes.dat old start: ";
constexpr std::string_view kOfFile = " bytes of file ";
constexpr std::string_view kLong = " bytes long, before a new start of ";
constexpr std::string_view kBytes = " bytes; ";
constexpr std::string_view kComplete = "complete";
constexpr std::string_view kEarlierEnd = "\nBestRes.dat old start, complete\n";

// Takes text off the front of rest when rest begins with it.
bool take(std::string_view& rest, std::string_view text) {
    if (!rest.starts_with(text)) {
        return false;
    }
    rest.remove_prefix(text.size());
    return true;
}

bool takeNumber(std::string_view& rest, std::uint64_t& number) {
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    if (error != std::errc() || end == rest.data()) {
        return false;
    }
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    return true;
}

// The line after the two starts, up to the word of its state.
std::string lineOf(const OldStartCopy& copy) {
    std::string line(kLineStart);
    line.append(std::to_string(copy.oldStart.size()));
    line.append(kOfFile);
    line.append(copy.file);
    line.append(", ");
    line.append(std::to_string(copy.length));
    line.append(kLong);
    line.append(std::to_string(copy.newStart.size()));
    line.append(kBytes);
    return line;
}

// The line of a copy whose two starts take `starts` bytes before it; false when it is not one.
bool readLine(std::string_view line, std::size_t starts, std::uint64_t& oldSize,
              std::uint64_t& newSize, OldStartCopy& copy, ReadCopy::State& state) {
    std::string_view rest = line;
    if (!take(rest, kLineStart) || !takeNumber(rest, oldSize) || !take(rest, kOfFile)) {
        return false;
    }
    const std::size_t comma = rest.find(", ");
    if (comma == std::string_view::npos || comma == 0) {
        return false;
    }
    copy.file = rest.substr(0, comma);
    rest.remove_prefix(comma + 2);
    if (!takeNumber(rest, copy.length) || !take(rest, kLong) || !takeNumber(rest, newSize) ||
        !take(rest, kBytes)) {
        return false;
    }
    if (rest == std::string(kComplete) + "\n") {
        state = ReadCopy::State::Complete;
    } else if (rest == std::string(kOutdated) + "\n") {
        state = ReadCopy::State::Outdated;
    } else {
        return false;
    }
    // The two starts fill what lies before the line (numbers of any size, never summed), and
    // the old one is as long as the file was, up to the new one's length.
    return oldSize <= starts && newSize == starts - oldSize &&
           oldSize == std::min(copy.length, newSize);
}

}  // namespace

std::string contentOf(const OldStartCopy& copy) {
    std::string bytes = copy.oldStart + copy.newStart + lineOf(copy);
    bytes.append(kComplete);
    bytes.push_back('\n');
    return bytes;
}

std::size_t stateOffset(const OldStartCopy& copy) {
    static_assert(kComplete.size() == kOutdated.size());
    return copy.oldStart.size() + copy.newStart.size() + lineOf(copy).size();
}

ReadCopy readCopy(std::string_view bytes) {
    ReadCopy read;
    // The line is the last thing in the copy, and no start holds a line feed before it
    // that begins like it: the last such beginning is the line's.
    const std::size_t line = bytes.rfind(kLineStart);
    if (line != std::string_view::npos) {
        const std::string_view text = bytes.substr(line);
        if (!text.ends_with('\n')) {
            return read;  // cut short within its line
        }
        std::uint64_t oldSize = 0;
        std::uint64_t newSize = 0;
        ReadCopy::State state{};
        if (!readLine(text, line, oldSize, newSize, read.copy, state)) {
            read.state = ReadCopy::State::Outdated;
            return read;
        }
        read.copy.oldStart = bytes.substr(0, oldSize);
        read.copy.newStart = bytes.substr(oldSize, newSize);
        read.state = state;
        return read;
    }
    if (bytes.ends_with(kEarlierEnd)) {
        read.state = ReadCopy::State::Earlier;
        read.copy.oldStart = bytes.substr(0, bytes.size() - kEarlierEnd.size());
    }
    return read;
}

bool isTornResult(const OldStartCopy& copy, std::string_view file, std::uint64_t length,
                  std::string_view start) {
    const std::size_t newSize = copy.newStart.size();
    if (file != copy.file || length < copy.length ||
        length > std::max<std::uint64_t>(copy.length, newSize) ||
        start.size() != std::min<std::uint64_t>(length, newSize)) {
        return false;
    }
    for (std::size_t i = 0; i < start.size(); ++i) {
        const bool isNew = start[i] == copy.newStart[i];
        const bool isOld = i < copy.oldStart.size() && start[i] == copy.oldStart[i];
        if (!isNew && !isOld) {
            return false;
        }
    }
    return true;
}

}  // namespace champions::fileops
