/*
 * Checks how a browser key press, given as the name of the physical key and the text it yields,
 * becomes the desktop key code that the forms expect, and how a caption's access key is found and
 * matched. Most tests run a table of presses through one function and compare each result with the
 * expected one. The access-key tests are linked by their data: the letter that accessKeyOf takes
 * from a caption is the kind of value that choosesAccessKey is then given.
 */
#include "forms/web/keys.h"

#include <gtest/gtest.h>

#include "forms/keys.h"

namespace forms::web {
namespace {

// The texts are UTF-8 literals, so a Russian letter takes more than one char. `what` only explains
// a failure and takes no part in the check.
struct Press {
    const char* code;
    const char* key;
    int keyCode;
    const char* what;
};

// The code decides here, not the text: Digit1 gives vbKey1 whether the layout yields "1", "!" or
// "&". Digit codes run on from vbKey0, so Digit3 is vbKey0 + 3.
TEST(WebKeys, TheMainRowsDigitsAreThePhysicalKeyWhateverTheLayoutAndShift) {
    const Press cases[] = {
        {"Digit1", "1", vbKey1, "US layout"},
        {"Digit1", "!", vbKey1, "US layout, Shift"},
        {"Digit0", ")", vbKey0, "US layout, Shift"},
        {"Digit1", "&", vbKey1, "French layout, which gives the digits under Shift"},
        {"Digit0", "0", vbKey0, "Russian layout"},
        {"Digit3", "№", vbKey0 + 3, "Russian layout, Shift"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(virtualKeyCode(c.code, c.key), c.keyCode) << c.code << " " << c.what;
    }
}

// On the keypad the code alone is not enough: Numpad1 is vbKeyNumpad1 with the text "1" but
// vbKeyEnd with "End".
TEST(WebKeys, TheKeypadsDigitsHaveCodesOfTheirOwnAndWithoutNumLockAreTheirOtherKeys) {
    const Press cases[] = {
        {"Numpad1", "1", vbKeyNumpad1, "NumLock on"},
        {"Numpad0", "0", vbKeyNumpad0, "NumLock on"},
        {"Numpad9", "9", vbKeyNumpad0 + 9, "NumLock on"},
        {"Numpad1", "End", vbKeyEnd, "NumLock off"},
        {"Numpad7", "Home", vbKeyHome, "NumLock off"},
        {"Numpad8", "ArrowUp", vbKeyUp, "NumLock off"},
        {"NumpadEnter", "Enter", vbKeyReturn, "the keypad's Enter"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(virtualKeyCode(c.code, c.key), c.keyCode) << c.code << " " << c.what;
    }
}

// Letters count on from vbKeyA in Latin order, so KeyZ is vbKeyA + 25. A result of 0 means that
// the press has no desktop code.
TEST(WebKeys, LettersAndTheKeysOfTheWindowsHaveTheirDesktopCodes) {
    const Press cases[] = {
        {"KeyA", "a", vbKeyA, "US layout"},
        {"KeyA", "ф", vbKeyA, "Russian layout: the Latin letter of the same key, as on Windows"},
        {"KeyZ", "Z", vbKeyA + 25, "Shift"},
        {"Tab", "Tab", vbKeyTab, ""},
        {"Enter", "Enter", vbKeyReturn, ""},
        {"Escape", "Escape", vbKeyEscape, ""},
        {"ArrowLeft", "ArrowLeft", vbKeyLeft, ""},
        {"ArrowRight", "ArrowRight", vbKeyRight, ""},
        {"ArrowDown", "ArrowDown", vbKeyDown, ""},
        {"Backspace", "Backspace", vbKeyBack, ""},
        {"Delete", "Delete", vbKeyDelete, ""},
        {"Space", " ", 32, ""},
        {"F5", "F5", 0, "a key the windows do not know"},
        {"Slash", "/", 0, "a key the windows do not know"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(virtualKeyCode(c.code, c.key), c.keyCode) << c.code << " " << c.what;
    }
}

// Both an empty code and "Unidentified" count as no physical key. A Russian letter then goes back
// to its key on the Russian layout: "ф" shares the key of Latin A, while "ж" shares one with
// punctuation and gives 0.
TEST(WebKeys, WithoutAPhysicalKeyTheCharacterDecides) {
    const Press cases[] = {
        {"", "1", vbKey1, "an on-screen keyboard's digit"},
        {"Unidentified", "0", vbKey0, "an on-screen keyboard's digit"},
        {"", "!", vbKey1, "the US layout's Shift+1"},
        {"", "ф", vbKeyA, "a Russian letter, by the key that carries it"},
        {"", "Ф", vbKeyA, "a Russian capital"},
        {"", "q", vbKeyA + 16, "a Latin letter"},
        {"", "Enter", vbKeyReturn, ""},
        {"", "ж", 0, "a letter on a key that has no Latin letter"},
    };
    // The message names the text, since the code is empty in nearly every row.
    for (const auto& c : cases) {
        EXPECT_EQ(virtualKeyCode(c.code, c.key), c.keyCode) << c.key << " " << c.what;
    }
}

// The three flags are plain bools in the order Shift, Ctrl, Alt; setting one at a time catches a
// swap that the compiler would accept.
TEST(WebKeys, ShiftStateIsTheSumOfTheMasks) {
    EXPECT_EQ(keyShift(false, false, false), 0);
    EXPECT_EQ(keyShift(true, false, false), vbShiftMask);
    EXPECT_EQ(keyShift(false, true, false), vbCtrlMask);
    EXPECT_EQ(keyShift(false, false, true), vbAltMask);
    EXPECT_EQ(keyShift(true, true, true), vbShiftMask | vbCtrlMask | vbAltMask);
}

// The letter comes back in lower case, and as a string because a Cyrillic letter is several bytes.
// Ё has its own row because Unicode keeps it outside the run from А to Я. In "Tom && &Jerry" the
// pair is passed over and the next ampersand marks "j"; an ampersand at the end marks nothing.
TEST(WebKeys, TheAccessKeyIsTheCharacterAfterTheAmpersand) {
    EXPECT_EQ(accessKeyOf("&Файл"), "ф");
    EXPECT_EQ(accessKeyOf("Вы&ход"), "х");
    EXPECT_EQ(accessKeyOf("&?"), "?");
    EXPECT_EQ(accessKeyOf("&Ёлка"), "ё");
    EXPECT_EQ(accessKeyOf("&File"), "f");
    EXPECT_EQ(accessKeyOf("Tom && &Jerry"), "j") << "&& is a plain &";
    EXPECT_EQ(accessKeyOf("Tom && Jerry"), "");
    EXPECT_EQ(accessKeyOf("Настройки"), "");
    EXPECT_EQ(accessKeyOf("Конец&"), "");
}

// `letter` is in lower case, as accessKeyOf returns it.
struct AccessPress {
    const char* letter;
    const char* code;
    const char* key;
    bool chooses;
    const char* what;
};

// A press matches by its text or by the physical key that carries the letter on the Russian
// layout. So "ф" is chosen by KeyA even when it yields "q", but not by KeyQ yielding "a". "?" is
// matched by its text, on Slash or Digit7 alike, and an empty letter must match no press.
TEST(WebKeys, AnAccessKeyIsChosenOnTheRussianAndOnALatinLayout) {
    const AccessPress cases[] = {
        {"ф", "KeyA", "ф", true, "Russian layout"},
        {"ф", "KeyA", "Ф", true, "Russian layout, Shift"},
        {"ф", "KeyA", "a", true, "US layout: the key that carries Ф"},
        {"ф", "KeyA", "q", true,
         "French layout: the key that carries Ф, whatever its Latin letter"},
        {"ф", "KeyQ", "a", false, "French layout: its A lies on the key that carries Й"},
        {"х", "BracketLeft", "[", true, "US layout: Х has no Latin letter on its key"},
        {"х", "BracketLeft", "х", true, "Russian layout"},
        {"о", "KeyJ", "j", true, "US layout"},
        {"?", "Slash", "?", true, "US layout, Shift"},
        {"?", "Digit7", "?", true, "Russian layout, Shift"},
        {"ф", "KeyS", "s", false, "another key"},
        {"ф", "KeyS", "ы", false, "another key, Russian layout"},
        {"д", "KeyA", "a", false, "Д lies on another key"},
        {"", "KeyA", "a", false, "a caption without an access key"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(choosesAccessKey(c.letter, c.code, c.key), c.chooses)
            << c.letter << " by " << c.code << "/" << c.key << ": " << c.what;
    }
}

}  // namespace
}  // namespace forms::web
