#include "residents/NPCManager.h"

#include "engine/core/Fault.h"

namespace fm {

void NPCManager::fillVillagerDetails(std::uint32_t netId, int npcId, bool gen, int nameId, int skinId, int hairId,
                                     int hairColourId, int eyeId, int eyeColourId, int shirtId, int pantsId,
                                     int shoesId) {
    notBuiltYet("fill in a resident's looks on its character");
}
void NPCManager::requestVillagerInventories() { notBuiltYet("ask the host for every villager's looks"); }

void NPCManager::giveSchedulesForDate(int, int, int) { notBuiltYet("give the residents their schedules for a date"); }

bool NPCManager::hasMovedIn(int) {
    notBuiltYet("residents moving in");
    return false;
}

int NPCManager::movedInCount() {
    notBuiltYet("residents moving in");
    return 0;
}

bool NPCManager::isDayOff(int, int) {
    notBuiltYet("residents' days off");
    return false;
}

} // namespace fm
