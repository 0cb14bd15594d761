// Things set on top of furniture: a vase on a table, a lamp on a counter. The local player puts the
// held thing on the place of the furniture nearest its aim and takes things off the same way; the host
// checks each request against the map, the player's hands and the records, and every peer adds or
// removes the record and shows it on its view of the furniture. Inside a house the same goes with the
// house the player is in, as the host knows it.
#include "engine/scene/Object.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/drops/PocketsDrops.h"
#include "items/pockets/PocketsFullNotification.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/CallChecks.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "town/houses/HouseManager.h"
#include "ui/notifications/NotificationManager.h"
#include "world/edits/TileEdits.h"
#include "world/grid/ItemOnTopManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ShowObjectOnTop.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"

#include <algorithm>

namespace fm {
namespace check = callcheck;

namespace {

WorldManager* grids() { return WorldManager::instance(); }
ItemOnTopManager* records() { return ItemOnTopManager::manage; }

/// The placing puff and sound at a place on furniture.
void puffAt(vec3 at, bool withSound) {
    auto* particles = ParticleManager::manage;
    if (particles && edits::kPlaceEffect < static_cast<int>(particles->allParts.size()))
        particles->emitParticleAtPosition(particles->allParts[edits::kPlaceEffect], at, 3);
    if (auto* sounds = SoundManager::Instance; withSound && sounds && sounds->sounds.placeItem)
        sounds->playASoundAtPoint(sounds->sounds.placeItem.get(), at);
}

/// The furniture shown on island tile (x, y) when it has places, with its rules.
TileObjectView* shownFurniture(int x, int y, const TileObjectSettings*& rules) {
    WorldManager* w = grids();
    rules = w ? w->settingsOf(w->onTileMap(x, y)) : nullptr;
    if (!rules || !rules->canBePlacedOn()) return nullptr;
    TileObjectView* view = w->findTileObjectInUse(x, y);
    // The view must show the same object as the map; a view left from another object would give
    // wrong places.
    return view && view->tileObjectId == rules->tileObjectId ? view : nullptr;
}

/// The furniture at (x, y) shows what stands on it now.
void reshow(int x, int y) {
    const TileObjectSettings* rules = nullptr;
    if (TileObjectView* view = shownFurniture(x, y, rules)) ShowObjectOnTop::bindOutdoors(*view, x, y);
    if (CharInteract* local = CharInteract::local()) local->ScheduleForRefreshSelection = true;
}

PocketsFullNotification* notice() {
    return NotificationManager::manage ? NotificationManager::manage->pocketsFull.get() : nullptr;
}

/// This peer knows the object layer at (x, y): the host always, a guest once it asked for the chunk.
bool knowsTile(int x, int y) {
    const WorldManager* w = grids();
    return w && (edits::actsAsHost() || w->clientHasRequestedChunk(x, y));
}

} // namespace

// --- The local player

bool CharInteract::aimsThingAtFurniture() const {
    const WorldManager* w = grids();
    const InventoryItem* held = myEquip ? myEquip->itemCurrentlyHolding : nullptr;
    if (!w || !held || !objectAttacking || !records()) return false;
    const TileObjectSettings* thing = w->settingsOf(placeableIdOf(*held));
    const TileObjectSettings* under = w->settingsOf(objectAttacking->tileObjectId);
    return thing && thing->canBePlacedOntoFurniture() && under && under->canBePlacedOn();
}

// Two units ahead is the width of one tile. A player at (10, 0, 10) facing along +z aims at (10,
// 0, 12), and the place nearest to that point is chosen.
vec3 CharInteract::aimPoint() const { return object().position() + object().forward() * 2.0f; }

// Returns -1 both when nothing suitable is aimed at and when no place is found. The null filter
// lets taken places count, so the caller has to test whether the place is free.
int CharInteract::placeOnFurnitureAimedAt() const {
    if (!aimsThingAtFurniture()) return -1;
    const TileObjectSettings& under = *grids()->settingsOf(objectAttacking->tileObjectId);
    return ItemOnTopManager::closestPlace(under, &objectAttacking->object(), selectedTile.x, selectedTile.y, aimPoint(),
                                          nullptr);
}

// Places the held item on the furniture at (x, y). The place is worked out from selectedTile and
// the held item, so x, y and item have to be that same tile and item. False means no furniture was
// aimed at and nothing was done.
bool CharInteract::placeOnFurniture(const InventoryItem& item, int x, int y) {
    const int place = placeOnFurnitureAimedAt();
    if (place < 0) return false;
    // Dereferencing is sound here because a place of 0 or more comes only after
    // aimsThingAtFurniture found the world and the records.
    WorldManager& w = *grids();
    // A taken place, or one waiting for the host's answer, takes nothing.
    if (records()->getItemOnTopInPosition(place, x, y) || w.checkTileClientLock(x, y)) return true;
    const int id = placeableIdOf(item);
    const TileObjectSettings& thing = *w.settingsOf(id);
    // For a thing whose rules drop the status number, the status is its item id, so item 57 is
    // stored as 57 and can be given back later; otherwise it is 0. The host works out the same
    // value and compares.
    const int status = thing.death.dropsStatusNumberOnDeath ? item.getItemId() : 0;
    // The turn shown in the preview wins when it is valid, so the thing stands as the player saw
    // it. With preview 0 and placing rotation 3 the turn is 3; with both 0 the clamp makes it 1,
    // as the host refuses anything outside 1 to 4.
    const int turn = previewShowingRot >= 1 && previewShowingRot <= 4 ? previewShowingRot : placingObjectRotation;
    // The lock goes on before the request, so the unlock that comes with the answer cannot run
    // ahead of it and leave the tile locked.
    w.lockTileClient(x, y);
    CmdPlayPlaceableAnimation();
    CmdPlaceItemOnTopOf(id, place, status, std::clamp(turn, 1, 4), x, y);
    if (Inventory* pockets = Inventory::instance()) pockets->consumeItemInHand();
    ScheduleForRefreshSelection = true;
    return true;
}

// Asks the host for the thing nearest the aim. False means there is no furniture with things on
// it, so nothing was handled; true also covers a press that only showed a notice or met a locked
// tile.
bool CharInteract::takeOffFurniture(int x, int y) {
    WorldManager* w = grids();
    ItemOnTopManager* manager = records();
    const TileObjectSettings* under = w && objectAttacking ? w->settingsOf(objectAttacking->tileObjectId) : nullptr;
    if (!manager || !under || !under->canBePlacedOn() || !manager->hasItemsOnTop(x, y)) return false;
    const int place = ItemOnTopManager::closestPlace(*under, &objectAttacking->object(), x, y, aimPoint(),
                                                     [&](int p) { return manager->getItemOnTopInPosition(p, x, y); });
    const ItemOnTop* record = manager->getItemOnTopInPosition(place, x, y);
    // There are things on this furniture, but none was found at a place that can be reached from
    // the aim, so the player is told that it has to be emptied.
    if (!record) {
        if (PocketsFullNotification* n = notice()) n->showMustBeEmpty();
        return true;
    }
    if (w->checkTileClientLock(x, y)) return true;
    const TileObjectSettings* thing = w->settingsOf(record->itemId);
    const Inventory* pockets = Inventory::instance();
    // Such a thing goes straight into the pockets as the item its status names, so room for one of
    // that item is checked before asking. Other things come back as a drop and need no room.
    if (thing && thing->death.pickUpRequiresEmptyPocket && pockets &&
        !pockets->checkIfItemCanFit(record->itemStatus, 1)) {
        if (PocketsFullNotification* n = notice()) n->showPocketsFull(false);
        return true;
    }
    w->lockTileClient(x, y);
    CmdPickUpObjectOnTopOf(place, x, y);
    return true;
}

// --- The host's checks

void CharInteract::hostPlaceItemOnTopOf(std::int32_t objectId, std::int32_t posId, std::int32_t status,
                                        std::int32_t rotation, std::int32_t x, std::int32_t y) {
    const auto c = CmdPlaceItemOnTopOf.name();
    WorldManager* w = grids();
    ItemOnTopManager* manager = records();
    // The id has to pass tileObject before it is used as an index into allObjectSettings further
    // down.
    if (!w || !manager || !check::tile(c, x, y) || !check::tileObject(c, objectId) ||
        !check::inRange(c, "turn", rotation, 1, 4))
        return;
    // Only the thing the player holds, with the status it would give back.
    const InventoryItem* held = myEquip ? myEquip->itemCurrentlyHolding : nullptr;
    if (!held || placeableIdOf(*held) != objectId) {
        check::refuse(c, "the player does not hold that thing");
        return;
    }
    const TileObjectSettings& thing = w->allObjectSettings[static_cast<std::size_t>(objectId)];
    // The status later decides which item comes back, so it must be exactly what the held item
    // gives. If the held item 57 drops its status number, only 57 passes; if it does not, only 0
    // does.
    if (status != (thing.death.dropsStatusNumberOnDeath ? held->getItemId() : 0)) {
        check::refuse(c, "that status is not the held item's");
        return;
    }
    const ItemOnTop record = ItemOnTop::make(objectId, posId, status, rotation, x, y);
    // whyCannotStand returns the reason as text, and an empty text means the thing may stand
    // there.
    if (const std::string why = ItemOnTopManager::whyCannotStand(record, true); !why.empty()) {
        check::refuse(c, why);
        return;
    }
    if (manager->getItemOnTopInPosition(posId, x, y)) {
        // Taken meanwhile: the placer's lock goes, with nothing placed.
        RpcUnlockClient(x, y);
        return;
    }
    RpcPlaceItemOnTop(objectId, posId, status, rotation, x, y);
}

// The indoor counterpart. The request carries only the cell, and the house is found from where the
// host has the player.
void CharInteract::hostPlaceItemOnTopOfInside(std::int32_t objectId, std::int32_t posId, std::int32_t status,
                                              std::int32_t rotation, std::int32_t x, std::int32_t y) {
    const auto c = CmdPlaceItemOnTopOfInside.name();
    ItemOnTopManager* manager = records();
    if (!manager || !check::tileObject(c, objectId) || !check::inRange(c, "turn", rotation, 1, 4)) return;
    int houseX = -1, houseY = -1;
    // houseOfPlayer fills in both coordinates. They start at -1, and nothing below uses them
    // unless the call succeeded.
    if (!myEquip || !myEquip->IsInsidePlayerHouse || !HouseManager::houseOfPlayer(*this, houseX, houseY)) {
        check::refuse(c, "the player is not inside a house");
        return;
    }
    const ItemOnTop record = ItemOnTop::make(objectId, posId, status, rotation, x, y, houseX, houseY);
    if (const std::string why = ItemOnTopManager::whyCannotStand(record, false); !why.empty()) {
        check::refuse(c, why);
        return;
    }
    if (manager->getItemOnTopInPosition(posId, x, y, houseX, houseY)) return;
    RpcPlaceItemOnTopOfInside(objectId, posId, status, rotation, x, y, houseX, houseY);
}

// Gives the thing back and then has every peer remove its record. How it returns depends on its
// rules: into the asking player's pockets, as a drop at its place, or not at all.
void CharInteract::hostPickUpObjectOnTopOf(std::int32_t posId, std::int32_t x, std::int32_t y) {
    const auto c = CmdPickUpObjectOnTopOf.name();
    WorldManager* w = grids();
    ItemOnTopManager* manager = records();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!w || !manager || !sharer || !check::tile(c, x, y) ||
        !check::inRange(c, "place on top", posId, 0, TileObjectSettings::kMostPlacesOnTop - 1))
        return;
    const ItemOnTop* found = manager->getItemOnTopInPosition(posId, x, y);
    // Someone else may have taken it first. The asking player's tile is still locked, so the
    // unlock is sent although nothing is removed.
    if (!found) {
        RpcUnlockClient(x, y);
        return;
    }
    // A copy, so the steps below do not depend on the manager's own storage while items are given
    // and the record goes.
    const ItemOnTop record = *found;
    const TileObjectSettings* under = nullptr;
    const TileObjectView* view = shownFurniture(x, y, under);
    // With rules known, the drop appears at the thing's own place, even if no view is shown.
    // Without them it falls back to the tile: tile (5, 7) at height 3 gives (10, 3, 14).
    const vec3 at = under ? ItemOnTopManager::placePosition(*under, view ? &view->object() : nullptr, x, y, posId)
                          : vec3(2.0f * x, static_cast<float>(w->heightMap(x, y)), 2.0f * y);
    const TileObjectSettings* thing = w->settingsOf(record.itemId);
    const int back = ItemOnTopManager::itemGivenBack(record);
    // A negative result from itemGivenBack means there is no item to return; both branches are
    // then skipped, but the record is still removed.
    if (thing && thing->death.pickUpRequiresEmptyPocket && back >= 0)
        TargetGiveInvItemOnPickUpRequiresEmptyPockets(sender(), back, 1);
    else if (back >= 0)
        sharer->spawnAServerDrop(back, 1, at, nullptr, false, -1);
    RpcRemoveItemOnTop(posId, x, y);
}

