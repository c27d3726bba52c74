// The system's ANSI code page, as the records file was always written on Windows:
// Windows-1251 on a Russian system.

#include "codepage_platform.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstddef>

namespace champions::codepage {
namespace {

// A byte that the code page leaves undefined comes back from the system as the C1 control
// of the same number (0x98 in Windows-1251 as U+0098). No ANSI code page puts a character
// of its own there, so such a control is read as undefined.
bool isUndefinedMark(wchar_t character) {
    return character >= 0x80 && character <= 0x9F;
}

}  // namespace

namespace platform {

// The one byte of the ANSI code page for one whole UTF-8 character, or none. No best fit:
// "é" must not quietly become "e" in a Cyrillic code page. A character that takes two bytes
// (a double-byte code page, or UTF-8 as the system code page) would shift every later
// field, so it has none as well.
std::optional<char> byteOf(std::string_view character) {
    wchar_t wide[2];
    const int wideLength = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, character.data(),
                                               static_cast<int>(character.size()), wide, 2);
    if (wideLength == 0) {
        return std::nullopt;
    }
    char bytes[8];
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, wideLength, bytes,
                                           sizeof bytes, "?", &usedDefault);
    if (length != 1 || usedDefault) {
        return std::nullopt;
    }
    return bytes[0];
}

// The character of one byte; none for a byte the code page leaves undefined.
std::optional<std::string> characterOf(unsigned char byte) {
    const char input = static_cast<char>(byte);
    wchar_t wide[2];
    const int wideLength = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &input, 1, wide, 2);
    if (wideLength == 0 || (wideLength == 1 && isUndefinedMark(wide[0]))) {
        return std::nullopt;
    }
    char bytes[8];
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide, wideLength, bytes, sizeof bytes, nullptr, nullptr);
    if (length == 0) {
        return std::nullopt;
    }
    return std::string(bytes, static_cast<std::size_t>(length));
}

}  // namespace platform
}  // namespace champions::codepage
