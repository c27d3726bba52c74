// The number texts under both decimal separators. Whatever is typed into the seconds box, the
// seconds rule comes to rest within a few changes at a number text from 0 to 64 that it leaves
// alone; and the texts the game writes read back as the numbers they were written from.
//
// Input: the first byte picks the separator ("." the point, any other the comma), the rest is the
// text typed; its first eight bytes are also taken as a double, and its first two as a 16-bit
// integer, to write and read back.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "fuzzcheck.h"
#include "numbertexts.h"

namespace {

using game::NumberFormat;

// Typing stops at the box's length limit.
constexpr std::size_t kBoxLength = 32767;

// Any text rests after the first rewrite, the fraction dropped under a comma and the hold to
// 64 or 0: four runs of the rule at most; six leaves room without letting a loop through.
constexpr int kMostChanges = 6;

// The seconds box of the settings dialog with its Change handler: a write of a different
// text raises Change inside the write, a write of the same text raises nothing, and typing
// always raises it. The handler is the dialog's, step for step.
class SecondsBox {
public:
    explicit SecondsBox(NumberFormat format) : format_(std::move(format)) {}

    void type(std::string_view typed) {
        text_ = std::string(typed.substr(0, kBoxLength));
        change();
    }

    const std::string& text() const { return text_; }
    int changes() const { return changes_; }

private:
    void setText(const std::string& text) {
        if (text == text_) {
            return;
        }
        text_ = text;
        change();
    }

    void change() {
        ++changes_;
        FUZZ_CHECK(changes_ <= kMostChanges);
        txtTime_Change();
    }

    void txtTime_Change() {
        const double typed = game::leadingNumber(text_);
        setText(game::numberToText(typed, format_));
        if (game::textToNumber(text_, format_).value_or(0) > 64) {
            setText(game::integerToText(64));
        }
        if (game::textToNumber(text_, format_).value_or(0) < 0) {
            setText(game::integerToText(0));
        }
    }

    NumberFormat format_;
    std::string text_;
    int changes_ = 0;
};

void checkSecondsRule(std::string_view typed, const NumberFormat& format) {
    SecondsBox box(format);
    box.type(typed);

    const std::optional<double> seconds = game::textToNumber(box.text(), format);
    FUZZ_CHECK(seconds.has_value());
    FUZZ_CHECK(*seconds >= 0 && *seconds <= 64);
    const std::optional<std::int32_t> period = game::toInt32(*seconds * 1000);
    FUZZ_CHECK(period && *period >= 0 && *period <= 64000);

    SecondsBox again(format);
    again.type(box.text());
    FUZZ_CHECK(again.changes() == 1 && again.text() == box.text());  // at rest

    const double leading = game::leadingNumber(typed.substr(0, kBoxLength));
    if (leading > 64) {
        FUZZ_CHECK(box.text() == "64");
    }
    if (leading < 0) {
        FUZZ_CHECK(box.text() == "0");
    }
    if (format.decimalSeparator == ",") {
        FUZZ_CHECK(box.text().find(',') == std::string::npos);  // no fraction survives a comma
    } else if (leading >= 0 && leading <= 64) {
        // Under a point the number typed stays, at the fifteen digits the box shows.
        FUZZ_CHECK(*seconds == game::textToNumber(game::numberToText(leading, format), format));
    }
}

void checkRoundTrip(double value, const NumberFormat& format) {
    if (std::isnan(value)) {
        return;  // no game value is NaN
    }
    const std::string text = game::numberToText(value, format);
    const std::optional<double> back = game::textToNumber(text, format);
    FUZZ_CHECK(back.has_value());
    const double magnitude = std::fabs(value);
    if (std::isinf(*back) && !std::isinf(value)) {
        // Only the doubles whose fifteen digits round up beyond the largest double.
        FUZZ_CHECK(magnitude >= 1.797693134862315e308);
        return;
    }
    FUZZ_CHECK(game::numberToText(*back, format) == text);  // the text is stable
    if (format.decimalSeparator == ".") {
        FUZZ_CHECK(game::leadingNumber(text) == *back);
    }
    if (std::isinf(value) || (value == std::trunc(value) && magnitude < 1e15)) {
        FUZZ_CHECK(*back == value);  // counters and whole numbers read back exactly
    } else if (magnitude >= std::numeric_limits<double>::min()) {
        FUZZ_CHECK(std::fabs(*back - value) <= magnitude * 1e-14);  // fifteen digits
    }
    // Percentages, and the seconds that a period of whole milliseconds gives.
    if (magnitude <= 1e6) {
        const double percentage = game::roundTo2(value);
        FUZZ_CHECK(game::textToNumber(game::numberToText(percentage, format), format) ==
                   percentage);
        const double seconds = std::nearbyint(value) / 1000.0;
        FUZZ_CHECK(game::textToNumber(game::numberToText(seconds, format), format) == seconds);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const NumberFormat format{data[0] == '.' ? "." : ","};
    const std::string_view typed(reinterpret_cast<const char*>(data + 1), size - 1);

    checkSecondsRule(typed, format);
    checkRoundTrip(game::leadingNumber(typed), format);
    if (typed.size() >= sizeof(double)) {
        double raw;
        std::memcpy(&raw, typed.data(), sizeof raw);
        checkRoundTrip(raw, format);
    }
    if (typed.size() >= sizeof(std::int16_t)) {
        std::int16_t whole;
        std::memcpy(&whole, typed.data(), sizeof whole);
        FUZZ_CHECK(game::textToNumber(game::integerToText(whole), format) == whole);
    }
    return 0;
}
