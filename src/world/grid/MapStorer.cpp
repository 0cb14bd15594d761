#include "world/grid/MapStorer.h"

#include "engine/scene/Registry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "world/grid/WorldManager.h"

namespace fm {
namespace {
MapStorer* published = nullptr;

void allocate(StoredLevel& level) {
    constexpr int size = WorldManager::mapSize;
    constexpr int chunks = WorldManager::chunksPerSide;
    for (auto* layer :
         {&level.height, &level.onTile, &level.tileType, &level.onTileStatus, &level.tileTypeStatus, &level.rotation})
        *layer = Grid<std::int32_t>(size, size, 0);
    level.water = Grid<bool>(size, size, false);
    for (auto* flags :
         {&level.changed, &level.heightChanged, &level.waterChanged, &level.onTileChanged, &level.tileTypeChanged})
        *flags = Grid<bool>(chunks, chunks, false);
}
} // namespace

MapStorer* MapStorer::instance() { return published; }
void MapStorer::onCreate() { published = this; }
void MapStorer::onDestroy() {
    if (published == this) published = nullptr;
}

StoredLevel* MapStorer::level(LoadMapType type) {
    switch (type) {
    case LoadMapType::Overworld:
        return &overWorld;
    case LoadMapType::Underworld:
        return &underWorld;
    case LoadMapType::OffIsland:
        return &offIsland;
    }
    return nullptr;
}

void MapStorer::createUnderworldMapArrays() {
    if (underworldMapArraysCreated) return;
    allocate(underWorld);
    underworldMapArraysCreated = true;
}

void MapStorer::createOffIslandMapArrays() {
    if (offIslandMapArraysCreated) return;
    allocate(offIsland);
    offIslandMapArraysCreated = true;
}

void MapStorer::storeMap(LoadMapType type) {
    waitingForMapToStore = true;
    startRoutine(storeRoutine(type));
}

void MapStorer::loadStoredMap(LoadMapType type) {
    waitForMapToLoad = true;
    startRoutine(loadRoutine(type));
}

Routine MapStorer::storeRoutine(LoadMapType type) {
    StoredLevel* to = level(type);
    if (!to) {
        waitingForMapToStore = false;
        co_return;
    }
    auto* world = WorldManager::instance();
    to->height = world->heightMap;
    to->onTile = world->onTileMap;
    to->tileType = world->tileTypeMap;
    co_await endOfFrame();
    world = WorldManager::instance();
    to->onTileStatus = world->onTileStatusMap;
    to->tileTypeStatus = world->tileTypeStatusMap;
    to->rotation = world->rotationMap;
    co_await endOfFrame();
    to->changed = WorldManager::instance()->chunkChangedMap;
    co_await endOfFrame();
    world = WorldManager::instance();
    to->heightChanged = world->changedMapHeight;
    to->waterChanged = world->changedMapWater;
    to->onTileChanged = world->changedMapOnTile;
    to->tileTypeChanged = world->changedMapTileType;
    to->water = world->waterMap;
    waitingForMapToStore = false;
}

Routine MapStorer::loadRoutine(LoadMapType type) {
    StoredLevel* from = level(type);
    if (!from) {
        waitForMapToLoad = false;
        co_return;
    }
    auto* world = WorldManager::instance();
    world->heightMap = from->height;
    world->onTileMap = from->onTile;
    world->tileTypeMap = from->tileType;
    co_await endOfFrame();
    world = WorldManager::instance();
    world->onTileStatusMap = from->onTileStatus;
    world->tileTypeStatusMap = from->tileTypeStatus;
    world->rotationMap = from->rotation;
    co_await endOfFrame();
    WorldManager::instance()->chunkChangedMap = from->changed;
    co_await endOfFrame();
    world = WorldManager::instance();
    world->changedMapHeight = from->heightChanged;
    world->changedMapWater = from->waterChanged;
    world->changedMapOnTile = from->onTileChanged;
    world->changedMapTileType = from->tileTypeChanged;
    world->waterMap = from->water;
    waitForMapToLoad = false;
}

void MapStorer::pointWorldAt(StoredLevel& from) {
    auto* world = WorldManager::instance();
    world->heightMap = from.height;
    world->onTileMap = from.onTile;
    world->tileTypeMap = from.tileType;
    world->onTileStatusMap = from.onTileStatus;
    world->tileTypeStatusMap = from.tileTypeStatus;
    world->rotationMap = from.rotation;
    world->waterMap = from.water;
    world->chunkChangedMap = from.changed;
    world->changedMapHeight = from.heightChanged;
    world->changedMapWater = from.waterChanged;
    world->changedMapOnTile = from.onTileChanged;
    world->changedMapTileType = from.tileTypeChanged;
}

// Whoever follows the active level (views, map screen, creatures) hears of the swap from the sharer.
void MapStorer::announceLevelChange() {
    if (auto* sharer = NetworkMapSharer::Instance) sharer->onChangeMaps.raise();
}

void MapStorer::getStoredMineMapForConnect() {
    pointWorldAt(underWorld);
    announceLevelChange();
}

void MapStorer::getStoredOffIslandMapForConnect() {
    pointWorldAt(offIsland);
    announceLevelChange();
}

REGISTER_BEHAVIOUR(MapStorer)

} // namespace fm
