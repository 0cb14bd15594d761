// What every peer does with the host's calls about houses: objects put in and taken out, coverings,
// upgrades, moves and exteriors. Each handler checks what it writes, whoever sent it.
#include "town/houses/HouseManager.h"

#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "presentation/map/RenderMap.h"
#include "town/houses/DisplayPlayerHouseTiles.h"
#include "world/edits/TileEdits.h"
#include "world/grid/ItemOnTopManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/ShowObjectOnTop.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"

namespace fm {
namespace {

/// The effect table's small puff, shown where something is set down inside.
constexpr int kPlacePuff = 3;
/// The placeholder that stands for a buried thing: put down silently.
constexpr int kSilentPlaceholder = 30;

HouseManager* houses() { return HouseManager::manage; }

// Cells also hold negative codes, for empty floor and for the covered part of a large piece. Those
// give null here, as does a world that is not up yet, so callers read null as "no object of its
// own on this cell".
const TileObjectSettings* rulesOf(int id) {
    const WorldManager* world = WorldManager::instance();
    return world && id >= 0 ? world->settingsOf(id) : nullptr;
}

/// Clears the cells a piece of furniture covers, from its origin cell.
void clearFootprint(HouseDetails& house, const TileObjectSettings& rules, int x, int y) {
    // The rotation stored at the origin decides which cells are cleared, so this has to run before
    // a new rotation is written there. Only the object codes become empty; the status and the
    // rotation of the cells stay as they were.
    const Footprint f = rules.footprint(house.houseMapRotation(x, y));
    for (int dy = 0; dy < f.yExtent; ++dy)
        for (int dx = 0; dx < f.xExtent; ++dx)
            if (house.isCell(x + dx, y + dy)) house.houseMapOnTile(x + dx, y + dy) = HouseDetails::empty;
}

// Expects a placement canChangeInside has accepted: the covered cells are written without another
// bounds check. A single-cell piece stores its rotation only when its rules read it from the map;
// otherwise the old value stays in the cell.
void writeObject(HouseDetails& house, const TileObjectSettings& rules, int x, int y, int rotation) {
    if (!rules.isMultiTileObject) {
        house.houseMapOnTile(x, y) = rules.tileObjectId;
        if (rules.getRotationFromMap) house.houseMapRotation(x, y) = rotation;
        return;
    }
    const Footprint f = rules.footprint(rotation);
    // The origin cell carries the object id and each other cell a code for its offset from the
    // origin. A piece two cells wide along x at (3, 4) writes its id at (3, 4) and coverCode(1, 0)
    // at (4, 4), which is how a covered cell leads back to its origin.
    for (int dy = 0; dy < f.yExtent; ++dy)
        for (int dx = 0; dx < f.xExtent; ++dx)
            house.houseMapOnTile(x + dx, y + dy) =
                dx == 0 && dy == 0 ? rules.tileObjectId : TileObjectSettings::coverCode(dx, dy);
    house.houseMapRotation(x, y) = rotation;
}

/// The host's drops of a piece taken out of a house fall inside it.
void dropWhatItLeaves(int id, int status, const HouseDetails& house, int x, int y) {
    // Id and status come in as arguments because the caller has already emptied the object's cells
    // by now; reading them from the house here would find nothing to drop.
    edits::onDeathInsideServer(id, HouseManager::cellPosition(x, y, house.xPos, house.yPos), status, house);
}

// Sound and particles are independent: a peer lacking one of the two still gets the other. The
// particle index is checked against the loaded table before it is used.
void puffAt(vec3 at) {
    if (auto* sounds = SoundManager::Instance; sounds && sounds->sounds.placeItem)
        sounds->playASoundAtPoint(sounds->sounds.placeItem.get(), at);
    if (auto* particles = ParticleManager::manage;
        particles && kPlacePuff < static_cast<int>(particles->allParts.size()))
        particles->emitParticleAtPosition(particles->allParts[kPlacePuff], at, 5);
}

/// The local player stands in that house.
bool localIsIn(int houseX, int houseY) {
    const CharInteract* local = CharInteract::local();
    return local && local->_isInsidePlayerHouse && local->InsideHouseDetails &&
           local->InsideHouseDetails->xPos == houseX && local->InsideHouseDetails->yPos == houseY;
}

} // namespace

// Both outputs are set to -1 before the check, so a caller that ignores the result gets no stale
// tile. The flag and the details must both be present, since the coordinates are read from the
// details.
bool HouseManager::houseOfPlayer(const CharInteract& player, int& houseX, int& houseY) {
    houseX = houseY = -1;
    if (!player._isInsidePlayerHouse || !player.InsideHouseDetails) return false;
    houseX = player.InsideHouseDetails->xPos;
    houseY = player.InsideHouseDetails->yPos;
    return true;
}

vec3 HouseManager::cellPosition(int x, int y, int houseX, int houseY) {
    HouseManager* manager = houses();
    // A shown room answers from its own layout; the formula below serves peers that do not show
    // the house, such as a host dropping items in a room it is not displaying. There, cell (3, 2)
    // of the house at (10, 5) lies at x = 20 + 6 = 26 and z = 10 + 4 = 14, at the interior height.
    if (DisplayPlayerHouseTiles* display = manager ? manager->findHousesOnDisplay(houseX, houseY) : nullptr)
        return display->cellPosition(x, y);
    // Not shown here: where the display would lay the room out under the house.
    return vec3(2.0f * houseX + 2.0f * x, DisplayPlayerHouseTiles::kInteriorHeight, 2.0f * houseY + 2.0f * y);
}

// Nothing is stored here: the item records must already be up to date in ItemOnTopManager, and
// this only redraws them. Without a shown room, or without a view on that cell, it returns early
// and the puff is skipped too.
void HouseManager::showItemsOnTopInside(int x, int y, int houseX, int houseY, int puffPlace) {
    HouseManager* manager = houses();
    DisplayPlayerHouseTiles* display = manager ? manager->findHousesOnDisplay(houseX, houseY) : nullptr;
    TileObjectView* furniture = display ? display->viewAt(x, y) : nullptr;
    if (!furniture || !ItemOnTopManager::manage) return;
    const TileObjectSettings* rules = rulesOf(furniture->tileObjectId);
    auto* onTop = furniture->object().get<ShowObjectOnTop>();
    // Furniture gets its ShowObjectOnTop the first time something has to be drawn on it, and only
    // if its rules offer places. setUp has to follow the add at once, because the update below
    // relies on the places it hands over. On later calls the component is found and reused.
    if (!onTop && rules && rules->canBePlacedOn()) {
        onTop = furniture->object().add<ShowObjectOnTop>();
        onTop->setUp(rules->placedPositions);
    }
    if (!onTop) return;
    onTop->updateItemsOnTopOfMe(ItemOnTopManager::manage->getAllItemsOnTop(x, y, houseX, houseY));
    if (puffPlace >= 0) puffAt(placeOnTopInside(x, y, houseX, houseY, puffPlace));
}

vec3 HouseManager::placeOnTopInside(int x, int y, int houseX, int houseY, int place) {
    HouseManager* manager = houses();
    DisplayPlayerHouseTiles* display = manager ? manager->findHousesOnDisplay(houseX, houseY) : nullptr;
    TileObjectView* furniture = display ? display->viewAt(x, y) : nullptr;
    const TileObjectSettings* rules = furniture ? rulesOf(furniture->tileObjectId) : nullptr;
    // Without shown furniture there is no object to measure a place from, so the position of the
    // cell itself stands in. Callers therefore get a usable position on every peer.
    if (!rules) return cellPosition(x, y, houseX, houseY);
    return ItemOnTopManager::placePosition(*rules, &furniture->object(), x, y, place);
}

void HouseManager::moveHouseExterior(int xPos, int yPos, int newXPos, int newYPos) {
    if (HouseManager* manager = houses()) {
        // The record is kept and only its tile changes, so the name, colours and parts go along
        // with the house. A missing record is made at the old tile first and then moved. The
        // interior is moved separately by moveHouseInterior.
        HouseExterior& exterior = manager->getHouseExterior(xPos, yPos);
        exterior.xPos = newXPos;
        exterior.yPos = newYPos;
    }
}

void HouseManager::moveHouseInterior(int xPos, int yPos, int newXPos, int newYPos, int oldRotation, int newRotation) {
    if (HouseManager* manager = houses()) manager->moveHousePos(xPos, yPos, newXPos, newYPos, oldRotation, newRotation);
}

namespace {
void updateCovering(int itemId, int houseX, int houseY, bool wallpaper) {
    HouseManager* manager = houses();
    // isHouseAt comes before getHouseInfo because that lookup creates what it does not find;
    // otherwise a call with a wrong tile would leave an interior where no house stands. isCovering
    // keeps wallpaper out of the floor and flooring off the walls.
    if (!manager || !HouseManager::isHouseAt(houseX, houseY) || !HouseManager::isCovering(itemId, wallpaper)) return;
    HouseDetails& house = manager->getHouseInfo(houseX, houseY);
    (wallpaper ? house.wall : house.floor) = itemId;
    // Only a player standing in that house sees the covering in its slot.
    if (Inventory* pockets = Inventory::instance(); pockets && localIsIn(houseX, houseY))
        (wallpaper ? pockets->wallSlot : pockets->floorSlot).updateSlotContentsAndRefresh(itemId, 1);
    if (DisplayPlayerHouseTiles* display = manager->findHousesOnDisplay(houseX, houseY)) display->refreshWalls();
}
} // namespace

void HouseManager::updateHouseWall(int itemId, int houseX, int houseY) { updateCovering(itemId, houseX, houseY, true); }
void HouseManager::updateHouseFloor(int itemId, int houseX, int houseY) {
    updateCovering(itemId, houseX, houseY, false);
}

// Takes the whole record, the player-house mark and level included, unlike receiveExterior, which
// keeps the stored values of those two.
void HouseManager::updateHouseExterior(const HouseExterior& exterior) {
    HouseManager* manager = houses();
    if (!manager) return;
    HouseExterior& stored = manager->getHouseInfoForClientExterior(exterior.xPos, exterior.yPos);
    stored = exterior;
    if (DisplayPlayerHouseTiles* display = manager->findHousesOnDisplay(exterior.xPos, exterior.yPos))
        display->updateHouseExterior(true);
    if (RenderMap::Instance) RenderMap::Instance->UpdateIconName(exterior.xPos, exterior.yPos, exterior.houseName);
}

void HouseManager::receiveExterior(const HouseExterior& exterior) {
    HouseManager* manager = houses();
    if (!manager) return;
    HouseExterior& stored = manager->getHouseInfoForClientExterior(exterior.xPos, exterior.yPos);
    // These two are read before the assignment overwrites the record and put back after it: what
    // this peer holds about whose house it is and its stage outlasts the message. Everything else,
    // such as name, colours and parts, comes from the sender.
    const bool playerHouse = stored.playerHouse;
    const int level = stored.houseLevel;
    stored = exterior;
    stored.playerHouse = playerHouse;
    stored.houseLevel = level;
    if (DisplayPlayerHouseTiles* display = manager->findHousesOnDisplay(exterior.xPos, exterior.yPos))
        display->updateHouseExterior(false);
    if (RenderMap::Instance) RenderMap::Instance->UpdateIconName(exterior.xPos, exterior.yPos, exterior.houseName);
}

void HouseManager::clearHouseForMove(int xPos, int yPos) {
    const WorldManager* world = WorldManager::instance();
    // The display is found through the object standing on the island tile, not through
    // housesOnDisplay. If no view is in use there, or it has no display, nothing happens.
    TileObjectView* view = world ? world->findTileObjectInUse(xPos, yPos) : nullptr;
    if (auto* display = view ? view->object().get<DisplayPlayerHouseTiles>() : nullptr) display->clearForUpgrade();
}

void HouseManager::receiveHouse(int xPos, int yPos, const std::vector<int>& onTile,
                                const std::vector<int>& onTileStatus, const std::vector<int>& onTileRotation, int wall,
                                int floor, const std::vector<ItemOnTop>& onTopItems) {
    HouseManager* manager = houses();
    auto objects = WorldManager::fillHouseDetailsArray(onTile);
    auto statuses = WorldManager::fillHouseDetailsArray(onTileStatus);
    auto rotations = WorldManager::fillHouseDetailsArray(onTileRotation);
    // All checks come before the lookup below, which creates a missing house. A message refused
    // for its arrays or for a rotation outside 0 to 4 thus leaves neither a new interior nor a
    // half-written one.
    if (!manager || !objects || !statuses || !rotations) return;
    for (int turn : onTileRotation)
        if (turn < 0 || turn > 4) return;
    HouseDetails& house = manager->getHouseInfoForClientFill(xPos, yPos);
    house.houseMapOnTile = *objects;
    house.houseMapOnTileStatus = *statuses;
    house.houseMapRotation = *rotations;
    // An unsuitable covering does not reject the message: the house keeps the covering it has and
    // still takes the furniture.
    if (isCovering(wall, true)) house.wall = wall;
    if (isCovering(floor, false)) house.floor = floor;
    if (ItemOnTopManager* onTop = ItemOnTopManager::manage)
        for (const ItemOnTop& record : onTopItems) {
            // Only things inside this house, each place once.
            if (record.houseX != xPos || record.houseY != yPos || !house.isCell(record.sittingOnX, record.sittingOnY))
                continue;
            // The list is searched again for each record, so a place filled by an earlier record
            // of the same message counts as taken as well. Things already known here win over the
            // ones sent, and receiving the same house twice adds no duplicates.
            if (!onTop->getItemOnTopInPosition(record.onTopPosition, record.sittingOnX, record.sittingOnY, xPos, yPos))
                onTop->onTopItems.push_back(record);
        }
    if (Inventory* pockets = Inventory::instance(); pockets && localIsIn(xPos, yPos)) {
        pockets->wallSlot.updateSlotContentsAndRefresh(house.wall, 1);
        pockets->floorSlot.updateSlotContentsAndRefresh(house.floor, 1);
    }
    if (DisplayPlayerHouseTiles* display = manager->findHousesOnDisplay(xPos, yPos)) display->refreshHouseTiles(true);
}

void HouseManager::upgradeHouse(int newHouseId, int houseXPos, int houseYPos) {
    HouseManager* manager = houses();
    WorldManager* world = WorldManager::instance();
    const TileObjectSettings* upgraded = rulesOf(newHouseId);
    // Refusing here, before anything is touched, matters because the steps below take down the
    // display and overwrite the island tile. The new object must have a house display, or the
    // interior would be left without a building to show it.
    if (!manager || !world || !WorldManager::isPositionOnMap(houseXPos, houseYPos) || !upgraded ||
        !upgraded->hasHouseDisplay) {
        log::warn("House upgrade: no house can stand as object {} at ({}, {})", newHouseId, houseXPos, houseYPos);
        return;
    }
    HouseDetails& house = manager->getHouseInfo(houseXPos, houseYPos);
    // Must be read before the island tile changes: upgradeHouseSize further down needs the floor
    // the house had, and by then the tile already holds the new stage.
    const ivec2 oldFloor = house.currentFloor();
    // The display sits on the view's object, so it is cleared before the view is given back. The
    // second branch covers a display that is registered for this tile although no view is in use
    // there.
    if (TileObjectView* view = world->findTileObjectInUse(houseXPos, houseYPos)) {
        if (auto* display = view->object().get<DisplayPlayerHouseTiles>()) display->clearForUpgrade();
        TileObjectView::giveBack(view);
    } else if (DisplayPlayerHouseTiles* display = manager->findHousesOnDisplay(houseXPos, houseYPos)) {
        display->clearForUpgrade();
    }
    world->onTileMap(houseXPos, houseYPos) = newHouseId;
    world->onTileStatusMap(houseXPos, houseYPos) = 0;
    world->onTileChunkHasChanged(houseXPos, houseYPos);
    house.upgradeHouseSize(oldFloor);
    // Comes after the tile and the interior are both updated, so that the objects drawn anew find
    // the new stage and its resized floor.
    world->refreshTileObjectsOnChunksInUse(houseXPos, houseYPos, false);
    if (Network::isHost())
        if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) sharer->requestInterior(houseXPos, houseYPos);
    if (CharInteract* local = CharInteract::local()) local->ForceRequestHouse();
}

