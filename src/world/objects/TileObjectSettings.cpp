/*
 * Works out which tiles an object covers for a rotation, tests whether that rectangle is free, and
 * writes or clears it in the live island grids or in a stored level. The tests and writers share
 * one footprint calculation and one tile walk, so a test looks at the same tiles a later write
 * fills. The writers check only that the footprint lies on the map, so the matching test has to
 * run first, with the same origin and rotation.
 */
#include "world/objects/TileObjectSettings.h"

#include "engine/scene/Object.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "town/TownManager.h"
#include "world/grid/MapStorer.h"
#include "world/grid/WorldManager.h"

namespace fm {
namespace {
constexpr int kMargin = 5;
// The placement tests accept this object id as free ground, and placing over it overwrites it.
constexpr int kMound = 30;

// Visits the origin first and stops at the first tile whose test returns false. The writers reuse
// it as a plain loop, so their lambdas must return true or the rest of the footprint stays
// unwritten.
template <class F> bool everyCovered(const TileObjectSettings& rules, int x, int y, int rotation, F&& test) {
    const Footprint f = rules.footprint(rotation);
    for (int dx = 0; dx < f.xExtent; ++dx)
        for (int dy = 0; dy < f.yExtent; ++dy)
            if (!test(x + dx, y + dy, dx, dy)) return false;
    return true;
}
} // namespace

void TileObjectSettings::addBeauty() const { TownManager::addTownBeauty(beautyToAdd, beautyType); }
void TileObjectSettings::removeBeauty() const { TownManager::addTownBeauty(-beautyToAdd, beautyType); }

// The origin is the lowest corner for every rotation; turning only swaps the extents. With xSize 3
// and ySize 2, rotation 1 covers 3 by 2 tiles and rotation 2 covers 2 by 3. Sizes below 1 count as
// 1, so a footprint is never empty.
Footprint TileObjectSettings::footprint(int rotation) const {
    if (!isMultiTileObject) return {1, 1};
    const int along = xSize < 1 ? 1 : xSize;
    const int across = ySize < 1 ? 1 : ySize;
    if (rotation == 2 || rotation == 4) return {across, along};
    return {along, across};
}

// Looks at the origin alone, with both limits included. A wide object can pass here and still run
// off the far edge, which is why the tests also call footprintOnMap.
bool TileObjectSettings::insideMargin(int x, int y) {
    constexpr int last = WorldManager::mapSize - kMargin;
    return x >= kMargin && y >= kMargin && x <= last && y <= last;
}

bool TileObjectSettings::footprintOnMap(int x, int y, int rotation) const {
    const Footprint f = footprint(rotation);
    // The footprint is an upright rectangle, so checking two opposite corners covers the tiles
    // between them.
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
    // Without a player list nobody can block the spot. Height is not compared below, so a
    // character above or below the footprint also counts.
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
        // Codes below -1 are the cover codes of another multi-tile object, so its covered tiles
        // refuse placement just as its origin does.
        if (world.heightMap(cx, cy) != height || code < -1) return false;
        if (code < 0 || code == kMound) return true;
        const auto* rules = world.settingsOf(code);
        // An id without settings blocks the tile.
        return rules && rules->isGrass;
    });
}

void TileObjectSettings::placeMultiTiledObject(int x, int y, int rotation) const {
    if (!footprintOnMap(x, y, rotation)) return;
    auto& world = *WorldManager::instance();
    // Rotation is stored at the origin only; covered tiles keep their old entry.
    world.rotationMap(x, y) = rotation;
    everyCovered(*this, x, y, rotation, [&](int cx, int cy, int dx, int dy) {
        // A 2 by 2 object writes its id at (0, 0), -3 at (0, 1), -4 at (1, 0) and -2 at (1, 1).
        world.onTileMap(cx, cy) = (dx == 0 && dy == 0) ? tileObjectId : coverCode(dx, dy);
        world.placeFenceInChunk(cx, cy);
        world.addToChunksToRefreshList(cx, cy);
        world.onTileChunkHasChanged(cx, cy);
        return true;
    });
}

