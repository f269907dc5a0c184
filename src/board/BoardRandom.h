#pragma once
#include <cstdint>
#include <random>

namespace wirl {

// The random numbers of one board: the maze, the code gate, the drift of a
// blast, the tips. The engine is the 32-bit Mersenne Twister, whose output
// the C++ standard fixes to the bit, and the ranges are cut from it here
// rather than by the library's distributions (those differ between standard
// libraries): the same seed builds the same board under every compiler.
// tools/levels/wirlboard.py computes the same numbers.
class BoardRandom {
public:
    // The seed a board gets when its host names none.
    static constexpr std::uint32_t kDefaultSeed = 1;

    explicit BoardRandom(std::uint32_t seed = kDefaultSeed) : engine_(seed) {}
    void seed(std::uint32_t s) { engine_.seed(s); }

    // The next raw 32-bit draw.
    std::uint32_t next() { return static_cast<std::uint32_t>(engine_()); }
    // A whole number in [0, n), every value equally likely (draws that would
    // favour the low values are thrown away). 0 for n == 0.
    std::uint32_t below(std::uint32_t n) {
        if (n <= 1) return 0;
        // 2^32 mod n: the draws below it are the uneven remainder.
        const std::uint32_t uneven = static_cast<std::uint32_t>(-n) % n;
        for (;;) {
            const std::uint32_t x = next();
            if (x >= uneven) return x % n;
        }
    }
    bool coin() { return (next() & 1u) != 0; }

private:
    std::mt19937 engine_;
};

} // namespace wirl
