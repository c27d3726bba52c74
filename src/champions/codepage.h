#pragma once
// The 8-bit code page of the records file. Each platform supplies its own converter: the
// system's ANSI code page where there is one, Windows-1251 (the Cyrillic set the windows use)
// elsewhere.

#include <string>
#include <string_view>

namespace champions::codepage {

// One byte for every character of a UTF-8 text, so that cutting the bytes cuts characters.
// A character the code page cannot hold, and each byte of malformed UTF-8, becomes "?".
std::string fromUtf8(std::string_view utf8);

// One character for every byte. A byte the code page leaves undefined becomes U+FFFD, so it
// shows as a visible mark instead of vanishing.
std::string toUtf8(std::string_view bytes);

}  // namespace champions::codepage
