#include "codepage.h"

#include <cstddef>

#include "codepage_platform.h"

namespace champions::codepage {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the UTF-8 sequence starting at text[0], or 0 when the lead byte or a
// continuation byte is malformed. Overlong forms and surrogates get through here; the
// platform's converter rejects them.
std::size_t sequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = lead < 0x80             ? 1
                         : (lead & 0xE0) == 0xC0 ? 2
                         : (lead & 0xF0) == 0xE0 ? 3
                         : (lead & 0xF8) == 0xF0 ? 4
                                                 : 0;
    if (length == 0 || length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[i]))) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string fromUtf8(std::string_view utf8) {
    std::string bytes;
    while (!utf8.empty()) {
        const std::size_t length = sequenceLength(utf8);
        if (length == 0) {
            bytes += '?';
            utf8.remove_prefix(1);
            continue;
        }
        const std::string_view character = utf8.substr(0, length);
        utf8.remove_prefix(length);
        // ASCII is the same in every 8-bit code page.
        bytes += length == 1 ? character[0] : platform::byteOf(character).value_or('?');
    }
    return bytes;
}

std::string toUtf8(std::string_view bytes) {
    std::string utf8;
    for (char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x80) {
            utf8 += byte;
        } else if (const auto character = platform::characterOf(code)) {
            utf8 += *character;
        } else {
            utf8 += kReplacement;
        }
    }
    return utf8;
}

}  // namespace champions::codepage
