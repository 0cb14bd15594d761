/*
 * Fills in a resident's work place from its definition and lists it in the manager's vendorNPCs
 * under that place. Disabling it on the server undoes both.
 */
#include "residents/live/NPCJob.h"

#include "engine/scene/Registry.h"
#include "residents/NPCAI.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/schedule/NPCSchedual.h"

namespace fm {

void NPCJob::onCreate() { myAi = get<NPCAI>(); }

void NPCJob::onStartServer() {
    if (!myAi) return;
    if (const NPCDetails* d = NPCDetails::get(myAi->NPCNo)) vendorId = index(d->workLocation);
    // These two residents count as at work from the start.
    if (myAi->NPCNo == 5 || myAi->NPCNo == 16) atWork = true;
}

void NPCJob::onStartClient() {
    // Runs the hook by hand for the value already held at start.
    if (!isServer()) onVendorChange(0, vendorId.get());
}

void NPCJob::onVendorChange(const std::int32_t&, const std::int32_t& now) {
    // Place 0 means no work place, and the range check guards the array index below.
    if (now == 0 || !validLocation(now) || !NPCManager::manage || !myAi) return;
    NPCManager::manage->vendorNPCs[static_cast<std::size_t>(now)] = myAi;
}

void NPCJob::onDisable() {
    if (!isServer()) return;
    atWork = false;
    const int id = vendorId.get();
    if (id != 0 && validLocation(id) && NPCManager::manage) {
        auto& slot = NPCManager::manage->vendorNPCs[static_cast<std::size_t>(id)];
        // Another keeper may have taken the slot since, so it is cleared only if it still holds
        // this resident.
        if (slot.get() == myAi) slot = {};
    }
    vendorId = 0;
}

bool NPCJob::isRunningLate() const {
    if (atWork.get() || !myAi || myAi->NPCNo == 6 || !NPCManager::hasMovedIn(myAi->NPCNo)) return false;
    return NPCSchedual::checkIfLate(myAi->NPCNo);
}

REGISTER_BEHAVIOUR(NPCJob)

} // namespace fm
