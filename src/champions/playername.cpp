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

// The direction controls are three bytes each: 0xE2 0x80 0x8E and 0x8F (the marks),
// 0xE2 0x80 0xAA to 0xAE (embeddings and overrides), 0xE2 0x81 0xA6 to 0xA9 (isolates).
bool endsInDirectionControl(const std::string& text) {
    if (text.size() < 3) {
        return false;
    }
    const auto at = [&](std::size_t fromEnd) {
        return static_cast<unsigned char>(text[text.size() - fromEnd]);
    };
    if (at(3) != 0xE2) {
        return false;
    }
    const unsigned char second = at(2), last = at(1);
    return (second == 0x80 && (last == 0x8E || last == 0x8F || (last >= 0xAA && last <= 0xAE))) ||
           (second == 0x81 && last >= 0xA6 && last <= 0xA9);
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
        if (endsInDirectionControl(name)) {
            name.resize(name.size() - 3);
        }
    }
    return name;
}

}  // namespace champions
