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

/// How many frames a trip takes to copy a level over: a few grids a frame, so that no one frame
/// copies the whole level.
constexpr int kCopyFrames = 4;

/// Hands each of a stored level's grids to `copy` with the world's grid of the same layer, those of
/// one frame of the copy (0 to kCopyFrames - 1).
template <class Copy> void eachGrid(StoredLevel& level, WorldManager& world, int frame, Copy&& copy) {
    switch (frame) {
    case 0:
        copy(level.height, world.heightMap);
        copy(level.onTile, world.onTileMap);
        copy(level.tileType, world.tileTypeMap);
        break;
    case 1:
        copy(level.onTileStatus, world.onTileStatusMap);
        copy(level.tileTypeStatus, world.tileTypeStatusMap);
        copy(level.rotation, world.rotationMap);
        break;
    case 2:
        copy(level.changed, world.chunkChangedMap);
        break;
    default:
        copy(level.heightChanged, world.changedMapHeight);
        copy(level.waterChanged, world.changedMapWater);
        copy(level.onTileChanged, world.changedMapOnTile);
        copy(level.tileTypeChanged, world.changedMapTileType);
        copy(level.water, world.waterMap);
    }
}

/// A grid of the world kept in the stored level, and one given back to the world.
constexpr auto keepLive = [](auto& stored, const auto& live) { stored = live; };
constexpr auto restoreStored = [](const auto& stored, auto& live) { live = stored; };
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
    for (int frame = 0; to && frame < kCopyFrames; ++frame) {
        // The world is looked up again after each wait: a scene load may have replaced it.
        if (frame > 0) co_await endOfFrame();
        eachGrid(*to, *WorldManager::instance(), frame, keepLive);
    }
    waitingForMapToStore = false;
}

Routine MapStorer::loadRoutine(LoadMapType type) {
    StoredLevel* from = level(type);
    for (int frame = 0; from && frame < kCopyFrames; ++frame) {
        if (frame > 0) co_await endOfFrame();
        eachGrid(*from, *WorldManager::instance(), frame, restoreStored);
    }
    waitForMapToLoad = false;
}

void MapStorer::pointWorldAt(StoredLevel& from) {
    WorldManager& world = *WorldManager::instance();
    for (int frame = 0; frame < kCopyFrames; ++frame) eachGrid(from, world, frame, restoreStored);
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
