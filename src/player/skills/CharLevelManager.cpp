#include "player/skills/CharLevelManager.h"

#include "engine/core/Fault.h"

namespace fm {

float CharLevelManager::getStaminaCost(int) {
    notBuiltYet("stamina cost by skill level");
    return 0;
}

} // namespace fm
