#include "residents/live/NPCDoesTasks.h"

#include "engine/core/Fault.h"
#include "engine/scene/Registry.h"

namespace fm {

void NPCDoesTasks::setFollowing(std::uint32_t) { notBuiltYet("a following resident's tasks: helping its player"); }

void NPCDoesTasks::npcStartNewDay() {
    hasTask = false;
    notBuiltYet("a resident's idle tasks start the new day afresh");
}

REGISTER_BEHAVIOUR(NPCDoesTasks)

} // namespace fm
