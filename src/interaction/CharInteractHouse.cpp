// Inside a house: the local player's selection works on the house's cells, its use and pick-up put
// furniture in and take it out, and wallpaper and flooring go straight onto the walls and floor. A
// guest tells the host which house it stands in, and the host answers with the interior; the host then
// checks every request of that player against that house alone.
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Object.h"
#include "interaction/CharInteract.h"
#include "interaction/TileHighlighter.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/containers/ContainerManager.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/CallChecks.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "town/houses/DisplayPlayerHouseTiles.h"
#include "town/houses/HouseManager.h"
#include "world/changers/ItemChangeRules.h"
#include "world/grid/ItemOnTopManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"

#include <algorithm>

namespace fm {
namespace check = callcheck;

namespace {
HouseManager* houses() { return HouseManager::manage; }
NetworkMapSharer* sharer() { return NetworkMapSharer::Instance; }
// Looks up an object's rules by its map id. Any negative id, such as the -1 that marks an empty
// cell, gives null, as does a missing world, so callers can pass a raw map value and test only the
// result.
const TileObjectSettings* rulesOf(int id) {
    const WorldManager* world = WorldManager::instance();
    return world && id >= 0 ? world->settingsOf(id) : nullptr;
}
} // namespace

// Switches this player between outdoors and a house. The order matters: the flag and the record
// are set first, because the display lookup, the message to the host and the origin all read them.
void CharInteract::ChangeInsideOut(bool isEntry, HouseDetails* details) {
    // An entry without details counts as being outside, so the flag is never true here while
    // InsideHouseDetails is null.
    _isInsidePlayerHouse = isEntry && details;
    InsideHouseDetails = _isInsidePlayerHouse ? details : nullptr;
    Inventory* pockets = Inventory::instance();
    // The two slots mirror the coverings that are up. useInsideHouse compares the held item with
    // them, so they have to be filled before a covering can be used.
    if (details && pockets) {
        pockets->wallSlot.updateSlotContentsAndRefresh(details->wall, 1);
        pockets->floorSlot.updateSlotContentsAndRefresh(details->floor, 1);
    }
    DisplayPlayerHouseTiles* display =
        InsideHouseDetails && houses() ? houses()->findHousesOnDisplay(details->xPos, details->yPos) : nullptr;
    insideHouseDisplay = display;
    if (myEquip) myEquip->setInsideOrOutside(_isInsidePlayerHouse, _isInsidePlayerHouse);
    // Only a guest reports where it is. The host answers an entry with the whole interior and then
    // judges this player's later requests by that house.
    if (!Network::isHost()) {
        if (_isInsidePlayerHouse)
            CmdisInsidePlayerHouse(details->xPos, details->yPos);
        else
            CmdGoOutside();
    }
    // Cleared before the display is tested, so a house with no display leaves no origin from the
    // previous house marked as valid.
    hasHouseOrigin = false;
    if (_isInsidePlayerHouse && display) {
        playerHouseOrigin = display->startingPosition;
        hasHouseOrigin = true;
        display->refreshHouseTiles(false);
    }
    ScheduleForRefreshSelection = true;
}

// Repeats the current state. Inside a house, a guest sends CmdisInsidePlayerHouse again and so
// receives the interior afresh; outside, it repeats CmdGoOutside.
void CharInteract::ForceRequestHouse() { ChangeInsideOut(_isInsidePlayerHouse, InsideHouseDetails); }

// Turns a world point into a house cell, counted from playerHouseOrigin, so the result means
// something only while hasHouseOrigin is set. A point off the floor gives the nearest edge cell,
// not a failure.
ivec2 CharInteract::houseCellOf(vec3 point) const {
    const vec3 local = point - playerHouseOrigin;
    // Cells are 2 units wide and centred on even offsets: cell 1 covers local 1.0 up to just under
    // 3.0. For example, 2.9 gives 1.45 + 0.5 = 1.95, which floors to 1.
    ivec2 cell(static_cast<int>(std::floor(local.x / 2.0f + 0.5f)),
               static_cast<int>(std::floor(local.z / 2.0f + 0.5f)));
    ivec2 floor(HouseDetails::size);
    // At least 1 on each axis keeps the upper bound of the clamp from falling below 0. With a
    // floor 6 cells wide, a local x of 13 gives cell 7 and is clamped to 5.
    if (InsideHouseDetails) floor = glm::max(InsideHouseDetails->currentFloor(), ivec2(1));
    return glm::clamp(cell, ivec2(0), floor - 1);
}

// Uses the held item on the selected cell. True also covers a use that changed nothing, such as a
// taken place or a locked cell. False is left for a missing house, pockets or world, a cell off
// the floor, or an item that cannot be placed here.
bool CharInteract::useInsideHouse(const InventoryItem& item) {
    HouseDetails* house = InsideHouseDetails;
    Inventory* pockets = Inventory::instance();
    if (!house || !pockets) return false;
    // A covering goes up at once; the one it replaces comes back into the pockets.
    if (item.equipable && (item.equipable->wallpaper || item.equipable->flooring)) {
        const bool wall = item.equipable->wallpaper;
        const InventorySlot& shown = wall ? pockets->wallSlot : pockets->floorSlot;
        // Putting up the covering that already hangs there would use up the item for nothing, so
        // it stops before the request and before the pockets are touched.
        if (shown.itemNo == item.getItemId()) return true;
        if (wall)
            CmdUpdateHouseWall(item.getItemId(), house->xPos, house->yPos);
        else
            CmdUpdateHouseFloor(item.getItemId(), house->xPos, house->yPos);
        pockets->consumeItemInHand();
        return true;
    }
    const int id = placeableIdOf(item);
    const TileObjectSettings* placing = rulesOf(id);
    const int x = selectedTile.x, y = selectedTile.y;
    auto* world = WorldManager::instance();
    // The bounds test comes before houseMapOnTile is read for this cell further down.
    if (!placing || !world || !house->isCell(x, y)) return false;
    // A small thing aimed at furniture stands on its nearest place.
    const TileObjectSettings* under = rulesOf(house->houseMapOnTile(x, y));
    // objectAttacking is needed because the places are measured on the furniture's shown object.
    // If any condition fails, the thing is tried as ordinary furniture on the floor.
    if (placing->canBePlacedOntoFurniture() && under && under->canBePlacedOn() && objectAttacking &&
        ItemOnTopManager::manage) {
        const int place = ItemOnTopManager::closestPlace(*under, &objectAttacking->object(), x, y, aimPoint(), nullptr);
        // A place that is taken, or a cell still locked by an earlier request, ends the use with
        // the item still in hand.
        if (place < 0 || ItemOnTopManager::manage->getItemOnTopInPosition(place, x, y, house->xPos, house->yPos) ||
            world->checkTileClientLockHouse(x, y, house->xPos, house->yPos))
            return true;
        GetInitialPlaceableRotation();
        world->lockTileHouseClient(x, y, house->xPos, house->yPos);
        CmdPlayPlaceableAnimation();
        // The status carries what the thing gives back when it is taken off: the item's own id if
        // its rules drop the status number, otherwise 0.
        CmdPlaceItemOnTopOfInside(id, place, placing->death.dropsStatusNumberOnDeath ? item.getItemId() : 0,
                                  placingObjectRotation, x, y);
        pockets->consumeItemInHand();
        ScheduleForRefreshSelection = true;
        return true;
    }
    if (!item.canBePlacedInHouse) return false;
    if (!world || world->checkTileClientLockHouse(x, y, house->xPos, house->yPos)) return true;
    GetInitialPlaceableRotation();
    // hostChangeOnTileInside runs the same test with the same rotation. Testing here first avoids
    // locking the cell and spending the item on a request that would be refused.
    if (!HouseManager::canChangeInside(*house, id, x, y, placingObjectRotation)) return true;
    world->lockTileHouseClient(x, y, house->xPos, house->yPos);
    CmdPlayPlaceableAnimation();
    CmdChangeOnTileInside(id, x, y, placingObjectRotation);
    // Sent after the object itself, because hostGiveStatusInside refuses a cell whose object id is
    // below 0.
    if (placing->death.dropsStatusNumberOnDeath) CmdGiveStatusInside(item.getItemId(), x, y, house->xPos, house->yPos);
    // A tool stays in hand after placing; anything else is used up at once, without waiting for
    // the host's answer.
    if (!item.isATool) pockets->consumeItemInHand();
    ScheduleForRefreshSelection = true;
    return true;
}

// Takes up what is on the selected cell in layers: things standing on the furniture first, one per
// call, and the furniture itself only once nothing stands on it. Nothing is removed here; each
// path locks the cell and asks the host.
bool CharInteract::pickUpInsideHouse() {
    HouseDetails* house = InsideHouseDetails;
    auto* world = WorldManager::instance();
    if (!house || !world) return false;
    const int x = selectedTile.x, y = selectedTile.y;
    if (!house->isCell(x, y)) return false;
    const TileObjectSettings* rules = rulesOf(house->houseMapOnTile(x, y));
    if (!rules || !rules->canBePickedUp) return false;
    ItemOnTopManager* onTop = ItemOnTopManager::manage;
    if (onTop && objectAttacking && onTop->hasItemsOnTop(x, y, house->xPos, house->yPos)) {
        // What stands on furniture comes off first, the thing nearest the aim.
        const int place =
            ItemOnTopManager::closestPlace(*rules, &objectAttacking->object(), x, y, aimPoint(), [&](int p) {
                return onTop->getItemOnTopInPosition(p, x, y, house->xPos, house->yPos);
            });
        if (place < 0 || world->checkTileClientLockHouse(x, y, house->xPos, house->yPos)) return true;
        world->lockTileHouseClient(x, y, house->xPos, house->yPos);
        CmdPickUpObjectOnTopOfInside(place, x, y);
        return true;
    }
    // The two limits differ. Furniture counts as occupied from status 1, so status 0 can be picked
    // up, while a changer counts as busy from status 0 and has to stand at a negative status.
    if ((rules->hasFurniture && house->houseMapOnTileStatus(x, y) >= 1) ||
        (rules->hasChanger && house->houseMapOnTileStatus(x, y) >= 0)) {
        mustBeEmpty();
        return false;
    }
    // A second press before the lock is gone is swallowed, so the same object is not asked for
    // twice.
    if (world->checkTileClientLockHouse(x, y, house->xPos, house->yPos)) return true;
    world->lockTileHouseClient(x, y, house->xPos, house->yPos);
    CmdPickUpOnTileInside(x, y);
    return true;
}

// --- The host's copy of the player

HouseDetails* CharInteract::reportedHouse() const {
    if (!_isInsidePlayerHouse || !InsideHouseDetails) return nullptr;
    // The house may have been taken down or moved since the player told us.
    if (!HouseManager::isHouseAt(InsideHouseDetails->xPos, InsideHouseDetails->yPos)) return nullptr;
    return InsideHouseDetails;
}

// Runs on the host when a guest reports an entry. It stores the house on the host's copy of the
// player, sends the interior back to that player's connection, and takes over the origin if the
// house is on display.
void CharInteract::hostIsInsidePlayerHouse(std::int32_t houseX, std::int32_t houseY) {
    const auto c = CmdisInsidePlayerHouse.name();
    HouseManager* manager = houses();
    NetworkMapSharer* world = sharer();
    if (!manager || !world || !check::tile(c, houseX, houseY)) return;
    // Only a house has an interior to send; anything else would only fill the save with records.
    if (!HouseManager::isHouseAt(houseX, houseY)) {
        check::refuse(c, "no house stands there");
        return;
    }
    HouseDetails& house = manager->getHouseInfo(houseX, houseY);
    _isInsidePlayerHouse = true;
    InsideHouseDetails = &house;
    if (myEquip) myEquip->IsInsideBuilding = myEquip->IsInsidePlayerHouse = true;
    // Without an owning connection there is nobody to answer, but the player is still recorded as
    // inside.
    if (const NetworkIdentity* own = identity(); own && own->owner() != kNoConnection) {
        std::vector<ItemOnTop> onTop;
        if (ItemOnTopManager::manage) onTop = ItemOnTopManager::manage->getAllItemsOnTopInHouse(houseX, houseY);
        // Object, status and rotation layers go together with both coverings and the things on
        // furniture, so a single answer carries the interior.
        world->TargetRequestHouse(
            own->owner(), houseX, houseY, WorldManager::getHouseDetailsArray(house.houseMapOnTile),
            WorldManager::getHouseDetailsArray(house.houseMapOnTileStatus),
            WorldManager::getHouseDetailsArray(house.houseMapRotation), house.wall, house.floor, onTop);
    }
    insideHouseDisplay = manager->findHousesOnDisplay(houseX, houseY);
    // The host may have no display for this house. The origin is then marked invalid, while the
    // cell checks go on working from the record.
    hasHouseOrigin = insideHouseDisplay.get() != nullptr;
    if (insideHouseDisplay) playerHouseOrigin = insideHouseDisplay->startingPosition;
}

// Undoes everything hostIsInsidePlayerHouse set. From here reportedHouse returns null, so later
// requests about a house are refused until the player reports an entry again.
void CharInteract::hostGoOutside() {
    _isInsidePlayerHouse = false;
    InsideHouseDetails = nullptr;
    insideHouseDisplay = {};
    hasHouseOrigin = false;
    if (myEquip) myEquip->IsInsideBuilding = myEquip->IsInsidePlayerHouse = false;
}

// Shared by the wall and floor requests; the flag picks the call name, the kind of covering
// accepted, the field compared and the message sent out.
void CharInteract::hostUpdateCovering(std::int32_t itemId, std::int32_t houseX, std::int32_t houseY, bool wallpaper) {
    const auto c = wallpaper ? CmdUpdateHouseWall.name() : CmdUpdateHouseFloor.name();
    HouseDetails* house = reportedHouse();
    NetworkMapSharer* world = sharer();
    if (!world || !house) {
        check::refuse(c, "the player is not inside a house");
        return;
    }
    // The coordinates in the request have to match the host's record, so a request sent for one
    // house cannot change the one entered since.
    if (house->xPos != houseX || house->yPos != houseY) {
        check::refuse(c, "the player is in another house");
        return;
    }
    // The kind is checked too: a flooring id sent as a wallpaper is refused even though it is a
    // covering.
    if (!HouseManager::isCovering(itemId, wallpaper)) {
        check::refuse(c, wallpaper ? "not a wallpaper" : "not a flooring");
        return;
    }
    // Read before the new covering is announced, because this is the item to hand back. An
    // unchanged covering ends here, so nothing is handed back and no message goes out.
    const int old = wallpaper ? house->wall : house->floor;
    if (old == itemId) return;
    // The covering taken down goes back to whoever put the new one up; with full pockets it falls at
    // their feet inside the house.
    if (Inventory::instance() && Inventory::instance()->isRealItem(old)) {
        const bool ownPlayer = isLocalPlayer();
        Inventory* pockets = Inventory::instance();
        // The pockets here belong to the host's own player, so only that player can receive the
        // item directly. For a guest the first test is already true and the covering is dropped at
        // the guest's feet.
        if (!ownPlayer || !pockets->addItemToInventory(old, 1, true))
            world->spawnAServerDrop(old, 1, object().position(), house, true, -1);
    }
    if (wallpaper)
        world->RpcUpdateHouseWall(itemId, houseX, houseY);
    else
        world->RpcUpdateHouseFloor(itemId, houseX, houseY);
}

void CharInteract::hostUpdateHouseWall(std::int32_t itemId, std::int32_t houseX, std::int32_t houseY) {
    hostUpdateCovering(itemId, houseX, houseY, true);
}
void CharInteract::hostUpdateHouseFloor(std::int32_t itemId, std::int32_t houseX, std::int32_t houseY) {
    hostUpdateCovering(itemId, houseX, houseY, false);
}

// Puts an object on a cell of the player's house. The rotation and the id are checked before
// canChangeInside works with them.
void CharInteract::hostChangeOnTileInside(std::int32_t newTileType, std::int32_t x, std::int32_t y,
                                          std::int32_t rotation) {
    const auto c = CmdChangeOnTileInside.name();
    HouseDetails* house = reportedHouse();
    NetworkMapSharer* world = sharer();
    if (!world || !house) {
        check::refuse(c, "the player is not inside a house");
        return;
    }
    if (!check::rotation(c, rotation) || !check::tileObject(c, newTileType, true)) return;
    if (!HouseManager::canChangeInside(*house, newTileType, x, y, rotation)) {
        check::refuse(c, "that does not fit on the house's floor there");
        return;
    }
    // The request names no house; the coordinates come from the host's own record of where the
    // player is.
    world->RpcChangeHouseOnTile(newTileType, x, y, rotation, house->xPos, house->yPos);
}

// Removes an object from a cell after checking that it is empty and idle. A chest's contents are
// known from the containers and a changer's work from its status, so each has its own test.
void CharInteract::hostPickUpOnTileInside(std::int32_t x, std::int32_t y) {
    const auto c = CmdPickUpOnTileInside.name();
    HouseDetails* house = reportedHouse();
    NetworkMapSharer* world = sharer();
    if (!world || !house || !house->isCell(x, y)) {
        check::refuse(c, "the player is not inside a house");
        return;
    }
    const int id = house->houseMapOnTile(x, y);
    const TileObjectSettings* rules = rulesOf(id);
    if (!rules || !rules->canBePickedUp) return;
    // With no ContainerManager the contents cannot be checked, so a chest is treated as full and
    // stays where it is.
    const bool fullChest = rules->hasChest && (!ContainerManager::manage ||
                                               !ContainerManager::manage->checkIfEmpty(x, y, house->xPos, house->yPos));
    const bool busy =
        (rules->hasChanger && house->houseMapOnTileStatus(x, y) >= 0) ||
        (ItemOnTopManager::manage && ItemOnTopManager::manage->hasItemsOnTop(x, y, house->xPos, house->yPos));
    // The player gets a prompt here and not a refusal, since an honest request can meet an object
    // that was filled in the meantime.
    if (fullChest || busy) {
        if (const NetworkIdentity* own = identity(); own && own->owner() != kNoConnection)
            TargetSendMustBeEmptyPrompt(own->owner());
        return;
    }
    if (rules->death.pickUpRequiresEmptyPocket) {
        const int status = house->houseMapOnTileStatus(x, y);
        // For these objects the status is the id of the item to hand over. A status of 57 gives
        // one of item 57; with -1 there is nothing to hand over, and the object stays.
        if (!rules->death.dropsStatusNumberOnDeath || status == -1) return;
        if (const NetworkIdentity* own = identity(); own && own->owner() != kNoConnection)
            TargetGiveInvItemOnPickUpRequiresEmptyPockets(own->owner(), status, 1);
    }
    // An id of -1 empties the cell. It is sent after the status has been read and the item given,
    // as both depend on the object still being there.
    world->RpcChangeHouseOnTile(-1, x, y, 0, house->xPos, house->yPos);
}

// Sets the status of an object in the player's own house. The cell has to hold an object already,
// which is why useInsideHouse sends the object first.
void CharInteract::hostGiveStatusInside(std::int32_t newStatus, std::int32_t x, std::int32_t y, std::int32_t houseX,
                                        std::int32_t houseY) {
    const auto c = CmdGiveStatusInside.name();
    HouseDetails* house = reportedHouse();
    NetworkMapSharer* world = sharer();
    if (!world || !house || house->xPos != houseX || house->yPos != houseY || !house->isCell(x, y) ||
        house->houseMapOnTile(x, y) < 0) {
        check::refuse(c, "no object of the player's house there");
        return;
    }
    if (!check::inRange(c, "status", newStatus, -2, 1'000'000)) return;
    world->RpcGiveOnTileStatusInside(newStatus, x, y, houseX, houseY);
}

// Starts a machine in the player's house with an item. The machine is read from the host's map of
// the house, so the request only chooses the cell and the item.
void CharInteract::hostDepositItemInside(std::int32_t depositItemId, std::int32_t x, std::int32_t y,
                                         std::int32_t houseX, std::int32_t houseY) {
    const auto c = CmdDepositItemInside.name();
    HouseDetails* house = reportedHouse();
    NetworkMapSharer* world = sharer();
    WorldManager* grid = WorldManager::instance();
    if (!world || !grid || !house || house->xPos != houseX || house->yPos != houseY || !house->isCell(x, y)) {
        check::refuse(c, "no machine of the player's house there");
        return;
    }
    const TileObjectSettings* rules = rulesOf(house->houseMapOnTile(x, y));
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* item = catalogue ? catalogue->item(depositItemId) : nullptr;
    // An empty cell gives null rules and is refused here along with objects that are not changers.
    // Ids below 1 are refused, and the item must have a change that this very machine accepts.
    if (depositItemId < 1 || !rules || !rules->hasChanger || !item || !item->itemChange ||
        !changers::checkIfCanBeDepositedServer(*item->itemChange, house->houseMapOnTile(x, y))) {
        check::refuse(c, "that machine does not take that item");
        return;
    }
    world->RpcDepositItemIntoChangerInside(depositItemId, x, y, houseX, houseY);
    // The message shows the deposit to the peers, while the countdown is started only here on the
    // host, with the house passed along so that it runs for a house cell and not an island tile.
    grid->startCountDownForTile(depositItemId, x, y, house);
}

} // namespace fm
