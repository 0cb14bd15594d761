/*
 * Puts chests that players are carrying at save time back on the island when the game is loaded.
 * Saving rebuilds the list from the live carriers, noting for each the tile it was taken from and
 * its rotation. Loading checks each entry, then sets the chest back on that tile or, if the tile
 * is taken, turns it into saved drops there. The entries hold no contents, so the drop path asks
 * ContainerManager for them by tile.
 */
#include "interaction/carry/TrolleySave.h"

#include "engine/core/Log.h"
#include "interaction/carry/CharChestCarrier.h"
#include "items/containers/Chest.h"
#include "items/containers/ContainerManager.h"
#include "save/SaveRecordRegistry.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>

namespace fm {

namespace {
/// The chest's item and its contents as saved drops at the tile.
void dropAt(const TravellingChest& entry) {
    WorldManager* world = WorldManager::instance();
    ContainerManager* manager = ContainerManager::manage;
    if (!world || !manager) return;
    // A tile is two world units wide: tile (10, 7) at height 3 gives (20, 3, 14).
    const vec3 at(2.0f * entry.xPos, static_cast<float>(world->heightMap(entry.xPos, entry.yPos)), 2.0f * entry.yPos);
    const Chest record = manager->ReturnChestAndRemoveFromListForChestMovement(entry.xPos, entry.yPos, -1, -1);
    CharChestCarrier::dropChestAsSavedDrops(entry.tileObjectId, record, at);
}
} // namespace

void TrolleySave::saveTravellingChests() {
    travellingChests.clear();
    for (const CharChestCarrier* carrier : CharChestCarrier::all()) {
        const CharChestCarrier::Origin& from = carrier->carriedFrom;
        // Carriers with empty hands, or whose chest was not lifted from the island, add no entry.
        if (!carrier->carryingChestDetails || !from.island) continue;
        travellingChests.push_back({from.tileObjectId, from.xPos, from.yPos, from.houseX, from.houseY, from.rotation});
    }
}

void TrolleySave::loadTravellingChests() const {
    WorldManager* world = WorldManager::instance();
    if (!world) return;
    for (const TravellingChest& entry : travellingChests) {
        const TileObjectSettings* rules = world->settingsOf(entry.tileObjectId);
        // Only island tiles: interiors keep no chests of their own yet.
        const int x = entry.xPos, y = entry.yPos;
        // The map check has to pass before anything below, dropAt included, indexes the grid with
        // x and y. A rejected entry is logged and the rest still load.
        if (!rules || !rules->hasChest || entry.houseX != -1 || entry.houseY != -1 ||
            !WorldManager::isPositionOnMap(x, y) || entry.rotation < 0 || entry.rotation > 4) {
            log::warn("TrolleySave: a travelling chest the island cannot take was left out");
            continue;
        }
        // The grid keeps 0 for an object never turned; a large one is placed facing the first way then.
        const int rotation = rules->isMultiTileObject ? std::max(1, entry.rotation) : entry.rotation;
        const bool free = rules->isMultiTileObject ? rules->checkIfMultiTileObjectCanBePlaced(x, y, rotation)
                                                   : world->onTileMap(x, y) == -1;
        if (!free) {
            dropAt(entry);
            continue;
        }
        if (rules->isMultiTileObject) {
            world->placeMultiTiledObject(entry.tileObjectId, x, y, rotation);
            // The extents follow the rotation, and each covered tile is reported as changed: 2 by
            // 1 at (10, 7) reports (10, 7) and (11, 7).
            const Footprint f = rules->placedFootprint(x, y, rotation);
            for (int dy = 0; dy < f.yExtent; ++dy)
                for (int dx = 0; dx < f.xExtent; ++dx) {
                    world->onTileChunkHasChanged(x + dx, y + dy);
                    world->addToChunksToRefreshList(x + dx, y + dy);
                }
        } else {
            world->changeOnTileObjectNoDrop(entry.tileObjectId, x, y);
            world->rotationMap(x, y) = rotation;
        }
        // Both ways of placing reset the status, on the origin tile alone.
        world->onTileStatusMap(x, y) = 0;
    }
}

void TrolleySave::registerRecord() {
    SaveRecordRegistry::add<TrolleySave>(
        "trolleys", SaveFile::Player, SaveScope::Host, LoadMoment::HostStarted,
        [](TrolleySave& record) { record.saveTravellingChests(); },
        [](const TrolleySave& record) { record.loadTravellingChests(); });
}

} // namespace fm
