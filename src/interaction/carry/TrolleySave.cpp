#include "interaction/carry/TrolleySave.h"

#include "engine/core/Log.h"
#include "interaction/carry/CharChestCarrier.h"
#include "items/containers/Chest.h"
#include "items/containers/ContainerManager.h"
#include "save/SaveRecordRegistry.h"
#include "world/grid/WorldManager.h"

namespace fm {

namespace {
/// The chest's item and its contents as saved drops at the tile.
void dropAt(const TravellingChest& entry) {
    WorldManager* world = WorldManager::instance();
    ContainerManager* manager = ContainerManager::manage;
    if (!world || !manager) return;
    const vec3 at(2.0f * entry.xPos, static_cast<float>(world->heightMap(entry.xPos, entry.yPos)), 2.0f * entry.yPos);
    const Chest record = manager->ReturnChestAndRemoveFromListForChestMovement(entry.xPos, entry.yPos, -1, -1);
    CharChestCarrier::dropChestAsSavedDrops(entry.tileObjectId, record, at);
}
} // namespace

void TrolleySave::saveTravellingChests() {
    travellingChests.clear();
    for (const CharChestCarrier* carrier : CharChestCarrier::all()) {
        const CharChestCarrier::Origin& from = carrier->carriedFrom;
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
        if (!rules || !rules->hasChest || rules->isMultiTileObject || entry.houseX != -1 || entry.houseY != -1 ||
            !WorldManager::isPositionOnMap(entry.xPos, entry.yPos)) {
            log::warn("TrolleySave: a travelling chest the island cannot take was left out");
            continue;
        }
        if (world->onTileMap(entry.xPos, entry.yPos) != -1) {
            dropAt(entry);
            continue;
        }
        world->changeOnTileObjectNoDrop(entry.tileObjectId, entry.xPos, entry.yPos);
        world->onTileStatusMap(entry.xPos, entry.yPos) = 0;
        if (entry.rotation >= 1 && entry.rotation <= 4) world->rotationMap(entry.xPos, entry.yPos) = entry.rotation;
    }
}

void TrolleySave::registerRecord() {
    SaveRecordRegistry::add<TrolleySave>(
        "trolleys", SaveFile::Player, SaveScope::Host, LoadMoment::HostStarted,
        [](TrolleySave& record) { record.saveTravellingChests(); },
        [](const TrolleySave& record) { record.loadTravellingChests(); });
}

} // namespace fm
