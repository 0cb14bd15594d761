#include "items/equipment/EquipWindow.h"

#include "engine/core/Fault.h"

namespace fm {

EquipWindow& EquipWindow::equip() {
    static EquipWindow window;
    return window;
}

void EquipWindow::refreshSlots() { notBuiltYet("EquipWindow::refreshSlots: redraw the six worn slots"); }

} // namespace fm
