/*
 * Finds tiles by searching outward in square rings from a starting tile. One search takes the
 * caller's test, while the other reads the world and map managers, so both must exist and the
 * island must be generated first.
 */
#include "support/IslandSpots.h"
#include "generation/island/GenerateMap.h"
#include "world/grid/WorldManager.h"

namespace fm::test {

std::optional<glm::ivec2> nearestWhere(glm::ivec2 from, int reach, const std::function<bool(glm::ivec2)>& fits,
                                       int first) {
    using glm::ivec2;
    // Rings are square, so offset (3,3) on ring 3 comes before (4,0) on ring 4. The four edges
    // share corners: ring 1 asks about 12 tiles to cover 8, so the test must tolerate repeats.
    for (int r = first; r < reach; ++r)
        for (int d = -r; d <= r; ++d)
            for (ivec2 t : {from + ivec2(d, -r), from + ivec2(d, r), from + ivec2(-r, d), from + ivec2(r, d)})
                if (fits(t)) return t;
    return std::nullopt;
}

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
