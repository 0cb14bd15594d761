// The museum's keeper: a resident of the roster whose work is the museum. It lives on no street of the
// town; once the museum stands the host gives it a walk to the desk each morning (and after loading),
// and it stands there through the museum's hours. Donations and the frames are talked over with it.
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "residents/schedule/Locations.h"
#include "townlife/museum/MuseumManager.h"
#include "trade/LiveInKeepers.h"

namespace fm {

int MuseumManager::keeperNumber() { return liveinkeepers::keeperOf(Locations::Museum); }

NPCAI* MuseumManager::keeper() {
    const NPCManager* roster = NPCManager::manage;
    return roster ? roster->getVendorNPC(Locations::Museum) : nullptr;
}

void MuseumManager::bringKeeperToWork() { liveinkeepers::bringToWork(Locations::Museum); }

} // namespace fm
