#include "playername.h"

namespace champions {
namespace {

// U+0080 to U+009F are the two bytes 0xC2 0x80 to 0xC2 0x9F; 0xC2 is never a continuation
// byte, so such a pair is always one character.
constexpr unsigned char kC1Lead = 0xC2;

bool isSingleByteControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

bool isC1Continuation(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F;
}

}  // namespace

std::string withoutControlCharacters(std::string_view utf8) {
    std::string name;
    name.reserve(utf8.size());
    for (const char character : utf8) {
        const auto byte = static_cast<unsigned char>(character);
        if (isSingleByteControl(byte)) {
            continue;
        }
        // Judged against what is kept, so that dropping a control never joins its two
        // neighbours into a new one.
        if (isC1Continuation(byte) && !name.empty() &&
            static_cast<unsigned char>(name.back()) == kC1Lead) {
            name.pop_back();
            continue;
        }
        name += character;
    }
    return name;
}

}  // namespace champions
