#include "player/skills/CharLevelManager.h"

#include "engine/core/Fault.h"

namespace fm {

bool CharLevelManager::unlockWindowOpen() {
    notBuiltYet("the level-up unlock window");
    return false;
}

void CharLevelManager::closeUnlockScreen() { notBuiltYet("close the level-up unlock window"); }

void CharLevelManager::unlockRecipe(int) { notBuiltYet("add a recipe to the local player's unlocked recipes"); }

void CharLevelManager::refreshCurrentTier() { notBuiltYet("redraw the level-up recipe choice"); }

std::vector<int> CharLevelManager::recipesUnlockedFromBegining() {
    notBuiltYet("the recipes every player knows from the start");
    return {};
}

bool CharLevelManager::isRecipeUnlocked(int) {
    notBuiltYet("the local player's unlocked recipes");
    return true;
}

bool CharLevelManager::isRecipeLearntElsewhere(int) {
    notBuiltYet("recipes taught by quests, levels and licences");
    return false;
}

} // namespace fm
