#pragma once
// Noise: the island's two-dimensional gradient noise. Values run about 0..1 around a mean of 0.5,
// reaching below 0.1 and above 0.9 now and then (zone thresholds rely on both tails). It is part of
// the save format, since a saved world keeps only its seed: this function must never change. It uses
// single precision only, in a fixed order, and is valid for coordinates to about +-13,000.
namespace fm {

class Noise {
public:
    /// Gradient noise at (x, y); one lattice cell per unit.
    static float perlin(float x, float y);
};

} // namespace fm
