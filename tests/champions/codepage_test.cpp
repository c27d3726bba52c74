/*
 * Checks both directions of the conversion between Windows-1251 bytes and UTF-8. The sweep over
 * the byte values shows that the mapping is one-to-one and reversible, but a consistently wrong
 * table would pass it too, so the known bytes and the alphabet pin down the actual characters. The
 * remaining tests settle what happens where no exact counterpart exists: a visible replacement
 * when reading, a question mark when writing.
 */
#include "codepage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "windowsapi.h"

namespace champions::codepage {
namespace {

constexpr unsigned char kUndefinedByte = 0x98;
// These three bytes are U+FFFD in UTF-8, the character that stands for an unreadable byte.
const std::string kReplacement = "\xEF\xBF\xBD";

std::string byteText(unsigned char byte) {
    return std::string(1, static_cast<char>(byte));
}

std::size_t codePointCount(const std::string& utf8) {
    std::size_t count = 0;
    for (unsigned char c : utf8) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
        // characters: "Я" is D0 AF, of which D0 counts and AF does not.
        count += (c & 0xC0) != 0x80;
    }
    return count;
}

#ifdef _WIN32
// On Windows the records file is in the system's ANSI code page, and every table below is
// Windows-1251's: they hold on a Russian system only.
TEST(WindowsCodePage, TheSystemCodePageIsWindows1251) {
    ASSERT_EQ(GetACP(), 1251u)
        << "the system's ANSI code page is not Windows-1251; under wine, run the tests with "
           "LC_ALL=ru_RU.UTF-8 and LANG=ru_RU.UTF-8";
}
#endif

TEST(CodePage, EveryDefinedByteIsOneDistinctCharacterAndComesBack) {
    std::set<std::string> seen;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<unsigned char>(value);
        if (byte == kUndefinedByte) {
            continue;
        }
        const std::string text = toUtf8(byteText(byte));
        EXPECT_EQ(codePointCount(text), 1u) << "byte " << value;
        EXPECT_NE(text, kReplacement) << "byte " << value;
        // The insertion reports false for a text already in the set, which exposes two bytes that
        // share a character.
        EXPECT_TRUE(seen.insert(text).second) << "byte " << value << " repeats a character";
        EXPECT_EQ(fromUtf8(text), byteText(byte)) << "byte " << value;
    }
    EXPECT_EQ(seen.size(), 255u);
}

struct KnownByte {
    unsigned char byte;
    const char* character;
};

// Taken from the Windows-1251 chart, independent of the converter under test.
constexpr KnownByte kKnownBytes[] = {
    {0x41, "A"}, {0x80, "Ђ"}, {0x88, "€"}, {0x96, "–"}, {0xA0, "\u00A0"}, {0xA8, "Ё"}, {0xAB, "«"},
    {0xB8, "ё"}, {0xB9, "№"}, {0xC0, "А"}, {0xDF, "Я"}, {0xE0, "а"},      {0xFF, "я"},
};

TEST(CodePage, KnownBytesMapBothWays) {
    for (const KnownByte& known : kKnownBytes) {
        EXPECT_EQ(toUtf8(byteText(known.byte)), known.character) << int{known.byte};
        EXPECT_EQ(fromUtf8(known.character), byteText(known.byte)) << known.character;
    }
}

TEST(CodePage, TheRussianAlphabetIsContiguous) {
    // The 64 letters fill 0xC0 to 0xFF in code point order. "Ё" and "ё" lie outside this run, at
    // 0xA8 and 0xB8, and are covered by the known bytes.
    for (int i = 0; i < 64; ++i) {
        const char32_t codePoint = U'А' + i;  // А to я
        // The UTF-8 is built by hand to stay independent of the converter. Two bytes suffice for
        // these letters: "А" is U+0410, so 0x410 >> 6 = 0x10 gives D0 and the low six bits, 0x10,
        // give 90.
        std::string utf8 = {static_cast<char>(0xC0 | (codePoint >> 6)),
                            static_cast<char>(0x80 | (codePoint & 0x3F))};
        EXPECT_EQ(toUtf8(byteText(0xC0 + i)), utf8) << i;
        EXPECT_EQ(fromUtf8(utf8), byteText(0xC0 + i)) << i;
    }
}

TEST(CodePage, ZeroBytePassesBothWays) {
    // The explicit length is needed because a string built from the literal "\0" alone would be
    // empty.
    const std::string zero(1, '\0');
    EXPECT_EQ(toUtf8(zero), zero);
    EXPECT_EQ(fromUtf8(zero), zero);
}

TEST(CodePage, UndefinedByteReadsAsVisibleReplacement) {
    EXPECT_EQ(toUtf8("a" + byteText(kUndefinedByte) + "b"), "a" + kReplacement + "b");
    // The way back does not restore 0x98: the replacement character is itself outside the code
    // page and becomes "?".
    EXPECT_EQ(fromUtf8(kReplacement), "?");
}

TEST(CodePage, CharacterOutsideTheCodePageIsOneQuestionMark) {
    struct Case {
        const char* utf8;
        const char* bytes;
    };
    const Case cases[] = {
        {"é", "?"}, {"中", "?"}, {"😀", "?"}, {"aé😀b", "a??b"}, {"Ёж€", "\xA8\xE6\x88"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fromUtf8(c.utf8), c.bytes) << c.utf8;
    }
}

TEST(CodePage, MalformedUtf8BecomesQuestionMarksWithoutLosingTheRest) {
    struct Case {
        std::string utf8;
        std::string bytes;
    };
    // The number of question marks follows the kind of damage: the three bytes of a surrogate give
    // one, while the five bytes starting with 0xF8 give one apiece. Some literals are split
    // because a hex escape would otherwise swallow the next letter, as "A" and "b" are hex digits
    // too.
    const Case cases[] = {
        {"\xD0", "?"},    // cut off after the lead byte
        {"\x80z", "?z"},  // stray continuation byte
        {"\xD0"
         "A",
         "?A"},                 // lead byte followed by no continuation
        {"\xED\xA0\x80", "?"},  // an encoded surrogate
        {"\xC0\xB0"
         "b",
         "?b"},  // overlong form of "0"
        {"\xF8\x88\x80\x80\x80", "?????"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fromUtf8(c.utf8), c.bytes);
    }
}

}  // namespace
}  // namespace champions::codepage
