#pragma once
// Whether a three-by-three building can go down with its corner on a tile: level, dry ground above
// the sea with nothing standing on it. Header only, so that the bench's figures that raise a town
// pick their sites by the same rule as the scenarios do.
#include "world/grid/WorldManager.h"

#include <glm/vec2.hpp>

namespace fm::test {

inline bool clearForBuilding(const WorldManager& world, glm::ivec2 corner) {
    for (int dx = 0; dx < 3; ++dx)
        for (int dy = 0; dy < 3; ++dy) {
            const int x = corner.x + dx, y = corner.y + dy;
            if (!WorldManager::isPositionOnMap(x, y) || world.onTileMap(x, y) != -1 || world.waterMap(x, y) ||
                world.heightMap(x, y) != world.heightMap(corner.x, corner.y) || world.heightMap(x, y) < 1)
                return false;
        }
    return true;
}

} // namespace fm::test
