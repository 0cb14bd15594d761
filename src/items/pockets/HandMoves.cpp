// Moving items with the hand: swapping, splitting, quick moves between quick bar and bag, and
// returning whatever the hand still holds when the windows close. No move ever drops an item: a
// slot gives up its contents only once they have landed somewhere.
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Events.h"
#include "input/InputMaster.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ChestWindow.h"
#include "items/equipment/EquipWindow.h"
#include "items/window/SlotView.h"
#include "presentation/audio/SoundManager.h"
#include "ui/journal/MenuButtonsTop.h"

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

// A worn slot takes only its own kind; every other slot takes anything.
bool accepts(const InventorySlot& slot, int itemId) {
    return !slot.equipSlot || slot.equipSlot->canEquipInThisSlot(itemId);
}

int saturatedSum(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > 2147483647LL ? 2147483647 : static_cast<int>(sum);
}
} // namespace

void Inventory::swapSlots(InventorySlot& firstSlot, InventorySlot& secondSlot) {
    if (!accepts(firstSlot, secondSlot.itemNo) || !accepts(secondSlot, firstSlot.itemNo))
        return playSound(&GameSounds::buttonCantPressSound);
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
    if (slot.equipSlot || slot.disabledForGive) return playSound(&GameSounds::buttonCantPressSound);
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

void Inventory::clickSlot(InventorySlot& slot) {
    if (slot.disabledForGive) return playSound(&GameSounds::buttonCantPressSound);
    const InventoryItem* inHand = item(dragSlot.itemNo);
    if (inHand && inHand->checkIfStackable() && dragSlot.itemNo == slot.itemNo) {
        slot.updateSlotContentsAndRefresh(slot.itemNo, saturatedSum(slot.stack, dragSlot.stack));
        dragSlot.empty();
        playSound(&GameSounds::inventorySound);
        pocketsChanged.raise();
    } else {
        swapSlots(dragSlot, slot);
    }
    equipNewSelectedSlot();
}

void Inventory::selectQuickSlot(int index) {
    if (index < 0 || index >= usableQuickSlots() || index == selectedSlot) return;
    selectedSlot = index;
    equipNewSelectedSlot();
    playSound(&GameSounds::inventorySound);
}

void Inventory::quickMoveSlot(InventorySlot& slot) {
    if (slot.isEmpty()) return;
    if (slot.disabledForGive) return playSound(&GameSounds::buttonCantPressSound);
    EquipWindow& worn = EquipWindow::equip();
    const int index = indexOfSlot(slot);
    // With a storage window open, a quick move takes a pocket's item into it.
    if (index >= 0 && ChestWindow::chests && ChestWindow::chests->chestWindowOpen)
        return ChestWindow::chests->quickMoveIntoChest(slot);
    // Clothing is worn from the pockets and taken off into them; other worn kinds stay put.
    if (index >= 0) {
        if (InventorySlot* wornSlot = worn.slotForClothing(slot.itemNo)) {
            swapSlots(slot, *wornSlot);
            equipNewSelectedSlot();
            return;
        }
    } else if (worn.isWornSlot(slot)) {
        if (&slot == &worn.idolSlot) return;
        InventorySlot* free = firstEmpty(invSlots, 0, numberOfSlots);
        if (!free) return playSound(&GameSounds::buttonCantPressSound);
        swapSlots(slot, *free);
        equipNewSelectedSlot();
        return;
    }
    if (index < 0) {
        // A slot outside the pockets (a chest's): it gives up its stack only if the pockets took it.
        if (!addItemToInventory(slot.itemNo, slot.stack, false)) return playSound(&GameSounds::buttonCantPressSound);
        slot.empty();
        playSound(&GameSounds::inventorySound);
        return;
    }
    InventorySlot* target =
        index < slotPerRow ? firstEmpty(invSlots, slotPerRow, numberOfSlots) : firstEmpty(invSlots, 0, slotPerRow);
    if (!target) return playSound(&GameSounds::buttonCantPressSound);
    swapSlots(slot, *target);
    equipNewSelectedSlot();
}

void Inventory::windowButtons() {
    const InputMaster* in = InputMaster::input;
    if (!in || !isMenuOpen()) return;
    // The shoulder button stacks the pockets into an open chest, as the window's own button does.
    ChestWindow* chest = ChestWindow::chests;
    if (dragSlot.isEmpty() && chest && chest->chestWindowOpen && (in->RB() || in->RBKeyBoard())) {
        chest->PressQuickStackButtonWithControl();
        return;
    }
    // With a pad the selected slot takes the shift click's quick move; a pointer has the shift click.
    if (InputMaster::usingMouse() || !in->Other()) return;
    if (!dragSlot.isEmpty()) {
        // An item on the hand: the selection jumps to where it can go, the first free quick-bar slot.
        InventorySlot* free = firstEmpty(invSlots, 0, slotPerRow);
        if (!free && !invSlots.empty()) free = &invSlots.front();
        for (SlotView* view : Scene::current().findObjectsOfType<SlotView>())
            if (view->slot == free && view->object().activeInHierarchy()) UiEvents::select(&view->object());
        return;
    }
    Object* selected = UiEvents::selected();
    SlotView* view = selected ? selected->get<SlotView>() : nullptr;
    if (!view || !view->slot || !selected->activeInHierarchy()) return;
    quickMoveSlot(*view->slot);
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
            origin.updateSlotContentsAndRefresh(origin.itemNo, saturatedSum(origin.stack, dragSlot.stack));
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
    // An open journal owns the shoulder buttons for its pages (and hides the bar besides).
    if (MenuButtonsTop::menu && MenuButtonsTop::menu->journalOpen()) return;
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
