// The chest trolley on the player's own peer: which chests can be lifted, the press that lifts one,
// the press that sets it down, and the chest drawn on the trolley on every peer.
#include "interaction/carry/CharChestCarrier.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "interaction/CharInteract.h"
#include "interaction/carry/ChestCarrierObject.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/containers/Chest.h"
#include "items/containers/ContainerManager.h"
#include "items/pockets/PocketsFullNotification.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/records/MapRecords.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/ItemOnTopManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectView.h"

#include <algorithm>

namespace fm {

namespace {
CharChestCarrier* localCarrier = nullptr;

bool insidePlayerHouse(const CharInteract* interact) {
    return interact && interact->myEquip && interact->myEquip->IsInsidePlayerHouse;
}

/// Items stand on the object at an island tile.
bool itemsOnTop(int x, int y) {
    const ItemOnTopManager* manager = ItemOnTopManager::manage;
    return manager && manager->hasItemsOnTop(x, y);
}

std::vector<CharChestCarrier*> everyCarrier;
} // namespace

CharChestCarrier* CharChestCarrier::local() { return localCarrier; }
const std::vector<CharChestCarrier*>& CharChestCarrier::all() { return everyCarrier; }

void CharChestCarrier::onCreate() {
    myInteract = object().get<CharInteract>();
    everyCarrier.push_back(this);
}

void CharChestCarrier::onStart() {
    if (!myInteract) myInteract = object().get<CharInteract>();
}

void CharChestCarrier::onStartClient() {
    if (isLocalPlayer()) localCarrier = this;
    // A joiner meets players already under way with a chest.
    applyCarriedChest();
}

void CharChestCarrier::onDestroy() {
    if (localCarrier == this) localCarrier = nullptr;
    everyCarrier.erase(std::remove(everyCarrier.begin(), everyCarrier.end(), this), everyCarrier.end());
    if (carryingPrefab) carryingPrefab->destroy();
    releaseCarriedRecord();
}

const InventoryItem* CharChestCarrier::trolleyItem() const {
    const Inventory* catalogue = Inventory::instance();
    return catalogue ? catalogue->item(catalogue->idOfKey(trolleyObject)) : nullptr;
}

bool CharChestCarrier::standsInForChest(const InventoryItem& item) { return item.tag == kChestTrolleyTag; }

// --- Which chests can be lifted

bool CharChestCarrier::IsChestOnSelectedTile(int x, int y) const {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y)) return false;
    // House interiors are not kept on this peer yet: nothing inside can be lifted.
    if (insidePlayerHouse(myInteract.get())) return false;
    const TileObjectSettings* rules = world->settingsOf(world->onTileMap(x, y));
    if (!rules || !rules->hasChest) return false;
    if (ContainerManager::manage && ContainerManager::manage->containerKindAt(x, y, -1, -1).fishPond) return false;
    if (rules->canBePlacedOn() && itemsOnTop(x, y)) {
        NotificationManager* notices = NotificationManager::manage;
        if (PocketsFullNotification* notice = notices ? notices->pocketsFull.get() : nullptr; notice && isLocalPlayer())
            notice->removeItemsOnTop();
        return false;
    }
    // Status 0: shut, with nobody looking inside.
    return world->onTileStatusMap(x, y) == 0;
}

bool CharChestCarrier::CheckIfChestIsOnSelectedTileForButtonPress() const {
    return myInteract && IsChestOnSelectedTile(myInteract->selectedTile.x, myInteract->selectedTile.y);
}

bool CharChestCarrier::NeedsToEnterPlacementMode() const {
    if (!myInteract || myInteract->IsPlacingDeed) return false;
    const auto* equip = myInteract->myEquip.get();
    return insidePlayerHouse(myInteract.get()) || (equip && equip->CurrentlyHoldingMultiTiledPlaceableItem());
}

void CharChestCarrier::EnterPlacementMode() {
    if (myInteract) myInteract->doDamage(true);
}

bool CharChestCarrier::IfMultiTiledObjectAndCanBePlacedHere(int x, int y) const {
    const WorldManager* world = WorldManager::instance();
    if (!world || !myInteract || myInteract->IsHighlighterBlockedByVehicleOrCarryItem()) return false;
    const TileObjectSettings* rules = world->settingsOf(carryingChestId.get());
    if (!rules) return false;
    if (!rules->isMultiTileObject) return true;
    if (insidePlayerHouse(myInteract.get())) return false;
    const int rotation = myInteract->placingObjectRotation;
    // A large chest needs its whole footprint free, and not standing in the water.
    return rules->checkIfMultiTileObjectCanBePlaced(x, y, rotation) &&
           !rules->checkIfMultiTileObjectIsUnderWater(x, y, rotation);
}

// --- The presses

