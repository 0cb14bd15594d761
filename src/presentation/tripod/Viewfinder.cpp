/*
 * Keeps one open flag for the whole program; closing also unlocks the quick bar, which
 * CamerTripod::useTripod locks after opening.
 */
#include "presentation/tripod/Viewfinder.h"

#include "items/catalogue/Inventory.h"

namespace fm::viewfinder {

namespace {
bool open_ = false;
}

void open(Object*, bool) { open_ = true; }

void close() {
    open_ = false;
    if (Inventory* pockets = Inventory::instance()) pockets->quickBarIsLocked = false;
}

bool isOpen() { return open_; }

bool hidingHud() { return false; }

void showHud() {}

} // namespace fm::viewfinder
