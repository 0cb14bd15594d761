#include "town/TownManager.h"

#include "engine/core/Fault.h"

namespace fm {

bool TownManager::journalUnlocked() {
    notBuiltYet("the town unlocking the journal");
    return true;
}

bool TownManager::mapUnlocked() {
    notBuiltYet("the town recording that the map was handed over");
    return true;
}

void TownManager::addTownBeauty(float, int) { notBuiltYet("count a change of the town's beauty toward its rating"); }

bool TownManager::hasShopFloor(int) {
    notBuiltYet("the town's shop floors");
    return false;
}

} // namespace fm
