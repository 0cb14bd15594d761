#include "presentation/tripod/Viewfinder.h"

#include "items/catalogue/Inventory.h"
#include "presentation/photos/PhotoManager.h"

namespace fm::viewfinder {

void open(Object* from, bool isDrone) { PhotoManager::openViewfinder(from, isDrone); }

void close() {
    PhotoManager::closeViewfinder();
    if (Inventory* pockets = Inventory::instance()) pockets->quickBarIsLocked = false;
}

bool isOpen() { return PhotoManager::cameraViewOpen(); }

bool hidingHud() { return PhotoManager::manage && PhotoManager::manage->hidingHud; }

void showHud() {
    if (hidingHud()) PhotoManager::manage->swapShowingHud();
}

} // namespace fm::viewfinder