// The same for the inside of a house, with the house taken from the host's knowledge of the player
// and not from the request.
void CharInteract::hostPickUpObjectOnTopOfInside(std::int32_t posId, std::int32_t x, std::int32_t y) {
    const auto c = CmdPickUpObjectOnTopOfInside.name();
    ItemOnTopManager* manager = records();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!manager || !sharer || !check::inRange(c, "place on top", posId, 0, TileObjectSettings::kMostPlacesOnTop - 1))
        return;
    int houseX = -1, houseY = -1;
    if (!myEquip || !myEquip->IsInsidePlayerHouse || !HouseManager::houseOfPlayer(*this, houseX, houseY)) {
        check::refuse(c, "the player is not inside a house");
        return;
    }
    // Checked after the house is known, because the cell is judged together with that house's
    // coordinates.
    if (!check::houseTile(c, x, y, houseX, houseY)) return;
    const ItemOnTop* found = manager->getItemOnTopInPosition(posId, x, y, houseX, houseY);
    // The thing is already gone, so nothing is given a second time.
    if (!found) return;
    const ItemOnTop record = *found;
    const TileObjectSettings* thing = grids() ? grids()->settingsOf(record.itemId) : nullptr;
    const int back = ItemOnTopManager::itemGivenBack(record);
    if (thing && thing->death.pickUpRequiresEmptyPocket && back >= 0)
        TargetGiveInvItemOnPickUpRequiresEmptyPockets(sender(), back, 1);
    else if (back >= 0)
        sharer->spawnAServerDrop(back, 1, HouseManager::placeOnTopInside(x, y, houseX, houseY, posId), nullptr, false,
                                 -1);
    RpcRemoveItemOnTopInside(posId, x, y, houseX, houseY);
}

