#include "currentdirectory.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace champions {

std::string systemCurrentDirectory() {
    // No fixed room: a deep directory is given whole, never cut.
    std::vector<char> buffer(256);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

}  // namespace champions
