#pragma once
// The game's random generator and its colour draw. A new generator starts from one
// fixed state, the same on every compiler, so that tests and benchmarks can follow its
// numbers; the series reseeds it from a high-resolution clock at start-up and before
// every Future-mode draw, so that no two runs reveal the same colours. Drawing never
// reseeds.

#include <cstdint>
#include <random>

namespace game {

class ColourDraw {
public:
    // The state a new generator starts from: the engine's standard default seed, whose
    // output the C++ standard pins down, so the numbers agree across compilers.
    static constexpr std::uint64_t kFixedSeed = std::mt19937_64::default_seed;

    ColourDraw();

    // A uniform number in [0, 1), built from the engine's 64 bits so that it is the
    // same on every standard library.
    double next();

    // One draw: toInt32(next() * 100); 0 (red) for an even number, 1 (black) for odd.
    std::int16_t draw();

    // Reseeds from the high-resolution clock, mixed into the engine's full state;
    // two reseeds within one clock tick still give different states.
    void reseedFromClock();

    // Fixed seed for tests and benchmarks.
    void seed(std::uint64_t value);

private:
    std::mt19937_64 engine_;
};

}  // namespace game
