// The virtual-key codes of the browser's key events, from the physical key where the event
// names it, and the access keys of captions on both of the player's layouts.
//
// Quirks: with NumLock off the keypad's digits arrive as "End", "ArrowDown", ... with a code
// "Numpad1" and so on; they are those keys then, as on the desktop. Chromium names Shift+Tab
// "Tab" with shiftKey set. An on-screen keyboard may send an empty code or "Unidentified".

#include "keys.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "forms/keys.h"

namespace forms::web {
namespace {

constexpr int kSpace = 32;

// The keys named by `key` alone, wherever they lie.
int controlKey(std::string_view key) {
    static constexpr std::array<std::pair<std::string_view, int>, 12> kKeys = {{
        {"Tab", vbKeyTab},
        {"Enter", vbKeyReturn},
        {"Escape", vbKeyEscape},
        {"ArrowLeft", vbKeyLeft},
        {"ArrowUp", vbKeyUp},
        {"ArrowRight", vbKeyRight},
        {"ArrowDown", vbKeyDown},
        {"Backspace", vbKeyBack},
        {"Home", vbKeyHome},
        {"End", vbKeyEnd},
        {"Delete", vbKeyDelete},
        {" ", kSpace},
    }};
    for (const auto& [name, keyCode] : kKeys) {
        if (key == name) {
            return keyCode;
        }
    }
    return 0;
}

// The digit at the end of a code such as "Digit7" or "Numpad7".
std::optional<int> digitAfter(std::string_view code, std::string_view prefix) {
    if (code.size() == prefix.size() + 1 && code.substr(0, prefix.size()) == prefix &&
        code.back() >= '0' && code.back() <= '9') {
        return code.back() - '0';
    }
    return std::nullopt;
}

// The keys of the letter block, by their codes, with the Latin letter and the Russian letter
// (ЙЦУКЕН) that they carry.
struct LetterKey {
    std::string_view code;
    char latin;  // 0: the key carries no Latin letter
    std::string_view russian;
};
constexpr std::array<LetterKey, 33> kLetterKeys = {{
    {"KeyQ", 'q', "й"},    {"KeyW", 'w', "ц"},    {"KeyE", 'e', "у"},      {"KeyR", 'r', "к"},
    {"KeyT", 't', "е"},    {"KeyY", 'y', "н"},    {"KeyU", 'u', "г"},      {"KeyI", 'i', "ш"},
    {"KeyO", 'o', "щ"},    {"KeyP", 'p', "з"},    {"BracketLeft", 0, "х"}, {"BracketRight", 0, "ъ"},
    {"KeyA", 'a', "ф"},    {"KeyS", 's', "ы"},    {"KeyD", 'd', "в"},      {"KeyF", 'f', "а"},
    {"KeyG", 'g', "п"},    {"KeyH", 'h', "р"},    {"KeyJ", 'j', "о"},      {"KeyK", 'k', "л"},
    {"KeyL", 'l', "д"},    {"Semicolon", 0, "ж"}, {"Quote", 0, "э"},       {"KeyZ", 'z', "я"},
    {"KeyX", 'x', "ч"},    {"KeyC", 'c', "с"},    {"KeyV", 'v', "м"},      {"KeyB", 'b', "и"},
    {"KeyN", 'n', "т"},    {"KeyM", 'm', "ь"},    {"Comma", 0, "б"},       {"Period", 0, "ю"},
    {"Backquote", 0, "ё"},
}};

// A character, lower-cased: the Latin letters, and the Russian ones with Ё.
std::string lowerCase(std::string_view character) {
    std::string lower(character);
    if (lower.size() == 1 && lower[0] >= 'A' && lower[0] <= 'Z') {
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    } else if (lower.size() == 2) {
        const auto lead = static_cast<unsigned char>(lower[0]);
        const auto trail = static_cast<unsigned char>(lower[1]);
        const char32_t code = ((lead & 0x1F) << 6) | (trail & 0x3F);
        char32_t lowered = code;
        if (code >= 0x410 && code <= 0x42F) {
            lowered = code + 0x20;  // А to Я
        } else if (code == 0x401) {
            lowered = 0x451;  // Ё
        }
        lower[0] = static_cast<char>(0xC0 | (lowered >> 6));
        lower[1] = static_cast<char>(0x80 | (lowered & 0x3F));
    }
    return lower;
}

// The US layout's characters of the main row's digits under Shift, "0" first.
constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";

// Where the event names no physical key: the character, as the US or the Russian layout
// places it.
int codeOfCharacter(std::string_view key) {
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
        return vbKey0 + (key[0] - '0');
    }
    if (key.size() == 1 && kShiftedDigits.find(key[0]) != std::string_view::npos) {
        return vbKey0 + static_cast<int>(kShiftedDigits.find(key[0]));
    }
    const std::string lower = lowerCase(key);
    for (const LetterKey& letterKey : kLetterKeys) {
        if (letterKey.latin != 0 &&
            (lower == std::string(1, letterKey.latin) || lower == letterKey.russian)) {
            return vbKeyA + (letterKey.latin - 'a');
        }
    }
    return 0;
}

}  // namespace

int virtualKeyCode(std::string_view code, std::string_view key) {
    if (const int keyCode = controlKey(key)) {
        return keyCode;
    }
    if (const auto digit = digitAfter(code, "Numpad")) {
        return vbKeyNumpad0 + *digit;
    }
    if (const auto digit = digitAfter(code, "Digit")) {
        return vbKey0 + *digit;
    }
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
        return vbKeyA + (code[3] - 'A');
    }
    if (code == "Space") {
        return kSpace;
    }
    if (code.empty() || code == "Unidentified") {
        return codeOfCharacter(key);
    }
    return 0;
}

int keyShift(bool shift, bool ctrl, bool alt) {
    return (shift ? vbShiftMask : 0) | (ctrl ? vbCtrlMask : 0) | (alt ? vbAltMask : 0);
}

std::string accessKeyOf(std::string_view caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') {
            continue;
        }
        if (caption[i + 1] == '&') {
            ++i;  // a plain "&"
            continue;
        }
        const auto lead = static_cast<unsigned char>(caption[i + 1]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                                           : 4;
        return lowerCase(caption.substr(i + 1, length));
    }
    return {};
}

bool choosesAccessKey(std::string_view letter, std::string_view code, std::string_view key) {
    if (letter.empty()) {
        return false;
    }
    if (lowerCase(key) == letter) {
        return true;
    }
    for (const LetterKey& letterKey : kLetterKeys) {
        if (letterKey.code == code) {
            return letter == letterKey.russian ||
                   (letterKey.latin != 0 && letter == std::string(1, letterKey.latin));
        }
    }
    return false;
}

}  // namespace forms::web