// Takes what an object on the island tile holds in its status, not a record of something standing
// on it. The item comes from the host's map and rules, so the request only names the tile.
void CharInteract::hostPickUpObjectOnTop(std::int32_t, std::int32_t x, std::int32_t y) {
    const auto c = CmdPickUpObjectOnTop.name();
    WorldManager* w = grids();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const Inventory* catalogue = Inventory::instance();
    if (!w || !sharer || !catalogue || !check::tile(c, x, y)) return;
    // The status names what the object holds, among the things its rules let it hold.
    const TileObjectSettings* rules = w->settingsOf(w->onTileMap(x, y));
    const int status = w->onTileStatusMap(x, y);
    // The status is an index into the list of things that can be held. With three entries, 0 to 2
    // are accepted, while -1 and 3 are refused before the list is read.
    if (!rules || status < 0 || status >= static_cast<int>(rules->death.statusObjectsPickUpFirst.size())) {
        check::refuse(c, "the object there holds nothing");
        return;
    }
    const int held = catalogue->idOfKey(rules->death.statusObjectsPickUpFirst[static_cast<std::size_t>(status)]);
    const InventoryItem* item = catalogue->item(held);
    // The list stores keys, so an entry may name no item in this catalogue; such an entry, or an
    // inert item, is treated as holding nothing.
    if (!item || item->inert) {
        check::refuse(c, "the object there holds nothing");
        return;
    }
    if (const TileObjectSettings* placed = w->settingsOf(placeableIdOf(*item))) placed->removeBeauty();
    sharer->spawnAServerDrop(held, 1, vec3(2.0f * x, static_cast<float>(w->heightMap(x, y)), 2.0f * y), nullptr, false,
                             -1);
    w->onTileChunkHasChanged(x, y);
    sharer->RpcGiveOnTileStatus(0, x, y);
}