void CharChestCarrier::PickUpChestAtCurrentPos() {
    WorldManager* world = WorldManager::instance();
    if (!world || !myInteract) return;
    const ivec2 at = myInteract->selectedTile;
    if (!IsChestOnSelectedTile(at.x, at.y) || world->checkTileClientLock(at.x, at.y)) return;
    world->lockTileClient(at.x, at.y);
    CmdPickUpChest(at.x, at.y);
}

bool CharChestCarrier::PutDownChestAtCurrentPos() {
    WorldManager* world = WorldManager::instance();
    if (!world || !myInteract || !IsHoldingChest()) return false;
    const ivec2 at = myInteract->selectedTile;
    // Interiors are not kept on this peer yet; outdoors the trolley must be able to work the tile.
    if (insidePlayerHouse(myInteract.get()) || !myInteract->CheckIfCanDamage(at)) return false;
    if (!IfMultiTiledObjectAndCanBePlacedHere(at.x, at.y)) return false;
    if (world->checkTileClientLock(at.x, at.y)) return false;
    const auto* equip = myInteract->myEquip.get();
    if (equip && equip->IsCurrentlyHoldingSinglePlaceableItem()) {
        world->lockTileClient(at.x, at.y);
        myInteract->CmdPlaceSingleChestOutside(carryingChestId.get(), at.x, at.y, myInteract->placingObjectRotation);
    } else {
        // The use step places a large chest; it locks the tile only when it really asked the host.
        myInteract->doDamage(true);
        if (!world->checkTileClientLock(at.x, at.y)) return false;
    }
    CmdPlaceTheChest(at.x, at.y);
    return true;
}

// --- The chest on the trolley

void CharChestCarrier::SetCarrierInPlayerHands(ChestCarrierObject* newLocalCarrier) {
    carrierInPlayerHands = newLocalCarrier;
    applyCarriedChest();
}

void CharChestCarrier::OnChestCarryChange(const int&, const int&) { applyCarriedChest(); }

void CharChestCarrier::applyCarriedChest() {
    ShowNewPrefabOnTrolley();
    if (!isLocalPlayer()) return;
    // The trolley places what it carries, so the preview and the tile rule see the chest.
    Inventory* catalogue = Inventory::instance();
    const int trolleyId = catalogue ? catalogue->idOfKey(trolleyObject) : -1;
    if (trolleyId < 0) return;
    const WorldManager* world = WorldManager::instance();
    const TileObjectSettings* chest = world ? world->settingsOf(carryingChestId.get()) : nullptr;
    catalogue->allItems[static_cast<std::size_t>(trolleyId)].placeable = chest ? chest->key : std::string();
    if (myInteract) myInteract->ScheduleForRefreshSelection = true;
}

void CharChestCarrier::ShowNewPrefabOnTrolley() {
    if (carryingPrefab) carryingPrefab->destroy();
    carryingPrefab = {};
    ChestCarrierObject* trolley = carrierInPlayerHands.get();
    const WorldManager* world = WorldManager::instance();
    const TileObjectSettings* rules = world ? world->settingsOf(carryingChestId.get()) : nullptr;
    if (!rules || !trolley || !trolley->objectSpawnPoint) return;
    TileObjectView* view = TileObjectView::makeUnpooled(rules->tileObjectId);
    if (!view) return;
    Object& shown = view->object();
    shown.name = "ChestOnTrolley";
    // Only a picture of the chest: it answers no tile and stops nobody.
    view->setEnabled(false);
    std::vector<Collider*> colliders;
    shown.getAllInChildren(colliders, true);
    for (Collider* collider : colliders) collider->setEnabled(false);
    shown.setParent(trolley->objectSpawnPoint.get(), false);
    shown.setLocalPosition(rules->isMultiTileObject ? vec3(-0.5f * static_cast<float>(rules->xSize), 0, 0) : vec3(0));
    shown.setLocalRotation(quat(1, 0, 0, 0));
    shown.setLayer(trolley->objectSpawnPoint->layer(), true);
    carryingPrefab = &shown;
}

void CharChestCarrier::onRemoveChestFromClientsLists(std::int32_t x, std::int32_t y, std::int32_t houseX,
                                                     std::int32_t houseY) {
    // The host keeps the travelling record itself; the others forget their copy of it.
    if (isServer() || !ContainerManager::manage) return;
    if (!WorldManager::isPositionOnMap(x, y)) return;
    if (!(houseX == -1 && houseY == -1) && !WorldManager::isPositionOnMap(houseX, houseY)) return;
    ContainerManager::manage->ReturnChestAndRemoveFromListForChestMovement(x, y, houseX, houseY);
}

REGISTER_BEHAVIOUR(CharChestCarrier)

} // namespace fm
