// Containers that move: carried to another place with the hand trolley, kept in step when their
// house moves or they move inside it; and the crafting windows' counting and taking of ingredients
// from the containers around a work table.
#include "engine/net/Network.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ContainerManager.h"
#include "time/RealWorldTimeLight.h"

#include <algorithm>
#include <limits>

namespace fm {
namespace {
// Decides for the methods below which list they work on: true underground or off the island.
// Without a time object it is false, so activeChests is used.
bool offLevelActive() {
    return RealWorldTimeLight::time && (RealWorldTimeLight::time->underGround || RealWorldTimeLight::time->offIsland);
}
// The house the local player stands in: outdoors until house interiors are kept on this peer.
constexpr int localHouseX = -1, localHouseY = -1;
} // namespace

// Hands the record over by value, so the caller then holds the only copy and gives it back through
// PlaceChestBackIntoListAfterMove. If the active list has no match, the record comes from
// getChestSaveOrCreateNewOne and is not added to a list here.
Chest ContainerManager::ReturnChestAndRemoveFromListForChestMovement(int x, int y, int houseX, int houseY) {
    std::list<Chest>& list = offLevelActive() ? nonSavedChests : activeChests;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->isAt(x, y, houseX, houseY)) {
            // Moved out before the erase destroys the list's element; pointers to that element are
            // dead afterwards.
            Chest taken = std::move(*it);
            list.erase(it);
            return taken;
        }
    return getChestSaveOrCreateNewOne(x, y, houseX, houseY);
}

void ContainerManager::PlaceChestBackIntoListAfterMove(Chest record) {
    record.SetCorrectLevel();
    // Chosen by the level active now, which need not be the one the record was taken from.
    std::list<Chest>& list = offLevelActive() ? nonSavedChests : activeChests;
    // A record already at that tile and house is overwritten, so putting one back adds no second
    // record for the place.
    for (Chest& chest : list)
        if (chest.isAt(record.xPos, record.yPos, record.insideX, record.insideY)) {
            chest = std::move(record);
            return;
        }
    list.push_back(std::move(record));
}

std::vector<const Chest*> ContainerManager::carriedChests() const { return carried_; }

// Null and pointers already held are ignored, so one release undoes any number of holds. The list
// only borrows the records and does not keep them alive.
void ContainerManager::holdCarried(const Chest* record) {
    if (record && std::find(carried_.begin(), carried_.end(), record) == carried_.end()) carried_.push_back(record);
}

void ContainerManager::releaseCarried(const Chest* record) {
    carried_.erase(std::remove(carried_.begin(), carried_.end(), record), carried_.end());
}

// The island's record at exactly that place, made from its older file when there is none.
Chest& ContainerManager::islandRecordAt(int x, int y, int houseX, int houseY) {
    for (Chest& chest : activeChests)
        if (chest.isAt(x, y, houseX, houseY)) return chest;
    // Adding to a std::list moves no other element, so references returned earlier stay valid
    // until their own record is erased.
    activeChests.push_back(getChestSaveOrCreateNewOne(x, y, houseX, houseY));
    return activeChests.back();
}

void ContainerManager::moveHousePosForChest(int x, int y, int houseX, int houseY, int newHouseX, int newHouseY) {
    if (!Network::isHost()) return;
    // The record has to be found or loaded before the old save is deleted, since it may come from
    // that very file.
    islandRecordAt(x, y, houseX, houseY).SetNewChestPosition(x, y, newHouseX, newHouseY);
    deleteOldChestSaveIfFound(houseX, houseY, x, y);
}

void ContainerManager::moveChestInsideHousePositon(int houseX, int houseY, int x, int y, int newX, int newY) {
    if (!Network::isHost()) return;
    Chest& found = islandRecordAt(x, y, houseX, houseY);
    // Edited in place through the reference; x and y keep the old tile, which the deletion below
    // still needs.
    found.xPos = newX;
    found.yPos = newY;
    deleteOldChestSaveIfFound(houseX, houseY, x, y);
}

bool ContainerManager::CheckIfClientNeedsToRequestChest(int x, int y) const {
    return std::none_of(activeChests.begin(), activeChests.end(), [&](const Chest& chest) {
        return chest.xPos == x && chest.yPos == y &&
               checkIfChestIsInsideAndInThisHouse(localHouseX, localHouseY, chest);
    });
}

int ContainerManager::GetAmountOfItemsInChestForTable(int itemId, int x, int y) const {
    // Records sharing the tile are summed in 64 bits and capped at the largest int, so big stacks
    // cannot wrap to a negative count.
    std::int64_t total = 0;
    for (const Chest& chest : activeChests)
        if (chest.xPos == x && chest.yPos == y && checkIfChestIsInsideAndInThisHouse(localHouseX, localHouseY, chest))
            total += chest.GetAmountOfItemInside(itemId);
    return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
}

void ContainerManager::RemoveAmountOfItemsInChestForTable(int itemId, int removeAmount, int x, int y, int houseX,
                                                          int houseY) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* def = pockets ? pockets->item(itemId) : nullptr;
    if (!def || removeAmount <= 0) return;
    // For tools and fuelled items the stack number is not a count: a matching slot is emptied
    // whole and counts as one item.
    const bool onePerSlot = def->isATool || def->hasFuel;
    int left = removeAmount;
    for (Chest& chest : activeChests) {
        if (!chest.isAt(x, y, houseX, houseY)) continue;
        for (int slot = 0; slot < Chest::slots && left > 0; ++slot) {
            if (chest.idAt(slot) != itemId) continue;
            const int old = chest.stackAt(slot);
            int newAmount = 0, removed = 1;
            if (!onePerSlot) {
                // With 5 in the slot and 3 left to take, 2 stay and 3 are removed; with 8 left,
                // the slot empties, 5 are removed and 3 are sought in later slots.
                newAmount = std::clamp(old - left, 0, old);
                removed = old - newAmount;
            }
            changeSlotInChest(x, y, slot, newAmount == 0 ? -1 : itemId, newAmount, houseX, houseY);
            // changeSlotInChest writes the first record at the place; a second one is written here.
            chest.setSlot(slot, newAmount == 0 ? -1 : itemId, newAmount);
            left -= removed;
        }
        // If the containers run out first, the method ends without reporting the shortfall.
        if (left <= 0) return;
    }
}

} // namespace fm
