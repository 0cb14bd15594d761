#include "town/TownManager.h"

#include "engine/core/Fault.h"
#include "residents/live/NPCBuildingDoors.h"

namespace fm {

void TownManager::addTownBeauty(float, int) { notBuiltYet("count a change of the town's beauty toward its rating"); }

std::array<Ref<NPCBuildingDoors>, 28> TownManager::allShopFloors;

NPCBuildingDoors* TownManager::shopFloor(int location) {
    if (location < 0 || location >= static_cast<int>(allShopFloors.size())) return nullptr;
    return allShopFloors[static_cast<std::size_t>(location)].get();
}

bool TownManager::hasShopFloor(int location) { return shopFloor(location) != nullptr; }

} // namespace fm
