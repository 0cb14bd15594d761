#pragma once
// CraftingManager: the crafting window of the local player. It opens for a work place, lists the
// recipes that place offers, shows one recipe with its ingredients, amounts and price, tells whether
// the player can make it, and makes it over a short timed routine (at once at some shops), taking the
// ingredients from the pockets and, at the advanced tables, from the chests around the table. Chest
// contents belong to the host: the taking from chests is the host's, on the crafting player's command.
// Everything else runs on the local peer only. One per peer, published in `manage`.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "trade/crafting/Recipe.h"

#include <string>
#include <vector>

namespace fm {

class ContainerManager;
class FillRecipeSlot;

/// An ingredient that others may stand in for. Nothing draws on a substitute yet: the queries only count.
struct ReplacableIngredient {
    std::string replaceableItem;
    std::vector<std::string> replaceableWith;
    std::string ReplacedIngrediantName;
    FIELDS(replaceableItem, replaceableWith, ReplacedIngrediantName)
};

class CraftingManager : public Behaviour {
public:
    using CraftingMenuType = ::fm::CraftingMenuType;
    static CraftingManager* manage;

    /// Seconds a timed making takes.
    static constexpr float craftSeconds = 1.5f;

    // --- Authored: the window's parts, the repair kit and the substitutes.
    Ref<Object> window, recipePanel, listParent, ingredientParent, completedItem, progressBar, costRow;
    Ref<Object> craftButton, freeCraftButton, variationLeft, variationRight, backButton, closeButton;
    Ref<Object> tabs;
    Ref<ScrollList> scroll;
    Ref<Text> titleText, craftButtonText, costText, recipeName, recipeDescription;
    Ref<UiImage> progressFill;
    std::string repairKit;
    std::vector<ReplacableIngredient> allReplaceables;
    FIELDS(window, recipePanel, listParent, ingredientParent, completedItem, progressBar, costRow, craftButton,
           freeCraftButton, variationLeft, variationRight, backButton, closeButton, tabs, scroll, titleText,
           craftButtonText, costText, recipeName, recipeDescription, progressFill, repairKit, allReplaceables)

    // --- State.
    int craftableItemId = -1;
    int currentVariation = -1;
    bool craftMenuOpen = false;
    CraftingMenuType menuTypeOpen = CraftingMenuType::CraftingTable;
    CraftingMenuType showingRecipesFromMenu = CraftingMenuType::None;
    Recipe::CraftingCatagory sortingBy = Recipe::CraftingCatagory::All;
    bool crafting = false;
    bool craftingFromChests = false;
    int tableXPos = -1, tableYPos = -1;
    bool specialCraftMenu = false;
    std::vector<int> craftableRecipeIds;
    /// The rows of the current list and the ingredient rows of the recipe panel.
    std::vector<FillRecipeSlot*> recipeButtons;
    std::vector<FillRecipeSlot*> currentRecipeObjects;
    RoutineHandle currentRefreshOnTimer;

    // --- Opening, closing and the list (CraftingManager.cpp).
    void openCloseCraftMenuWithTableCoords(bool isMenuOpen, int tableX, int tableY, CraftingMenuType optionsType);
    void openCloseCraftMenu(bool isMenuOpen, CraftingMenuType optionsType);
    void populateCraftList(CraftingMenuType listType);
    void changeListSort(Recipe::CraftingCatagory sortBy);
    void closeCraftPopup();
    /// The recipes a place lists under the current filter, in the list's order.
    std::vector<int> recipesListedFor(CraftingMenuType listType) const;

    // --- One recipe (CraftingManagerRecipe.cpp).
    void showRecipeForItem(int recipeNo, int recipeVariation, bool moveToAvaliableRecipe);
    void changeVariation(int dif);
    bool canBeCrafted(int itemId);
    bool canBeCraftedInAVariation(int recipeId);
    /// The price a making of `itemId` costs now (0 for unlocked recipes, except at the trapper's).
    int priceOf(int itemId) const;
    int GetAmountOfItemsFromAllReleventSources(int itemId);
    bool IsAReplaceableItem(int itemId) const;
    int GetAmountOfItemFromInvForReplaceables(int replaceableId) const;
    int GetAmountOfItemFromChestForReplaceables(int replaceableId);

    // --- Making (CraftingManagerMaking.cpp).
    void pressCraftButton();
    void FreeCraftButton();
    void takeItemsForRecipe(int currentlyCrafting);
    void repairItemsInPockets();
    /// The item and variation of the timed making under way, fixed at the press.
    int craftingItemId() const { return craftingItem_; }

    // --- Chests near the table (CraftingManagerChests.cpp).
    int GetAmountOfItemFromChestsNearby(int itemId);
    /// Host only: the body of the player's command that takes ingredients from chests.
    void RemoveAmountOfItemFromChestsNearby(int itemId, int amountToRemove, int remoteTablePosX, int remoteTablePosY,
                                            int houseX, int houseY);
    void RefreshIfCraftingFromChest();
    /// The tiles searched around a table, in walking order (rows by ascending y, then x), on the map only.
    static std::vector<std::pair<int, int>> chestSearchArea(int tableX, int tableY, int rotation);
    /// The host's test of a taking request: a real item, a positive amount, a table that draws on chests.
    static bool validChestTake(int itemId, int amount, int tableX, int tableY, int houseX, int houseY);

    /// The recipe of an item, or none.
    static const Recipe* recipeOf(int itemId);
    /// The place whose list a work place shows (advanced tables list as their basic kind).
    static CraftingMenuType listKindOf(CraftingMenuType place);
    /// The words of the window's header and of its craft button for a list.
    static std::pair<std::string, std::string> wordsFor(CraftingMenuType listType);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    int craftingItem_ = -1, craftingVariation_ = -1;
    bool craftingFree_ = false;
    bool panelOpen_ = false;

    void startCrafting(int currentlyCrafting, bool bFree);
    Routine craftTimer(int currentlyCrafting, bool bFree);
    /// Makes the item; false (nothing taken, nothing made) when what the making needs is no longer there.
    bool craftItem(int currentlyCrafting, int variation, bool bFree);
    bool canBeCraftedWith(int itemId, int variation, int viewingRecipe);
    void RemoveAmountOfItemsFromAllReleventSources(int itemId, int amount);
    /// Asks the host to take what the pockets lacked from the chests around the table.
    void requestChestTake(int itemId, int amount);
    Routine RefreshOnTimer();
    Routine repairRoutine();
    void refreshAllRows();
    void refreshIngredientAmounts();
    void showButtonsForIdle(bool idle);
    void resolveIngredients();
    void wireButtons();
    void buildTabs();
};

} // namespace fm
