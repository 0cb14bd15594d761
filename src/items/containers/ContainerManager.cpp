/*
 * Finds, makes and changes container records on the host and mirrors them on clients. A record is
 * looked up by tile, house and active level, and made on first use, with an older file read where
 * there is one. An open lists the viewer in openedBy_, raises the record's viewer count and sends
 * the contents to the asker; a close undoes the first two, so opens and closes have to pair up. A
 * player's slot change is compared with the record, then either written and announced or refused.
 * The receivers at the end update a client's copy before they redraw the window.
 */
#include "items/containers/ContainerManager.h"

#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ChestWindow.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "time/RealWorldTimeLight.h"
#include "trade/crafting/CraftingManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(ContainerManager)

ContainerManager* ContainerManager::manage = nullptr;

namespace {
// Without a RealWorldTimeLight the answer is false, so lookups then fall to the island's list.
bool offLevelActive() {
    return RealWorldTimeLight::time && (RealWorldTimeLight::time->underGround || RealWorldTimeLight::time->offIsland);
}
bool outdoors(int houseX, int houseY) { return houseX == -1 && houseY == -1; }
bool contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
} // namespace

// An empty slot passes with whatever amount comes along, so callers set that amount to 0
// themselves. An item needs a loaded catalogue that knows its id; an amount of 0 is accepted for
// it.
bool validSlotContent(int id, int amount) {
    if (id == -1) return true;
    const Inventory* pockets = Inventory::instance();
    return pockets && pockets->item(id) && amount >= 0;
}

void ContainerManager::onCreate() {
    if (!manage) manage = this;
    // The handler captures this, so onDestroy has to unsubscribe it before the manager goes.
    leaving_ = Network::clientLeaving().subscribe(this, [this](ConnectionId c) { closeAllOpenedBy(c); });
}

void ContainerManager::onDestroy() {
    Network::clientLeaving().unsubscribe(leaving_);
    // Another manager may have taken the place since, in onStartClient or onStartServer; its
    // pointer must stay.
    if (manage == this) manage = nullptr;
}

void ContainerManager::closeAllOpenedBy(ConnectionId connection) {
    // A player who leaves with a container open closes it, so its lid and its sorter are not held.
    std::vector<OpenedBy> open;
    // The matches are copied out first because playerCloseChestBy erases from openedBy_, which
    // would invalidate a loop running over it.
    for (const OpenedBy& o : openedBy_)
        if (o.connection == connection) open.push_back(o);
    for (const OpenedBy& o : open) playerCloseChestBy(connection, o.x, o.y, o.houseX, o.houseY);
}

void ContainerManager::playerCloseChestBy(ConnectionId connection, int x, int y, int houseX, int houseY) {
    auto it = std::find_if(openedBy_.begin(), openedBy_.end(), [&](const OpenedBy& o) {
        return o.connection == connection && o.x == x && o.y == y && o.houseX == houseX && o.houseY == houseY;
    });
    // A close without a matching open is ignored, so one player can't lower the viewer count that
    // another player holds up. One call removes one entry: a container listed twice for a
    // connection needs two closes.
    if (it == openedBy_.end()) return;
    openedBy_.erase(it);
    playerCloseChest(x, y, houseX, houseY);
}

void ContainerManager::onStartClient() {
    // The manager that shares the game is the one every request and call reaches.
    manage = this;
}

void ContainerManager::onStartServer() {
    manage = this;
    // The container file of a slot loaded in the current format is read by the save system, which
    // hands the stored set to loadAllChests.
}

// The host keeps its records here, since they are the originals and not copies. The window is
// closed on either side.
void ContainerManager::onStopNetwork() {
    // A client's copies are of the host it has left; the next host sends its own.
    if (!Network::isHost()) {
        activeChests.clear();
        nonSavedChests.clear();
    }
    if (ChestWindow::chests && ChestWindow::chests->chestWindowOpen) ChestWindow::chests->closeChestInWindow();
}

bool ContainerManager::checkIfChestIsInsideAndInThisHouse(int houseX, int houseY, const Chest& chest) {
    // Outdoor and indoor records may share x and y (interior cells are 0..24): an exact house match
    // keeps a house's containers apart from those outdoors and from every other house's.
    return chest.insideX == houseX && chest.insideY == houseY;
}

std::list<Chest>& ContainerManager::listForActiveLevel() { return offLevelActive() ? nonSavedChests : activeChests; }