bool TileObjectSettings::checkIfMultiTileObjectCanBePlacedOnStoredMap(int x, int y,
                                                                      const Grid<std::int32_t>& storedOnTile,
                                                                      const Grid<std::int32_t>& storedHeight,
                                                                      int rotation, bool placeOverSingleTiledObjects,
                                                                      bool ignoreHeight) const {
    if (!insideMargin(x, y) || !footprintOnMap(x, y, rotation)) return false;
    if (!storedOnTile.inBounds(x, y) || !storedHeight.inBounds(x, y)) return false;
    const auto& world = *WorldManager::instance();
    const int height = storedHeight(x, y);
    return everyCovered(*this, x, y, rotation, [&](int cx, int cy, int, int) {
        if (!ignoreHeight && storedHeight(cx, cy) != height) return false;
        const int code = storedOnTile(cx, cy);
        if (!placeOverSingleTiledObjects) return code == -1 || code == kMound;
        if (code == -1) return true;
        // Even when single-tile objects may be overwritten, another object's cover codes still
        // refuse, since replacing one would leave that object partly covered.
        if (code < 0) return false;
        const auto* rules = world.settingsOf(code);
        // Here an id without settings passes, unlike in the live island test.
        return !rules || !rules->isMultiTileObject;
    });
}

void TileObjectSettings::placeMultiTiledObjectOnStoredMap(int x, int y, int storedMapType, int rotation) const {
    auto* storer = MapStorer::instance();
    if (!storer || !footprintOnMap(x, y, rotation)) return;
    StoredLevel* level = nullptr;
    if (storedMapType == static_cast<int>(MapStorer::LoadMapType::Underworld) && storer->underworldMapArraysCreated)
        level = &storer->underWorld;
    if (storedMapType == static_cast<int>(MapStorer::LoadMapType::OffIsland) && storer->offIslandMapArraysCreated)
        level = &storer->offIsland;
    // The level stays null for any other map type, or when the arrays of the requested one are not
    // created yet; then nothing is written.
    if (!level) return;
    const bool marks = storedMapType == static_cast<int>(MapStorer::LoadMapType::OffIsland);
    level->rotation(x, y) = rotation;
    everyCovered(*this, x, y, rotation, [&](int cx, int cy, int dx, int dy) {
        level->onTile(cx, cy) = (dx == 0 && dy == 0) ? tileObjectId : coverCode(dx, dy);
        if (marks) {
            // Change flags are kept per chunk, so tile coordinates are divided down and
            // neighbouring tiles often set the same flag.
            level->onTileChanged(cx / WorldManager::chunkSize, cy / WorldManager::chunkSize) = true;
            level->changed(cx / WorldManager::chunkSize, cy / WorldManager::chunkSize) = true;
        }
        return true;
    });
}

void TileObjectSettings::removeMultiTiledObject(int x, int y, int rotation) const {
    // A bridge takes its length from the status at its origin, so that status must still be in
    // place when this runs. The corners are checked by hand because footprintOnMap would use the
    // plain, unstretched footprint.
    const Footprint f = placedFootprint(x, y, rotation);
    if (!WorldManager::isPositionOnMap(x, y) || !WorldManager::isPositionOnMap(x + f.xExtent - 1, y + f.yExtent - 1))
        return;
    auto& world = *WorldManager::instance();
    for (int dx = 0; dx < f.xExtent; ++dx)
        for (int dy = 0; dy < f.yExtent; ++dy) {
            // Only the object layer is emptied; rotation and status keep their last values.
            world.onTileMap(x + dx, y + dy) = -1;
            world.onTileChunkHasChanged(x + dx, y + dy);
            world.placeFenceInChunk(x + dx, y + dy);
        }
}

// Afterwards the whole footprint shares one height, as the placement tests require.
void TileObjectSettings::flattenPosUnderMultitiledObject(int x, int y, int height, int rotation) const {
    if (!footprintOnMap(x, y, rotation)) return;
    auto& world = *WorldManager::instance();
    everyCovered(*this, x, y, rotation, [&](int cx, int cy, int, int) {
        world.heightMap(cx, cy) = height;
        return true;
    });
}

} // namespace fm
