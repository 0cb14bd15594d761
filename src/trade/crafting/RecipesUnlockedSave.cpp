#include "trade/crafting/RecipesUnlockedSave.h"

#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/skills/CharLevelManager.h"
#include "save/SaveRecordRegistry.h"
#include "trade/craftsman/CraftsmanManager.h"

#include <algorithm>

namespace fm {

void RecipesUnlockedSave::SaveRecipes() {
    recipesUnlocked = CharLevelManager::recipes;
    if (const CraftsmanManager* craftsman = CraftsmanManager::manage) {
        crafterLevel = craftsman->currentLevel;
        crafterWorkingOnItemId = craftsman->itemCurrentlyCrafting;
        currentPoints = craftsman->currentPoints;
        crafterHasBerkonium = craftsman->craftsmanHasBerkonium;
    }
    if (const NetworkMapSharer* sharer = NetworkMapSharer::Instance)
        crafterCurrentlyWorking = sharer->craftsmanWorking.get();
}

void RecipesUnlockedSave::loadCraftsman() const {
    CraftsmanManager* craftsman = CraftsmanManager::manage;
    if (!craftsman) return;
    craftsman->currentLevel = std::max(crafterLevel, 0);
    craftsman->currentPoints = std::max(currentPoints, 0);
    craftsman->craftsmanHasBerkonium = crafterHasBerkonium;
    // A waiting item is handed over as an item: an id this game's catalogue lacks waits as nothing.
    craftsman->itemCurrentlyCrafting = CraftsmanManager::checkedWaitingItem(crafterWorkingOnItemId);
    // Each peer takes the busy flag from its own record; a client's write stays its own.
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) sharer->craftsmanWorking = crafterCurrentlyWorking;
    craftsman->switchCrafterConvo();
}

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
    loadCraftsman();
}

void RecipesUnlockedSave::registerRecord() {
    SaveRecordRegistry::add<RecipesUnlockedSave>(
        "recipes", SaveFile::Player, SaveScope::EveryPeer, LoadMoment::ClientStarted,
        [](RecipesUnlockedSave& record) { record.SaveRecipes(); },
        [](const RecipesUnlockedSave& record) { record.loadRecipes(); });
}

} // namespace fm
