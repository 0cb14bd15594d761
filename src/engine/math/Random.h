#pragma once
// Random numbers the game agrees on. `Random` is the one global generator: every peer that reseeds it
// with the same int32 draws the same sequence, on every machine, for ever (looks, overnight changes
// and remains of broken objects rely on it). Game code reseeds it often and never restores it, so a
// reseed is a few operations and neighbouring seeds start unrelated sequences. The engine itself never
// draws from it. `RandomSource` is the same algorithm as an independent object.
//
// Ranges: whole numbers exclude the top (a <= r < b); an empty range gives a, and reversed bounds
// draw from (b, a], mirrored from a. Real numbers include both ends. Each call is exactly one draw;
// never put two draws in one expression, since C++ leaves their order open.
#include <cstdint>

namespace fm {

class RandomSource {
public:
    explicit RandomSource(std::int32_t seed = 0) { reseed(seed); }
    void reseed(std::int32_t seed);

    /// The next raw 32 bits.
    std::uint32_t nextBits();
    /// a <= r < b; a when empty; reversed bounds give b < r <= a.
    std::int32_t range(std::int32_t a, std::int32_t b);
    /// a <= r <= b (either order).
    float range(float a, float b);
    /// 0 <= r <= 1.
    float value();

private:
    std::uint32_t s_[4];
};

class Random {
public:
    static void seed(std::int32_t seed);
    /// Reseeds from the millisecond tick count (title islands, after loads).
    static void seedFromClock();
    static std::int32_t range(std::int32_t a, std::int32_t b);
    static float range(float a, float b);
    static float value();
    /// The generator itself, for code that wants to pass it along.
    static RandomSource& source();
};

} // namespace fm
