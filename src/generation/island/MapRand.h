#pragma once
// MapRand: the seeded generator of one generation run (island, mine, visiting island). Every draw a
// generator makes comes from its run's MapRand in a fixed order, so a seed rebuilds the same level on
// every peer. The algorithm is a subtractive lagged generator in one exact form: it is part of the
// save format and must never change.
#include "engine/math/Vec.h"

#include <array>
#include <cstdint>

namespace fm {

class MapRand {
public:
    explicit MapRand(std::int32_t seed);

    /// The next sample in double precision, 0 <= s < 1.
    double sample();
    /// The next sample in single precision (may round to exactly 1).
    float sample01();
    /// (b - a) * t + a in single precision, rounded down; a..b-1, b only when t rounds to 1.
    std::int32_t range(std::int32_t a, std::int32_t b);
    /// (b - a) * t + a in single precision; a <= r <= b.
    float range(float a, float b);
    /// Two samples mapped to -1..1 (a square, not a circle).
    vec2 sampleUnitCircle();
    vec3 sampleUnitSphere();

private:
    std::int32_t next();
    float clampedSample();

    std::array<std::int32_t, 56> state_{};
    int p_ = 0;
    int q_ = 21;
};

} // namespace fm
