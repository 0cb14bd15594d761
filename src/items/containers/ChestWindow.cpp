/*
 * Shows the 24 slots of a container, a personal stash or a vehicle's storage beside the player's
 * pockets and turns the player's moves into requests to the host. Opening fills the slots quietly;
 * after that a slot's change goes through makeALocalChange, which sends the new content, for a
 * container together with the content seen before. Container requests wait in sent_ until a
 * refresh echoes them or takeBackRefusedChange undoes them, and refreshes leave slots with a
 * waiting request alone. A stash sends nothing and is written back on closing. onFrame pays out
 * owed items, closes the window when its conditions end and greys slots during a wait.
 */
#include "items/containers/ChestWindow.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "input/phone/TransLoader.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ContainerManager.h"
#include "items/window/SlotView.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "vehicles/VehicleStorage.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(ChestWindow)

ChestWindow* ChestWindow::chests = nullptr;

namespace {
// Takes a pointer to a member of the sound set, so callers name the sound without first checking
// that a SoundManager exists; without one the call does nothing.
void playSound(Ref<ASound> GameSounds::*which) {
    if (SoundManager::Instance) SoundManager::Instance->play2DSound((SoundManager::Instance->sounds.*which).get());
}

// Null until the local character exists, so callers must check it before sending a request.
CharPickUp* localPickUp() {
    auto* sharer = NetworkMapSharer::Instance;
    return sharer && sharer->localChar ? sharer->localChar->object().get<CharPickUp>() : nullptr;
}

// The name a container's window carries: the item that places its object, else the object's own name.
std::string containerTitle(int x, int y) {
    const WorldManager* world = WorldManager::instance();
    const Inventory* pockets = Inventory::instance();
    // The position is checked before the tile lookup, and an empty map is ruled out too; if either
    // test fails, rules stays null and the plain "Container" title is used.
    const TileObjectSettings* rules = world && WorldManager::isPositionOnMap(x, y) && !world->onTileMap.empty()
                                          ? world->getTileObjectSettings(x, y)
                                          : nullptr;
    if (!rules) return TransLoaderHalper::ToTrans("Container");
    if (pockets)
        for (const InventoryItem& item : pockets->allItems)
            if (!item.inert && item.placeable == rules->key) return item.getInvItemName();
    return TransLoaderHalper::ToTrans(rules->name);
}
} // namespace

void ChestWindow::onCreate() {
    // The first instance to be created keeps the pointer; a later one leaves it as it is.
    if (!chests) chests = this;
}

void ChestWindow::onDestroy() {
    // Only the instance that holds the pointer clears it, so destroying a second window does not
    // unhook the first.
    if (chests == this) chests = nullptr;
}

void ChestWindow::onStart() {
    build();
    if (quickStackButton) quickStackButton->clicked.subscribe(this, [this] { autoStackIntoChest(); });
    if (closeButton)
        closeButton->clicked.subscribe(this, [this] {
            if (chestWindowOpen) closeChestInWindow();
        });
    if (chestWindow) chestWindow->setActive(false);
}

void ChestWindow::build() {
    // A second run would subscribe each slot again, and one move would then call makeALocalChange
    // twice.
    if (built_) return;
    built_ = true;
    for (int i = 0; i < Chest::slots; ++i) {
        InventorySlot& slot = chestSlots[static_cast<std::size_t>(i)];
        slot.chestSlotNo = i;
        // The index is captured by value, so each handler keeps its own slot number after the loop
        // has ended. Slots are wired before the slotWindow test and so work even when there is no
        // view to draw them.
        slot.changed.subscribe(this, [this, i] { makeALocalChange(i); });
        if (!slotWindow) continue;
        SlotView* view = SlotView::make(slot, slotWindow.get(), 60);
        view->object().name = "ChestSlot" + std::to_string(i);
        slotViews_[static_cast<std::size_t>(i)] = Ref<Object>(&view->object());
    }
}

// --- Filling and drawing

