/*
 * Tracks which recipes are known, with one record for each craftable item that is not inert.
 * buildRecipeList has to run before the unlocking methods, because they only mark records already
 * in the list. Running it again drops later unlocks and leaves just the starting set.
 */
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/skills/CharLevelManager.h"

namespace fm {

std::vector<RecipeToUnlock> CharLevelManager::recipes;

void CharLevelManager::buildRecipeList() {
    recipes.clear();
    const Inventory* pockets = Inventory::instance();
    // With no Inventory the list stays empty, and checkIfUnlocked then answers true for every id.
    if (!pockets) return;
    for (const auto& item : pockets->allItems)
        if (!item.inert && item.craftable) recipes.emplace_back(item.id);
    recipesAlwaysUnlocked();
}

namespace {

bool knownFromTheStart(const Recipe& recipe) {
    using Place = CraftingMenuType;
    // A CraftingShop recipe with crafterLevelLearnt 0 is known at once; one with 2 stays locked
    // here and opens through isCraftsmanRecipeUnlockedThisLevel when the level reaches 2.
    const Place place = recipe.workPlaceConditions;
    return recipe.startingRecipe || place == Place::RaffleBox || place == Place::TrapperShop ||
           place == Place::KiteTable || place == Place::SkyFestRaffleBox ||
           ((place == Place::CraftingShop || place == Place::NickShop) && recipe.crafterLevelLearnt == 0);
}

} // namespace

void CharLevelManager::recipesAlwaysUnlocked() {
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    for (auto& record : recipes) {
        const InventoryItem* item = pockets->item(record.recipeId);
        if (item && item->craftable && knownFromTheStart(*item->craftable)) record.unlockRecipe();
    }
}

std::vector<int> CharLevelManager::recipesUnlockedFromBegining() {
    std::vector<int> ids;
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return ids;
    for (const auto& item : pockets->allItems)
        if (!item.inert && item.craftable && knownFromTheStart(*item.craftable)) ids.push_back(item.id);
    return ids;
}

// Narrower than recipesUnlockedFromBegining: only the startingRecipe flag counts, so a raffle box
// recipe without it is in that list but gives false here.
bool CharLevelManager::checkIfIsInStartingRecipes(int itemId) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets && pockets->isRealItem(itemId) ? pockets->item(itemId) : nullptr;
    return item && !item->inert && item->craftable && item->craftable->startingRecipe;
}

bool CharLevelManager::isCraftsmanRecipeUnlockedThisLevel(int craftsmanLevel) {
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return false;
    const bool hasMetal = NetworkMapSharer::Instance && NetworkMapSharer::Instance->craftsmanHasBerkonium.get();
    bool any = false;
    for (auto& record : recipes) {
        const InventoryItem* item = pockets->item(record.recipeId);
        if (!item || !item->craftable || record.isUnlocked()) continue;
        const Recipe& recipe = *item->craftable;
        if (recipe.workPlaceConditions != CraftingMenuType::CraftingShop) continue;
        // Lower levels pass too, so a call with level 3 also opens anything still locked from
        // levels 1 and 2. A recipe held back for the metal is picked up by a later call once
        // hasMetal is true.
        if (recipe.crafterLevelLearnt > craftsmanLevel || (recipe.requiredBerkonium && !hasMetal)) continue;
        record.unlockRecipe();
        any = true;
    }
    return any;
}

bool CharLevelManager::isRecipeUnlocked(int itemId) { return checkIfUnlocked(itemId); }

bool CharLevelManager::checkIfUnlocked(int recipeId) {
    for (const auto& record : recipes)
        if (record.recipeId == recipeId) return record.isUnlocked();
    return true;
}

// An id without a record changes nothing.
void CharLevelManager::unlockRecipe(int recipeId) {
    for (auto& record : recipes)
        if (record.recipeId == recipeId) record.unlockRecipe();
}

} // namespace fm
