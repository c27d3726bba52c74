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

}  // namespace champions