void ChestWindow::setQuietly(int slot, int id, int amount) {
    InventorySlot& s = chestSlots[static_cast<std::size_t>(slot)];
    // A negative chestSlotNo makes makeALocalChange return at once, so content coming from a
    // record is not sent back to the host as if the player had moved it. The real number is
    // restored straight after the update.
    s.chestSlotNo = -1;
    s.updateSlotContentsAndRefresh(id, amount);
    s.chestSlotNo = slot;
    // Remembers what the slot holds after the update, read back from the slot itself. This is the
    // "before" that the player's next change is compared with and reported against.
    shown_[static_cast<std::size_t>(slot)] = {s.itemNo, s.stack};
}

void ChestWindow::fillFrom(const std::vector<std::int32_t>& ids, const std::vector<std::int32_t>& stacks) {
    for (int i = 0; i < Chest::slots; ++i)
        setQuietly(i, ids[static_cast<std::size_t>(i)], stacks[static_cast<std::size_t>(i)]);
}

void ChestWindow::showWindow(const std::string& title) {
    // Requests are matched by slot number, so one left from an earlier window would hold back
    // refreshes of the same slot in this one.
    sent_.clear();
    if (titleText) titleText->setText(title);
    if (chestWindow) chestWindow->setActive(true);
    chestWindowOpen = true;
    // Runs at opening so that the pockets' forbidden items are greyed before the player can move
    // them; closing lifts the lock again.
    lockBugsAndFishFromChest();
    if (Inventory* pockets = Inventory::instance()) {
        pockets->invOpen = true;
        pockets->openAndCloseInv();
        pockets->checkIfWindowIsNeeded();
    }
}

// --- Opening

void ChestWindow::openChestInWindow(int x, int y) {
    // Clears the stash and vehicle state first, because the change, refresh and close paths choose
    // their branch by these fields.
    isStash = false;
    stashShown = -1;
    isVehicleStorage = nullptr;
    vehicleShown = 0;
    ContainerManager* manager = ContainerManager::manage;
    Chest* record = manager ? manager->getChestForWindow(x, y, -1, -1) : nullptr;
    const std::string title = containerTitle(x, y);
    if (manager && manager->containerKindAt(x, y, -1, -1).fishPond)
        OpenFishPond();
    else
        CloseFishPond();
    if (!record) return;
    currentlyOpenedChest = record;
    shownX = x;
    shownY = y;
    fillFrom(record->itemIds, record->itemStacks);
    showWindow(title);
    fedNote_ = !record->slotEmpty(FishPondManager::kFoodSlot);
}

void ChestWindow::openStashInWindow(int stashId) {
    ContainerManager* manager = ContainerManager::manage;
    // An id outside the stash list opens nothing and leaves the present window state untouched.
    if (!manager || stashId < 0 || stashId >= static_cast<int>(manager->privateStashes.size())) return;
    isVehicleStorage = nullptr;
    vehicleShown = 0;
    isStash = true;
    stashShown = stashId;
    // Points into the privateStashes vector, so the vector must not be cleared or grown while the
    // stash is open. Closing writes through this pointer.
    currentlyOpenedChest = &manager->privateStashes[static_cast<std::size_t>(stashId)];
    CloseFishPond();
    shownX = currentlyOpenedChest->xPos;
    shownY = currentlyOpenedChest->yPos;
    fillFrom(currentlyOpenedChest->itemIds, currentlyOpenedChest->itemStacks);
    showWindow(TransLoaderHalper::ToTrans("My Travel Bag"));
}

void ChestWindow::openVehicleStorage(VehicleStorage* storage) {
    if (!storage) return;
    isStash = false;
    stashShown = -1;
    currentlyOpenedChest = nullptr;
    isVehicleStorage = storage;
    const NetworkIdentity* identity = storage->object().get<NetworkIdentity>();
    // The network id is kept beside the pointer: requests and refreshes name the vehicle by it,
    // and onFrame uses it to check that the vehicle can still be found. It is 0 when the object
    // has no identity.
    vehicleShown = identity ? identity->netId() : 0;
    CloseFishPond();
    fillFrom(storage->invSlots, storage->invSlotStacks);
    showWindow(TransLoaderHalper::ToTrans("Vehicle Storage"));
}

