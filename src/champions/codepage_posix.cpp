// Windows-1251 through the C library's iconv: this platform has no ANSI code page, and the
// windows set their texts in the Cyrillic character set, whose code page this is.

#include "codepage_platform.h"

#include <iconv.h>

#include <cstddef>

namespace champions::codepage {
namespace {

constexpr const char* kCodePage = "CP1251";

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

}  // namespace

namespace platform {

std::optional<char> byteOf(std::string_view character) {
    // One converter each way for the life of the thread: opening one costs far more than
    // converting a character.
    thread_local Converter converter(kCodePage, "UTF-8");
    std::string one;
    if (converter.usable() && converter.convert(character, one) && one.size() == 1) {
        return one[0];
    }
    return std::nullopt;
}

std::optional<std::string> characterOf(unsigned char byte) {
    thread_local Converter converter("UTF-8", kCodePage);
    const char input = static_cast<char>(byte);
    std::string one;
    if (converter.usable() && converter.convert(std::string_view(&input, 1), one)) {
        return one;
    }
    return std::nullopt;
}

}  // namespace platform
}  // namespace champions::codepage
