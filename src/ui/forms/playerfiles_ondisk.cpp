// The desktop builds: the program's files lie on the player's disk already, so nothing is
// handed either way.

#include "forms/playerfiles.h"

namespace forms {

bool offersPlayerFiles() {
    return false;
}

void giveFile(const std::string&, const std::string&) {}

std::vector<ChosenFile> chooseFiles(std::uint64_t, std::size_t) {
    return {};
}

}  // namespace forms