// --- Changes

void ChestWindow::makeALocalChange(int slotNo) {
    InventorySlot& s = chestSlots[static_cast<std::size_t>(slotNo)];
    // Three guards keep out changes that are not the player's: a slot being filled quietly, a
    // closed window, and a refresh in progress.
    if (s.chestSlotNo < 0 || !chestWindowOpen || !localChangeMade) return;
    auto& before = shown_[static_cast<std::size_t>(slotNo)];
    // An update that leaves the same item and amount is dropped here, so no request goes out for
    // it.
    if (before.first == s.itemNo && before.second == s.stack) return;
    // The old content is copied before it is overwritten, because the request must carry both. If
    // a slot showed item 5 with 10 and the player adds 3, shown_ becomes (5, 13) and the host is
    // sent 5, 13, 5, 10.
    const auto seen = before;
    before = {s.itemNo, s.stack};
    // A stash needs no request; its slots are copied into the record by closeChestInWindow.
    if (isStash) return;
    CharPickUp* pickUp = localPickUp();
    if (!pickUp) return;
    if (isVehicleStorage) {
        // Vehicle changes are not entered in sent_, so they have no echo to wait for and a vehicle
        // refresh has no pending slots to spare.
        pickUp->CmdChangeOneInVehicleStorage(vehicleShown, slotNo, s.itemNo, s.stack);
        return;
    }
    if (!currentlyOpenedChest) return;
    // Recorded before the command goes out, so the entry is already there when an answer arrives.
    sent_.push_back({slotNo, s.itemNo, s.stack});
    // Greys the slots at once instead of at the next frame; onFrame then recomputes the flag each
    // frame while the window is open.
    for (InventorySlot& slot : chestSlots) slot.disabledForGive = true;
    pickUp->CmdChangeOneInChest(shownX, shownY, slotNo, s.itemNo, s.stack, seen.first, seen.second);
}

void ChestWindow::answerEcho(const Chest& record, int slot) {
    // Settles at most one request per call: the first with this slot, item and amount. An empty
    // slot is compared with amount 0, whatever amount the record holds for it.
    const int id = record.idAt(slot), amount = record.stackAt(slot);
    for (auto it = sent_.begin(); it != sent_.end(); ++it)
        if (it->slot == slot && it->id == id && it->amount == (id < 0 ? 0 : amount)) {
            sent_.erase(it);
            return;
        }
}

void ChestWindow::refreshOpenWindow(int x, int y, int houseX, int houseY) {
    if (!chestWindowOpen) {
        // Closed before the host answered: its echoes still settle what was sent from here.
        const Chest* record = ContainerManager::manage && !sent_.empty() && shownX == x && shownY == y
                                  ? ContainerManager::manage->getChestForWindow(x, y, houseX, houseY)
                                  : nullptr;
        if (record)
            for (int i = 0; i < Chest::slots; ++i) answerEcho(*record, i);
        return;
    }
    if (isStash || isVehicleStorage || !currentlyOpenedChest) return;
    // A refresh for another container, or for the same tile numbers in another house, must not
    // redraw this window.
    if (!ContainerManager::checkIfChestIsInsideAndInThisHouse(houseX, houseY, *currentlyOpenedChest) ||
        currentlyOpenedChest->xPos != x || currentlyOpenedChest->yPos != y)
        return;
    // Blocks makeALocalChange for the whole loop; it must be set back to true afterwards or the
    // player's later moves would not be sent.
    localChangeMade = false;
    for (int i = 0; i < Chest::slots; ++i) {
        const int id = currentlyOpenedChest->idAt(i), amount = currentlyOpenedChest->stackAt(i);
        // The echo is settled before the pending test, so a slot whose last request has just been
        // answered can be redrawn in the same pass.
        answerEcho(*currentlyOpenedChest, i);
        const bool pending = std::any_of(sent_.begin(), sent_.end(), [i](const Sent& s) { return s.slot == i; });
        const InventorySlot& s = chestSlots[static_cast<std::size_t>(i)];
        // A slot with a request still waiting keeps the player's view. If 13 and then 15 were sent
        // for one slot, the echo of 13 removes the first entry, and the second keeps the slot from
        // jumping back to 13.
        if (!pending && (s.itemNo != id || s.stack != amount)) setQuietly(i, id, amount);
    }
    localChangeMade = true;
}

