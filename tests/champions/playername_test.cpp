/*
 * Checks a filter that removes control and text-direction characters from a name and passes
 * everything else through byte for byte, malformed UTF-8 included. One table serves two tests: the
 * first compares the filtered input with the expected text, the second filters the expected text
 * again and demands no change. The second matters because removing a character can bring stray
 * bytes together into a new control.
 */
#include "playername.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace champions {
namespace {

using namespace std::string_view_literals;

struct NameCase {
    const char* description;
    // A view carries its length, so a row can hold NUL bytes. Such rows need the sv suffix: a
    // plain literal would be measured only up to its first NUL.
    std::string_view typed;
    std::string_view kept;
};

// The hardest rows are those where a removal joins its neighbours. In "x\xC2\x01\x85y" dropping 01
// leaves C2 85, which is U+0085, so both bytes go as well and "xy" remains; in "x\xC2\ty" the C2
// meets a plain "y" and stays. Other rows guard against filtering by single bytes: "ё" is D1 91,
// and 91 alone would look like a C1 control.
const NameCase kNameCases[] = {
    {"a plain name stays", "Вася", "Вася"},
    {"the empty name stays empty", "", ""},
    {"blanks, punctuation and the last printable ASCII stay", " Аня Б.~ ", " Аня Б.~ "},
    {"NUL inside the name goes", "Ва\0ся"sv, "Вася"},
    {"ESC goes, the printable rest of its sequence stays", "\x1B[31mВася", "[31mВася"},
    {"TAB goes", "Вася\tПетя", "ВасяПетя"},
    {"CR and LF go", "Вася\r\nПетя\n", "ВасяПетя"},
    {"the other ends of C0 and DEL go", "\x01x\x1Fy\x7Fz", "xyz"},
    {"a name of controls only becomes empty", "\0\t\r\n\x1B\x7F"sv, ""},
    {"C1 controls go: U+0080, NEL U+0085, U+009F", "x\xC2\x80y\xC2\x85z\xC2\x9F", "xyz"},
    {"the no-break space U+00A0 just above C1 stays", "x\xC2\xA0y", "x\xC2\xA0y"},
    // Cyrillic letters whose second byte lies in 0x80 to 0x9F, as C1 continuations do.
    {"letters with low continuation bytes stay", "Пётр Ёжиков", "Пётр Ёжиков"},
    {"longer characters with low continuation bytes stay", "\xC4\x80 \xE2\x80\xA6 \xF0\x9F\x98\x80",
     "\xC4\x80 \xE2\x80\xA6 \xF0\x9F\x98\x80"},
    {"a stray continuation byte stays", "x\x85y\x9F", "x\x85y\x9F"},
    {"a lone lead byte at the end stays", "Вася\xC2", "Вася\xC2"},
    {"a lone lead byte before a letter stays", "\xC2Я", "\xC2Я"},
    {"a cut three-byte character stays, the control after it goes", "x\xE2\x82\x1By", "x\xE2\x82y"},
    {"overlong forms of controls are malformed, not controls, and stay", "\xC0\x80 \xC1\x9B",
     "\xC0\x80 \xC1\x9B"},
    {"a C1 control after a stray lead byte goes, the stray byte stays", "\xE0\xC2\x85", "\xE0"},
    {"a stray lead and continuation that a dropped control would join go too", "x\xC2\x01\x85y",
     "xy"},
    {"also across several dropped controls", "x\xC2\t\r\n\x9Fy", "xy"},
    {"a stray lead byte that meets no continuation stays", "x\xC2\ty", "x\xC2y"},
    // The direction controls, which would turn the text after them around on screen.
    {"the right-to-left override U+202E goes", "\xE2\x80\xAEВася", "Вася"},
    {"the marks U+200E and U+200F go", "x\xE2\x80\x8Ey\xE2\x80\x8Fz", "xyz"},
    {"embeddings and overrides U+202A to U+202E go",
     "a\xE2\x80\xAA"
     "b\xE2\x80\xAB"
     "c\xE2\x80\xAC"
     "d\xE2\x80\xAD"
     "e\xE2\x80\xAE"
     "f",
     "abcdef"},
    {"isolates U+2066 to U+2069 go",
     "a\xE2\x81\xA6"
     "b\xE2\x81\xA7"
     "c\xE2\x81\xA8"
     "d\xE2\x81\xA9"
     "e",
     "abcde"},
    {"their neighbours U+200D, U+2010, U+2029, U+202F, U+2065 and U+206A stay",
     "\xE2\x80\x8D\xE2\x80\x90\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA",
     "\xE2\x80\x8D\xE2\x80\x90\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA"},
    {"the ellipsis U+2026 and the per mille sign U+2030 stay", "\xE2\x80\xA6\xE2\x80\xB0",
     "\xE2\x80\xA6\xE2\x80\xB0"},
    {"stray bytes that a dropped control would join into an override go", "x\xE2\x80\x01\xAEy",
     "xy"},
    {"a cut override stays as the stray bytes it is", "x\xE2\x80y", "x\xE2\x80y"},
};

TEST(PlayerName, DropsControlCharactersAndNothingElse) {
    for (const NameCase& c : kNameCases) {
        EXPECT_EQ(withoutControlCharacters(c.typed), c.kept) << c.description;
    }
}

// A filter that made one simple pass over the input could leave a newly joined control behind, and
// a second call would then change the name again.
TEST(PlayerName, WhatIsKeptHoldsNoControlAndStaysAsItIs) {
    for (const NameCase& c : kNameCases) {
        EXPECT_EQ(withoutControlCharacters(c.kept), c.kept) << c.description;
    }
}

}  // namespace
}  // namespace champions
