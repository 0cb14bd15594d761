#pragma once
// The blueprint screen's parts. A tier row lists one category's recipes of one tier that are learnt
// only from blueprints; a row opens once every row above it is complete. A recipe button asks to buy
// its recipe, and a category button switches the screen to its category.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "trade/crafting/Recipe.h"

#include <vector>

namespace fm {

class FillRecipeSlot;
class UnlockRecipeButton;

class RecipeUnlockTier : public Behaviour {
public:
    Ref<Object> buttonParent, lockIcon;
    Ref<Text> tierLabel;
    FIELDS(buttonParent, lockIcon, tierLabel)

    std::vector<UnlockRecipeButton*> buttons;
    bool locked = false;

    /// One button per blueprint recipe of the category and tier (not learnt any other way).
    void populateTier(Recipe::CraftingCatagory showingType, int showingTier);
    /// Every recipe of the row is known (true for an empty row).
    bool checkIfTeirIsComplete() const;
    void lockTeir();
    void unLockTier();
    /// Redraws each button as known or not.
    void updateTier();

    /// A row under `parent`, built in code: its label, its lock and a line of recipe buttons.
    static RecipeUnlockTier* make(Object* parent, int tier);
    /// The recipes a row of this category and tier shows, in item id order.
    static std::vector<int> recipesFor(Recipe::CraftingCatagory category, int tier);
};

class UnlockRecipeButton : public Behaviour {
public:
    int recipeNo = -1;
    bool tierLocked = false;
    Ref<FillRecipeSlot> slot;

    /// Asks the screen to buy the recipe, when its row is open, it is not known and a blueprint is in
    /// the pockets; otherwise nothing.
    void clickToUnlock();
    void refresh();
    void onEnable() override;
    void onDisable() override;

private:
    Subscription click_ = 0;
};

class SortRecipesButton : public Behaviour {
public:
    Recipe::CraftingCatagory category = Recipe::CraftingCatagory::Tools;
    FIELDS(category)
    void press();
    void onEnable() override;
    void onDisable() override;

private:
    Subscription click_ = 0;
};

/// The button that opens the blueprint screen.
class OpenUnlockScreenButton : public Behaviour {
public:
    void onEnable() override;
    void onDisable() override;

private:
    Subscription click_ = 0;
};

} // namespace fm
