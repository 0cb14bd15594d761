#include "trade/crafting/RecipesUnlockedSave.h"

#include "player/skills/CharLevelManager.h"
#include "save/SaveRecordRegistry.h"

namespace fm {

void RecipesUnlockedSave::SaveRecipes() { recipesUnlocked = CharLevelManager::recipes; }

void RecipesUnlockedSave::loadRecipes() const {
    auto& list = CharLevelManager::recipes;
    for (std::size_t i = 0; i < recipesUnlocked.size(); ++i) {
        const RecipeToUnlock& saved = recipesUnlocked[i];
        if (!saved.unlocked) continue;
        // Records are kept by position; one whose item moved is found by its id, and one for an item
        // that no longer has a recipe is left out, so no record ever names a wrong item.
        if (i < list.size() && list[i].recipeId == saved.recipeId)
            list[i].unlockRecipe();
        else
            CharLevelManager::unlockRecipe(saved.recipeId);
    }
    CharLevelManager::recipesAlwaysUnlocked();
}

void RecipesUnlockedSave::registerRecord() {
    SaveRecordRegistry::add<RecipesUnlockedSave>(
        "recipes", SaveFile::Player, SaveScope::EveryPeer, LoadMoment::ClientStarted,
        [](RecipesUnlockedSave& record) { record.SaveRecipes(); },
        [](const RecipesUnlockedSave& record) { record.loadRecipes(); });
}

} // namespace fm
