#pragma once
// Where a three-by-three building can go down near a tile: level, dry ground above the sea with
// nothing standing on it.
#include "support/IslandSpots.h"
#include "world/grid/WorldManager.h"

#include <optional>

namespace fm::test {

inline std::optional<glm::ivec2> clearSiteNear(glm::ivec2 from, int reach = 30) {
    const WorldManager& world = *WorldManager::instance();
    const auto clearGround = [&](glm::ivec2 t) {
        for (int dx = 0; dx < 3; ++dx)
            for (int dy = 0; dy < 3; ++dy) {
                const int x = t.x + dx, y = t.y + dy;
                if (!WorldManager::isPositionOnMap(x, y) || world.onTileMap(x, y) != -1 || world.waterMap(x, y) ||
                    world.heightMap(x, y) != world.heightMap(t.x, t.y) || world.heightMap(x, y) < 1)
                    return false;
            }
        return true;
    };
    return nearestWhere(from, reach, clearGround);
}

} // namespace fm::test
