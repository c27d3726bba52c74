/*
 * Passes word of replaced files to one shared keeper, which is never deleted here.
 */
#include "filekeeper.h"

namespace champions {
namespace {
FileKeeper* keeper = nullptr;
}

void setFileKeeper(FileKeeper* newKeeper) {
    keeper = newKeeper;
}

FileKeeper* fileKeeper() {
    return keeper;
}

std::error_code tellReplaced(const std::filesystem::path& path) {
    // Without a keeper, the empty code reports success.
    return keeper ? keeper->replaced(path) : std::error_code();
}

}  // namespace champions
