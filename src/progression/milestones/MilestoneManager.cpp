#include "progression/milestones/MilestoneManager.h"

#include "engine/core/Fault.h"

namespace fm {

void MilestoneManager::updateMilestoneList(bool) { notBuiltYet("refresh the milestone list"); }

bool MilestoneManager::milestoneClaimWindowOpen() {
    notBuiltYet("the milestone claim window");
    return false;
}

void MilestoneManager::closeMilestoneClaimWindow() { notBuiltYet("close the milestone claim window"); }

int MilestoneManager::getMilestonePointsInt(int) {
    notBuiltYet("the points a milestone has earned");
    return 0;
}

} // namespace fm
