#pragma once
// RecipesUnlockedSave: the player's record of which recipes they know, saved in their own slot under
// "recipes" by every peer, together with the craftsman's state kept in the same record.
#include "engine/core/Fields.h"
#include "trade/crafting/Recipe.h"

#include <vector>

namespace fm {

struct RecipesUnlockedSave {
    int crafterLevel = 0;
    int crafterWorkingOnItemId = -1;
    int currentPoints = 0;
    bool crafterCurrentlyWorking = false;
    bool crafterHasBerkonium = false;
    std::vector<RecipeToUnlock> recipesUnlocked;
    FIELDS(crafterLevel, crafterWorkingOnItemId, currentPoints, crafterCurrentlyWorking, crafterHasBerkonium,
           recipesUnlocked)

    /// Fills the record from the player's recipe list.
    void SaveRecipes();
    /// Applies the saved knowledge, then the starting set again, so recipes new to the game are known.
    void loadRecipes() const;
    /// Applies the craftsman's part: his level, points, metal, a waiting item and the busy flag.
    void loadCraftsman() const;
    /// Puts the record into every save of this peer's slot.
    static void registerRecord();
};

} // namespace fm
