// The town's first arrival as joining players see it.
#include "town/TownManager.h"

#include "engine/core/Fault.h"

namespace fm {

bool TownManager::firstConnectPending() {
    notBuiltYet("the town's first arrival");
    return false;
}

void TownManager::checkIfFirstConnect() { notBuiltYet("the town's first-connection check"); }
void TownManager::placeRecyclingBox() { notBuiltYet("place the day's recycling box"); }

void TownManager::unlockJournalAndMap() { notBuiltYet("unlock the journal and the map for a joining player"); }
void TownManager::unlockMap() { notBuiltYet("open the town's map to the local player"); }
void TownManager::unlockJournalAndStartTime() { notBuiltYet("open the journal and start the clock"); }

} // namespace fm