void ChestWindow::refreshOpenWindow(std::uint32_t vehicleNetId) {
    // The id must match the vehicle shown, since refreshes for other vehicles can arrive while
    // this one is open.
    if (!chestWindowOpen || !isVehicleStorage || vehicleShown != vehicleNetId) return;
    localChangeMade = false;
    for (int i = 0; i < Chest::slots; ++i) {
        const int id = isVehicleStorage->invSlots[static_cast<std::size_t>(i)];
        const int amount = isVehicleStorage->invSlotStacks[static_cast<std::size_t>(i)];
        const InventorySlot& s = chestSlots[static_cast<std::size_t>(i)];
        if (s.itemNo != id || s.stack != amount) setQuietly(i, id, amount);
    }
    localChangeMade = true;
}

void ChestWindow::takeBackRefusedChange(int x, int y, int slot, int seenId, int seenAmount, int wroteId,
                                        int wroteAmount) {
    // Removes one matching request, which ends its wait. The items are still put right when none
    // matches, since the amounts come from the arguments and not from sent_.
    for (auto it = sent_.begin(); it != sent_.end(); ++it)
        if (it->slot == slot && it->id == wroteId && it->amount == wroteAmount) {
            sent_.erase(it);
            break;
        }
    // The move gave this player what the slot held (seen) and took what it was set to (wrote).
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* seenDef = pockets ? pockets->item(seenId) : nullptr;
    // For the same stackable item only the difference moved. Seen 10 and wrote 13 gives 3 back to
    // the player; seen 10 and wrote 4 takes 6 out of the pockets again.
    if (seenId == wroteId && seenDef && seenDef->checkIfStackable()) {
        if (wroteAmount > seenAmount)
            giveBack(wroteId, wroteAmount - seenAmount);
        else if (seenAmount > wroteAmount)
            takeOut(seenId, seenAmount - wroteAmount);
    } else {
        // Different items, or one that does not stack, were exchanged whole. The item received is
        // taken out first, which can free the room the returned one needs. An id of -1 stands for
        // an empty side and is skipped.
        if (seenId >= 0) takeOut(seenId, seenAmount);
        if (wroteId >= 0) giveBack(wroteId, wroteAmount);
    }
    // The items are settled even if the window has been closed or shows another container; only
    // the redraw depends on this place being on screen.
    if (chestWindowOpen && currentlyOpenedChest && !isStash && shownX == x && shownY == y) {
        const bool pending = std::any_of(sent_.begin(), sent_.end(), [slot](const Sent& s) { return s.slot == slot; });
        localChangeMade = false;
        if (!pending) setQuietly(slot, currentlyOpenedChest->idAt(slot), currentlyOpenedChest->stackAt(slot));
        localChangeMade = true;
    }
    playSound(&GameSounds::buttonCantPressSound);
}

void ChestWindow::giveBack(int id, int amount) {
    Inventory* pockets = Inventory::instance();
    if (!pockets || id < 0) return;
    // Tries three places in turn: the pockets, the drag slot if it is empty, then the owed_ queue,
    // which onFrame retries each frame. The items are not dropped when the pockets are full.
    if (pockets->addItemToInventory(id, amount, false)) return;
    if (pockets->dragSlot.isEmpty()) {
        pockets->dragSlot.updateSlotContentsAndRefresh(id, amount);
        return;
    }
    owed_.push_back({id, amount});
}

