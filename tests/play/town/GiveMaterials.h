#pragma once
// Giving a building site its materials by the pointer, as a player does in the give window's building
// mode: a click picks a pocket slot, each right click chooses one more of its stack, and the action
// button places what was picked.
#include "items/catalogue/Inventory.h"
#include "support/Game.h"
#include "support/SlotViews.h"
#include "trade/give/GiveNPC.h"

#include <functional>

namespace fm::test {

/// The first pocket slot holding `itemId`, or null.
inline InventorySlot* pocketWith(int itemId) {
    for (InventorySlot& slot : Inventory::instance()->invSlots)
        if (slot.itemNo == itemId && !slot.isEmpty()) return &slot;
    return nullptr;
}

/// Picks the pocket slot holding `itemId` in the open window: `part` right clicks choose that much of
/// its stack, none picks the whole stack. False when it cannot be picked.
inline bool pickForGive(int itemId, int part, const std::function<void()>& step) {
    InventorySlot* slot = pocketWith(itemId);
    SlotView* view = slot ? viewOf(*slot) : nullptr;
    if (!view) return false;
    if (part == 0) {
        if (!tapWidget(&view->object(), step)) return false;
    } else {
        for (int i = 0; i < part; ++i)
            if (!tapWidget(&view->object(), step, "<Mouse>/rightButton")) return false;
    }
    return slot->selectedForGive && slot->giveAmount == part;
}

/// Presses the window's action button ("Place" once something is picked).
inline bool pressPlace(const std::function<void()>& step) {
    return GiveNPC::give && tapWidget(GiveNPC::give->offerButton.get(), step);
}

} // namespace fm::test
