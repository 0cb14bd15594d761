#include "support/IslandSpots.h"
#include "generation/island/GenerateMap.h"
#include "world/grid/WorldManager.h"

namespace fm::test {

glm::ivec2 inlandTile(int skip) {
    using glm::ivec2;
    const WorldManager& world = *WorldManager::instance();
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    auto dry = [&](ivec2 t) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const ivec2 n = t + ivec2(dx, dy);
                if (!WorldManager::isPositionOnMap(n.x, n.y) || world.waterMap(n.x, n.y) ||
                    world.heightMap(n.x, n.y) != world.heightMap(t.x, t.y) || world.onTileMap(n.x, n.y) != -1)
                    return false;
            }
        return world.heightMap(t.x, t.y) >= 1;
    };
    for (int r = 1; r < 80; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (dry(dock + ivec2(dx, dy)) && skip-- <= 0) return dock + ivec2(dx, dy);
    return dock;
}

} // namespace fm::test