// --- Every peer

void CharInteract::onPlaceItemOnTop(std::int32_t objectId, std::int32_t posId, std::int32_t status,
                                    std::int32_t rotation, std::int32_t x, std::int32_t y) {
    const auto c = RpcPlaceItemOnTop.name();
    WorldManager* w = grids();
    ItemOnTopManager* manager = records();
    if (!w || !manager || !check::tile(c, x, y)) return;
    // The lock goes whatever the outcome, so a refused record never leaves the furniture stuck.
    w->unlockClientTile(x, y);
    const ItemOnTop record = ItemOnTop::make(objectId, posId, status, rotation, x, y);
    if (const std::string why = ItemOnTopManager::whyCannotStand(record, knowsTile(x, y)); !why.empty()) {
        check::refuse(c, why);
        return;
    }
    // If the record was not added, there is no puff, no sound and no redraw.
    if (!manager->addOnTopObject(record)) return;
    const TileObjectSettings* under = nullptr;
    // The effect needs a view to take its position from. With the furniture not shown here, the
    // record is still kept and only the effect is left out.
    if (TileObjectView* view = shownFurniture(x, y, under))
        puffAt(ItemOnTopManager::placePosition(*under, &view->object(), x, y, posId), true);
    reshow(x, y);
}

void CharInteract::onPlaceItemOnTopOfInside(std::int32_t objectId, std::int32_t posId, std::int32_t status,
                                            std::int32_t rotation, std::int32_t x, std::int32_t y, std::int32_t houseX,
                                            std::int32_t houseY) {
    const auto c = RpcPlaceItemOnTopOfInside.name();
    ItemOnTopManager* manager = records();
    if (!manager || !check::houseTile(c, x, y, houseX, houseY) || !check::house(c, houseX, houseY)) return;
    // Both coordinates at -1 stand for no house. Such a record belongs outdoors, so it is stopped
    // here before it can be stored.
    if (houseX == -1 && houseY == -1) {
        check::refuse(c, "a house is needed");
        return;
    }
    const ItemOnTop record = ItemOnTop::make(objectId, posId, status, rotation, x, y, houseX, houseY);
    if (const std::string why = ItemOnTopManager::whyCannotStand(record, false); !why.empty()) {
        check::refuse(c, why);
        return;
    }
    // The furniture is drawn again only when the record was really added, because the display
    // follows the records.
    if (manager->addOnTopObject(record)) HouseManager::showItemsOnTopInside(x, y, houseX, houseY, posId);
}

