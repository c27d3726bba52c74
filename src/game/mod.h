#pragma once
// The program-wide variables that the windows share.

#include <cstdint>

namespace game {

struct Mod {
    // Attempts of a limited series: 0 (unlimited), 20, 50, 100, 200 or 500.
    std::int16_t limit = 0;
    // True from each start of a series; False from the moment a series reaches
    // limit until the next start. The champions window ranks only when False.
    bool viewOnly = false;
};

}  // namespace game
