#include "items/containers/ContainerManager.h"

#include "engine/core/Fault.h"

namespace fm {

ContainerManager* ContainerManager::manage = nullptr;

bool ContainerManager::CheckIfClientNeedsToRequestChest(int, int) const {
    notBuiltYet("ContainerManager: the chest copies a client holds");
    return false;
}

int ContainerManager::GetAmountOfItemsInChestForTable(int, int, int) const {
    notBuiltYet("ContainerManager: count an item in a chest near a work table");
    return 0;
}

void ContainerManager::RemoveAmountOfItemsInChestForTable(int, int, int, int, int, int) {
    notBuiltYet("ContainerManager: take an item out of a chest near a work table");
}

} // namespace fm
