#include "fileerrors.h"

#include <string>

namespace champions::fileops {
namespace {

class RecordsFileErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "records file"; }
    std::string message(int) const override { return "это не обычный файл"; }
};

}  // namespace

std::error_code notARegularFile() {
    static const RecordsFileErrorCategory category;
    return {1, category};
}

}  // namespace champions::fileops
