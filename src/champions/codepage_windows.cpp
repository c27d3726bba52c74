// The system's ANSI code page, as the records file was always written on Windows:
// Windows-1251 on a Russian system.

#include "codepage.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstddef>

namespace champions::codepage {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the UTF-8 sequence starting at text[0], or 0 when the lead byte or a
// continuation byte is malformed. Overlong forms and surrogates get through here; the
// system's UTF-8 decoder rejects them.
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

// The one byte of the ANSI code page for one whole UTF-8 character, or "?". No best fit:
// "é" must not quietly become "e" in a Cyrillic code page. A character that takes two bytes
// (a double-byte code page, or UTF-8 as the system code page) would shift every later
// field, so it is "?" as well.
char ansiByte(std::string_view character) {
    wchar_t wide[2];
    const int wideLength = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, character.data(),
                                               static_cast<int>(character.size()), wide, 2);
    if (wideLength == 0) {
        return '?';
    }
    char bytes[8];
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, wideLength, bytes,
                                           sizeof bytes, "?", &usedDefault);
    return length == 1 && !usedDefault ? bytes[0] : '?';
}

// A byte that the code page leaves undefined comes back from the system as the C1 control
// of the same number (0x98 in Windows-1251 as U+0098). No ANSI code page puts a character
// of its own there, so such a control is read as undefined.
bool isUndefinedMark(wchar_t character) {
    return character >= 0x80 && character <= 0x9F;
}

void appendCharacter(unsigned char byte, std::string& utf8) {
    const char input = static_cast<char>(byte);
    wchar_t wide[2];
    const int wideLength = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &input, 1, wide, 2);
    if (wideLength == 0 || (wideLength == 1 && isUndefinedMark(wide[0]))) {
        utf8 += kReplacement;
        return;
    }
    char bytes[8];
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide, wideLength, bytes, sizeof bytes, nullptr, nullptr);
    if (length == 0) {
        utf8 += kReplacement;
        return;
    }
    utf8.append(bytes, static_cast<std::size_t>(length));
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
        // ASCII is the same in every ANSI code page.
        bytes += length == 1 ? character[0] : ansiByte(character);
    }
    return bytes;
}

std::string toUtf8(std::string_view bytes) {
    std::string utf8;
    for (char byte : bytes) {
        if (static_cast<unsigned char>(byte) < 0x80) {
            utf8 += byte;
        } else {
            appendCharacter(static_cast<unsigned char>(byte), utf8);
        }
    }
    return utf8;
}

}  // namespace champions::codepage