void HouseManager::changeHouseOnTile(int newTileType, int xPos, int yPos, int rotation, int houseX, int houseY) {
    HouseManager* manager = houses();
    if (!manager) return;
    HouseDetails& house = manager->getHouseInfo(houseX, houseY);
    // A refused change still unlocks the cell. Without that, the cell would stay locked for the
    // player who asked although nothing was written.
    if (!canChangeInside(house, newTileType, xPos, yPos, rotation)) {
        log::warn("House furnishing: object {} cannot go on cell ({}, {}) of the house at ({}, {})", newTileType, xPos,
                  yPos, houseX, houseY);
        if (WorldManager* world = WorldManager::instance()) world->unlockClientTileHouse(xPos, yPos, houseX, houseY);
        return;
    }
    // Object and status are copied now because the following steps overwrite them, while the drop
    // further down needs the old values.
    const int old = house.houseMapOnTile(xPos, yPos);
    const int oldStatus = house.houseMapOnTileStatus(xPos, yPos);
    const TileObjectSettings* oldRules = rulesOf(old);
    // The old piece goes first. When a piece two cells wide is turned so that it now covers a
    // different second cell, its old second cell would otherwise keep a cover code that belongs to
    // nothing.
    if (oldRules && oldRules->isMultiTileObject) clearFootprint(house, *oldRules, xPos, yPos);
    const TileObjectSettings* rules = rulesOf(newTileType);
    if (rules)
        writeObject(house, *rules, xPos, yPos, rotation);
    else
        house.houseMapOnTile(xPos, yPos) = HouseDetails::empty;

    // Only a removal drops something: when a piece is turned, newTileType has rules and nothing
    // falls. The host alone does this, so one removal does not produce a drop per peer.
    if (Network::isHost() && oldRules && !rules) dropWhatItLeaves(old, oldStatus, house, xPos, yPos);

    // The first matching kind decides, so a piece with both furniture and a changer starts at 0, a
    // free seat. An object of none of these kinds leaves the status of the cell as it was. Turning
    // a piece passes through here too and resets its status.
    int& status = house.houseMapOnTileStatus(xPos, yPos);
    if (!rules)
        status = -1;
    else if (rules->hasFurniture)
        status = 0;
    else if (rules->hasChanger)
        status = -1;
    else if (rules->hasChest)
        status = 0;

    if (DisplayPlayerHouseTiles* display = manager->findHousesOnDisplay(houseX, houseY)) {
        if (rules && newTileType != kSilentPlaceholder) puffAt(display->cellPosition(xPos, yPos));
        display->refreshHouseTiles(false);
    }
    if (WorldManager* world = WorldManager::instance()) world->unlockClientTileHouse(xPos, yPos, houseX, houseY);
    if (CharInteract* local = CharInteract::local(); local && localIsIn(houseX, houseY))
        local->ScheduleForRefreshSelection = true;
}

