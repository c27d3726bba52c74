#pragma once
// What each platform's code page gives for one character; codepage.cpp walks the texts.

#include <optional>
#include <string>
#include <string_view>

namespace champions::codepage::platform {

// The code page's one byte for one whole non-ASCII UTF-8 character, or none when the
// code page cannot hold it in one byte.
std::optional<char> byteOf(std::string_view character);

// The UTF-8 of one byte from 0x80 up, or none when the code page leaves it undefined.
std::optional<std::string> characterOf(unsigned char byte);

}  // namespace champions::codepage::platform
