// The recipe panel: one recipe with its ingredients, yield and price, its variations, and the tests
// of whether the player can make it now.
#include "engine/ui/Button.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "items/catalogue/Inventory.h"
#include "player/skills/CharLevelManager.h"
#include "progression/quests/QuestTracker.h"
#include "trade/crafting/CraftingManager.h"
#include "trade/crafting/FillRecipeSlot.h"
#include "ui/looks/UIAnimationManager.h"

namespace fm {
namespace {

void show(const Ref<Object>& o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

// Signed on purpose: variations are compared with -1, and changeVariation subtracts one from a
// count that may be 0, which would wrap round in an unsigned type.
int variationsOf(const Recipe& recipe) { return static_cast<int>(recipe.altRecipes.size()); }

} // namespace

// The value comes from itemId, but whether the making is free is decided by craftableItemId, the
// recipe being viewed. A caller asking about another item must set that field first, as
// canBeCraftedWith does. A missing item or recipe gives 0.
int CraftingManager::priceOf(int itemId) const {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets ? pockets->item(itemId) : nullptr;
    const Recipe* recipe = recipeOf(itemId);
    if (!item || !recipe) return 0;
    const bool free = CharLevelManager::checkIfUnlocked(craftableItemId) &&
                      recipe->workPlaceConditions != CraftingMenuType::TrapperShop;
    return free ? 0 : 2 * item->value;
}

int CraftingManager::GetAmountOfItemsFromAllReleventSources(int itemId) {
    const Inventory* pockets = Inventory::instance();
    int amount = pockets ? pockets->getAmountOfItemInAllSlots(itemId) : 0;
    if (craftingFromChests) amount += GetAmountOfItemFromChestsNearby(itemId);
    return amount;
}

// Tests a given variation without reading currentVariation. craftableItemId is replaced by
// viewingRecipe just for the priceOf call and put back before any return, so craftItem can test
// the item being made while the panel shows another.
bool CraftingManager::canBeCraftedWith(int itemId, int variation, int viewingRecipe) {
    const Recipe* recipe = recipeOf(itemId);
    const Inventory* pockets = Inventory::instance();
    if (!recipe || !pockets) return false;
    const int shown = craftableItemId;
    craftableItemId = viewingRecipe;
    const int price = priceOf(itemId);
    craftableItemId = shown;
    // A wallet that holds exactly the price is enough.
    if (pockets->wallet < price) return false;
    // An ingredient whose id is still -1 makes the recipe impossible, even though
    // takeItemsForRecipe would pass over it.
    for (const auto& part : recipe->ingredients(variation))
        if (part.id < 0 || GetAmountOfItemsFromAllReleventSources(part.id) < part.amount) return false;
    return true;
}

bool CraftingManager::canBeCrafted(int itemId) {
    const Recipe* recipe = recipeOf(itemId);
    const int variation = recipe && currentVariation != -1 && variationsOf(*recipe) > 0 ? currentVariation : -1;
    return canBeCraftedWith(itemId, variation, craftableItemId);
}

bool CraftingManager::canBeCraftedInAVariation(int recipeId) {
    const Recipe* recipe = recipeOf(recipeId);
    if (!recipe) return false;
    const int kept = currentVariation;
    bool found = false;
    // Starts at -1, the recipe's own list: with two alternatives it tries -1, 0 and 1, stopping at
    // the first that can be made. canBeCrafted reads currentVariation, which is why the field is
    // changed here and restored afterwards.
    for (int variation = -1; variation < variationsOf(*recipe) && !found; ++variation) {
        currentVariation = variation;
        found = canBeCrafted(recipeId);
    }
    currentVariation = kept;
    return found;
}

void CraftingManager::showRecipeForItem(int recipeNo, int recipeVariation, bool moveToAvaliableRecipe) {
    const Recipe* recipe = recipeOf(recipeNo);
    const Inventory* pockets = Inventory::instance();
    if (!recipe || !pockets) return;
    // Must be set before showButtonsForIdle runs below, since that shows the craft buttons only
    // while this is true.
    panelOpen_ = true;
    show(listParent, false);
    if (scroll) show(Ref<Object>(scroll->objectPtr()), false);
    show(tabs, false);
    currentVariation = recipeVariation;
    // When the recipe changes, the panel is switched off here so that the show further down is a
    // real change; on a panel that is already active that call would do nothing.
    if (recipeNo != craftableItemId) show(recipePanel, false);
    // Has to be set before the canBeCrafted calls below, because the price test looks at this
    // field to decide whether the making is free.
    craftableItemId = recipeNo;
    const bool hasVariations = variationsOf(*recipe) > 0;
    show(variationLeft, hasVariations && !crafting);
    show(variationRight, hasVariations && !crafting);

    // The old rows are destroyed and the list is emptied before new ones are made, so no pointer
    // to a destroyed row remains for refreshIngredientAmounts.
    for (FillRecipeSlot* row : currentRecipeObjects) row->object().destroy();
    currentRecipeObjects.clear();
    // Looks for an alternative only when the recipe's own list was asked for and cannot be made.
    // If only alternative 1 is possible, 0 fails and the field returns to -1, then 1 succeeds and
    // stays. If none is possible it ends at -1, and the panel shows the own list.
    if (currentVariation == -1 && moveToAvaliableRecipe && !canBeCrafted(recipeNo)) {
        for (int variation = 0; variation < variationsOf(*recipe); ++variation) {
            currentVariation = variation;
            if (canBeCrafted(recipeNo)) break;
            currentVariation = -1;
        }
    }
    if (ingredientParent)
        for (const auto& part : recipe->ingredients(currentVariation)) {
            FillRecipeSlot* row = FillRecipeSlot::make(ingredientParent.get(), FillRecipeSlot::Style::Ingredient);
            row->fillRecipeSlotWithAmounts(part.id, GetAmountOfItemsFromAllReleventSources(part.id), part.amount);
            currentRecipeObjects.push_back(row);
        }
    show(recipePanel, true);

    const InventoryItem* item = pockets->item(recipeNo);
    if (recipeName) recipeName->setText(item->getInvItemName());
    if (recipeDescription) recipeDescription->setText(item->getItemDescription(recipeNo));
    show(completedItem, true);
    if (completedItem)
        if (auto* made = completedItem->get<FillRecipeSlot>())
            made->fillRecipeSlotWithCraftAmount(recipeNo, recipe->yield(currentVariation));

    const int cost = CharLevelManager::checkIfUnlocked(recipeNo) ? 0 : 2 * item->value;
    show(costRow, cost != 0);
    if (costText) {
        costText->setText(cost != 0 ? "$" + std::to_string(cost) : std::string{});
        // Only the alpha changes: the price is dimmed when the wallet is short and returns to full
        // strength when it is not.
        costText->color.w = pockets->wallet < cost ? 0.45f : 1.0f;
    }
    showButtonsForIdle(!crafting);
    if (QuestTracker* tracker = QuestTracker::track) tracker->updatePinnedRecipeButton();
    if (craftButton)
        if (auto* image = craftButton->get<UiImage>()) {
            const UIAnimationManager fallback;
            const UIAnimationManager& look = UIAnimationManager::manage ? *UIAnimationManager::manage : fallback;
            // Evaluated last, when currentVariation is settled, so the colour speaks for the
            // ingredient list on the panel. Without a UIAnimationManager the colours come from a
            // default-built one.
            image->color = canBeCrafted(recipeNo) ? look.yesColor : look.noColor;
        }
}

// Steps through the alternatives and the own list (-1) in a ring. With two alternatives, last is
// 1: going up from 1 gives 2, which becomes -1, and going down from -1 gives -2, which becomes 1.
// With none, last is -1 and either step ends at -1 again.
void CraftingManager::changeVariation(int dif) {
    const Recipe* recipe = recipeOf(craftableItemId);
    if (!recipe || crafting) return;
    const int last = variationsOf(*recipe) - 1;
    currentVariation += dif;
    if (currentVariation < -1) currentVariation = last;
    if (currentVariation > last) currentVariation = -1;
    showRecipeForItem(craftableItemId, currentVariation, false);
}

// Updates the amounts in place, without rebuilding the rows. Rows and ingredients are matched by
// position, which holds because showRecipeForItem adds one row per ingredient in order; the double
// bound guards against lists of different length.
void CraftingManager::refreshIngredientAmounts() {
    const Recipe* recipe = recipeOf(craftableItemId);
    if (!recipe) return;
    const auto& parts = recipe->ingredients(currentVariation);
    for (std::size_t i = 0; i < currentRecipeObjects.size() && i < parts.size(); ++i)
        currentRecipeObjects[i]->fillRecipeSlotWithAmounts(parts[i].id,
                                                           GetAmountOfItemsFromAllReleventSources(parts[i].id),
                                                           currentRecipeObjects[i]->GetAmountNeededForRefresh());
}

// Answers for the item that can be replaced, not for its substitutes. Entries hold item keys, so
// each is turned into an id before comparing.
bool CraftingManager::IsAReplaceableItem(int itemId) const {
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return false;
    for (const auto& entry : allReplaceables)
        if (pockets->idOfKey(entry.replaceableItem) == itemId) return true;
    return false;
}

// The item itself plus the substitutes listed for it, from the pockets alone. With 2 of the item
// and 3 of a substitute the result is 5; an item without an entry gives just its own count.
int CraftingManager::GetAmountOfItemFromInvForReplaceables(int replaceableId) const {
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return 0;
    int amount = pockets->getAmountOfItemInAllSlots(replaceableId);
    for (const auto& entry : allReplaceables)
        if (pockets->idOfKey(entry.replaceableItem) == replaceableId)
            for (const auto& with : entry.replaceableWith)
                amount += pockets->getAmountOfItemInAllSlots(pockets->idOfKey(with));
    return amount;
}

// Counts the pockets as well as nearby chests, whatever craftingFromChests says. With 2 of the
// item in the pockets, 4 in chests and 1 substitute in the pockets, the result is 7.
int CraftingManager::GetAmountOfItemFromChestForReplaceables(int replaceableId) {
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return 0;
    int amount = pockets->getAmountOfItemInAllSlots(replaceableId) + GetAmountOfItemFromChestsNearby(replaceableId);
    for (const auto& entry : allReplaceables)
        if (pockets->idOfKey(entry.replaceableItem) == replaceableId)
            for (const auto& with : entry.replaceableWith) {
                const int id = pockets->idOfKey(with);
                amount += pockets->getAmountOfItemInAllSlots(id) + GetAmountOfItemFromChestsNearby(id);
            }
    return amount;
}

} // namespace fm
