#include "items/catalogue/Inventory.h"
#include "player/skills/CharLevelManager.h"

namespace fm {

std::vector<RecipeToUnlock> CharLevelManager::recipes;

void CharLevelManager::buildRecipeList() {
    recipes.clear();
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    for (const auto& item : pockets->allItems)
        if (!item.inert && item.craftable) recipes.emplace_back(item.id);
    recipesAlwaysUnlocked();
}

void CharLevelManager::recipesAlwaysUnlocked() {
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    for (auto& record : recipes) {
        const InventoryItem* item = pockets->item(record.recipeId);
        if (!item || !item->craftable) continue;
        const Recipe& recipe = *item->craftable;
        using Place = CraftingMenuType;
        const Place place = recipe.workPlaceConditions;
        const bool always = recipe.startingRecipe || place == Place::RaffleBox || place == Place::TrapperShop ||
                            place == Place::KiteTable || place == Place::SkyFestRaffleBox ||
                            ((place == Place::CraftingShop || place == Place::NickShop) &&
                             recipe.crafterLevelLearnt == 0);
        if (always) record.unlockRecipe();
    }
}

bool CharLevelManager::checkIfUnlocked(int recipeId) {
    for (const auto& record : recipes)
        if (record.recipeId == recipeId) return record.isUnlocked();
    return true;
}

std::vector<int> CharLevelManager::recipesUnlockedFromBegining() {
    std::vector<int> ids;
    if (const Inventory* pockets = Inventory::instance())
        for (const auto& item : pockets->allItems)
            if (!item.inert && item.craftable && item.craftable->startingRecipe) ids.push_back(item.id);
    return ids;
}

bool CharLevelManager::isRecipeLearntElsewhere(int itemId) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets ? pockets->item(itemId) : nullptr;
    return item && item->craftable && item->craftable->unlockedThroughOtherWay();
}

void CharLevelManager::unlockRecipe(int recipeId) {
    for (auto& record : recipes)
        if (record.recipeId == recipeId) record.unlockRecipe();
}

} // namespace fm
