#include "colourdraw.h"

#include <array>
#include <atomic>
#include <chrono>

#include "numbertexts.h"

namespace game {

namespace {

// Two words of a 64-bit clock reading, so that no tick is lost in the seed.
void appendWords(std::array<std::uint32_t, 8>& words, std::size_t at, std::uint64_t value) {
    words[at] = static_cast<std::uint32_t>(value);
    words[at + 1] = static_cast<std::uint32_t>(value >> 32);
}

}  // namespace

ColourDraw::ColourDraw() : engine_(kFixedSeed) {}

double ColourDraw::next() {
    // The top 53 bits fill a double's mantissa exactly; std::generate_canonical and
    // the distributions are free to differ between libraries, this is not.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

std::int16_t ColourDraw::draw() {
    // r * 100 lies in [0, 100), so toInt32 gives 0 to 100 and the parity fits 16 bits.
    const std::int32_t n = *toInt32(next() * 100);
    return *toInt16(n % 2);
}

void ColourDraw::reseedFromClock() {
    // Two reseeds within one clock tick must still differ, or back-to-back guesses
    // would show the same colour; the counter sees to that.
    static std::atomic<std::uint64_t> reseeds{0};
    std::array<std::uint32_t, 8> words{};
    appendWords(words, 0,
                static_cast<std::uint64_t>(
                    std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    appendWords(
        words, 2,
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    appendWords(
        words, 4,
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    appendWords(words, 6, reseeds.fetch_add(1, std::memory_order_relaxed));
    std::seed_seq sequence(words.begin(), words.end());
    engine_.seed(sequence);
}

void ColourDraw::seed(std::uint64_t value) {
    engine_.seed(value);
}

}  // namespace game
