// Finds and harvests that count toward milestones and the encyclopaedia.
#include "progression/milestones/MilestoneManager.h"

#include "engine/core/Fault.h"

namespace fm {

void MilestoneManager::digUpTreasure(int) { notBuiltYet("count a dug-up treasure and its encyclopaedia entry"); }
void MilestoneManager::buryItem(int) { notBuiltYet("count a buried item"); }
void MilestoneManager::harvest(int) { notBuiltYet("count an object's harvest"); }

} // namespace fm
