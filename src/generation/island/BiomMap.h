#pragma once
// BiomMap: one noise layer of a generated level. Its random offset is drawn from the run's MapRand
// (or the global generator), and its width and scale stretch the noise; every peer reads the same
// value for a tile because the offsets come from the shared seed.
#include "generation/island/MapRand.h"

namespace fm {

struct BiomMap {
    float biomWidth = 4;
    float biomScale = 1;
    float varianceX = 0, varianceY = 0;
    /// The run's generator; none draws from the global generator.
    MapRand* generator = nullptr;

    BiomMap() = default;
    explicit BiomMap(MapRand* useGenerator) : generator(useGenerator) {}

    /// Draws both offsets until neither is 0 (four draws each round).
    void randomisePosition();
    float getNoise(float tileX, float tileY) const;
};

} // namespace fm
