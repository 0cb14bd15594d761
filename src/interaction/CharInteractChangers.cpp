// Machines and silos in front of the local player: the use press puts the held item into a machine
// (a furnace takes ore, a saw table logs) or a unit of feed into a silo, and the button prompt says
// what the press would do. The host takes a deposit only for an item with a rule for that machine and
// only into an empty machine with no countdown running, so a second deposit can never overwrite the
// first; the result comes out beside the machine when it is done and is picked up like any drop.
#include "input/InputMaster.h"
#include "input/phone/TransLoader.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/CallChecks.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "town/houses/DisplayPlayerHouseTiles.h"
#include "town/houses/HouseDetails.h"
#include "ui/notifications/NotificationManager.h"
#include "world/changers/ItemChangeRules.h"
#include "world/changers/ItemDepositAndChanger.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectView.h"

namespace fm {
namespace check = callcheck;

namespace {
// The on-tile status of an idle machine. hostDepositItem accepts it next to -1 and 0. The same
// number also stands in for both house coordinates when canDepositThisItem is asked with no house.
constexpr int kEmpty = -2;

// Null covers both a missing equip component and an empty hand, so callers need only one test
// before they read the item.
const InventoryItem* heldItem(const EquipItemToChar* equip) { return equip ? equip->itemCurrentlyHolding : nullptr; }

/// The silo rules of the object on a tile, or none.
const SprinklerRules* siloAt(const WorldManager& world, int x, int y) {
    // The result points into the object's own settings entry instead of copying it, so callers
    // must test it for null and must not keep it longer than those settings. The position is not
    // checked here: callers test x and y against the map first.
    const TileObjectSettings* rules = world.settingsOf(world.onTileMap(x, y));
    return rules && rules->hasSprinkler && rules->sprinkler.isSilo ? &rules->sprinkler : nullptr;
}
} // namespace

// Finds the machine on the selected tile, or null when there is no view or the object on it is no
// machine. useOnChangerOrSilo and showChangerPrompt both start from it, so the press and the
// prompt look at the same object.
ItemDepositAndChanger* CharInteract::changerInFront() const {
    const auto* world = WorldManager::instance();
    // The indoor branch returns whatever it finds. Indoors, selectedTile counts cells of the
    // house, and the same numbers on the world map would name an unrelated tile.
    if (_isInsidePlayerHouse) {
        TileObjectView* inside =
            insideHouseDisplay ? insideHouseDisplay->viewAt(selectedTile.x, selectedTile.y) : nullptr;
        return inside ? inside->object().get<ItemDepositAndChanger>() : nullptr;
    }
    if (!world || !WorldManager::isPositionOnMap(selectedTile.x, selectedTile.y)) return nullptr;
    TileObjectView* view = world->findTileObjectInUse(selectedTile.x, selectedTile.y);
    return view ? view->object().get<ItemDepositAndChanger>() : nullptr;
}

// Sends one deposit request and takes the payment from the pockets. Each early return comes before
// the request, so a press that fails a check costs nothing and sets no lock.
void CharInteract::InsertItemInTo(ItemDepositAndChanger& changer, int itemToInsert) {
    auto* world = WorldManager::instance();
    Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets ? pockets->item(itemToInsert) : nullptr;
    if (!world || !item || !item->itemChange) return;
    if (HouseDetails* house = _isInsidePlayerHouse ? InsideHouseDetails : nullptr) {
        const int x = changer.currentXPos, y = changer.currentYPos;
        // isCell has to come first, because the house map is read at x, y further down. The lock
        // test drops a second press on a cell this client has already locked.
        if (!house->isCell(x, y) || !changer.canDepositThisItem(*item, house, x, y) ||
            world->checkTileClientLockHouse(x, y, house->xPos, house->yPos))
            return;
        // The request names only the item and the cell, not a count, so the amount is worked out
        // and removed on this side.
        const int amount = changer.returnAmountNeeded(*item);
        changers::checkTask(*item->itemChange, house->houseMapOnTile(x, y));
        CmdDepositItemInside(itemToInsert, x, y, house->xPos, house->yPos);
        world->lockTileHouseClient(x, y, house->xPos, house->yPos);
        pockets->removeAmountOfItem(itemToInsert, amount);
        return;
    }
    if (!changer.canDepositThisItem(*item, nullptr, -2, -2)) return;
    const int x = changer.currentXPos, y = changer.currentYPos;
    if (world->checkTileClientLock(x, y)) return;
    // This is the id of the object on the tile, the same value hostDepositItem looks up to find
    // the item's rule.
    const int changerId = world->onTileMap(x, y);
    const int amount = changer.returnAmountNeeded(*item);
    changers::checkTask(*item->itemChange, changerId);
    CmdDepositItem(itemToInsert, x, y);
    world->lockTileClient(x, y);
    pockets->removeAmountOfItem(itemToInsert, amount);
}

// Returns true once a press has been spent on a machine or a silo. That includes a press
// InsertItemInTo drops because the tile is locked. A machine in front takes precedence: if it
// refuses the held item, no silo is tried.
bool CharInteract::useOnChangerOrSilo() {
    auto* world = WorldManager::instance();
    Inventory* pockets = Inventory::instance();
    const InventoryItem* held = heldItem(myEquip.get());
    if (!world || !pockets || !held) return false;
    if (ItemDepositAndChanger* changer = changerInFront()) {
        HouseDetails* house = _isInsidePlayerHouse ? InsideHouseDetails : nullptr;
        if (!changer->canDepositThisItem(*held, house, house ? changer->currentXPos : -2,
                                         house ? changer->currentYPos : -2))
            return false;
        InsertItemInTo(*changer, pockets->getInvItemId(held));
        return true;
    }
    const int x = selectedTile.x, y = selectedTile.y;
    const SprinklerRules* silo = WorldManager::isPositionOnMap(x, y) ? siloAt(*world, x, y) : nullptr;
    if (!silo || silo->itemCanPlaceIn.empty() || pockets->getInvItemId(held) != pockets->idOfKey(silo->itemCanPlaceIn))
        return false;
    // With a capacity of 10, a status of 9 still takes a unit and a status of 10 does not.
    if (world->onTileStatusMap(x, y) >= silo->capacity) return false;
    pockets->consumeItemInHand();
    CmdPlayPlaceableAnimation();
    CmdAddToSilo(x, y);
    return true;
}

// Picks one text in a fixed order: machine, then feed for a silo, then locked gate. Text left
// empty means there is nothing to offer, and the prompt is taken down.
void CharInteract::showChangerPrompt() {
    NotificationManager* notices = NotificationManager::manage;
    const auto* world = WorldManager::instance();
    const Inventory* pockets = Inventory::instance();
    if (!notices || !world || !pockets) return;
    const InventoryItem* held = heldItem(myEquip.get());
    std::string text, button;
    vec3 at(0);
    if (const ItemDepositAndChanger* changer = changerInFront()) {
        at = changer->object().position();
        if (held && changer->canDepositThisItem(*held, nullptr, -2, -2)) {
            text = "Insert";
            button = "X";
        } else if (held && changer->returnAmountNeeded(*held) >= 1 && !changer->getIfProcessing()) {
            // Reached when the machine is idle and has a use for the item, but the deposit is not
            // possible as things stand. A needed amount of 5 gives the translated word followed by
            // " 5".
            text = TransLoaderHalper::ToTrans("Requires") + " " + std::to_string(changer->returnAmountNeeded(*held));
            button = "no";
        }
    } else if (WorldManager::isPositionOnMap(selectedTile.x, selectedTile.y)) {
        const SprinklerRules* silo = siloAt(*world, selectedTile.x, selectedTile.y);
        // Fullness is left out of this test on purpose of the branch below: a full silo still gets
        // a prompt, reading "Full", instead of none.
        const bool feed = silo && held && !silo->itemCanPlaceIn.empty() &&
                          pockets->getInvItemId(held) == pockets->idOfKey(silo->itemCanPlaceIn);
        const TileObjectSettings* rules = world->settingsOf(world->onTileMap(selectedTile.x, selectedTile.y));
        // Status 0 is a closed gate. hostFillFood sets it to 1 when the key is used, and the
        // prompt then no longer applies.
        const bool lockedGate = rules && rules->hasOnOff && rules->onOff.needsKey() &&
                                world->onTileStatusMap(selectedTile.x, selectedTile.y) == 0;
        if (feed) {
            const bool full = world->onTileStatusMap(selectedTile.x, selectedTile.y) >= silo->capacity;
            text = full ? "Full" : "Insert";
            button = full ? "no" : "X";
        } else if (lockedGate) {
            // A locked gate says so, and offers to open when its key is in hand.
            const bool key = held && held->key == rules->onOff.requiredToOpen;
            text = key ? "Unlock" : "Locked";
            button = key ? "X" : "no";
        }
        // A tile is 2 world units wide, so tile (10, 7) at height 3 puts the prompt at (20, 3,
        // 14).
        at = vec3(2.0f * selectedTile.x, static_cast<float>(world->heightMap(selectedTile.x, selectedTile.y)),
                  2.0f * selectedTile.y);
    }
    if (text.empty()) {
        // Hides the prompt only if this method put it up, so one shown by other code is left
        // alone.
        if (showingChangerPrompt_) notices->hideButtonPrompt();
        showingChangerPrompt_ = false;
        return;
    }
    // The prompt shows its text in the player's language; the amount is added to the translated word.
    notices->showButtonPrompt(text, button, at);
    showingChangerPrompt_ = true;
}

// --- The host's side.

void CharInteract::hostDepositItem(std::int32_t depositItemId, std::int32_t x, std::int32_t y) {
    const auto c = CmdDepositItem.name();
    auto* w = WorldManager::instance();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const Inventory* catalogue = Inventory::instance();
    if (!w || !sharer || !catalogue || !check::tile(c, x, y) || !check::item(c, depositItemId)) return;
    const InventoryItem* item = catalogue->item(depositItemId);
    const int changerId = w->onTileMap(x, y);
    if (depositItemId < 1 || !item || !item->itemChange ||
        !changers::checkIfCanBeDepositedServer(*item->itemChange, changerId)) {
        check::refuse(c, "that item has no rule for the machine on the tile");
        return;
    }
    // An empty machine reads -2, or -1 or 0 before a view has tidied it; anything else is at work.
    const int status = w->onTileStatusMap(x, y);
    // Both tests must pass. A status of 5 is refused outright, while a status of 0 is accepted
    // only if changerAt finds nothing running on the tile.
    if ((status != kEmpty && status != -1 && status != 0) || w->changerAt(x, y)) {
        check::refuse(c, "the machine is already at work");
        return;
    }
    sharer->RpcDepositItemIntoChanger(depositItemId, x, y);
    w->startCountDownForTile(depositItemId, x, y, nullptr);
}

void CharInteract::hostAddToSilo(std::int32_t x, std::int32_t y) {
    const auto c = CmdAddToSilo.name();
    auto* w = WorldManager::instance();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!w || !sharer || !check::tile(c, x, y)) return;
    const SprinklerRules* silo = siloAt(*w, x, y);
    if (!silo) {
        check::refuse(c, "the tile holds no silo");
        return;
    }
    // A negative status counts as empty. Without the clamp, a silo at -1 would go to 0 on its
    // first unit instead of 1.
    const int status = std::max(w->onTileStatusMap(x, y), 0);
    if (status >= silo->capacity) {
        check::refuse(c, "the silo is full");
        return;
    }
    // Sends the new total, not an increment: a status of 4 goes out as 5.
    sharer->RpcGiveOnTileStatus(status + 1, x, y);
}

} // namespace fm
