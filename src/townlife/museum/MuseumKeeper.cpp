// The museum's keeper: a resident of the roster whose work is the museum. It lives on no street of the
// town; once the museum stands the host gives it a walk to the desk each morning (and after loading),
// and it stands there through the museum's hours. Donations and the frames are talked over with it.
#include "residents/NPCAI.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCBuildingDoors.h"
#include "residents/schedule/Locations.h"
#include "town/TownManager.h"
#include "townlife/museum/MuseumManager.h"

#include <cmath>

namespace fm {

int MuseumManager::keeperNumber() {
    for (int npc = 0; npc < NPCDetails::count(); ++npc)
        if (const NPCDetails* d = NPCDetails::get(npc); d && d->workLocation == Locations::Museum) return npc;
    return -1;
}

NPCAI* MuseumManager::keeper() {
    const NPCManager* roster = NPCManager::manage;
    return roster ? roster->getVendorNPC(Locations::Museum) : nullptr;
}

void MuseumManager::bringKeeperToWork() {
    NPCManager* roster = NPCManager::manage;
    const NPCBuildingDoors* halls = TownManager::shopFloor(static_cast<int>(Locations::Museum));
    const int npc = keeperNumber();
    if (!roster || !halls || npc < 0 || roster->getMapAgentForNPC(npc)) return;
    const vec3 at = halls->object().position();
    roster->setUpNPCAgent(npc, static_cast<int>(std::nearbyint(at.x / 2)), static_cast<int>(std::nearbyint(at.z / 2)));
}

} // namespace fm
