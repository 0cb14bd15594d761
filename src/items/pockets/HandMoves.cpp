// Moving items with the hand: swapping, splitting, quick moves between quick bar and bag, and
// returning whatever the hand still holds when the windows close. No move ever drops an item: a
// slot gives up its contents only once they have landed somewhere.
#include "input/InputMaster.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ChestWindow.h"
#include "presentation/audio/SoundManager.h"

namespace fm {
namespace {
void playSound(Ref<ASound> GameSounds::*which) {
    if (SoundManager::Instance) SoundManager::Instance->play2DSound((SoundManager::Instance->sounds.*which).get());
}

// The first usable empty pocket slot in [from, to), or null.
InventorySlot* firstEmpty(std::vector<InventorySlot>& slots, int from, int to) {
    for (int i = from; i < to && i < static_cast<int>(slots.size()); ++i)
        if (slots[static_cast<std::size_t>(i)].slotUnlocked && slots[static_cast<std::size_t>(i)].isEmpty())
            return &slots[static_cast<std::size_t>(i)];
    return nullptr;
}
} // namespace

void Inventory::swapSlots(InventorySlot& firstSlot, InventorySlot& secondSlot) {
    const bool bothEmpty = firstSlot.isEmpty() && secondSlot.isEmpty();
    if (&firstSlot == &dragSlot || &secondSlot == &dragSlot) {
        const InventorySlot& other = &firstSlot == &dragSlot ? secondSlot : firstSlot;
        lastSlotClicked = other.chestSlotNo == -1 ? indexOfSlot(other) : -1;
    }
    const int id = firstSlot.itemNo, amount = firstSlot.stack;
    firstSlot.updateSlotContentsAndRefresh(secondSlot.itemNo, secondSlot.stack);
    secondSlot.updateSlotContentsAndRefresh(id, amount);
    if (!bothEmpty) playSound(&GameSounds::inventorySound);
    pocketsChanged.raise();
}

void Inventory::splitSlot(InventorySlot& slot, bool takeOne) {
    const InventoryItem* inSlot = item(slot.itemNo);
    const InventoryItem* inHand = item(dragSlot.itemNo);
    auto wholeOnly = [](const InventoryItem* d) { return d->hasFuel || d->hasColourVariation; };
    if (!inSlot) {
        if (!inHand) return;
        if (wholeOnly(inHand)) return swapSlots(slot, dragSlot);
        slot.updateSlotContentsAndRefresh(dragSlot.itemNo, 1);
        dragSlot.updateSlotContentsAndRefresh(dragSlot.itemNo, dragSlot.stack - 1);
    } else if (!inHand) {
        lastSlotClicked = slot.chestSlotNo == -1 ? indexOfSlot(slot) : -1;
        if (slot.stack == 1 || wholeOnly(inSlot)) return swapSlots(slot, dragSlot);
        const int taken = takeOne ? 1 : slot.stack / 2;
        dragSlot.updateSlotContentsAndRefresh(slot.itemNo, taken);
        slot.updateSlotContentsAndRefresh(slot.itemNo, slot.stack - taken);
    } else {
        if (slot.itemNo != dragSlot.itemNo || !inSlot->checkIfStackable()) return;
        slot.updateSlotContentsAndRefresh(slot.itemNo, slot.stack + 1);
        dragSlot.updateSlotContentsAndRefresh(dragSlot.itemNo, dragSlot.stack - 1);
    }
    playSound(&GameSounds::inventorySound);
    pocketsChanged.raise();
}

void Inventory::quickMoveSlot(InventorySlot& slot) {
    if (slot.isEmpty()) return;
    const int index = indexOfSlot(slot);
    if (index < 0) {
        // A slot outside the pockets (a chest's): it gives up its stack only if the pockets took it.
        if (addItemToInventory(slot.itemNo, slot.stack, false))
            slot.empty();
        else
            playSound(&GameSounds::buttonCantPressSound);
        return;
    }
    // With a storage window open, a quick move takes the item into it.
    if (ChestWindow::chests && ChestWindow::chests->chestWindowOpen) return ChestWindow::chests->quickMoveIntoChest(slot);
    InventorySlot* target =
        index < slotPerRow ? firstEmpty(invSlots, slotPerRow, numberOfSlots) : firstEmpty(invSlots, 0, slotPerRow);
    if (!target) return playSound(&GameSounds::buttonCantPressSound);
    swapSlots(slot, *target);
    equipNewSelectedSlot();
}

void Inventory::returnItemInHand() {
    if (dragSlot.isEmpty()) return;
    if (dragSlot.itemNo == moneyItem) {
        changeWallet(dragSlot.stack, false);
        dragSlot.empty();
        return;
    }
    const InventoryItem* def = item(dragSlot.itemNo);
    if (lastSlotClicked >= 0 && lastSlotClicked < static_cast<int>(invSlots.size())) {
        InventorySlot& origin = invSlots[static_cast<std::size_t>(lastSlotClicked)];
        if (origin.isEmpty()) {
            swapSlots(dragSlot, origin);
        } else if (def && def->checkIfStackable() && origin.itemNo == dragSlot.itemNo) {
            origin.updateSlotContentsAndRefresh(origin.itemNo, origin.stack + dragSlot.stack);
            dragSlot.empty();
        }
    }
    if (!dragSlot.isEmpty() && addItemToInventory(dragSlot.itemNo, dragSlot.stack, false)) dragSlot.empty();
    // Full pockets: the item stays in hand rather than vanish.
    lastSlotClicked = -1;
    equipNewSelectedSlot();
}

void Inventory::quickSwitch() {
    const InputMaster* in = InputMaster::input;
    if (!in || !localChar || quickBarIsLocked || isMenuOpen() || !CanMoveCharacter()) return;
    const int before = selectedSlot;
    if (in->invSlotNumberPressed()) {
        const int wanted = in->getInvSlotNumber();
        if (wanted >= 0 && wanted < usableQuickSlots()) selectedSlot = wanted;
    }
    if (in->RB() || in->RBKeyBoard()) ++selectedSlot;
    if (in->LB() || in->LBKeyBoard()) --selectedSlot;
    const float wheel = in->getScrollWheel() / 20.0f;
    if (wheel > 0)
        --selectedSlot;
    else if (wheel < 0)
        ++selectedSlot;
    if (selectedSlot == before) return;
    equipNewSelectedSlot();
    playSound(&GameSounds::inventorySound);
}

} // namespace fm