int ChestWindow::takeOut(int id, int amount) {
    Inventory* pockets = Inventory::instance();
    if (!pockets || id < 0) return 0;
    const InventoryItem* def = pockets->item(id);
    // An item that does not stack, or is unknown, counts as one per slot whatever its stack number
    // says, so its slot is emptied instead of reduced.
    const bool whole = !def || !def->checkIfStackable();
    InventorySlot& hand = pockets->dragSlot;
    int left = whole ? 1 : amount;
    // The drag slot is searched before the pockets, since an item just taken from the container
    // may still be held there.
    if (hand.itemNo == id) {
        const int taken = whole ? 1 : std::min(left, hand.stack);
        if (whole)
            hand.empty();
        else
            hand.updateSlotContentsAndRefresh(id, hand.stack - taken);
        left -= taken;
    }
    for (InventorySlot& slot : pockets->invSlots) {
        if (left <= 0) break;
        if (slot.itemNo != id) continue;
        const int taken = whole ? 1 : std::min(left, slot.stack);
        if (whole)
            slot.empty();
        else
            slot.updateSlotContentsAndRefresh(id, slot.stack - taken);
        left -= taken;
    }
    // The player may have used or dropped some items before the refusal came. The shortfall is
    // logged and returned; with 6 to take and 4 found, left is 2.
    if (left > 0) log::warn("ChestWindow: {} of item {} taken back were no longer in the pockets", left, id);
    pockets->pocketsChanged.raise();
    return left;
}

// --- The player's moves

bool ChestWindow::forbiddenInStorage(int itemId) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* def = pockets ? pockets->item(itemId) : nullptr;
    // An unknown item has no definition and is not forbidden.
    return def && (def->bug || def->fish || def->isDeed);
}

void ChestWindow::quickMoveIntoChest(InventorySlot& pocketSlot) {
    Inventory* pockets = Inventory::instance();
    if (!pockets || !chestWindowOpen || pocketSlot.isEmpty()) return;
    if (waitingForHost() || forbiddenInStorage(pocketSlot.itemNo) || pocketSlot.disabledForGive)
        return playSound(&GameSounds::buttonCantPressSound);
    const InventoryItem* def = pockets->item(pocketSlot.itemNo);
    // A stackable item joins the first slot that already holds it; otherwise the search for an
    // empty slot below decides. The change handler of the slot sends the request, so nothing is
    // sent from here.
    if (def && def->checkIfStackable())
        for (InventorySlot& s : chestSlots)
            if (s.itemNo == pocketSlot.itemNo) {
                // The sum is made in 64 bits and capped at the largest int, because adding two
                // large stacks as int would overflow.
                s.updateSlotContentsAndRefresh(s.itemNo,
                                               static_cast<int>(std::min<std::int64_t>(
                                                   static_cast<std::int64_t>(s.stack) + pocketSlot.stack, 2147483647)));
                pocketSlot.empty();
                playSound(&GameSounds::inventorySound);
                pockets->equipNewSelectedSlot();
                return;
            }
    for (InventorySlot& s : chestSlots)
        if (s.isEmpty()) {
            pockets->swapSlots(pocketSlot, s);
            pockets->equipNewSelectedSlot();
            return;
        }
    // Reached when no slot holds a matching stack and none is empty; the item stays in the
    // pockets.
    playSound(&GameSounds::buttonCantPressSound);
}

void ChestWindow::autoStackIntoChest() {
    Inventory* pockets = Inventory::instance();
    if (!pockets || !chestWindowOpen || waitingForHost()) return playSound(&GameSounds::buttonCantPressSound);
    bool moved = false;
    for (int i = 0; i < Chest::slots; ++i) {
        InventorySlot& s = chestSlots[static_cast<std::size_t>(i)];
        const InventoryItem* def = pockets->item(s.itemNo);
        if (!def || !def->checkIfStackable()) continue;
        // Counted afresh for each slot. If two slots hold the same item, the first takes all of it
        // and the second finds 0 and is skipped.
        const int n = pockets->getAmountOfItemInAllSlots(s.itemNo);
        if (n <= 0) continue;
        const int id = s.itemNo;
        s.updateSlotContentsAndRefresh(
            id, static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(s.stack) + n, 2147483647)));
        pockets->removeAmountOfItem(id, n);
        moved = true;
    }
    if (!moved) playSound(&GameSounds::buttonCantPressSound);
    pockets->equipNewSelectedSlot();
}

