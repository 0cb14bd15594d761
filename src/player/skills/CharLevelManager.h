#pragma once
// CharLevelManager: the local player's six skills, their experience and levels.
#include <vector>

namespace fm {

class CharLevelManager {
public:
    /// Stamina one use of a tool of this skill costs (skill index 0 farming .. 5 hunting).
    static float getStaminaCost(int skill);
    static bool unlockWindowOpen();
    static void closeUnlockScreen();
    /// Adds an item's recipe to the local player's unlocked recipes.
    static void unlockRecipe(int itemId);
    /// Redraws the tier shown by the level-up recipe choice.
    static void refreshCurrentTier();
    /// Items whose recipes every player knows from the start.
    static std::vector<int> recipesUnlockedFromBegining();
    /// The local player knows the item's recipe (a recipe missing from the player's list counts as known).
    static bool isRecipeUnlocked(int itemId);
    /// The recipe is taught by a quest, a skill level or a licence, never by a blueprint.
    static bool isRecipeLearntElsewhere(int itemId);
};

} // namespace fm