// Looks only in the active level's list. Off the island a record must also belong to the level now
// active, because containers of different levels share nonSavedChests and may have the same x and
// y.
Chest* ContainerManager::findChest(int x, int y, int houseX, int houseY) {
    if (offLevelActive()) {
        for (Chest& chest : nonSavedChests)
            if (checkIfChestIsInsideAndInThisHouse(houseX, houseY, chest) && chest.xPos == x && chest.yPos == y &&
                chest.IsOnCorrectLevel())
                return &chest;
        return nullptr;
    }
    for (Chest& chest : activeChests)
        if (checkIfChestIsInsideAndInThisHouse(houseX, houseY, chest) && chest.xPos == x && chest.yPos == y)
            return &chest;
    return nullptr;
}

// The record is returned by value and belongs to no list yet; the caller lists it. The house is
// set before the older files are read into the record.
Chest ContainerManager::getChestSaveOrCreateNewOne(int x, int y, int houseX, int houseY) {
    Chest record(x, y);
    if (!outdoors(houseX, houseY)) record.SetNewChestPosition(x, y, houseX, houseY);
    readOldChestFiles(record, houseX, houseY);
    return record;
}

// The returned reference points into a std::list, so it holds until that record itself is removed,
// even when others are added.
Chest& ContainerManager::findOrMake(int x, int y, int houseX, int houseY) {
    if (Chest* found = findChest(x, y, houseX, houseY)) return *found;
    Chest made = getChestSaveOrCreateNewOne(x, y, houseX, houseY);
    if (offLevelActive()) {
        // The level is stamped before listing; findChest tests it off the island and would
        // otherwise miss the record, so that the next call made a second one.
        made.SetCorrectLevel();
        nonSavedChests.push_back(std::move(made));
        return nonSavedChests.back();
    }
    activeChests.push_back(std::move(made));
    return activeChests.back();
}

// Repeats the search instead of calling findChest, which would look in nonSavedChests while the
// mine or the visiting island is active.
Chest& ContainerManager::getChestForRecycling(int x, int y, int houseX, int houseY) {
    for (Chest& chest : activeChests)
        if (checkIfChestIsInsideAndInThisHouse(houseX, houseY, chest) && chest.xPos == x && chest.yPos == y)
            return chest;
    activeChests.push_back(getChestSaveOrCreateNewOne(x, y, houseX, houseY));
    return activeChests.back();
}

// Every flag stays false when the place can't be looked at or its object has no container part.
// The map check comes before the tile lookup, so coordinates from a request can't index outside
// the grid. A stash or pond has container set as well as its own flag.
ContainerKind ContainerManager::containerKindAt(int x, int y, int houseX, int houseY) const {
    ContainerKind kind;
    // House interiors are not kept on this peer yet, so only outdoor tiles can be looked at.
    if (!outdoors(houseX, houseY)) return kind;
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y) || world->onTileMap.empty()) return kind;
    const TileObjectSettings* rules = world->getTileObjectSettings(x, y);
    if (!rules || !rules->hasChest) return kind;
    kind.container = true;
    kind.autoSorter = contains(autoSorterObjects, rules->key);
    kind.stash = contains(stashObjects, rules->key);
    kind.fishPond = contains(fishPondObjects, rules->key);
    return kind;
}

// Stashes are left out because they belong to each peer alone; the host has no shared record to
// open for them.
bool ContainerManager::isContainerPlace(int x, int y, int houseX, int houseY) const {
    const ContainerKind kind = containerKindAt(x, y, houseX, houseY);
    return kind.container && !kind.stash;
}

// --- Opening

void ContainerManager::openChestFromServer(ConnectionId connection, int x, int y, int houseX, int houseY) {
    if (!isContainerPlace(x, y, houseX, houseY)) return;
    // The record has to exist before playerOpenedChest, which only searches and returns without
    // counting when it finds none.
    Chest& record = findOrMake(x, y, houseX, houseY);
    playerOpenedChest(x, y, houseX, houseY);
    openedBy_.push_back({connection, x, y, houseX, houseY});
    TargetOpenChest(connection, x, y, record.itemIds, record.itemStacks);
}

void ContainerManager::playerOpenedChest(int x, int y, int houseX, int houseY) {
    Chest* record = findChest(x, y, houseX, houseY);
    if (!record) return;
    const int players = NetworkNavMesh::nav ? std::max(1, NetworkNavMesh::nav->getPlayerCount()) : 1;
    // The count never exceeds the number of players, taken as at least 1. With two players and a
    // count of 2, another open leaves it at 2.
    record->playingLookingInside = std::clamp(record->playingLookingInside + 1, 0, players);
    if (!NetworkMapSharer::Instance) return;
    if (outdoors(houseX, houseY))
        NetworkMapSharer::Instance->RpcGiveOnTileStatus(1, x, y);
    else
        NetworkMapSharer::Instance->RpcGiveOnTileStatusInside(1, x, y, houseX, houseY);
}

