// The host's side of the chest trolley: lifting a chest with its record, moving the record to where
// the chest was really put down, the chest left behind by a player who goes, and the trip in a save.
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Object.h"
#include "interaction/CharInteract.h"
#include "interaction/carry/CharChestCarrier.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/containers/Chest.h"
#include "items/containers/ContainerManager.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/CallChecks.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

namespace fm {
namespace check = callcheck;

namespace {
/// How far from the player, on the host, a chest may be lifted (a tile ahead, and a large chest's origin).
constexpr float kReach = 6;

bool awayFromIsland() {
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    return clock && (clock->underGround || clock->offIsland);
}

/// The tile lies within the player's reach, as the host sees the player.
bool withinReach(const Object& player, int x, int y) {
    const vec3 p = player.position();
    return glm::length(vec2(2.0f * x - p.x, 2.0f * y - p.z)) <= kReach;
}

bool holdsTrolley(const CharChestCarrier& carrier) {
    const auto* equip = carrier.object().get<EquipItemToChar>();
    const InventoryItem* held = equip ? equip->itemCurrentlyHolding : nullptr;
    return held && CharChestCarrier::standsInForChest(*held);
}
} // namespace

int CharChestCarrier::chestItemOf(int tileObjectId) {
    const WorldManager* world = WorldManager::instance();
    const Inventory* catalogue = Inventory::instance();
    const TileObjectSettings* rules = world ? world->settingsOf(tileObjectId) : nullptr;
    if (!rules || !catalogue) return -1;
    if (!rules->death.dropsItemOnDeath.empty()) return catalogue->idOfKey(rules->death.dropsItemOnDeath);
    for (const InventoryItem& item : catalogue->allItems)
        if (!item.inert && !standsInForChest(item) && item.placeable == rules->key) return item.getItemId();
    return -1;
}

void CharChestCarrier::hostPickUpChest(std::int32_t x, std::int32_t y) {
    const auto c = CmdPickUpChest.name();
    WorldManager* world = WorldManager::instance();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    ContainerManager* manager = ContainerManager::manage;
    if (!world || !sharer || !manager || !check::tile(c, x, y)) return;
    // A second lift would write over the first chest's record and lose its contents.
    if (IsHoldingChest() || carryingChestDetails) {
        check::refuse(c, "the trolley already carries a chest");
        return;
    }
    if (!holdsTrolley(*this)) {
        check::refuse(c, "the player holds no trolley");
        return;
    }
    if (!withinReach(object(), x, y)) {
        check::refuse(c, "the chest is out of reach");
        return;
    }
    if (!IsChestOnSelectedTile(x, y)) {
        check::refuse(c, "no chest there can be lifted");
        return;
    }
    const int id = world->onTileMap(x, y);
    carriedFrom = Origin{id, x, y, -1, -1, world->rotationMap(x, y), !awayFromIsland()};
    carryingChestDetails = std::make_shared<Chest>(manager->ReturnChestAndRemoveFromListForChestMovement(x, y, -1, -1));
    // An island chest on its way is still saved where it stood.
    if (carriedFrom.island) manager->holdCarried(carryingChestDetails.get());
    acceptedPlacement_.reset();
    carryingChestId = id;
    sharer->RpcPickUpContainerObject(x, y);
    RpcRemoveChestFromClientsListsIfItsThere(x, y, -1, -1);
}

void CharChestCarrier::notePlacementAccepted(int x, int y) { acceptedPlacement_ = ivec2(x, y); }

void CharChestCarrier::hostPlaceTheChest(std::int32_t x, std::int32_t y) {
    const auto c = CmdPlaceTheChest.name();
    ContainerManager* manager = ContainerManager::manage;
    if (!manager || !check::tile(c, x, y)) return;
    if (!carryingChestDetails) {
        check::refuse(c, "the trolley carries no chest");
        return;
    }
    // Only where the host itself let this chest be put down: anywhere else the contents would lie
    // under no chest, or take another chest's place.
    if (!acceptedPlacement_ || *acceptedPlacement_ != ivec2(x, y)) {
        check::refuse(c, "the chest was not put down there");
        return;
    }
    Chest record = std::move(*carryingChestDetails);
    releaseCarriedRecord();
    record.SetNewChestPosition(x, y, -1, -1);
    manager->PlaceChestBackIntoListAfterMove(std::move(record));
    acceptedPlacement_.reset();
    carryingChestId = -1;
}

void CharChestCarrier::releaseCarriedRecord() {
    if (carryingChestDetails && ContainerManager::manage)
        ContainerManager::manage->releaseCarried(carryingChestDetails.get());
    carryingChestDetails.reset();
}

void CharChestCarrier::dropChestAsSavedDrops(int tileObjectId, const Chest& record, vec3 at) {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!sharer) return;
    if (const int chestItem = chestItemOf(tileObjectId); chestItem >= 0)
        sharer->spawnAServerDropToSave(chestItem, 1, at, nullptr, false, -1);
    for (int slot = 0; slot < Chest::slots; ++slot)
        if (record.idAt(slot) >= 0)
            sharer->spawnAServerDropToSave(record.idAt(slot), record.stackAt(slot), at, nullptr, false, -1);
}

