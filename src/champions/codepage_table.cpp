// Windows-1251 from a table of its own, for the browser's build: its C library's iconv knows the
// code page but writes "*" for a character that the code page lacks, where the records file
// needs the "?" that the other builds write, so that the same play leaves the same bytes.

#include <array>
#include <cstdint>

#include "codepage_platform.h"

namespace champions::codepage::platform {
namespace {

// The characters of bytes 0x80 to 0xFF; 0 where Windows-1251 leaves the byte undefined (0x98).
constexpr std::array<char16_t, 128> kUpperHalf = {
    // 0x80
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  //
    // 0x90
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  //
    // 0xA0
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  //
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  //
    // 0xB0
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  //
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  //
    // 0xC0 to 0xFF: А to я, in the order of the alphabet without Ё and ё
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  //
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  //
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  //
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  //
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  //
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  //
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  //
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  //
};

// The code point of one whole UTF-8 character of two to four bytes (codepage.cpp has checked
// the lead and the continuation bytes), or none for what no converter takes: an overlong form,
// a surrogate, a value beyond U+10FFFF.
std::optional<char32_t> codePointOf(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    char32_t code = lead & (0x7F >> character.size());
    for (std::size_t i = 1; i < character.size(); ++i) {
        code = (code << 6) | (static_cast<unsigned char>(character[i]) & 0x3F);
    }
    constexpr std::array<char32_t, 5> kSmallestOfLength = {0, 0, 0x80, 0x800, 0x10000};
    if (character.size() < 2 || character.size() > 4 ||
        code < kSmallestOfLength[character.size()] || (code >= 0xD800 && code <= 0xDFFF) ||
        code > 0x10FFFF) {
        return std::nullopt;
    }
    return code;
}

std::string utf8Of(char16_t code) {
    std::string text;
    if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
    } else {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    text += static_cast<char>(0x80 | (code & 0x3F));
    return text;
}

}  // namespace

std::optional<char> byteOf(std::string_view character) {
    const auto code = codePointOf(character);
    if (!code) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] != 0 && kUpperHalf[i] == *code) {
            return static_cast<char>(0x80 + i);
        }
    }
    return std::nullopt;
}

std::optional<std::string> characterOf(unsigned char byte) {
    if (byte < 0x80 || kUpperHalf[byte - 0x80] == 0) {
        return std::nullopt;
    }
    return utf8Of(kUpperHalf[byte - 0x80]);
}

}  // namespace champions::codepage::platform
