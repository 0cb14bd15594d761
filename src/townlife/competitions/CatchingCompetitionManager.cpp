#include "townlife/competitions/CatchingCompetitionManager.h"

#include "engine/core/Fault.h"

namespace fm {

bool CatchingCompetitionManager::IsBugCompToday() {
    notBuiltYet("tell whether the bug-catching competition is held today");
    return false;
}

bool CatchingCompetitionManager::competitionActive() {
    notBuiltYet("tell whether a catching competition is running");
    return false;
}

} // namespace fm