void CharChestCarrier::dropCarriedChestWhereStanding() {
    if (!carryingChestDetails) return;
    dropChestAsSavedDrops(carryingChestId.get(), *carryingChestDetails, object().position());
    releaseCarriedRecord();
    acceptedPlacement_.reset();
    carryingChestId = -1;
}

void CharChestCarrier::onStopNetwork() {
    // A guest who leaves with a chest on the trolley leaves it behind; the host's own player only stops
    // with the whole game, whose last save already holds the chest.
    if (isServer() && Network::isHost() && identity() && identity()->playerOf() != kHostConnection)
        dropCarriedChestWhereStanding();
    releaseCarriedRecord();
}

// --- Host: the use step's placements of a carried chest

void CharInteract::hostPlaceSingleChestOutside(std::int32_t newTileType, std::int32_t x, std::int32_t y,
                                               std::int32_t rotation) {
    const auto c = CmdPlaceSingleChestOutside.name();
    WorldManager* world = WorldManager::instance();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    auto* carrier = object().get<CharChestCarrier>();
    if (!world || !sharer || !carrier || !check::tile(c, x, y) || !check::tileObject(c, newTileType)) return;
    if (rotation != -1 && !check::inRange(c, "rotation", rotation, 1, 4)) return;
    const TileObjectSettings& rules = world->allObjectSettings[static_cast<std::size_t>(newTileType)];
    if (!rules.hasChest || rules.isMultiTileObject || !carrier->carries(newTileType)) {
        check::refuse(c, "the trolley does not carry that chest");
        return;
    }
    if (!carrier->carryingChestDetails) {
        check::refuse(c, "the trolley carries no chest record");
        return;
    }
    // The tile must be free as the host sees it now, and at the player's own height.
    const int onTile = world->onTileMap(x, y);
    const TileObjectSettings* there = world->settingsOf(onTile);
    const bool free = onTile == -1 || (there && there->isGrass);
    const float h = static_cast<float>(world->heightMap(x, y)), playerY = object().position().y;
    if (!free || playerY > h + 1.5f || playerY < h - 1.5f) {
        check::refuse(c, "the chest cannot stand there");
        return;
    }
    if (!withinReach(object(), x, y)) {
        check::refuse(c, "the tile is out of reach");
        return;
    }
    world->onTileChunkHasChanged(x, y);
    if (rotation != -1) sharer->RpcSetRotation(x, y, rotation);
    sharer->RpcUpdateOnTileObject(newTileType, x, y);
    carrier->notePlacementAccepted(x, y);
}

} // namespace fm
