/*
 * Looks up the resident who works at a place and sets up a map agent for it at the tile of the
 * building's doors.
 */
#include "trade/LiveInKeepers.h"

#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCBuildingDoors.h"
#include "town/TownManager.h"

#include <cmath>

namespace fm::liveinkeepers {

int keeperOf(Locations where) {
    // When several residents share a work place, the lowest number wins.
    for (int npc = 0; npc < NPCDetails::count(); ++npc)
        if (const NPCDetails* d = NPCDetails::get(npc); d && d->workLocation == where) return npc;
    return -1;
}

void bringToWork(Locations where) {
    NPCManager* roster = NPCManager::manage;
    const NPCBuildingDoors* doors = TownManager::shopFloor(static_cast<int>(where));
    const int npc = keeperOf(where);
    // A keeper that already has an agent is left where it is, so repeated calls are harmless.
    if (!roster || !doors || npc < 0 || roster->getMapAgentForNPC(npc)) return;
    const vec3 at = doors->object().position();
    // Two world units make a tile: x 41.8 gives 20.9, rounded to tile 21.
    roster->setUpNPCAgent(npc, static_cast<int>(std::nearbyint(at.x / 2)), static_cast<int>(std::nearbyint(at.z / 2)));
}

} // namespace fm::liveinkeepers
