/*
 * Ties the worn slots to the scene: creation clears them, the start builds their views, and each
 * frame runs the watch before the helmet and the randomiser.
 */
#include "items/equipment/EquipWindowView.h"

#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "items/equipment/EquipWindow.h"
#include "items/window/SlotView.h"

namespace fm {

REGISTER_BEHAVIOUR(EquipWindowView)

void EquipWindowView::onCreate() { EquipWindow::equip().reset(); }

void EquipWindowView::onStart() {
    if (!grid) return;
    static const char* labels[6] = {"Hat", "Face", "Shirt", "Trousers", "Shoes", "Idol"};
    auto slots = EquipWindow::equip().slots();
    for (std::size_t i = 0; i < slots.size(); ++i) SlotView::make(*slots[i], grid.get())->emptyLabel = labels[i];
    EquipWindow::equip().refreshSlots();
}

void EquipWindowView::onFrame() {
    EquipWindow& equip = EquipWindow::equip();
    const Inventory* pockets = Inventory::instance();
    if (pockets && pockets->invOpen && !equip.slotWindowOpen) equip.openEquipWindow();
    // The watch may end in this very call, so its result, not slotWindowOpen alone, decides
    // whether the panel shows.
    const bool shown = equip.slotWindowOpen && equip.watch();
    if (slotWindow && slotWindow->activeSelf() != shown) slotWindow->setActive(shown);
    // Runs outside the shown test, so fuel burns with the pockets closed.
    equip.helmetStep(Time::delta());
    equip.randomStep(Time::delta());
}

} // namespace fm
