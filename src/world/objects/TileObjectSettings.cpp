#include "world/objects/TileObjectSettings.h"

#include "engine/scene/Object.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "world/grid/WorldManager.h"

namespace fm {
namespace {
constexpr int kMargin = 5;
constexpr int kMound = 30;

template <class F> bool everyCovered(const TileObjectSettings& rules, int x, int y, int rotation, F&& test) {
    const Footprint f = rules.footprint(rotation);
    for (int dx = 0; dx < f.xExtent; ++dx)
        for (int dy = 0; dy < f.yExtent; ++dy)
            if (!test(x + dx, y + dy, dx, dy)) return false;
    return true;
}
} // namespace

Footprint TileObjectSettings::footprint(int rotation) const {
    if (!isMultiTileObject) return {1, 1};
    const int along = xSize < 1 ? 1 : xSize;
    const int across = ySize < 1 ? 1 : ySize;
    if (rotation == 2 || rotation == 4) return {across, along};
    return {along, across};
}

bool TileObjectSettings::insideMargin(int x, int y) {
    constexpr int last = WorldManager::mapSize - kMargin;
    return x >= kMargin && y >= kMargin && x <= last && y <= last;
}

bool TileObjectSettings::footprintOnMap(int x, int y, int rotation) const {
    const Footprint f = footprint(rotation);
    return WorldManager::isPositionOnMap(x, y) && WorldManager::isPositionOnMap(x + f.xExtent - 1, y + f.yExtent - 1);
}

bool TileObjectSettings::checkIfMultiTileObjectCanBePlacedMapGenerationOnly(int x, int y, int rotation) const {
    if (!insideMargin(x, y) || !footprintOnMap(x, y, rotation)) return false;
    const auto& world = *WorldManager::instance();
    const int height = world.heightMap(x, y);
    return everyCovered(*this, x, y, rotation, [&](int cx, int cy, int, int) {
        const int code = world.onTileMap(cx, cy);
        return world.heightMap(cx, cy) == height && (code == -1 || code == kMound);
    });
}

bool TileObjectSettings::playerInTheWay(int x, int y, int rotation) const {
    const NetworkNavMesh* players = NetworkNavMesh::nav;
    if (!players) return false;
    const Footprint f = footprint(rotation);
    const float left = 2.0f * x, right = 2.0f * (x + f.xExtent), near = 2.0f * y, far = 2.0f * (y + f.yExtent);
    for (const Ref<Object>& character : players->charsConnected) {
        if (!character) continue;
        const vec3 at = character->position();
        if (at.x > left && at.x < right && at.z > near && at.z < far) return true;
    }
    return false;
}

bool TileObjectSettings::checkIfMultiTileObjectCanBePlaced(int x, int y, int rotation) const {
    if (!insideMargin(x, y) || !footprintOnMap(x, y, rotation) || playerInTheWay(x, y, rotation)) return false;
    const auto& world = *WorldManager::instance();
    const int height = world.heightMap(x, y);
    return everyCovered(*this, x, y, rotation, [&](int cx, int cy, int, int) {
        const int code = world.onTileMap(cx, cy);
        if (world.heightMap(cx, cy) != height || code < -1) return false;
        if (code < 0 || code == kMound) return true;
        const auto* rules = world.settingsOf(code);
        return rules && rules->isGrass;
    });
}

void TileObjectSettings::placeMultiTiledObject(int x, int y, int rotation) const {
    if (!footprintOnMap(x, y, rotation)) return;
    auto& world = *WorldManager::instance();
    world.rotationMap(x, y) = rotation;
    everyCovered(*this, x, y, rotation, [&](int cx, int cy, int dx, int dy) {
        world.onTileMap(cx, cy) = (dx == 0 && dy == 0) ? tileObjectId : coverCode(dx, dy);
        world.addToChunksToRefreshList(cx, cy);
        world.onTileChunkHasChanged(cx, cy);
        return true;
    });
}

void TileObjectSettings::removeMultiTiledObject(int x, int y, int rotation) const {
    if (!footprintOnMap(x, y, rotation)) return;
    auto& world = *WorldManager::instance();
    everyCovered(*this, x, y, rotation, [&](int cx, int cy, int, int) {
        world.onTileMap(cx, cy) = -1;
        world.onTileChunkHasChanged(cx, cy);
        return true;
    });
}

void TileObjectSettings::flattenPosUnderMultitiledObject(int x, int y, int height, int rotation) const {
    if (!footprintOnMap(x, y, rotation)) return;
    auto& world = *WorldManager::instance();
    everyCovered(*this, x, y, rotation, [&](int cx, int cy, int, int) {
        world.heightMap(cx, cy) = height;
        return true;
    });
}

} // namespace fm
