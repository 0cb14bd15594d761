/*
 * Fills a 55-word table from the seed and makes each new number by subtracting two table entries
 * that sit a fixed distance apart. The samples and ranges all go through next(), which overwrites
 * one entry per call, so a result depends on how many draws came before it. One instance must
 * therefore be drawn from in the same order to repeat a level.
 */
#include "generation/island/MapRand.h"

#include <cmath>

namespace fm {
namespace {
constexpr std::int32_t kM = 2147483647;
constexpr std::int32_t kSeedBase = 161803398;

// The reference form wraps silently in 32 bits (the first state word can be negative), so every
// difference and correction here wraps too, without undefined overflow.
std::int32_t wrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t wrapAddM(std::int32_t a) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(kM));
}
} // namespace

MapRand::MapRand(std::int32_t seed) {
    // INT32_MIN has no positive counterpart in 32 bits, so it becomes kM. A seed and its negative
    // give the same sequence.
    const std::int32_t k = seed == INT32_MIN ? kM : (seed < 0 ? -seed : seed);
    std::int32_t mj = kSeedBase - k;
    state_[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so this visits slots 1 to 54 once each, starting 21, 42, 8.
        // Slot 0 is never used.
        const int ii = (21 * i) % 55;
        state_[ii] = mk;
        mk = wrapSub(mj, mk);
        if (mk < 0) mk = wrapAddM(mk);
        mj = state_[ii];
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i < 56; ++i) {
            state_[i] = wrapSub(state_[i], state_[1 + (i + 30) % 55]);
            if (state_[i] < 0) state_[i] = wrapAddM(state_[i]);
        }
    }
    p_ = 0;
    q_ = 21;
}

std::int32_t MapRand::next() {
    if (++p_ >= 56) p_ = 1;
    if (++q_ >= 56) q_ = 1;
    std::int32_t v = wrapSub(state_[p_], state_[q_]);
    // kM itself would make sample() return exactly 1, so it is lowered by one.
    if (v == kM) v = kM - 1;
    if (v < 0) v = wrapAddM(v);
    state_[p_] = v;
    return v;
}

double MapRand::sample() { return next() * (1.0 / kM); }

float MapRand::sample01() { return static_cast<float>(sample()); }

float MapRand::clampedSample() {
    const float t = sample01();
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

std::int32_t MapRand::range(std::int32_t a, std::int32_t b) {
    const float t = clampedSample();
    const float fa = static_cast<float>(a);
    const float fb = static_cast<float>(b);
    const float span = fb - fa;
    const float scaled = span * t;
    // floor matters below zero: range(-3, 3) with t = 0.1 gives -2.4 and so -3, where a plain cast
    // would give -2.
    return static_cast<std::int32_t>(std::floor(scaled + fa));
}

float MapRand::range(float a, float b) {
    const float t = clampedSample();
    const float span = b - a;
    const float scaled = span * t;
    return scaled + a;
}

vec2 MapRand::sampleUnitCircle() {
    const float s1 = sample01();
    const float s2 = sample01();
    return {2.0f * (s1 - 0.5f), 2.0f * (s2 - 0.5f)};
}

vec3 MapRand::sampleUnitSphere() {
    const float s1 = sample01();
    const float s2 = sample01();
    const float s3 = sample01();
    return {2.0f * (s1 - 0.5f), 2.0f * (s2 - 0.5f), 2.0f * (s3 - 0.5f)};
}

} // namespace fm
