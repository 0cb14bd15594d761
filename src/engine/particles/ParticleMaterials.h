#pragma once
// The particle materials: each is a shape drawn by the particle shader (no texture needed) and a
// way of blending. Effects and run-time swaps name them.
#include <string_view>

namespace fm {

struct ParticleMaterial {
    std::string_view name;
    /// The shape the fragment shader draws (see ParticleDrawing.cpp).
    int shape;
    /// Light adds up (sparkles) instead of covering what lies behind.
    bool additive;
};

/// The material with this name, or nullptr.
const ParticleMaterial* findParticleMaterial(std::string_view name);

} // namespace fm
