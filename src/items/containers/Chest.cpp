/*
 * Holds a container's contents as two parallel lists, item ids and stack numbers, and moves them
 * to and from a save record. An empty slot is id -1 with stack 0, and a house position of -1, -1
 * means outdoors. Loading runs through soundContents first, then toChest, and the rebuilt chest
 * joins one of the container manager's two lists.
 */
#include "items/containers/Chest.h"

#include "items/catalogue/Inventory.h"
#include "items/containers/ContainerManager.h"
#include "time/RealWorldTimeLight.h"

#include <algorithm>
#include <limits>

namespace fm {
namespace {
bool mineActive() { return RealWorldTimeLight::time && RealWorldTimeLight::time->underGround; }
bool visitingActive() { return RealWorldTimeLight::time && RealWorldTimeLight::time->offIsland; }
} // namespace

Chest::Chest(int x, int y) : xPos(x), yPos(y), itemIds(slots, -1), itemStacks(slots, 0) {}

bool Chest::IsOnCorrectLevel() const {
    if (mineActive()) return placedInWorldLevel == static_cast<int>(ChestLevel::Mine);
    if (visitingActive()) return placedInWorldLevel == static_cast<int>(ChestLevel::VisitingIsland);
    return false;
}

void Chest::SetCorrectLevel() {
    // The mine is tested first, so it wins if both flags are set; with no clock object the chest
    // counts as on the island.
    placedInWorldLevel = static_cast<int>(mineActive()       ? ChestLevel::Mine
                                          : visitingActive() ? ChestLevel::VisitingIsland
                                                             : ChestLevel::Island);
}

int Chest::GetAmountOfItemInside(int checkingId) const {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* def = pockets ? pockets->item(checkingId) : nullptr;
    // A tool or fuelled item counts as one per slot, whatever its stack number says. Other items
    // add their stacks, a negative one as 0: slots of 20, 5 and -2 make 25.
    const bool onePerSlot = def && (def->isATool || def->hasFuel);
    std::int64_t total = 0;
    for (int i = 0; i < slots; ++i)
        if (idAt(i) == checkingId) total += onePerSlot ? 1 : std::max(0, stackAt(i));
    // The sum is kept in 64 bits and capped here, so several huge stacks cannot overflow the int.
    return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
}

void Chest::SetNewChestPosition(int newX, int newY, int newHouseX, int newHouseY) {
    // A move also resets the looking-inside count, while the contents stay as they are.
    playingLookingInside = 0;
    xPos = newX;
    yPos = newY;
    insideX = newHouseX;
    insideY = newHouseY;
    inside = newHouseX != -1 && newHouseY != -1;
}

bool Chest::IsAutoSorter() const {
    const ContainerManager* manager = ContainerManager::manage;
    return manager && manager->containerKindAt(xPos, yPos, insideX, insideY).autoSorter;
}

void Chest::clear() {
    itemIds.assign(slots, -1);
    itemStacks.assign(slots, 0);
}

void Chest::setSlot(int slot, int id, int amount) {
    if (!validChestSlot(slot)) return;
    itemIds[static_cast<std::size_t>(slot)] = id;
    // A negative id forces the stack to 0, so an emptied slot never keeps an old amount.
    itemStacks[static_cast<std::size_t>(slot)] = id < 0 ? 0 : amount;
}

bool soundContents(const std::vector<std::int32_t>& ids, const std::vector<std::int32_t>& stacks) {
    // toChest indexes both lists up to `Chest::slots` without checking, so the sizes must match
    // exactly.
    if (ids.size() != static_cast<std::size_t>(Chest::slots) || stacks.size() != ids.size()) return false;
    const Inventory* pockets = Inventory::instance();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == -1) continue;
        // Without a catalogue, only a wholly empty container passes.
        if (!pockets || !pockets->item(ids[i]) || stacks[i] < 0) return false;
    }
    return true;
}

void ChestSave::SaveChestDetails(const Chest& chest) {
    itemId = chest.itemIds;
    itemStack = chest.itemStacks;
    xPos = chest.xPos;
    yPos = chest.yPos;
    houseX = chest.insideX;
    houseY = chest.insideY;
}

bool ChestSave::isSound() const { return soundContents(itemId, itemStack); }

// Call only after isSound has passed.
Chest ChestSave::toChest() const {
    Chest chest(xPos, yPos);
    for (int i = 0; i < Chest::slots; ++i)
        chest.setSlot(i, itemId[static_cast<std::size_t>(i)], itemStack[static_cast<std::size_t>(i)]);
    if (houseX != -1 && houseY != -1) chest.SetNewChestPosition(xPos, yPos, houseX, houseY);
    return chest;
}

bool ChestSave::LoadChestDetails() const {
    ContainerManager* manager = ContainerManager::manage;
    // A refused record leaves the manager's list untouched.
    if (!manager || !isSound()) return false;
    manager->activeChests.push_back(toChest());
    return true;
}

bool ChestSave::LoadStash() const {
    ContainerManager* manager = ContainerManager::manage;
    if (!manager || !isSound()) return false;
    manager->privateStashes.push_back(toChest());
    return true;
}

} // namespace fm