// Draws only; the cell must have been written before. An id below zero or the silent placeholder
// skips the puff, but the room is still drawn again.
void HouseManager::showPlacedInside(int x, int y, int houseX, int houseY, int id) {
    HouseManager* manager = houses();
    DisplayPlayerHouseTiles* display = manager ? manager->findHousesOnDisplay(houseX, houseY) : nullptr;
    if (!display) return;
    if (id >= 0 && id != kSilentPlaceholder) puffAt(display->cellPosition(x, y));
    display->refreshHouseTiles(false);
}

// Uses the lookup that does not create, so a call for an unknown house changes nothing. The cell
// must be the origin of the chest: the rotation that gives the footprint is read there, and a
// cover code has no rules to clear by.
void HouseManager::liftOutOfHouse(int x, int y, int houseX, int houseY) {
    HouseManager* manager = houses();
    HouseDetails* house = manager ? manager->getHouseInfoIfExists(houseX, houseY) : nullptr;
    if (!house || !house->isCell(x, y)) return;
    if (const TileObjectSettings* rules = rulesOf(house->houseMapOnTile(x, y))) clearFootprint(*house, *rules, x, y);
    house->houseMapOnTileStatus(x, y) = -1;
    if (DisplayPlayerHouseTiles* display = manager->findHousesOnDisplay(houseX, houseY))
        display->refreshHouseTiles(false);
}

