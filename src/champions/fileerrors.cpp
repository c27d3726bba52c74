/*
 * Pairs two private codes with one shared error category, whose message() turns them into Russian
 * text.
 */
#include "fileerrors.h"

#include <string>

namespace champions::fileops {
namespace {

// Numbering starts at 1 because an error_code holding 0 tests false and would pass for success.
enum { kNotARegularFile = 1, kLinkNotFollowed = 2 };

class RecordsFileErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "records file"; }
    std::string message(int code) const override {
        return code == kLinkNotFollowed ? "это ссылка, которая не ведёт к файлу"
                                        : "это не обычный файл";
    }
};

const std::error_category& recordsFileCategory() {
    // Categories compare by address, so both codes must refer to this one instance.
    static const RecordsFileErrorCategory category;
    return category;
}

}  // namespace

std::error_code notARegularFile() {
    return {kNotARegularFile, recordsFileCategory()};
}

std::error_code linkNotFollowed() {
    return {kLinkNotFollowed, recordsFileCategory()};
}

}  // namespace champions::fileops
