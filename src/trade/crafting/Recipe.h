#pragma once
// Recipe: how an item is made. It is the `craftable` part of an item row in data/items/*.json: the
// ingredients and their amounts, how many one making gives, the work place that offers it, where it
// sorts in the lists and on the blueprint screen, how a player comes to know it (from the start, a
// blueprint, a skill level, a licence, a quest or the craftsman's level), and alternative ingredient
// lists. Ingredients are named by item key in data; their ids are filled in once the catalogue is in.
#include "engine/core/Fields.h"

#include <string>
#include <vector>

namespace fm {

/// The work places and trading lists the crafting window can show. Values are saved in data as numbers.
enum class CraftingMenuType {
    None = 0,
    CraftingTable = 1,
    CookingTable = 2,
    PostOffice = 3,
    CraftingShop = 4,
    TrapperShop = 5,
    Blocked = 6,
    NickShop = 7,
    SignWritingTable = 8,
    RaffleBox = 9,
    AdvancedCraftingTable = 10,
    AdvancedCookingTable = 11,
    KiteTable = 12,
    SkyFestRaffleBox = 13
};

/// One ingredient: the item by key and how many one making takes.
struct RecipeIngredient {
    std::string item;
    int amount = 1;
    FIELDS(item, amount)
    /// The item's id, filled in from the key when the crafting manager starts (-1 until then).
    int id = -1;
};

/// An alternative ingredient list of a recipe, with its own yield.
struct RecipeVariation {
    std::vector<RecipeIngredient> itemsInRecipe;
    int recipeGiveThisAmount = 1;
    FIELDS(itemsInRecipe, recipeGiveThisAmount)
};

struct Recipe {
    /// Category for the list filter, the sort and the blueprint screen. `All` is a filter value only;
    /// `Misc` as a filter also matches `None`.
    enum class CraftingCatagory { None = 0, All, Tools, Decorations, Light, Gardening, House, Charm, Misc };
    enum class SubCatagory { None = 0, Tools, Weapon, Path, Fence, Gate, Bridge, Decoration };

    /// Ingredients, in display and taking order.
    std::vector<RecipeIngredient> itemsInRecipe;
    /// Items made per making; items with fuel are made full instead.
    int recipeGiveThisAmount = 1;
    /// After making one, the window changes to the post-office list.
    bool buildOnce = false;
    /// A building deed; deeds with place `None` are offered at the post office.
    bool isDeed = false;
    CraftingMenuType workPlaceConditions = CraftingMenuType::None;
    CraftingCatagory catagory = CraftingCatagory::None;
    SubCatagory subCatagory = SubCatagory::None;
    /// Third sort key, and the row (0..3) on the blueprint screen.
    int tierLevel = 0;
    bool learnThroughQuest = false;
    std::vector<RecipeVariation> altRecipes;
    /// Taught at a skill level: skill 0 farming .. 5 hunting.
    bool learnThroughLevels = false;
    int skill = 0;
    int levelSkillLearnt = 0;
    /// Taught by a licence level (licence numbers as `InventoryItem::Licence`).
    bool learnThroughLicence = false;
    int licenceType = 0;
    bool showInRecipeOverflow = false;
    int licenceLevelLearnt = 0;
    /// The craftsman's recipes: his level from which he knows it (0 from the start).
    int crafterLevelLearnt = 0;
    bool requiredBerkonium = false;
    /// A daily task kind reported once per timed making (0 none).
    int completeTaskOnCraft = 0;
    /// Known from the first day, without a blueprint.
    bool startingRecipe = false;

    FIELDS(itemsInRecipe, recipeGiveThisAmount, buildOnce, isDeed, workPlaceConditions, catagory, subCatagory,
           tierLevel, learnThroughQuest, altRecipes, learnThroughLevels, skill, levelSkillLearnt, learnThroughLicence,
           licenceType, showInRecipeOverflow, licenceLevelLearnt, crafterLevelLearnt, requiredBerkonium,
           completeTaskOnCraft, startingRecipe)

    /// Taught at this skill level or above.
    bool meetsRequirement(int skillNo, int levelNo) const {
        return learnThroughLevels && skill == skillNo && levelNo >= levelSkillLearnt;
    }
    /// Taught by this licence at this level or above.
    bool checkIfMeetsLicenceRequirement(int checkLicenceType, int levelNo) const {
        return learnThroughLicence && licenceType == checkLicenceType && levelNo >= licenceLevelLearnt;
    }
    /// Learnt some way other than a blueprint, so the blueprint screen leaves it out.
    bool unlockedThroughOtherWay() const { return learnThroughQuest || learnThroughLevels || learnThroughLicence; }

    /// The ingredient list of a variation: -1 (or a variation the recipe lacks) is the own list.
    const std::vector<RecipeIngredient>& ingredients(int variation) const {
        return variation >= 0 && variation < static_cast<int>(altRecipes.size()) ? altRecipes[variation].itemsInRecipe
                                                                                 : itemsInRecipe;
    }
    int yield(int variation) const {
        return variation >= 0 && variation < static_cast<int>(altRecipes.size())
                   ? altRecipes[variation].recipeGiveThisAmount
                   : recipeGiveThisAmount;
    }
};

/// One player's knowledge of one recipe, kept by position in item-id order.
struct RecipeToUnlock {
    bool unlocked = false;
    int recipeId = -1;
    FIELDS(unlocked, recipeId)
    RecipeToUnlock() = default;
    explicit RecipeToUnlock(int newRecipeId) : recipeId(newRecipeId) {}
    void unlockRecipe() { unlocked = true; }
    bool isUnlocked() const { return unlocked; }
};

} // namespace fm