void ContainerManager::playerCloseChest(int x, int y, int houseX, int houseY) {
    Chest* record = findChest(x, y, houseX, houseY);
    if (!record) return;
    record->playingLookingInside -= 1;
    // On the island a sorter sorts after every close; it waits for the last viewer itself.
    if (!offLevelActive() && record->IsAutoSorter()) startRoutine(AutoSortItemsIntoNearbyChests(record));
    // Only the last close sends status 0. With two viewers the first close goes from 2 to 1 and
    // stops here; the second reaches 0 and tells the peers. A count below 0 is set back to 0.
    if (record->playingLookingInside > 0) return;
    record->playingLookingInside = 0;
    if (!NetworkMapSharer::Instance) return;
    if (outdoors(houseX, houseY))
        NetworkMapSharer::Instance->RpcGiveOnTileStatus(0, x, y);
    else
        NetworkMapSharer::Instance->RpcGiveOnTileStatusInside(0, x, y, houseX, houseY);
}

// --- Changing

bool ContainerManager::changeSlotInChest(int x, int y, int slot, int id, int amount, int houseX, int houseY) {
    if (!validChestSlot(slot) || !validSlotContent(id, amount)) return false;
    if (id == -1) amount = 0;
    if (Chest* record = findChest(x, y, houseX, houseY)) record->setSlot(slot, id, amount);
    RpcRefreshOpenedChest(x, y, slot, id, amount, houseX, houseY);
    return true;
}

// Example: a slot holds (5, 10) and two players both saw that. The first writes (-1, 0), which
// matches and is applied. The second also claims to have seen (5, 10), but the slot now holds (-1,
// 0), so that change is refused and its sender gets the real content along with its own seen and
// written values.
void ContainerManager::changeSlotFromPlayer(ConnectionId connection, int x, int y, int slot, int id, int amount,
                                            int seenId, int seenAmount, int houseX, int houseY) {
    if (!validChestSlot(slot) || !validSlotContent(id, amount)) return;
    Chest* record = findChest(x, y, houseX, houseY);
    if (!record) return;
    if (id == -1) amount = 0;
    // Empty slots are written as (-1, 0), so a seen (-1, 7) would fail the comparison below
    // although both mean empty.
    if (seenId == -1) seenAmount = 0;
    // A slot change states the slot's whole new content. Two players moving the same stack at once
    // would both get it, so a change is applied only over the content its sender saw; otherwise the
    // sender hears the real content and takes its own move back.
    // A pond's fish go in and out by hand and rod only; its window reaches the food and the nursery.
    const bool pondRefuses =
        houseX == -1 && houseY == -1 && containerKindAt(x, y, -1, -1).fishPond && !pondSlotTakes(slot, id);
    if (pondRefuses || record->idAt(slot) != seenId || record->stackAt(slot) != seenAmount) {
        TargetRefuseChestChange(connection, x, y, slot, record->idAt(slot), record->stackAt(slot), seenId, seenAmount,
                                id, amount);
        return;
    }
    changeSlotInChest(x, y, slot, id, amount, houseX, houseY);
}

// Changes no record itself; the clearing is done by onClearChest when the call is received.
void ContainerManager::clearWholeContainer(int x, int y, int houseX, int houseY) {
    RpcClearChest(x, y, houseX, houseY);
}

bool ContainerManager::checkIfEmpty(int x, int y, int houseX, int houseY) {
    // On the island a record is made when none is listed, because an older file may still hold
    // items that a plain search would miss. Off the island no record counts as empty.
    const Chest* record = offLevelActive() ? findChest(x, y, houseX, houseY) : &findOrMake(x, y, houseX, houseY);
    if (!record) return true;
    return std::all_of(record->itemIds.begin(), record->itemIds.end(), [](int id) { return id == -1; });
}

// Sends contents without counting a viewer or adding to openedBy_, so no close has to follow. Off
// the island it does nothing.
void ContainerManager::SyncChestFromServerForCrafting(ConnectionId connection, int x, int y, int houseX, int houseY) {
    if (offLevelActive() || !isContainerPlace(x, y, houseX, houseY)) return;
    Chest& record = findOrMake(x, y, houseX, houseY);
    TargetUpdateChestForCrafting(connection, x, y, record.itemIds, record.itemStacks);
}

