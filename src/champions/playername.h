#pragma once
// The name a player answers for the champions table, made fit to be shown and stored: the
// table holds no control characters, whatever was typed or pasted into the prompt.

#include <string>
#include <string_view>

namespace champions {

// The UTF-8 text without its control characters: the C0 controls U+0000 to U+001F, DEL
// U+007F and the C1 controls U+0080 to U+009F. Every other byte stays as it was, also the
// bytes of malformed UTF-8, except that a stray lead byte and a stray continuation byte that
// would meet as a C1 control once the control between them is gone are dropped as well: the
// result never reads as holding a control character.
std::string withoutControlCharacters(std::string_view utf8);

}  // namespace champions
