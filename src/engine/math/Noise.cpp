#include "engine/math/Noise.h"

#include <array>
#include <cstdint>

namespace fm {
namespace {

// The lattice's shuffle, made once from a fixed integer sequence (never from the game's generator),
// doubled so that two lookups need no wrap.
struct Lattice {
    std::array<std::uint8_t, 512> perm{};
    constexpr Lattice() {
        std::array<std::uint8_t, 256> p{};
        for (int i = 0; i < 256; ++i) p[i] = static_cast<std::uint8_t>(i);
        std::uint32_t state = 0x6A09E667u;
        for (int i = 255; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            const int j = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(i + 1));
            const std::uint8_t swapped = p[i];
            p[i] = p[j];
            p[j] = swapped;
        }
        for (int i = 0; i < 512; ++i) perm[i] = p[i & 255];
    }
};
// Built while compiling, so no other file's start-up code can read it before it exists.
constexpr Lattice lattice;

float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
float mixf(float a, float b, float t) { return a + t * (b - a); }

// Eight gradients: the four diagonals and the four axes.
constexpr float kGradX[8] = {1, -1, 1, -1, 1, -1, 0, 0};
constexpr float kGradY[8] = {1, 1, -1, -1, 0, 0, 1, -1};
float gradient(std::uint8_t hash, float x, float y) { return kGradX[hash & 7] * x + kGradY[hash & 7] * y; }

// Spread of the raw value around 0.5: about three samples in a thousand fall past 0.1 or 0.9.
constexpr float kSpread = 0.6f;

} // namespace

float Noise::perlin(float x, float y) {
    const int ix = static_cast<int>(x) - (x < 0.0f && static_cast<float>(static_cast<int>(x)) != x ? 1 : 0);
    const int iy = static_cast<int>(y) - (y < 0.0f && static_cast<float>(static_cast<int>(y)) != y ? 1 : 0);
    const float fx = static_cast<float>(ix);
    const float fy = static_cast<float>(iy);
    const int xi = ix & 255;
    const int yi = iy & 255;
    const float dx = x - fx;
    const float dy = y - fy;
    const auto& p = lattice.perm;
    const std::uint8_t aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
    const std::uint8_t ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    const float u = fade(dx);
    const float v = fade(dy);
    const float bottom = mixf(gradient(aa, dx, dy), gradient(ba, dx - 1.0f, dy), u);
    const float top = mixf(gradient(ab, dx, dy - 1.0f), gradient(bb, dx - 1.0f, dy - 1.0f), u);
    return 0.5f + mixf(bottom, top, v) * kSpread;
}

} // namespace fm