void ContainerManager::openStash(int stashId) {
    if (stashId < 0 || stashId > 1) return;
    if (privateStashes.empty()) loadStashes();
    // Both stashes are made whichever one is asked for, so either index is valid. Their positions
    // come from the size before the insert: the first gets (-1, -1), the second (-2, -2), neither
    // of them a tile on the map.
    while (privateStashes.size() < 2)
        privateStashes.emplace_back(-1 - static_cast<int>(privateStashes.size()),
                                    -1 - static_cast<int>(privateStashes.size()));
    if (ChestWindow::chests) ChestWindow::chests->openStashInWindow(stashId);
}

// --- Receivers

Chest* ContainerManager::takeCopy(int x, int y, const ChestArray& ids, const ChestArray& stacks) {
    // The local player stands outdoors until house interiors are kept on this peer.
    const int houseX = -1, houseY = -1;
    // The host's own record is the original, so the arrays are not written over it. The result is
    // null if that record is gone, and the callers then stop.
    if (Network::isHost()) return findChest(x, y, houseX, houseY);
    // Contents are checked before a copy is looked up or made, so a refused message leaves an
    // existing copy as it was.
    if (!soundContents(ids, stacks)) {
        log::warn("ContainerManager: refused the contents of ({}, {}): not 24 known items", x, y);
        return nullptr;
    }
    Chest* copy = findChest(x, y, houseX, houseY);
    if (!copy) {
        Chest made(x, y);
        made.SetCorrectLevel();
        std::list<Chest>& list = listForActiveLevel();
        list.push_back(std::move(made));
        copy = &list.back();
    }
    copy->itemIds = ids;
    copy->itemStacks = stacks;
    return copy;
}

void ContainerManager::onTargetOpenChest(ConnectionId, int x, int y, ChestArray ids, ChestArray stacks) {
    if (!WorldManager::isPositionOnMap(x, y)) return;
    // The copy is stored first because the window is given only the position, not the contents.
    if (!takeCopy(x, y, ids, stacks)) return;
    if (ChestWindow::chests) ChestWindow::chests->openChestInWindow(x, y);
}

void ContainerManager::onTargetUpdateChestForCrafting(ConnectionId, int x, int y, ChestArray ids, ChestArray stacks) {
    if (!WorldManager::isPositionOnMap(x, y)) return;
    if (!takeCopy(x, y, ids, stacks)) return;
    if (CraftingManager::manage) CraftingManager::manage->RefreshIfCraftingFromChest();
}

void ContainerManager::onRefreshOpenedChest(int x, int y, int slot, int id, int amount, int houseX, int houseY) {
    if (!validChestSlot(slot) || !validSlotContent(id, amount)) return;
    // The host wrote its record in changeSlotInChest before this call went out. A client that
    // never opened the container has no copy, and none is made for a single slot.
    if (!Network::isHost())
        if (Chest* copy = findChest(x, y, houseX, houseY)) copy->setSlot(slot, id, amount);
    if (ChestWindow::chests) ChestWindow::chests->refreshOpenWindow(x, y, houseX, houseY);
    if (CraftingManager::manage) CraftingManager::manage->RefreshIfCraftingFromChest();
}

void ContainerManager::onClearChest(int x, int y, int houseX, int houseY) {
    for (Chest& chest : activeChests)
        if (checkIfChestIsInsideAndInThisHouse(houseX, houseY, chest) && chest.xPos == x && chest.yPos == y) {
            chest.clear();
            break;
        }
    if (ChestWindow::chests) ChestWindow::chests->refreshOpenWindow(x, y, houseX, houseY);
}

void ContainerManager::onTargetRefuseChestChange(ConnectionId, int x, int y, int slot, int realId, int realAmount,
                                                 int seenId, int seenAmount, int wroteId, int wroteAmount) {
    // All three contents are checked, since the seen and written ones decide which items the
    // window gives back or takes away.
    if (!validChestSlot(slot) || !validSlotContent(realId, realAmount) || !validSlotContent(seenId, seenAmount) ||
        !validSlotContent(wroteId, wroteAmount))
        return;
    // The real content goes into the copy before the window takes the move back, so what it shows
    // again is the host's state.
    if (!Network::isHost())
        if (Chest* copy = findChest(x, y, -1, -1)) copy->setSlot(slot, realId, realAmount);
    if (ChestWindow::chests)
        ChestWindow::chests->takeBackRefusedChange(x, y, slot, seenId, seenAmount, wroteId, wroteAmount);
}

} // namespace fm
