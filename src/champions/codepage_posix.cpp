// Windows-1251 through the C library's iconv: this platform has no ANSI code page, and the
// windows set their texts in the Cyrillic character set, whose code page this is.

#include "codepage.h"

#include <iconv.h>

#include <cstddef>

namespace champions::codepage {
namespace {

constexpr const char* kCodePage = "CP1251";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (usable()) {
            iconv_close(cd_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // A system without the converter installed still gets ASCII through unchanged.
    bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts one whole character; false when the target cannot hold it.
    bool convert(std::string_view in, std::string& out) {
        char buffer[8];
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // no state carried between characters
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
            inLeft != 0) {
            return false;
        }
        out.assign(buffer, outPtr);
        return true;
    }

private:
    iconv_t cd_;
};

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the UTF-8 sequence starting at text[0], or 0 when the lead byte or a
// continuation byte is malformed. Overlong forms and surrogates get through here; the
// converter rejects them.
std::size_t sequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = lead < 0x80             ? 1
                         : (lead & 0xE0) == 0xC0 ? 2
                         : (lead & 0xF0) == 0xE0 ? 3
                         : (lead & 0xF8) == 0xF0 ? 4
                                                 : 0;
    if (length == 0 || length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[i]))) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string fromUtf8(std::string_view utf8) {
    Converter converter(kCodePage, "UTF-8");
    std::string bytes;
    std::string one;
    while (!utf8.empty()) {
        std::size_t length = sequenceLength(utf8);
        if (length == 0) {
            bytes += '?';
            utf8.remove_prefix(1);
            continue;
        }
        const std::string_view character = utf8.substr(0, length);
        utf8.remove_prefix(length);
        if (length == 1) {
            bytes += character[0];  // ASCII is the same in every 8-bit code page
        } else if (converter.usable() && converter.convert(character, one) && one.size() == 1) {
            bytes += one;
        } else {
            bytes += '?';
        }
    }
    return bytes;
}

std::string toUtf8(std::string_view bytes) {
    Converter converter("UTF-8", kCodePage);
    std::string utf8;
    std::string one;
    for (char byte : bytes) {
        if (static_cast<unsigned char>(byte) < 0x80) {
            utf8 += byte;
        } else if (converter.usable() && converter.convert(std::string_view(&byte, 1), one)) {
            utf8 += one;
        } else {
            utf8 += kReplacement;
        }
    }
    return utf8;
}

}  // namespace champions::codepage
