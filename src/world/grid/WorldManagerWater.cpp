#include "engine/math/Maths.h"
#include "world/grid/WorldManager.h"

namespace fm {

bool WorldManager::checkIfUnderWater(vec3 world) const {
    if (world.y >= -1) return false;
    const int x = math::roundHalfEven(world.x / 2);
    const int y = math::roundHalfEven(world.z / 2);
    if (!isPositionOnMap(x, y)) return false;
    const int height = heightMap(x, y);
    return waterMap(x, y) && height < 0 && world.y > static_cast<float>(height) - 1;
}

} // namespace fm
