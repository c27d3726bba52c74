#pragma once
// The name a player answers for the champions table, made fit to be shown and stored: the
// table holds no control characters, whatever was typed or pasted into the prompt.

#include <string>
#include <string_view>

namespace champions {

// The UTF-8 text without its control characters: the C0 controls U+0000 to U+001F, DEL
// U+007F, the C1 controls U+0080 to U+009F, and the controls of the writing direction
// (U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069), which would turn the text after them
// around on screen and which the code page of the file cannot hold. Every other byte stays as
// it was, also the bytes of malformed UTF-8, except that stray bytes that would meet as one
// of these controls once a control between them is gone are dropped as well: the result
// never reads as holding a control character.
std::string withoutControlCharacters(std::string_view utf8);

}  // namespace champions
