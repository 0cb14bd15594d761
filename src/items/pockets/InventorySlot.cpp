/*
 * Settles a slot's contents and selection marks, then raises changed so that listeners see the
 * final state; it also formats the amount shown. New contents pass through refreshSlot, so callers
 * may simply write a reduced amount and leave the emptying to it.
 */
#include "items/pockets/InventorySlot.h"

#include "items/catalogue/Inventory.h"
#include "townlife/board/BulletinBoard.h"

namespace fm {
namespace {
// A comma goes in where the digits left are a multiple of three: 12345 has three left at index 2,
// giving 12,345. The i > 0 test keeps 123 from starting with a comma.
std::string grouped(long long n) {
    std::string digits = std::to_string(n < 0 ? -n : n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}
} // namespace

std::string slotAmountText(int amount) {
    if (amount < 2) return {};
    if (amount > 9999) return grouped(amount / 1000) + "K";
    return grouped(amount);
}

void InventorySlot::updateSlotContentsAndRefresh(int newItemNo, int amount) {
    itemNo = newItemNo;
    stack = amount;
    refreshSlot(true);
}

// Without an Inventory instance no id can be looked up, so the slot ends up empty.
void InventorySlot::refreshSlot(bool /*playAnimation*/) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* def = pockets ? pockets->item(itemNo) : nullptr;
    if (itemNo >= 0 && !def) itemNo = -1; // ids arrive from saves and peers; unknown ones hold nothing
    if (def && def->hasFuel) stack = std::min(stack, def->fuelMax);
    if (itemNo >= 0 && stack < 1 && !(def && def->hasFuel)) itemNo = -1;
    if (itemNo < 0) stack = 0;
    changed.raise();
    // Board requests that ask for items follow what the pockets hold.
    if (BulletinBoard::board) BulletinBoard::board->checkAllMissionsForItems();
}

void InventorySlot::selectInQuickSlot() {
    isSelected = true;
    changed.raise();
}

void InventorySlot::selectThisSlotForGive() {
    selectedForGive = true;
    changed.raise();
}

void InventorySlot::deselectThisSlotForGive() {
    selectedForGive = false;
    giveAmount = 0;
    changed.raise();
}

// Greying out also drops the pick and the chosen amount; deselectThisSlotForGive raises changed
// for both.
void InventorySlot::disableForGive() {
    disabledForGive = true;
    deselectThisSlotForGive();
}

void InventorySlot::clearDisable() {
    disabledForGive = false;
    changed.raise();
}

void InventorySlot::deselectSlot() {
    isSelected = false;
    changed.raise();
}

} // namespace fm
