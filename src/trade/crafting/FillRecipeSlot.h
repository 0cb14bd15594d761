#pragma once
// FillRecipeSlot: the row that shows one item in every recipe, ingredient, reward and deed list: its
// name, its slot colour, an amount, and for recipe rows a mark when it can be made and a lock when it
// is not yet known. Rows are made in code under a list's layout (`make`), in the grid style of the work
// tables, the one-column style of the shops, or the ingredient style of the recipe panel.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <glm/vec4.hpp>

#include <string>

namespace fm {

class Button;

class FillRecipeSlot : public Behaviour {
public:
    enum class Style { Grid, Row, Ingredient };

    Ref<Text> itemName, itemAmounts;
    Ref<UiImage> background, itemImage, canBeCraftedImage, lockIcon;
    glm::vec4 defualtColor{0.965f, 0.918f, 0.816f, 1};
    FIELDS(itemName, itemAmounts, background, itemImage, canBeCraftedImage, lockIcon, defualtColor)

    int itemInSlot = -1;
    int showingItemId = -1;
    int amountNeeded = 0;

    /// A row of the given style under `parent`, with its name, amount, picture, mark and lock.
    static FillRecipeSlot* make(Object* parent, Style style, std::string name = "RecipeSlot");

    void fillRecipeSlot(int itemId);
    void updateIfCanBeCrafted();
    void refreshRecipeSlot() { fillRecipeSlot(showingItemId); }
    void fillRecipeSlotWithCraftAmount(int itemId, int amountBeingCrafted);
    void fillRecipeSlotWithAmounts(int itemId, int amountHave, int amountNeed);
    void fillRecipeSlotForQuestReward(int itemId, int stackAmount);
    void fillRecipeSlotForCraftUnlock(int itemId, bool isUnlocked);
    void fillDeedBuySlot(int itemId) { fillCommon(itemId); }
    void setSlotFull();
    void setSlotEmpty();
    int GetAmountNeededForRefresh() const { return amountNeeded; }

    /// The ingredient amount text: have " / " need, have in the not-enough colour when short, else bold.
    static std::string amountsText(int amountHave, int amountNeed);
    /// A number with thousands separators.
    static std::string grouped(long long n);

    Button* button() const;

    /// The item's picture arrives once the icon drawer reaches it.
    void onFrame() override;

private:
    void fillCommon(int itemId);
    bool iconShown_ = false;
};

} // namespace fm
