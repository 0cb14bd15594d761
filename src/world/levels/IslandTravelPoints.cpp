#include "world/levels/IslandTravelPoints.h"

#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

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

/// Land a travel point may be set on once a builder has cleared and levelled it: dry and above the
/// sea, bare or holding a single natural thing (grass, a plant, a tree, a rock), never a part of a
/// larger object, a fence or anything built.
bool clearableLand(const WorldManager& world, int x, int y) {
    if (!WorldManager::isPositionOnMap(x, y) || world.waterMap(x, y) || world.heightMap(x, y) < 1) return false;
    const int code = world.onTileMap(x, y);
    if (code == -1) return true;
    if (code < -1) return false;
    const auto* rules = world.settingsOf(code);
    return rules && !rules->isMultiTileObject && !rules->isFence && !rules->isGate && !rules->canBePickedUp &&
           !rules->hasChest && !rules->hasChanger && !rules->hasFurniture &&
           (rules->isGrass || rules->isMaterial() || rules->growthStages > 0);
}

/// The object's square with its apron, whose origin lies at (x, y), when it can be cleared and
/// levelled: every tile clearable land, none more than one step from the origin's height, and the
/// origin reached on foot from the dock.
bool fitsOnceCleared(const WorldManager& world, const TileObjectSettings& rules, int x, int y, int edge,
                     const std::vector<bool>& reached, ivec2 corner, int side) {
    const Footprint f = rules.footprint(kRotation);
    const int last = WorldManager::mapSize - edge;
    if (x - kApron < edge || y - kApron < edge || x + f.xExtent + kApron > last || y + f.yExtent + kApron > last)
        return false;
    const ivec2 local = ivec2(x, y) - corner;
    if (local.x < 0 || local.y < 0 || local.x >= side || local.y >= side ||
        !reached[static_cast<std::size_t>(local.y * side + local.x)])
        return false;
    const int height = world.heightMap(x, y);
    for (int dy = -kApron; dy < f.yExtent + kApron; ++dy)
        for (int dx = -kApron; dx < f.xExtent + kApron; ++dx)
            if (!clearableLand(world, x + dx, y + dy) || std::abs(world.heightMap(x + dx, y + dy) - height) > 1)
                return false;
    return true;
}

/// Which tiles of the square about `from` a player reaches from there: walking, climbing or dropping
/// one step at a time, and swimming, where the water's surface counts as ground level.
std::vector<bool> reachedFrom(const WorldManager& world, ivec2 from, ivec2 corner, int side) {
    std::vector<bool> reached(static_cast<std::size_t>(side * side), false);
    const auto level = [&](ivec2 t) {
        const int h = world.heightMap(t.x, t.y);
        return world.waterMap(t.x, t.y) ? std::max(h, 0) : h;
    };
    std::vector<ivec2> open;
    const auto visit = [&](ivec2 t) {
        const ivec2 local = t - corner;
        if (!WorldManager::isPositionOnMap(t.x, t.y) || local.x < 0 || local.y < 0 || local.x >= side ||
            local.y >= side)
            return;
        const auto cell = static_cast<std::size_t>(local.y * side + local.x);
        if (reached[cell]) return;
        reached[cell] = true;
        open.push_back(t);
    };
    visit(from);
    while (!open.empty()) {
        const ivec2 t = open.back();
        open.pop_back();
        for (const ivec2 step : {ivec2(1, 0), ivec2(-1, 0), ivec2(0, 1), ivec2(0, -1)}) {
            const ivec2 next = t + step;
            if (WorldManager::isPositionOnMap(next.x, next.y) && std::abs(level(next) - level(t)) <= 1) visit(next);
        }
    }
    return reached;
}

/// The nearest square the object fits once cleared and levelled, within `farthest` rings of `from`.
ivec2 findClearableSpot(const WorldManager& world, const TileObjectSettings& rules, ivec2 from, int nearest,
                        int farthest, int edge) {
    const int side = 2 * (farthest + kApron + 8) + 1;
    const ivec2 corner = from - ivec2(side / 2);
    const std::vector<bool> reached = reachedFrom(world, from, corner, side);
    for (int r = nearest; r <= farthest; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
                const ivec2 at{from.x + dx, from.y + dy};
                if (fitsOnceCleared(world, rules, at.x, at.y, edge, reached, corner, side)) return at;
            }
    return {-1, -1};
}

/// Clears the square with its apron and levels it to the origin's height, as the strict search finds
/// land already.
void clearAndLevel(WorldManager& world, const TileObjectSettings& rules, ivec2 at) {
    const Footprint f = rules.footprint(kRotation);
    const int height = world.heightMap(at.x, at.y);
    for (int dy = -kApron; dy < f.yExtent + kApron; ++dy)
        for (int dx = -kApron; dx < f.xExtent + kApron; ++dx) {
            world.onTileMap(at.x + dx, at.y + dy) = -1;
            world.onTileStatusMap(at.x + dx, at.y + dy) = -1;
            world.heightMap(at.x + dx, at.y + dy) = height;
        }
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

ivec2 placeTravelPoint(int objectId, ivec2 dock, int edge) {
    WorldManager* world = WorldManager::instance();
    const TileObjectSettings* rules = world ? world->settingsOf(objectId) : nullptr;
    if (!rules || dock.x < 0) return {-1, -1};
    ivec2 at = findTravelPointSpot(objectId, dock, 9, 60, edge);
    // An island with no open, level square near its dock (a forest to the shore, say) still gets
    // its way off: the nearest square a builder could clear and level, within a walk of the dock.
    if (at.x < 0) {
        at = findClearableSpot(*world, *rules, dock, 9, 120, edge);
        if (at.x >= 0) clearAndLevel(*world, *rules, at);
    }
    if (at.x >= 0) place(*world, *rules, at);
    return at;
}

void placeIslandTravelPoints(ivec2 dock) {
    // The mine's lift must stay 10 tiles from the edges, the airship's landing 25.
    placeTravelPoint(ObjectTables::objectId("mineEntrance"), dock, 10);
    placeTravelPoint(ObjectTables::objectId("airshipMast"), dock, 25);
}

} // namespace fm
