// The values of crafted items, derived from what goes into them, and the recipes that licences teach.
#include "engine/math/Maths.h"
#include "items/catalogue/Inventory.h"
#include "player/skills/CharLevelManager.h"
#include "progression/licences/LicenceManager.h"

namespace fm {

namespace {
using Place = CraftingMenuType;

/// Value times amount over the ingredients, read as they stand (ingredients come before what they make).
long long ingredientSum(const Inventory& pockets, const Recipe& recipe) {
    // Summed in a wide type, so that large values times large amounts do not overflow an int.
    long long sum = 0;
    for (const auto& part : recipe.itemsInRecipe) {
        // An ingredient is named by id or, when the id is negative, by its key. One that the
        // catalogue does not know adds nothing.
        const int id = part.id >= 0 ? part.id : pockets.idOfKey(part.item);
        if (const InventoryItem* ingredient = pockets.item(id))
            sum += static_cast<long long>(ingredient->value) * part.amount;
    }
    return sum;
}
} // namespace

int LicenceManager::derivedValue(int itemId) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets ? pockets->item(itemId) : nullptr;
    // -1 tells the caller to leave the value as it is; 0 is a real result and is written.
    if (!item || item->inert || !item->craftable || item->craftable->isDeed) return -1;
    const Recipe& recipe = *item->craftable;
    const int made = recipe.recipeGiveThisAmount;
    switch (recipe.workPlaceConditions) {
    case Place::CraftingShop:
    case Place::TrapperShop:
    case Place::Blocked:
        return -1;
    case Place::RaffleBox:
    case Place::SkyFestRaffleBox: {
        if (made == 0 || recipe.itemsInRecipe.empty()) return 0;
        // Counts the first ingredient alone, at 500 apiece: 3 of them for 2 made gives 750.
        return static_cast<int>(static_cast<long long>(recipe.itemsInRecipe.front().amount) * 500 / made);
    }
    case Place::CookingTable:
        // Cooked items are worth their ingredients with no markup, rounded down: a sum of 100 for
        // 3 made gives 33.
        return made == 0 ? 0 : static_cast<int>(ingredientSum(*pockets, recipe) / made);
    default:
        if (made == 0) return 0;
        // The division drops its remainder before the markup, and halves go to the even number. A
        // sum of 100 for 3 made gives 33, then 41.25, so 41; a sum of 10 for 1 made gives 12.5, so
        // 12.
        return math::roundHalfEven(static_cast<double>(ingredientSum(*pockets, recipe) / made) * 1.25);
    }
}

void LicenceManager::deriveCraftedValues() {
    Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    // Values are written as the walk goes, so an item made from an earlier crafted item builds on
    // that item's new value. Changing the catalogue order can change the results.
    for (auto& item : pockets->allItems) {
        const int value = derivedValue(item.id);
        if (value >= 0) item.value = value;
    }
}

void LicenceManager::unlockRecipesAlreadyLearntFromAllLicences() {
    deriveCraftedValues();
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    for (const auto& item : pockets->allItems) {
        if (item.inert || !item.craftable || item.craftable->isDeed) continue;
        if (item.craftable->workPlaceConditions == Place::CraftingShop) continue;
        if (CharLevelManager::checkIfUnlocked(item.id)) continue;
        // One licence that meets the requirement is enough. The recipe is unlocked directly,
        // without passing through the gift window.
        for (int kind = 1; kind < static_cast<int>(allLicences.size()); ++kind)
            if (item.craftable->checkIfMeetsLicenceRequirement(kind, allLicences[kind].currentLevel)) {
                CharLevelManager::unlockRecipe(item.id);
                break;
            }
    }
}

} // namespace fm
