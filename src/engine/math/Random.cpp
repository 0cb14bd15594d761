/*
 * Turns one 32-bit seed into four words of state, steps them by shifts, xors and rotations, and
 * scales the raw bits into whole or real ranges. The static functions forward to one shared
 * generator, so a reseed through them changes what its next user draws.
 */
#include "engine/math/Random.h"

#include "engine/core/Time.h"

namespace fm {
namespace {

// Spreads one seed over the state so that seeds 1 and 2 share nothing visible.
std::uint32_t mix(std::uint32_t& x) {
    x += 0x9E3779B9u;
    std::uint32_t z = x;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

std::uint32_t rotl(std::uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

} // namespace

void RandomSource::reseed(std::int32_t seed) {
    std::uint32_t x = static_cast<std::uint32_t>(seed);
    for (auto& word : s_) word = mix(x);
    // From an all-zero state every later step gives zero again, so one word is forced non-zero.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

// A 128-bit xor-shift-rotate generator: fast, well mixed, and only plain 32-bit integer steps, so
// every compiler and machine gives the same bits.
std::uint32_t RandomSource::nextBits() {
    const std::uint32_t result = rotl(s_[1] * 5u, 7) * 9u;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

std::int32_t RandomSource::range(std::int32_t a, std::int32_t b) {
    // Drawn before the equality test, so an empty range still advances the sequence.
    const std::uint64_t bits = nextBits();
    if (a == b) return a;
    const bool reversed = a > b;
    // Widened first because the difference can exceed 32 bits signed: INT_MIN to INT_MAX is
    // 4294967295.
    const std::uint64_t width =
        reversed ? static_cast<std::uint64_t>(std::int64_t(a) - b) : static_cast<std::uint64_t>(std::int64_t(b) - a);
    // The high half of the product lies in 0..width-1: for range(0, 10), bits 0x80000000 give
    // offset 5.
    const auto offset = static_cast<std::int64_t>((bits * width) >> 32);
    return static_cast<std::int32_t>(reversed ? std::int64_t(a) - offset : std::int64_t(a) + offset);
}

float RandomSource::value() { return static_cast<float>(nextBits() >> 8) / 16777215.0f; }

float RandomSource::range(float a, float b) {
    const float t = value();
    // Returned directly, since a + (b - a) may round to something other than b.
    if (t >= 1.0f) return b;
    const float r = a + (b - a) * t;
    const float lo = a < b ? a : b, hi = a < b ? b : a;
    return r < lo ? lo : (r > hi ? hi : r);
}

namespace {
RandomSource& global() {
    static RandomSource generator(0);
    return generator;
}
} // namespace

void Random::seed(std::int32_t seed) { global().reseed(seed); }
void Random::seedFromClock() { global().reseed(static_cast<std::int32_t>(Time::tickCount())); }
std::int32_t Random::range(std::int32_t a, std::int32_t b) { return global().range(a, b); }
float Random::range(float a, float b) { return global().range(a, b); }
float Random::value() { return global().value(); }
RandomSource& Random::source() { return global(); }

} // namespace fm
