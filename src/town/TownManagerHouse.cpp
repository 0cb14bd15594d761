// The player's own house: which stage it stands at, what the next one costs, and paying for it.
#include "engine/core/Log.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "town/TownManager.h"
#include "town/houses/HouseManager.h"
#include "town/moving/BuildingManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

namespace fm {

namespace {

ivec2 playersHouse() { return HouseManager::manage ? HouseManager::manage->getPlayersHousePos() : ivec2(-1, -1); }

const InventoryItem* stageItem(const TownManager& town, int stage) {
    if (stage < 0 || stage >= static_cast<int>(town.playerHouseStages.size())) return nullptr;
    const Inventory* catalogue = Inventory::instance();
    if (!catalogue) return nullptr;
    return catalogue->item(catalogue->idOfKey(town.playerHouseStages[static_cast<std::size_t>(stage)]));
}

} // namespace

int TownManager::houseStageObjectId(int stage) const {
    if (stage < 0 || stage >= static_cast<int>(playerHouseStages.size())) return -1;
    // A stage is named by its item; the house it stands as is that item's placeable, or the tile
    // object of the same key for a stage only ever reached by upgrading.
    const std::string& key = playerHouseStages[static_cast<std::size_t>(stage)];
    if (const InventoryItem* item = stageItem(*this, stage); item && !item->placeable.empty())
        return ObjectTables::objectId(item->placeable);
    return ObjectTables::objectId(key);
}

int TownManager::getCurrentHouseStage() const {
    const ivec2 at = playersHouse();
    const WorldManager* world = WorldManager::instance();
    if (at.x < 0 || !world || !WorldManager::isPositionOnMap(at.x, at.y)) {
        log::warn("No player House here");
        return -1;
    }
    const int standing = world->onTileMap(at.x, at.y);
    for (int stage = 0; stage < static_cast<int>(playerHouseStages.size()); ++stage)
        if (houseStageObjectId(stage) == standing) return stage;
    return -1;
}

int TownManager::getNextHouseCost() {
    currentHouseVersion = getCurrentHouseStage();
    const InventoryItem* next = currentHouseVersion >= 0 ? stageItem(*this, currentHouseVersion + 1) : nullptr;
    return next ? next->value : 0;
}

bool TownManager::checkIfHouseIsBeingUpgraded() const {
    const ivec2 at = playersHouse();
    const WorldManager* world = WorldManager::instance();
    return at.x >= 0 && world && WorldManager::isPositionOnMap(at.x, at.y) && world->onTileStatusMap(at.x, at.y) == 1;
}

bool TownManager::checkIfHouseIsBeingMoved() const {
    const ivec2 at = playersHouse();
    const WorldManager* world = WorldManager::instance();
    const BuildingManager* moves = BuildingManager::manage;
    return at.x >= 0 && world && moves && WorldManager::isPositionOnMap(at.x, at.y) && moves->currentlyMoving >= 0 &&
           moves->currentlyMoving == world->onTileMap(at.x, at.y);
}

void TownManager::payForUpgradeAndSetBuildForTomorrow() {
    const ivec2 at = playersHouse();
    Inventory* pockets = Inventory::instance();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    WorldManager* world = WorldManager::instance();
    if (at.x < 0 || !pockets || !sharer || !world || checkIfHouseIsBeingUpgraded()) return;
    const int price = getNextHouseCost();
    // Nothing to pay for at the last stage, and nobody pays what they do not have.
    if (price <= 0 || pockets->wallet < price) return;
    pockets->changeWallet(-static_cast<std::int64_t>(price), true);
    world->onTileChunkHasChanged(at.x, at.y);
    sharer->RpcGiveOnTileStatus(1, at.x, at.y);
}

} // namespace fm