void ChestWindow::PressQuickStackButtonWithControl() {
    // The control does nothing while the button is hidden, so it follows the same visibility as a
    // click.
    if (chestWindowOpen && quickStackButton && quickStackButton->object().activeInHierarchy()) autoStackIntoChest();
}

void ChestWindow::lockBugsAndFishFromChest() {
    // Writes the flag for each pocket slot both ways, so a mark left from an earlier content is
    // cleared as well.
    if (Inventory* pockets = Inventory::instance())
        for (InventorySlot& slot : pockets->invSlots) slot.disabledForGive = forbiddenInStorage(slot.itemNo);
}

void ChestWindow::unlockAllSlots() {
    if (Inventory* pockets = Inventory::instance())
        for (InventorySlot& slot : pockets->invSlots) slot.disabledForGive = false;
}

// --- Closing

void ChestWindow::closeChestInWindow() {
    // Makes a second call harmless, since the close button, the pockets closing and a vehicle
    // leaving can each lead here.
    if (!chestWindowOpen) return;
    if (currentlyOpenedChest && !isStash && !isVehicleStorage)
        if (auto* sharer = NetworkMapSharer::Instance; sharer && sharer->localChar)
            sharer->localChar->CmdCloseChest(shownX, shownY);
    // A stash's contents live only in this window until it closes. A container's record is the
    // host's (or the host's copy), changed by the host alone: copying the window's last view back
    // would undo a change that arrived after it.
    if (isStash && currentlyOpenedChest)
        for (int i = 0; i < Chest::slots; ++i)
            currentlyOpenedChest->setSlot(i, chestSlots[static_cast<std::size_t>(i)].itemNo,
                                          chestSlots[static_cast<std::size_t>(i)].stack);
    // Cleared only after the close command and the stash copy, which need these fields. shownX,
    // shownY and sent_ are kept, so refreshOpenWindow can still match late echoes to this
    // container.
    currentlyOpenedChest = nullptr;
    isVehicleStorage = nullptr;
    vehicleShown = 0;
    isStash = false;
    stashShown = -1;
    chestWindowOpen = false;
    if (chestWindow) chestWindow->setActive(false);
    unlockAllSlots();
    if (Inventory* pockets = Inventory::instance()) {
        pockets->invOpen = false;
        pockets->openAndCloseInv();
        pockets->checkIfWindowIsNeeded();
    }
}

void ChestWindow::onFrame() {
    Inventory* pockets = Inventory::instance();
    // Items a refused change owed this player go into the pockets as soon as there is room.
    while (!owed_.empty() && pockets && pockets->addItemToInventory(owed_.front().id, owed_.front().amount, false))
        owed_.pop_front();
    if (!chestWindowOpen) return;
    // The pockets closing (their key or button) closes the storage with them.
    if (pockets && !pockets->invOpen) return closeChestInWindow();
    if (isVehicleStorage) {
        // A vehicle driven off, or gone, takes its storage window with it.
        const auto* sharer = NetworkMapSharer::Instance;
        // Looked up again by network id each frame, so a vehicle that has gone gives null here and
        // the stored pointer need not be followed to find out.
        VehicleStorage* storage = ContainerManager::findVehicleStorage(vehicleShown);
        if (!storage || (sharer && sharer->localChar &&
                         glm::distance(storage->object().position(), sharer->localChar->object().position()) > 8))
            return closeChestInWindow();
    }
    // While the host has a change of this player's to answer, the slots wait greyed: a move made now
    // would start from contents the host may be about to refuse.
    const bool waiting = waitingForHost();
    for (InventorySlot& slot : chestSlots) slot.disabledForGive = waiting;
    // Runs each frame while a pond is shown, so its information follows the slots as they change.
    if (pondMode) ShowAppropriateFishPondInfo();
}

} // namespace fm
