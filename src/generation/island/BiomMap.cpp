/*
 * Gives a noise layer its random offset and samples Perlin noise at tile positions shifted by it.
 */
#include "generation/island/BiomMap.h"

#include "engine/math/Noise.h"
#include "engine/math/Random.h"

namespace fm {

void BiomMap::randomisePosition() {
    const auto draw = [this](int a, int b) { return generator ? generator->range(a, b) : Random::range(a, b); };
    // Offsets that are both non-zero are kept. The draws are separate statements because C++ does
    // not fix the order in which operands are evaluated, and the seeded sequence depends on it.
    while (varianceX == 0 || varianceY == 0) {
        const int a = draw(-1000, 1000);
        const int b = draw(1, 50);
        varianceX = static_cast<float>(a * b);
        const int c = draw(-1000, 1000);
        const int d = draw(1, 50);
        varianceY = static_cast<float>(c * d);
    }
}

float BiomMap::getNoise(float tileX, float tileY) const {
    // With offset 100, tile 20, width 4 and scale 1, the sample lies at 30.
    const float nx = (varianceX + tileX) / biomWidth * biomScale;
    const float ny = (varianceY + tileY) / biomWidth * biomScale;
    return Noise::perlin(nx, ny);
}

} // namespace fm
