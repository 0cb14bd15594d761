#pragma once
// CharLevelManager: the local player's six skills, their experience and levels, and which recipes
// the local player knows.
#include "trade/crafting/Recipe.h"

#include <vector>

namespace fm {

class CharLevelManager {
public:
    /// Stamina one use of a tool of this skill costs (skill index 0 farming .. 5 hunting).
    static float getStaminaCost(int skill);
    static bool unlockWindowOpen();
    /// Counts items picked up toward a skill's end-of-day tally.
    static void addToDayTally(int itemId, int amount, int skill);
    static void closeUnlockScreen();

    // --- Known recipes (CharLevelManagerRecipes.cpp): one record per item with a recipe, in id order.
    static std::vector<RecipeToUnlock> recipes;
    /// Makes a fresh record for every item with a recipe, then unlocks the starting set.
    static void buildRecipeList();
    /// The starting set: authored starting recipes, every recipe of the raffle boxes, the trapper and
    /// the kite table, and the craftsman's recipes he knows from his first level.
    static void recipesAlwaysUnlocked();
    /// True when the recipe is known, or when the item has no record at all.
    static bool checkIfUnlocked(int recipeId);
    static void unlockRecipe(int recipeId);
    /// The items whose recipes every player knows from the start.
    static std::vector<int> recipesUnlockedFromBegining();
    /// The same as checkIfUnlocked: the local player knows the item's recipe.
    static bool isRecipeUnlocked(int itemId);
    /// Redraws the tier shown by the level-up recipe choice.
    static void refreshCurrentTier();
};

} // namespace fm
