#include "progression/details/PlayerDetailManager.h"

#include "engine/core/Fault.h"

namespace fm {

void PlayerDetailManager::openTab() { notBuiltYet("the player details page"); }

void PlayerDetailManager::closeTab() { notBuiltYet("close the player details page"); }

} // namespace fm
