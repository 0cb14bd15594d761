#include "world/levels/IslandTravelPoints.h"

#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>
#include <cstdlib>

namespace fm {
namespace {
constexpr int kRotation = 1;
/// Rows of open tiles kept around a travel point so players can walk up to it and gather in it.
constexpr int kApron = 2;

/// Dry land at the height wanted, with nothing on it a player could not walk through or clear.
bool openLand(const WorldManager& world, int x, int y, int height) {
    if (!WorldManager::isPositionOnMap(x, y) || world.waterMap(x, y) || world.heightMap(x, y) != height) return false;
    const int code = world.onTileMap(x, y);
    if (code == -1) return true;
    if (code < -1) return false;
    const auto* rules = world.settingsOf(code);
    return rules && (rules->isGrass || rules->isSmallPlant) && !rules->isMultiTileObject;
}

bool fits(const WorldManager& world, const TileObjectSettings& rules, int x, int y, int edge) {
    const Footprint f = rules.footprint(kRotation);
    const int last = WorldManager::mapSize - edge;
    if (x - kApron < edge || y - kApron < edge || x + f.xExtent + kApron > last || y + f.yExtent + kApron > last)
        return false;
    const int height = world.heightMap(x, y);
    if (height < 1) return false;
    for (int dy = -kApron; dy < f.yExtent + kApron; ++dy)
        for (int dx = -kApron; dx < f.xExtent + kApron; ++dx)
            if (!openLand(world, x + dx, y + dy, height)) return false;
    return true;
}

void place(WorldManager& world, const TileObjectSettings& rules, ivec2 at) {
    const Footprint f = rules.footprint(kRotation);
    for (int dy = 0; dy < f.yExtent; ++dy)
        for (int dx = 0; dx < f.xExtent; ++dx) {
            world.onTileMap(at.x + dx, at.y + dy) = -1;
            world.onTileStatusMap(at.x + dx, at.y + dy) = 0;
        }
    rules.placeMultiTiledObject(at.x, at.y, kRotation);
    world.onTileStatusMap(at.x, at.y) = 0;
}
} // namespace

ivec2 findTravelPointSpot(int objectId, ivec2 from, int nearest, int farthest, int edge) {
    const WorldManager* world = WorldManager::instance();
    const TileObjectSettings* rules = world ? world->settingsOf(objectId) : nullptr;
    if (!rules) return {-1, -1};
    // Rings of growing size, each walked in the same order on every peer.
    for (int r = nearest; r <= farthest; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
                const ivec2 at{from.x + dx, from.y + dy};
                if (fits(*world, *rules, at.x, at.y, edge)) return at;
            }
    return {-1, -1};
}

void placeIslandTravelPoints(ivec2 dock) {
    WorldManager* world = WorldManager::instance();
    if (!world || dock.x < 0) return;
    const int entrance = ObjectTables::objectId("mineEntrance");
    const int mast = ObjectTables::objectId("airshipMast");
    // The mine's lift must stay 10 tiles from the edges, the airship's landing 25.
    const ivec2 lift = findTravelPointSpot(entrance, dock, 9, 60, 10);
    if (lift.x >= 0) place(*world, *world->settingsOf(entrance), lift);
    const ivec2 stand = findTravelPointSpot(mast, dock, 9, 60, 25);
    if (stand.x >= 0) place(*world, *world->settingsOf(mast), stand);
}

} // namespace fm
