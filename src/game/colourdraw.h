#pragma once
// The game's random generator and its colour draw. Every run starts from one fixed
// state, so until the first Future-mode guess the colours drawn are the same in
// every run, on every compiler; only a Future-mode guess reseeds, from a
// high-resolution clock.

#include <cstdint>
#include <random>

namespace game {

class ColourDraw {
public:
    // The state every run starts from: the engine's standard default seed, whose
    // output the C++ standard pins down, so the colours agree across compilers.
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
