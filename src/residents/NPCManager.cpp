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

} // namespace fm
