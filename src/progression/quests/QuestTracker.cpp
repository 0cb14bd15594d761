#include "progression/quests/QuestTracker.h"

#include "engine/core/Fault.h"

namespace fm {

bool QuestTracker::trackerOpen() {
    notBuiltYet("the quest list window");
    return false;
}

void QuestTracker::openQuestWindow() { notBuiltYet("open the quest list"); }

void QuestTracker::closeQuestWindow() { notBuiltYet("close the quest list"); }

} // namespace fm
