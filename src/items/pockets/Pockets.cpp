// The pockets: giving, taking, counting and selecting. Stack sums are made in 64 bits and held at
// the largest amount a slot can carry, so a huge gift never wraps a stack round to a debt.
#include "engine/core/Fault.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/status/StatusManager.h"
#include "progression/licences/LicenceManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "trade/catalogue/CatalogueManager.h"
#include "ui/notifications/NotificationManager.h"

#include <algorithm>
#include <climits>

namespace fm {
namespace {
constexpr int toolBeltLicence = 14, cargoLicence = 12;

int saturated(std::int64_t sum) { return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX)); }
} // namespace

void Inventory::createSlots() {
    invSlots.assign(static_cast<std::size_t>(numberOfSlots), InventorySlot{});
    setSlotsUnlocked(false);
}

int Inventory::usableQuickSlots() const { return 8 + LicenceManager::currentLevel(toolBeltLicence); }
// Each cargo level opens three more bag slots, so level 2 gives 30.
int Inventory::usableBagSlots() const { return 24 + 3 * LicenceManager::currentLevel(cargoLicence); }

// The first slotPerRow slots are the quick bar and the rest the bag, so a bag slot is judged by
// its index less slotPerRow. Contents are left alone: a slot that becomes locked keeps its item.
void Inventory::setSlotsUnlocked(bool updateBelt) {
    const int quick = usableQuickSlots(), bag = usableBagSlots();
    for (int i = 0; i < static_cast<int>(invSlots.size()); ++i) {
        InventorySlot& slot = invSlots[static_cast<std::size_t>(i)];
        slot.slotUnlocked = i < slotPerRow ? i < quick : i - slotPerRow < bag;
        if (updateBelt) slot.changed.raise();
    }
}

// Puts the whole amount into one slot: the first unlocked stack of the same item if it stacks,
// else the first empty unlocked slot. False means nothing was changed, and the hand moves rely on
// that to keep the source slot filled.
bool Inventory::addItemToInventory(int itemNo, int stackAmount, bool showNotification) {
    if (!isRealItem(itemNo) || stackAmount < 0) return false;
    if (itemNo == moneyItem) {
        changeWallet(stackAmount, stackAmount < 0);
        return true;
    }
    if (invSlots.empty()) return false;
    // Kept so that the character is re-equipped only when the selected slot gains a different
    // item; growing a stack already in hand leaves the held id as it was.
    const int heldBefore = invSlots[static_cast<std::size_t>(selectedSlot)].itemNo;
    InventorySlot* target = nullptr;
    if (item(itemNo)->checkIfStackable())
        for (auto& slot : invSlots)
            if (slot.slotUnlocked && slot.itemNo == itemNo) {
                target = &slot;
                break;
            }
    if (target) {
        target->updateSlotContentsAndRefresh(itemNo, saturated(std::int64_t{target->stack} + stackAmount));
    } else {
        for (auto& slot : invSlots)
            if (slot.slotUnlocked && slot.isEmpty()) {
                target = &slot;
                break;
            }
        if (!target) return false;
        target->updateSlotContentsAndRefresh(itemNo, stackAmount);
    }
    CatalogueManager::pickUpItem(itemNo);
    if (showNotification && NotificationManager::manage)
        NotificationManager::manage->createPickUpNotification(itemNo, stackAmount);
    if (invSlots[static_cast<std::size_t>(selectedSlot)].itemNo != heldBefore) equipNewSelectedSlot();
    pocketsChanged.raise();
    return true;
}

// The amount plays no part, because addItemToInventory puts any amount into a single slot. Money
// goes to the wallet and needs no slot.
bool Inventory::checkIfItemCanFit(int itemNo, int /*stackAmount*/) const {
    const InventoryItem* def = item(itemNo);
    if (def && itemNo == moneyItem) return true;
    for (const auto& slot : invSlots) {
        if (!slot.slotUnlocked) continue;
        if (slot.isEmpty() || (def && def->checkIfStackable() && slot.itemNo == itemNo)) return true;
    }
    return false;
}

bool Inventory::CheckIfFishOrBugCanFit() const {
    return std::any_of(invSlots.begin(), invSlots.end(), [](const auto& s) { return s.slotUnlocked && s.isEmpty(); });
}

// For fuel items and colour variants the stack is fuel or a variant number, so each slot counts as
// one: tools with 50, 20 and 0 fuel count as 3. Locked slots are counted too.
int Inventory::getAmountOfItemInAllSlots(int itemId) const {
    const InventoryItem* def = item(itemId);
    if (!def) return 0;
    const bool perSlot = def->hasFuel || def->hasColourVariation;
    std::int64_t total = 0;
    for (const auto& slot : invSlots)
        if (slot.itemNo == itemId) total += perSlot ? 1 : slot.stack;
    return saturated(total);
}

// Takes from the selected slot first, then from the front. Removing 5 with 2 in the selected slot
// and 10 in another empties the first and leaves 7 in the second. When fewer are held, all of them
// go and the shortfall is not reported.
void Inventory::removeAmountOfItem(int itemId, int amountToRemove) {
    const InventoryItem* def = item(itemId);
    if (!def || amountToRemove <= 0 || invSlots.empty()) return;
    const bool perSlot = def->hasFuel || def->hasColourVariation;
    int count = 0;
    // Takes from one slot; true once the whole amount is found.
    auto takeFrom = [&](InventorySlot& slot) {
        if (slot.itemNo != itemId) return false;
        if (perSlot) {
            ++count;
            slot.empty();
        } else if (slot.stack >= amountToRemove - count) {
            // Taking the exact stack writes 0, which refreshSlot turns into an empty slot.
            slot.updateSlotContentsAndRefresh(itemId, slot.stack - (amountToRemove - count));
            count = amountToRemove;
        } else {
            count += slot.stack;
            slot.empty();
        }
        return count >= amountToRemove;
    };
    InventorySlot& selected = invSlots[static_cast<std::size_t>(selectedSlot)];
    if (!takeFrom(selected))
        for (auto& slot : invSlots)
            if (takeFrom(slot)) break;
    equipNewSelectedSlot();
    pocketsChanged.raise();
}

