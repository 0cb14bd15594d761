#include "player/skills/CharLevelManager.h"

#include "engine/core/Fault.h"

namespace fm {

bool CharLevelManager::unlockWindowOpen() {
    notBuiltYet("the level-up unlock window");
    return false;
}

void CharLevelManager::closeUnlockScreen() { notBuiltYet("close the level-up unlock window"); }

void CharLevelManager::addToDayTally(int, int, int) { notBuiltYet("the end-of-day tally of a skill"); }

void CharLevelManager::refreshCurrentTier() { notBuiltYet("redraw the level-up recipe choice"); }

} // namespace fm