// Removes the record at one place on every peer and redraws the furniture without it.
void CharInteract::onRemoveItemOnTop(std::int32_t posId, std::int32_t x, std::int32_t y) {
    const auto c = RpcRemoveItemOnTop.name();
    WorldManager* w = grids();
    ItemOnTopManager* manager = records();
    if (!w || !manager || !check::tile(c, x, y)) return;
    // Released before the place is checked, so a place out of range cannot keep the tile locked.
    w->unlockClientTile(x, y);
    if (!check::inRange(c, "place on top", posId, 0, TileObjectSettings::kMostPlacesOnTop - 1)) return;
    const TileObjectSettings* under = nullptr;
    // A place can be within the general limit and still be more than this furniture has, so its
    // own count is tested before a position is asked for.
    if (TileObjectView* view = shownFurniture(x, y, under); view && posId < under->placedPositionCount())
        puffAt(ItemOnTopManager::placePosition(*under, &view->object(), x, y, posId), false);
    // The record goes before reshow, which would otherwise draw the thing again.
    manager->removeItemOnTop(manager->getItemOnTopInPosition(posId, x, y));
    reshow(x, y);
}

// The indoor removal: the record goes first, the furniture is redrawn from what is left, and the
// cell's lock is released last, when the next request will already see the new state.
void CharInteract::onRemoveItemOnTopInside(std::int32_t posId, std::int32_t x, std::int32_t y, std::int32_t houseX,
                                           std::int32_t houseY) {
    const auto c = RpcRemoveItemOnTopInside.name();
    WorldManager* w = grids();
    ItemOnTopManager* manager = records();
    if (!w || !manager || !check::houseTile(c, x, y, houseX, houseY)) return;
    if (houseX == -1 && houseY == -1) {
        check::refuse(c, "a house is needed");
        return;
    }
    manager->removeItemOnTop(manager->getItemOnTopInPosition(posId, x, y, houseX, houseY));
    HouseManager::showItemsOnTopInside(x, y, houseX, houseY, posId);
    w->unlockClientTileHouse(x, y, houseX, houseY);
}

// Runs on the player who picked the thing up and puts the item into its pockets. The id and a
// stack of 1 to 999 are checked first, since both come over the network.
void CharInteract::onGiveInvItemOnPickUpRequiresEmptyPockets(ConnectionId, std::int32_t itemId, std::int32_t stack) {
    const auto c = TargetGiveInvItemOnPickUpRequiresEmptyPockets.name();
    Inventory* pockets = Inventory::instance();
    if (!pockets || !check::item(c, itemId) || !check::inRange(c, "stack", stack, 1, 999)) return;
    // takeOffFurniture tested for room before asking, but it reserved none, so the pockets can be
    // full by the time the item arrives.
    if (!pockets->addItemToInventory(itemId, stack, true)) {
        // Filled meanwhile: what does not fit lands at the player's feet rather than being lost.
        if (PocketsFullNotification* n = notice()) n->showPocketsFull(false);
        pockets::dropInFrontOfLocalPlayer(itemId, stack);
    }
}

} // namespace fm
