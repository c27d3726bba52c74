/*
 * Checks the conversions between numbers and text that the game relies on: writing and reading
 * under three decimal separators, reading the number at the start of a text, and rounding to
 * hundredths and to integers. Tables pin single results first. Round trips then chain the
 * functions, because a text that was written is later read and calculated with. The last part
 * joins them in a model of the seconds box, where each write may set off the rule again, and
 * checks that the text settles between 0 and 64.
 */
#include "numbertexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace game {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// NaN compares unequal to itself, so no case here can expect it as a result; it serves only as an
// input.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Arabic decimal separator, two bytes in UTF-8, as some regional settings give it.
const std::string kArabicSeparator = "\xD9\xAB";

// One decimal separator to run the parameterised tests under. The separator is a string and not a
// char because the Arabic one takes two bytes.
struct FormatCase {
    const char* name;
    std::string separator;
    std::string otherMark;  // the decimal mark this format does not use
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormatCase. Without it a failing test would show its parameter as raw bytes.
void PrintTo(const FormatCase& format, std::ostream* out) {
    *out << format.name;
}

// The names become suffixes of the test names, so a new row needs one that is unique and made of
// letters and digits only.
const FormatCase kFormats[] = {
    {"Comma", ",", "."},
    {"Point", ".", ","},
    {"ArabicSeparator", kArabicSeparator, "."},
};

// Expected texts are written with "#" for the format's separator and "~" for the
// other decimal mark, so one table serves every format.
std::string spelled(std::string_view pattern, const FormatCase& format) {
    // Works byte by byte, which suits UTF-8 patterns too: the bytes of a multi-byte character are
    // all above 0x7F and can't be taken for a mark. For example "1~5" becomes "1.5" under Comma
    // and "1,5" under Point.
    std::string text;
    for (char c : pattern) {
        if (c == '#') {
            text += format.separator;
        } else if (c == '~') {
            text += format.otherMark;
        } else {
            text += c;
        }
    }
    return text;
}

// Gives the tests the separator of the current run, both as a NumberFormat for the calls and
// through spelled() for the expected texts, so that the two can't drift apart.
class NumberTextsTest : public ::testing::TestWithParam<FormatCase> {
protected:
    NumberFormat format() const { return NumberFormat{GetParam().separator}; }
    std::string spelled(std::string_view pattern) const {
        // The qualification is needed: inside the class the plain name finds this one-argument
        // member, which hides the free function.
        return game::spelled(pattern, GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(Separators, NumberTextsTest, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- integerToText -------------------------------------------------------------

TEST(IntegerToText, WritesPlainDigits) {
    // Includes both ends of the 16-bit range; -32768 has no positive counterpart in 16 bits, so
    // negating it before writing the digits would go wrong in that type.
    const struct {
        std::int16_t value;
        const char* text;
    } cases[] = {{0, "0"},       {64, "64"},       {-5, "-5"},
                 {1000, "1000"}, {32767, "32767"}, {-32768, "-32768"}};
    for (const auto& c : cases) {
        EXPECT_EQ(integerToText(c.value), c.text) << c.value;
    }
}

// ---- numberToText --------------------------------------------------------------

struct WrittenCase {
    double value;
    const char* text;
};

// The exponent form has no separator because its digits stand as a whole number, and the exponent
// makes up for that. 1.5e-5 has the digits 15, one of them after the point, so -5 becomes -6:
// "15E-06". 5e-324 rounds to 4.94065645841247e-324; moving the point 14 places gives -324 - 14 =
// -338. Infinity is written as 1E+309, which is beyond the largest double and so reads back as
// infinity.
const WrittenCase kWrittenCases[] = {
    {0.0, "0"},
    {-0.0, "0"},
    {100, "100"},
    {12.5, "12#5"},
    {66.67, "66#67"},
    {1.5, "1#5"},
    {0.001, "0#001"},
    {1000, "1000"},
    {-5, "-5"},
    {64, "64"},
    {0.5, "0#5"},
    {-0.25, "-0#25"},
    {1234567.125, "1234567#125"},
    // Rounded to 15 significant digits, trailing zeros dropped.
    {2.0 / 3.0 * 100.0, "66#6666666666667"},
    {1.0 / 3.0, "0#333333333333333"},
    {0.1 + 0.2, "0#3"},
    {100000000000000.0, "100000000000000"},
    {999999999999999.0, "999999999999999"},
    // Plain digits down to 0.0001, also when the rounding reaches it from below.
    {0.0001, "0#0001"},
    {0.00012345, "0#00012345"},
    {0.00009999999999999999, "0#0001"},
    // Below 0.0001 and from 10^15 on: the digits as a whole number and an exponent,
    // with no separator in the text.
    {0.00001, "1E-05"},
    {0.000015, "15E-06"},
    {-2.5e-7, "-25E-08"},
    {1e-100, "1E-100"},
    {5e-324, "494065645841247E-338"},
    {1e15, "1E+15"},
    {1.5e15, "15E+14"},
    {1234567890123450.0, "123456789012345E+01"},
    {999999999999999.9, "1E+15"},
    {9007199254740993.0, "900719925474099E+01"},
    {123456789012345678.0, "123456789012346E+03"},
    {1e100, "1E+100"},
    {-1e100, "-1E+100"},
    {std::numeric_limits<double>::max(), "179769313486232E+294"},
    {kInfinity, "1E+309"},
    {-kInfinity, "-1E+309"},
    {kNaN, "0"},
};

// Streams the value and not the text on failure, since several rows differ only in digits the text
// drops.
TEST_P(NumberTextsTest, NumberToTextWritesTheTable) {
    for (const auto& c : kWrittenCases) {
        EXPECT_EQ(numberToText(c.value, format()), spelled(c.text)) << c.value;
    }
}

// Rounds to hundredths before writing, with halves to even: 1 of 32 is 3.125 percent and shows
// 3.12, while 3 of 800 is 0.375 percent and shows 0.38. A total of 0 is left out, as the division
// would give NaN.
TEST_P(NumberTextsTest, PercentagesOfTheGameShowAsExpected) {
    const struct {
        double correct;
        double total;
        const char* text;
    } cases[] = {{2, 3, "66#67"}, {1, 8, "12#5"},   {3, 3, "100"},   {0, 5, "0"},
                 {1, 32, "3#12"}, {3, 800, "0#38"}, {1, 3, "33#33"}, {499, 500, "99#8"}};
    for (const auto& c : cases) {
        EXPECT_EQ(numberToText(roundTo2(c.correct / c.total * 100.0), format()), spelled(c.text))
            << c.correct << " of " << c.total;
    }
}

TEST_P(NumberTextsTest, CounterPassesAThousandWithoutGrouping) {
    EXPECT_EQ(numberToText(999.0 + 1.0, format()), "1000");
}

TEST_P(NumberTextsTest, DisplayTimesShowInSeconds) {
    const struct {
        int milliseconds;
        const char* text;
    } cases[] = {{3000, "3"}, {1500, "1#5"}, {1, "0#001"}, {64000, "64"}, {0, "0"}, {125, "0#125"}};
    for (const auto& c : cases) {
        EXPECT_EQ(numberToText(c.milliseconds / 1000.0, format()), spelled(c.text))
            << c.milliseconds;
    }
}

// ---- textToNumber --------------------------------------------------------------

TEST_P(NumberTextsTest, TextToNumberReadsNumbers) {
    // Blanks around the number, a leading plus, and digits missing on one side of the separator
    // are accepted. An exponent too large gives infinity and one too small gives 0; neither counts
    // as a failure to read.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"0", 0},
        {"66#67", 66.67},
        {"  66#67 ", 66.67},
        {"\t5\t", 5},
        {"+5", 5},
        {"-5", -5},
        {"5#", 5},
        {"#5", 0.5},
        {"-#5", -0.5},
        {"007", 7},
        {"1E-05", 1e-5},
        {"1e5", 1e5},
        {"15E+14", 1.5e15},
        {"1#5E+15", 1.5e15},
        {"2e0003", 2000},
        {"1E+309", kInfinity},
        {"-1E+309", -kInfinity},
        {"1e-400", 0},
    };
    for (const auto& c : cases) {
        const auto value = textToNumber(spelled(c.text), format());
        // Has to be an ASSERT: it leaves the test before the next line dereferences an empty
        // optional.
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
    }
}

// The whole text must be a number, unlike with leadingNumber, which takes 12 from "12abc". The
// other decimal mark is refused even where it could pass for grouping: "1~000" is "1.000" under
// Comma and must not become 1 or 1000.
TEST_P(NumberTextsTest, TextToNumberRefusesWhatIsNotANumber) {
    const char* cases[] = {
        "",
        "      ",
        "#",
        "-",
        "+",
        "1~5",
        "1~000",
        "1 000",
        "1'000",
        "1#2#3",
        "1##5",
        "1e",
        "1e+",
        "e5",
        "#e5",
        "abc",
        "12abc",
        "1 2",
        "--5",
        "- 5",
        "+-5",
        "0x10",
        "&H10",
        "inf",
        "nan",
        "1#5%",
        "5-",
        "1e5#5",
        "\xD9\xA1",  // Arabic-Indic digit one
        ("1\xC2\xA0"
         "000"),  // no-break space, the Russian grouping mark; the zeros kept out of its escape
    };
    for (const char* text : cases) {
        EXPECT_FALSE(textToNumber(spelled(text), format()).has_value()) << text;
    }
}

// Matters to a check for values below zero: whichever zero "-0" is read as, it must not count as
// negative.
TEST_P(NumberTextsTest, NegativeZeroIsNotBelowZero) {
    const auto value = textToNumber("-0", format());
    ASSERT_TRUE(value.has_value());
    EXPECT_FALSE(*value < 0);
}

TEST(TextToNumber, SeparatorMustBeWhole) {
    const NumberFormat arabic{kArabicSeparator};
    EXPECT_EQ(textToNumber("1" + kArabicSeparator + "5", arabic), 1.5);
    // Tries the first byte of the separator alone, then the second alone. The literals are split
    // because a hex escape takes in every hex digit after it, so the 5 would otherwise become part
    // of the escape.
    EXPECT_FALSE(textToNumber("1\xD9"
                              "5",
                              arabic)
                     .has_value());
    EXPECT_FALSE(textToNumber("1\xAB"
                              "5",
                              arabic)
                     .has_value());
    EXPECT_FALSE(textToNumber("1,5", arabic).has_value());
}

// ---- round trips ---------------------------------------------------------------

// Everything the game writes must read back as the number it was written from.
TEST_P(NumberTextsTest, CountersReadBackExactly) {
    // Keeps the count as text between steps, so each number is built on the text before it and an
    // error in one step would carry on into the next.
    std::string heldAsText = integerToText(0);
    for (int count = 1; count <= 10000; ++count) {
        const auto previous = textToNumber(heldAsText, format());
        ASSERT_TRUE(previous.has_value()) << heldAsText;
        heldAsText = numberToText(*previous + 1.0, format());
        ASSERT_EQ(heldAsText, std::to_string(count));
    }
    // Fifteen digits are what a count can have and still read back exactly.
    for (double big : {123456789012345.0, 999999999999999.0}) {
        // Comparing the optional itself with a number is enough: an empty one equals no number, so
        // a failed read fails the check without being dereferenced.
        EXPECT_EQ(textToNumber(numberToText(big, format()), format()), big);
    }
}

TEST_P(NumberTextsTest, PercentagesReadBackExactlyInAtMostFiveCharacters) {
    for (int total = 1; total <= 500; ++total) {
        for (int correct = 0; correct <= total; ++correct) {
            // The cast keeps the division from being done in integers, which would give 0 for
            // every share below the whole.
            const double percentage = roundTo2(static_cast<double>(correct) / total * 100.0);
            const std::string text = numberToText(percentage, format());
            // The size is in bytes, so the separator counts with its own length: "66,67" may take
            // 5 and the same number with the Arabic separator 6.
            ASSERT_LE(text.size(), 4 + format().decimalSeparator.size())
                << correct << " of " << total << ": " << text;
            ASSERT_EQ(textToNumber(text, format()), percentage) << text;
        }
    }
}

TEST_P(NumberTextsTest, DisplayTimesReadBackToTheSamePeriod) {
    for (int milliseconds = 0; milliseconds <= 64000; ++milliseconds) {
        const double seconds = milliseconds / 1000.0;
        const std::string text = numberToText(seconds, format());
        const auto value = textToNumber(text, format());
        ASSERT_EQ(value, seconds) << text;
        // What accepting the settings dialog does with the text.
        ASSERT_EQ(toInt32(*value * 1000.0), milliseconds) << text;
    }
}

// 100,000 doubles of every kind, from random bit patterns, NaN left out.
std::vector<double> anyDoubles(std::uint64_t seed) {
    // The seed is fixed, and the standard fixes this engine's output, so a failure comes back with
    // the same values on each run.
    std::mt19937_64 bits(seed);
    std::vector<double> values;
    // Counts the values kept and not the patterns drawn, so a skipped NaN is replaced. Infinities
    // stay in.
    while (values.size() < 100000) {
        const std::uint64_t pattern = bits();
        double value;
        // Copying the bytes is the defined way to view an integer's bits as a double; a pointer
        // cast would break the aliasing rules.
        std::memcpy(&value, &pattern, sizeof value);
        if (!std::isnan(value)) {
            values.push_back(value);
        }
    }
    return values;
}

// Any double at all: its text reads back to a number that writes the same text.
TEST_P(NumberTextsTest, EveryTextReadsBackToItself) {
    for (const double value : anyDoubles(20240611)) {
        const std::string text = numberToText(value, format());
        const auto readBack = textToNumber(text, format());
        ASSERT_TRUE(readBack.has_value()) << text;
        // Compares the texts and not the doubles: 15 digits can't tell all doubles apart, so the
        // number read back may be a neighbour of the first one.
        ASSERT_EQ(numberToText(*readBack, format()), text) << value;
    }
}

// The seconds rule rests only if leadingNumber gives back what numberToText wrote,
// whatever the separator: a fraction under a separator other than "." is the one
// text it stops short in.
TEST_P(NumberTextsTest, LeadingNumberReadsBackEveryTextWithoutAFraction) {
    const std::string separator = format().decimalSeparator;
    for (const double value : anyDoubles(7)) {
        const std::string text = numberToText(value, format());
        // With a comma, "12,5" reads as 12 and can't return to itself. Texts with an exponent have
        // no separator and are still checked.
        if (separator != "." && text.find(separator) != std::string::npos) {
            continue;
        }
        ASSERT_EQ(numberToText(leadingNumber(text), format()), text) << value;
    }
    // These are all written without a separator and have at most 15 significant digits, or are
    // read back by overflow, so here the exact double must return and not just its text.
    for (double value : {kInfinity, -kInfinity, 1e-5, 1.5e-5, -2.5e-7, 1e15, 1.5e20, 5e-324}) {
        const std::string text = numberToText(value, format());
        EXPECT_EQ(leadingNumber(text), value) << text;
    }
}

// ---- leadingNumber -------------------------------------------------------------

TEST(LeadingNumber, ReadsTheLongestNumberAtTheStart) {
    // Reading never fails: with no number at the start the result is 0. An exponent counts only
    // when complete, so "1e+" gives 1, and the point is the decimal mark here whatever the format.
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {"", 0},
        {"-", 0},
        {"12abc", 12},
        {"1e2", 100},
        {".5", 0.5},
        {"1.2.3", 1.2},
        {"3,5", 3},
        {"1e", 1},
        {"1e+", 1},
        {"1e-x", 1},
        {"1E-2", 0.01},
        {"1e+2", 100},
        {"1e2.5", 100},
        {"   12", 12},
        {"\t7", 7},
        {"+5", 5},
        {"-.5", -0.5},
        {"5.", 5},
        {".", 0},
        {".e5", 0},
        {"e5", 0},
        {"abc", 0},
        {"--5", 0},
        {"- 5", 0},
        {"-----", 0},
        {"1 2", 1},   // blanks between digits end the number
        {"&H10", 0},  // no radix prefixes
        {"0x10", 0},
        {"1E-05", 1e-5},
        {"1.5E-05", 1.5e-5},
        {"15E-06", 1.5e-5},
        {"1,5E-05", 1},  // the comma ends it
        {"1e400", kInfinity},
        {"-1e400", -kInfinity},
        {"1E+309", kInfinity},
        {std::string(400, '9'), kInfinity},
        {"-" + std::string(400, '9'), -kInfinity},
        {"1e-400", 0},
        {"0." + std::string(400, '0') + "1", 0},
        {std::string(400, '0') + "1", 1},
        {"1e99999999999999999999", kInfinity},
        {"0e99999999999999999999", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(leadingNumber(c.text), c.value) << c.text;
    }
}

TEST(LeadingNumber, KeepsTheSignOfAnUnderflow) {
    // Looks at the sign bit because -0.0 == 0.0, so an equality check would pass with either sign.
    EXPECT_TRUE(std::signbit(leadingNumber("-1e-400")));
    EXPECT_FALSE(std::signbit(leadingNumber("1e-400")));
}

// ---- roundTo2, toInt32, toInt16 ------------------------------------------------

TEST(RoundTo2, RoundsHalvesToEven) {
    // A half is judged in hundredths: 3.125 is 312.5 of them and goes to the even 312, 0.375 is
    // 37.5 and goes to 38. 0.005 is half of one and goes to 0.
    const struct {
        double value;
        double rounded;
    } cases[] = {
        {2.0 / 3.0 * 100.0, 66.67},
        {12.5, 12.5},
        {3.125, 3.12},
        {0.375, 0.38},
        {1.0 / 32.0 * 100.0, 3.12},
        {3.0 / 800.0 * 100.0, 0.38},
        {0.125, 0.12},
        {0.005, 0},
        {-3.125, -3.12},
        {100, 100},
        {0, 0},
        {99.994, 99.99},
        {99.996, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundTo2(c.value), c.rounded) << c.value;
    }
}

// The range applies to the rounded value, not the input: 2147483647.4 rounds down into it, and
// -2147483648.5 is a half whose even neighbour is the minimum itself.
TEST(ToInt32, RoundsHalvesToEven) {
    const struct {
        double value;
        std::int32_t rounded;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {99.5, 100},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {0.49999999999999994, 0},  // adding 0.5 would round this up to 1
        {3.0 * 1000.0, 3000},
        {0.5 * 1000.0, 500},
        {64.0 * 1000.0, 64000},
        {2147483647.0, 2147483647},
        {2147483647.4, 2147483647},
        {-2147483648.0, std::numeric_limits<std::int32_t>::min()},
        {-2147483648.5, std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toInt32(c.value), c.rounded) << c.value;
    }
}

TEST(ToInt32, GivesNoValueOutOfRange) {
    // The first value is a half whose even neighbour is 2147483648, one past the maximum. At the
    // lower end -2147483648.6 is nearer to -2147483649, so it falls out where .5 still fits.
    for (double value : {2147483647.5, 2147483648.0, -2147483649.0, -2147483648.6, 1e300, kInfinity,
                         -kInfinity, kNaN}) {
        EXPECT_FALSE(toInt32(value).has_value()) << value;
    }
}

TEST(ToInt16, KeepsValuesThatFit) {
    EXPECT_EQ(toInt16(0), 0);
    EXPECT_EQ(toInt16(1), 1);
    EXPECT_EQ(toInt16(32767), 32767);
    EXPECT_EQ(toInt16(-32768), -32768);
    EXPECT_FALSE(toInt16(32768).has_value());
    EXPECT_FALSE(toInt16(-32769).has_value());
    EXPECT_FALSE(toInt16(std::numeric_limits<std::int32_t>::max()).has_value());
}

// ---- the settings dialog's seconds rule ----------------------------------------

// The seconds box as the dialog drives it: every change of its text runs the rule
// at once, inside the write that made the change, and the rule's next step reads
// the text as that inner run left it. Writing the text the box already holds is no
// change and runs nothing.
class SecondsBox {
public:
    explicit SecondsBox(NumberFormat format) : format_(std::move(format)) {}

    void setText(const std::string& text) {
        // This is what ends the recursion between setText and runRule: a text that the rule writes
        // back unchanged starts no further run. A new box holds an empty text, so setting an empty
        // one there does nothing either.
        if (text == text_) {
            return;
        }
        text_ = text;
        // Counts before the rule runs, so the number covers the caller's own write and the writes
        // nested inside it.
        ++changes_;
        // Bounds the depth of the recursion, so a rule that keeps changing the text ends in a
        // failed check on changes() and not in a stack overflow.
        if (changes_ > kRunaway) {
            return;  // the rule never comes to rest; the test sees the count
        }
        runRule();
    }

    const std::string& text() const { return text_; }
    int changes() const { return changes_; }
    // Leaves the text and readFailed() as they are; a failed read stays recorded for the life of
    // the box.
    void resetChanges() { changes_ = 0; }
    bool readFailed() const { return readFailed_; }

    static constexpr int kRunaway = 100;

private:
    // Typing "1.5" under Comma shows the nesting. The first step writes "1,5", whose inner run
    // stops reading at the comma and writes "1"; the outer run then finds 1 within the limits.
    // That makes three changes, while under Point "1.5" is already its own text and makes one.
    void runRule() {
        setText(numberToText(leadingNumber(text_), format_));
        // Reads the box again and not a number kept from the step before, since the write above
        // may have changed the text more than once.
        if (readText() > 64) {
            setText(integerToText(64));
        }
        if (readText() < 0) {
            setText(integerToText(0));
        }
    }

    double readText() {
        const auto value = textToNumber(text_, format_);
        if (!value) {
            readFailed_ = true;
            // With 0 neither limit applies, so the rule goes on quietly and only the flag tells of
            // the failure.
            return 0;
        }
        return *value;
    }

    NumberFormat format_;
    std::string text_;
    int changes_ = 0;
    bool readFailed_ = false;
};

// A text typed into the box and the text it must settle on. The comma column serves each separator
// other than the point, the Arabic one included.
struct TypedCase {
    std::string typed;
    std::string endsWithComma;
    std::string endsWithPoint;
};

// Typed fractions use the point, so outside Point they lose their fraction: "63.99" rests at "63".
// Below 0.0001 the text has an exponent and no separator, so "0.000015" rests at "15E-06" under
// each format, whereas "0.0001" becomes "0,0001" and then "0".
const TypedCase kTypedCases[] = {
    {"", "0", "0"},
    {"abc", "0", "0"},
    {"12abc", "12", "12"},
    {"-3", "0", "0"},
    {"65", "64", "64"},
    {"1000", "64", "64"},
    {"64", "64", "64"},
    {"0", "0", "0"},
    {"1.", "1", "1"},
    {"1.5", "1", "1.5"},
    {"2.5", "2", "2.5"},
    {"3.5", "3", "3.5"},
    {"3,5", "3", "3"},
    {"63.99", "63", "63.99"},
    {"   7", "7", "7"},
    {"6.4e1", "64", "64"},
    {"64.0000000000001", "64", "64"},
    {"64.00000000000001", "64", "64"},  // 15 digits make it 64
    {"-0.5", "0", "0"},
    {"-0", "0", "0"},
    {std::string(400, '9'), "64", "64"},
    {"1e400", "64", "64"},
    {"1.7976931348623157e308", "64", "64"},
    {"-----", "0", "0"},
    {std::string(1000, '-'), "0", "0"},
    {"-1e400", "0", "0"},
    {"-" + std::string(400, '9'), "0", "0"},
    {"0.00001", "1E-05", "1E-05"},
    {"0.000015", "15E-06", "15E-06"},
    {"1.5e20", "64", "64"},
    {"123456789012345678", "64", "64"},
    {"-1.5e20", "0", "0"},
    {"0.0001", "0", "0.0001"},
    {"1e-400", "0", "0"},
    {"4.9e-324", "494065645841247E-338", "494065645841247E-338"},
};

class SecondsRuleTest : public ::testing::TestWithParam<FormatCase> {};

INSTANTIATE_TEST_SUITE_P(Separators, SecondsRuleTest, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SecondsRuleTest, TypedTextsComeToRestBetweenZeroAndSixtyFour) {
    const NumberFormat format{GetParam().separator};
    const bool point = format.decimalSeparator == ".";
    for (const auto& c : kTypedCases) {
        SecondsBox box(format);
        // The box has to hold something first, or typing the empty text would be no change and the
        // rule would not run.
        box.setText(numberToText(3000 / 1000.0, format));  // the dialog's Load
        ASSERT_EQ(box.text(), "3");
        box.resetChanges();

        box.setText(c.typed);

        const std::string& expected = point ? c.endsWithPoint : c.endsWithComma;
        // Shortens the message, as the longest typed text has 1000 characters.
        EXPECT_EQ(box.text(), expected) << "typed " << c.typed.substr(0, 40);
        // Four are needed for 1.7976931348623157e308: the typing, the text rounded to 15 digits,
        // "1E+309" because those digits read back as infinity, and "64".
        EXPECT_LE(box.changes(), 4) << "typed " << c.typed.substr(0, 40);
        EXPECT_FALSE(box.readFailed()) << "typed " << c.typed.substr(0, 40);
        const auto value = textToNumber(box.text(), format);
        ASSERT_TRUE(value.has_value()) << box.text();
        EXPECT_GE(*value, 0);
        EXPECT_LE(*value, 64);
    }
}

TEST_P(SecondsRuleTest, TextInRangeIsLeftAlone) {
    const NumberFormat format{GetParam().separator};
    SecondsBox box(format);
    box.setText("5");
    box.resetChanges();
    // 64 is the upper limit itself and must stay; the box held "5" before, so this write does
    // count as a change.
    box.setText("64");
    EXPECT_EQ(box.text(), "64");
    EXPECT_EQ(box.changes(), 1);  // only the typing itself
}

// Whatever double the rule meets, its text is a resting point or leads to one soon.
TEST_P(SecondsRuleTest, EveryNumberTextComesToRest) {
    const NumberFormat format{GetParam().separator};
    std::mt19937_64 bits(99);
    for (int i = 0; i < 20000; ++i) {
        // NaN is not skipped here: its text is "0", which the box already holds after the "x", so
        // nothing changes.
        const std::uint64_t pattern = bits();
        double value;
        std::memcpy(&value, &pattern, sizeof value);
        SecondsBox box(format);
        box.setText("x");
        box.resetChanges();
        // Written with the point whatever the box uses, so under the other formats a fraction goes
        // through the rewriting that cuts it off.
        const std::string typed = numberToText(value, NumberFormat{"."});
        box.setText(typed);
        ASSERT_LE(box.changes(), 5) << typed;
        ASSERT_FALSE(box.readFailed()) << typed;
        const auto rest = textToNumber(box.text(), format);
        // The order matters: has_value() comes first, so an empty result is never dereferenced.
        ASSERT_TRUE(rest.has_value() && *rest >= 0 && *rest <= 64) << typed << " -> " << box.text();
    }
}

}  // namespace
}  // namespace game