// Wraps the selection at both ends, so quickSwitch can step it by one without checking: with 8
// usable slots, 8 becomes 0 and -1 becomes 7. Other methods index invSlots with selectedSlot
// directly and depend on this range.
void Inventory::equipNewSelectedSlot() {
    const int usable = usableQuickSlots();
    if (selectedSlot < 0) selectedSlot = usable - 1;
    if (selectedSlot >= usable) selectedSlot = 0;
    for (int i = 0; i < slotPerRow && i < static_cast<int>(invSlots.size()); ++i) {
        InventorySlot& slot = invSlots[static_cast<std::size_t>(i)];
        if (i == selectedSlot && !slot.isSelected) slot.selectInQuickSlot();
        if (i != selectedSlot && slot.isSelected) slot.deselectSlot();
    }
    if (localChar && !invSlots.empty())
        localChar->equipNewItem(invSlots[static_cast<std::size_t>(selectedSlot)].itemNo);
    pocketsChanged.raise();
}

void Inventory::consumeItemInHand() {
    if (invSlots.empty()) return;
    InventorySlot& slot = invSlots[static_cast<std::size_t>(selectedSlot)];
    const InventoryItem* def = item(slot.itemNo);
    if (!def) return;
    // The stack of a colour variant is its variant number; taking 1 off would change the variant
    // instead of using up the item.
    if (def->hasColourVariation)
        slot.empty();
    else
        slot.updateSlotContentsAndRefresh(slot.itemNo, slot.stack - 1);
    equipNewSelectedSlot();
}

// Overwrites the whole stack in the selected slot with one new item, at full fuel if it has fuel.
void Inventory::changeItemInHand(int newItemId) {
    const InventoryItem* def = item(newItemId);
    if (invSlots.empty() || !def) return;
    invSlots[static_cast<std::size_t>(selectedSlot)].updateSlotContentsAndRefresh(newItemId,
                                                                                  def->hasFuel ? def->fuelMax : 1);
    equipNewSelectedSlot();
}

void Inventory::useItemWithFuel() {
    if (invSlots.empty()) return;
    InventorySlot& slot = invSlots[static_cast<std::size_t>(selectedSlot)];
    const InventoryItem* def = item(slot.itemNo);
    if (!def || !def->hasFuel) return;
    // The diligent buff spares hand tools and the charged buff power tools, unless the item ignores both.
    constexpr int diligentBuff = 16, chargedBuff = 17;
    const StatusManager* status = StatusManager::manage;
    const int protection = def->isPowerTool ? chargedBuff : diligentBuff;
    if (!def->ignoreDurabilityBuff && status && status->getBuffLevel(protection) > 0) return;
    // The floor of 0 lets a last use go through on too little fuel: 2 left at 3 per use ends at 0,
    // not -1.
    const int fuel = std::max(0, std::min(def->fuelMax, slot.stack - def->fuelOnUse));
    slot.updateSlotContentsAndRefresh(slot.itemNo, fuel);
    if (fuel != 0) return;
    if (const int next = idOfKey(def->changeToWhenUsed); next >= 0 && !def->changeToAndStillUseFuel) {
        changeItemInHand(next);
        return;
    }
    // Used up: the tool breaks in the hand, for every peer to see.
    if (localChar) localChar->CmdBrokenItem();
    DailyTaskGenerator::doATask(breakAToolTask, 1);
    // refreshSlot keeps a fuel item at 0, so the slot has to be emptied explicitly. This comes
    // after CmdBrokenItem, which is sent while the tool is still in the slot.
    slot.empty();
    equipNewSelectedSlot();
}

bool Inventory::checkIfToolNearlyBroken() const {
    return std::any_of(invSlots.begin(), invSlots.end(), [this](const auto& s) {
        const InventoryItem* def = item(s.itemNo);
        return def && def->isATool && s.stack < 31;
    });
}

void Inventory::damageAllTools() {
    for (auto& slot : invSlots) {
        const InventoryItem* def = item(slot.itemNo);
        if (!def || !def->hasFuel) continue;
        if (!def->changeToWhenUsed.empty() && !def->changeToAndStillUseFuel) continue;
        // Takes a third of the full fuel, rounded down, and stops at 2 so that this damage alone
        // never uses a tool up: with fuelMax 300, 250 becomes 150 and 80 becomes 2.
        slot.updateSlotContentsAndRefresh(slot.itemNo, std::clamp(slot.stack - def->fuelMax / 3, 2, 10'000'000));
    }
}

// Matches by address, not contents, so a copy of a slot is not found. The hand moves read -1 as a
// slot outside the pockets, such as a chest's or a worn one.
int Inventory::indexOfSlot(const InventorySlot& slot) const {
    for (std::size_t i = 0; i < invSlots.size(); ++i)
        if (&invSlots[i] == &slot) return static_cast<int>(i);
    return -1;
}

} // namespace fm
