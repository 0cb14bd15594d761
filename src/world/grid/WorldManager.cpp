/*
 * Publishes the one world model of this peer, sizes its grids and answers the basic questions
 * about tiles, chunk flags and tile locks. Creation publishes the manager, builds the grids and
 * then loads the object and ground tables; start builds the layers a second time. Queries turn a
 * world position into a tile, test it against the map and only then read a layer. Edits report a
 * tile, which is reduced to its chunk's flag, while redraw requests and locks are kept as lists
 * without duplicates.
 */
#include "world/grid/WorldManager.h"

#include "engine/core/Log.h"
#include "engine/math/Maths.h"
#include "engine/scene/Registry.h"
#include "world/changers/CurrentChanger.h"
#include "world/objects/ObjectTables.h"

#include <algorithm>

namespace fm {
namespace {
// Null until a manager is created and again after it is destroyed, so callers of `instance()` must
// allow for null.
WorldManager* published = nullptr;
} // namespace

WorldManager* WorldManager::instance() { return published; }

void WorldManager::allocateLayers() {
    // Zero is not empty in the object layer: `isOnTileEmpty` looks for -1, so a fresh grid reads
    // as object id 0 on every tile until it is filled.
    for (auto* layer :
         {&heightMap, &tileTypeMap, &onTileMap, &onTileStatusMap, &tileTypeStatusMap, &rotationMap, &fencedOffMap})
        *layer = Grid<std::int32_t>(mapSize, mapSize, 0);
    waterMap = Grid<bool>(mapSize, mapSize, false);
    for (auto* flags : {&clientRequestedMap, &chunkChangedMap, &changedMapOnTile, &changedMapHeight, &changedMapWater,
                        &changedMapTileType, &chunkHasChangedToday})
        *flags = Grid<bool>(chunksPerSide, chunksPerSide, false);
}

void WorldManager::onCreate() {
    published = this;
    allocateLayers();
    // Made here because `allocateLayers` leaves this grid out, which lets its flags outlive the
    // second allocation in `onStart`.
    chunkWithFenceInIt = Grid<bool>(chunksPerSide, chunksPerSide, false);
    ObjectTables::load(allObjectSettings, tileTypes);
    registerChangerSave();
}

void WorldManager::onStart() {
    // Anything written before the scene started is replaced; the fence flags keep their grid.
    allocateLayers();
}

void WorldManager::onDestroy() {
    // If another manager has published itself meanwhile, its pointer must survive the end of this
    // one.
    if (published == this) published = nullptr;
}

// For example x = 7.9 gives 7, then tile 3, and x = -3.5 gives -3, then tile -1.
ivec2 WorldManager::tileOf(vec3 world) { return {math::truncate(world.x) / 2, math::truncate(world.z) / 2}; }

bool WorldManager::isPositionOnMap(vec3 world) {
    // Truncation maps -1.9 to tile 0, so only whole units below -1 leave the map on that side.
    if (world.x <= -2.0f || world.z <= -2.0f) return false;
    const ivec2 tile = tileOf(world);
    return isPositionOnMap(tile.x, tile.y);
}

bool WorldManager::isPositionInWater(vec3 world) const {
    // Everything beyond the map counts as water; this also keeps the layer read below within the
    // grid.
    if (!isPositionOnMap(world)) return true;
    const ivec2 tile = tileOf(world);
    return waterMap(tile.x, tile.y);
}

bool WorldManager::isPositionChest(int x, int y) const {
    if (!isPositionOnMap(x, y)) return false;
    const int id = onTileMap(x, y);
    // Id 0 is left out here although `settingsOf` accepts it, so a zeroed tile never counts as a
    // chest.
    const auto* rules = id > 0 ? settingsOf(id) : nullptr;
    return rules && rules->hasChest;
}

const TileObjectSettings* WorldManager::settingsOf(int id) const {
    return validObjectId(id) ? &allObjectSettings[static_cast<std::size_t>(id)] : nullptr;
}

const TileObjectSettings* WorldManager::getTileObjectSettings(int x, int y) const {
    return settingsOf(onTileMap(x, y));
}

// --- Chunk flags --------------------------------------------------------------------------------------

void WorldManager::markChunk(Grid<bool>& layerFlag, int x, int y) {
    // Tile (237, 45) marks chunk (23, 4). The general flag is set along with the layer's own, so a
    // pass can test one grid to find chunks with an edit in any of the four layers.
    layerFlag(x / chunkSize, y / chunkSize) = true;
    chunkChangedMap(x / chunkSize, y / chunkSize) = true;
}

void WorldManager::onTileChunkHasChanged(int x, int y) { markChunk(changedMapOnTile, x, y); }
void WorldManager::tileTypeChunkHasChanged(int x, int y) { markChunk(changedMapTileType, x, y); }
void WorldManager::heightChunkHasChanged(int x, int y) { markChunk(changedMapHeight, x, y); }
void WorldManager::waterChunkHasChanged(int x, int y) { markChunk(changedMapWater, x, y); }
void WorldManager::setChunkHasChangedToday(int x, int y) { chunkHasChangedToday(x / chunkSize, y / chunkSize) = true; }
bool WorldManager::clientHasRequestedChunk(int x, int y) const {
    return clientRequestedMap(x / chunkSize, y / chunkSize);
}

void WorldManager::resetAllChunkChangedMaps() {
    // `chunkHasChangedToday` and `chunkWithFenceInIt` are not in this list and keep their marks.
    for (auto* flags : {&clientRequestedMap, &chunkChangedMap, &changedMapWater, &changedMapHeight, &changedMapOnTile,
                        &changedMapTileType})
        *flags = Grid<bool>(chunksPerSide, chunksPerSide, false);
}

bool WorldManager::chunkNeedsFenceCheck(const Grid<bool>& hadMapCheck, int x, int y) {
    // The first row and column have no neighbour on one side, so they answer false before an index
    // of -1 could be read.
    if (x <= 0 || y <= 0) return false;
    return hadMapCheck(x - 1, y) || hadMapCheck(x, y - 1);
}

void WorldManager::addToChunksToRefreshList(int x, int y) {
    const ivec2 tile{x, y};
    // Entries are tiles, not chunks: (11, 12) and (13, 12) both stay although they share a chunk.
    if (std::find(chunksToRefresh.begin(), chunksToRefresh.end(), tile) == chunksToRefresh.end())
        chunksToRefresh.push_back(tile);
}

// --- Client tile locks ---------------------------------------------------------------------------------

namespace {
bool has(const List<TileLock>& list, const TileLock& lock) {
    return std::find(list.begin(), list.end(), lock) != list.end();
}
void addOnce(List<TileLock>& list, const TileLock& lock) {
    if (!has(list, lock)) list.push_back(lock);
}
void removeAll(List<TileLock>& list, const TileLock& lock) {
    list.erase(std::remove(list.begin(), list.end(), lock), list.end());
}
} // namespace

bool WorldManager::checkTileClientLock(int x, int y) const { return has(clientLock, {x, y}); }
// The house fields stay at their default of -1, and a repeated lock adds nothing, so a single
// unlock frees the tile.
void WorldManager::lockTileClient(int x, int y) { addOnce(clientLock, {x, y}); }
void WorldManager::unlockClientTile(int x, int y) { removeAll(clientLock, {x, y}); }
bool WorldManager::checkTileClientLockHouse(int x, int y, int hx, int hy) const {
    return has(clientLockHouse, {x, y, hx, hy});
}
void WorldManager::lockTileHouseClient(int x, int y, int hx, int hy) { addOnce(clientLockHouse, {x, y, hx, hy}); }
void WorldManager::unlockClientTileHouse(int x, int y, int hx, int hy) { removeAll(clientLockHouse, {x, y, hx, hy}); }

REGISTER_BEHAVIOUR(WorldManager)

} // namespace fm
