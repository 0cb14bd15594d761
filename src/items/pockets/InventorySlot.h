#pragma once
// InventorySlot: one place that holds an item and its amount, used by the pockets, the hand, the
// wallet and the drop slot. For a fuel item the amount is the fuel left; for a colour-variant item
// the variant number. Every change goes through updateSlotContentsAndRefresh so the views that
// draw the slot (the pockets window) hear of it through `changed`.
#include "engine/core/Event.h"

#include <string>

namespace fm {

struct Equipable;

class InventorySlot {
public:
    int itemNo = -1;
    int stack = 0;
    /// A usable pocket slot under the current licences; false for slots outside the pockets.
    bool slotUnlocked = false;
    bool isSelected = false;
    /// The chest slot this slot shows in the chest window; -1 elsewhere.
    int chestSlotNo = -1;
    /// Greyed out for the current give window or chest transfer.
    bool disabledForGive = false;
    /// Picked in the give window, with the part of the stack chosen (0: the whole stack).
    bool selectedForGive = false;
    int giveAmount = 0;
    /// A worn slot takes only what this wearable kind allows; none for every other slot.
    const Equipable* equipSlot = nullptr;

    /// Raised after every change of contents or selection, for the views.
    Event<> changed;

    bool isEmpty() const { return itemNo < 0; }
    /// Sets the contents, applies the emptying rule and tells the views.
    void updateSlotContentsAndRefresh(int newItemNo, int amount);
    /// Applies the emptying rule: an item at an amount below 1 leaves the slot, except a worn-out
    /// fuel item, which stays at 0.
    void refreshSlot(bool playAnimation);
    void selectInQuickSlot();
    void deselectSlot();
    void empty() { updateSlotContentsAndRefresh(-1, 0); }
    /// The give window's marks: picked, let go (which drops the chosen part), greyed out, cleared.
    void selectThisSlotForGive();
    void deselectThisSlotForGive();
    void disableForGive();
    void clearDisable();
    /// The amount the give window offers from this slot: the chosen part, or the whole stack.
    int amountForGive() const { return giveAmount > 0 ? giveAmount : stack; }
};

/// The amount a slot shows: hidden below 2, grouped by thousands, and above 9999 in whole thousands
/// with a "K" (12345 reads "12K").
std::string slotAmountText(int amount);

} // namespace fm
