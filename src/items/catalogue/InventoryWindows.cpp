/*
 * The methods here call notBuiltYet with a description of their feature; those with a result then
 * answer from `invOpen` or a fixed value.
 */
#include "engine/core/Fault.h"
#include "items/catalogue/Inventory.h"

namespace fm {

void Inventory::openAndCloseInv() {
    notBuiltYet("the pocket inventory window");
    invOpen = false;
}

void Inventory::checkIfWindowIsNeeded() { notBuiltYet("the pointer and bars following open windows"); }

bool Inventory::isMenuOpen() const {
    notBuiltYet("counting the open menus");
    return invOpen;
}

bool Inventory::CanMoveCharacter() const {
    notBuiltYet("the pockets' own checks before the player may move");
    // The exact opposite of isMenuOpen, since both read `invOpen`.
    return !invOpen;
}

int Inventory::draggedItemId() const {
    notBuiltYet("dragging items between slots");
    return -1;
}

void Inventory::scanPocketsForCatalogueUpdate() { notBuiltYet("the catalogue learning of new items"); }

} // namespace fm