bool HouseManager::paintInside(int newId, int x, int y, int houseX, int houseY) {
    HouseManager* manager = houses();
    HouseDetails* house = manager ? manager->getHouseInfoIfExists(houseX, houseY) : nullptr;
    const TileObjectSettings* paint = rulesOf(newId);
    const TileObjectSettings* old = house && house->isCell(x, y) ? rulesOf(house->houseMapOnTile(x, y)) : nullptr;
    // A colour of a thing keeps its footprint: a large piece is only painted into one of its own size.
    if (!old || !paint || paint->isMultiTileObject != old->isMultiTileObject ||
        (old->isMultiTileObject && (paint->xSize != old->xSize || paint->ySize != old->ySize)))
        return false;
    // Writing the origin is enough even for a large piece, because its other cells hold offsets
    // and not the id. Rotation and status stay, so a painted piece keeps its direction and its
    // state.
    house->houseMapOnTile(x, y) = newId;
    if (DisplayPlayerHouseTiles* display = manager->findHousesOnDisplay(houseX, houseY))
        display->refreshHouseTiles(false);
    return true;
}

void HouseManager::giveOnTileStatusInside(int status, int xPos, int yPos, int houseX, int houseY) {
    HouseManager* manager = houses();
    WorldManager* world = WorldManager::instance();
    if (!manager || !world) return;
    HouseDetails* house = manager->getHouseInfoIfExists(houseX, houseY);
    // A covered cell of a large piece has a negative code and is refused like an empty one; the
    // status belongs to the origin cell. The cell is unlocked on this path as well, so a refused
    // call does not leave it locked.
    if (!house || !house->isCell(xPos, yPos) || house->houseMapOnTile(xPos, yPos) < 0) {
        world->unlockClientTileHouse(xPos, yPos, houseX, houseY);
        return;
    }
    house->houseMapOnTileStatus(xPos, yPos) = status;
    if (DisplayPlayerHouseTiles* display = manager->findHousesOnDisplay(houseX, houseY))
        display->refreshHouseTiles(false);
    world->unlockClientTileHouse(xPos, yPos, houseX, houseY);
}

} // namespace fm
