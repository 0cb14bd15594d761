// Making an item: the press, the timed making, paying and taking the ingredients, and the repair of
// worn tools for a conversation.
#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"
#include "input/phone/RewardedAdsMgr.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/skills/CharLevelManager.h"
#include "presentation/audio/SoundManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "trade/crafting/CraftingManager.h"
#include "trade/crafting/FillRecipeSlot.h"
#include "trade/craftsman/CraftsmanManager.h"
#include "ui/notifications/NotificationManager.h"

namespace fm {
namespace {

using Place = CraftingMenuType;

// Touches the object only when its state differs, so a repeated call with the same value does not
// switch it again. An unset reference is skipped.
void show(const Ref<Object>& o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

// The argument is a pointer to a member of GameSounds, so the caller names the sound and the
// manager's own set supplies it. With no SoundManager the result is null and play stays silent.
ASound* namedSound(Ref<ASound> GameSounds::*which) {
    return SoundManager::Instance ? (SoundManager::Instance->sounds.*which).get() : nullptr;
}

void play(Ref<ASound> GameSounds::*which) {
    if (ASound* sound = namedSound(which)) SoundManager::Instance->play2DSound(sound);
}

/// Task kinds this window reports.
constexpr int craftAnythingTask = 4, cookAtCookingTableTask = 30;

} // namespace

// The craft buttons need both an idle window and an open recipe panel, while the progress bar
// depends on idle alone. With idle true and the panel closed, neither is shown.
void CraftingManager::showButtonsForIdle(bool idle) {
    show(craftButton, idle && panelOpen_);
    show(freeCraftButton, idle && panelOpen_ && freeCraftButton);
    show(progressBar, !idle);
}

void CraftingManager::pressCraftButton() {
    if (crafting) return;
    if (!canBeCrafted(craftableItemId)) {
        play(&GameSounds::buttonCantPressSound);
        return;
    }
    // No null checks are needed from here on: canBeCrafted has already returned false for a
    // missing recipe or a missing inventory.
    const Recipe* recipe = recipeOf(craftableItemId);
    Inventory* pockets = Inventory::instance();
    // Room in the pockets is not asked for in the CraftingShop list, since startCrafting makes
    // nothing there and hands the item to CraftsmanManager.
    if (showingRecipesFromMenu != Place::CraftingShop &&
        !pockets->checkIfItemCanFit(craftableItemId, recipe->yield(currentVariation))) {
        play(&GameSounds::pocketsFull);
        if (NotificationManager::manage)
            NotificationManager::manage->createChatNotification(TransLoaderHalper::ToTrans("Pockets full"), true);
        return;
    }
    startCrafting(craftableItemId, false);
}

// Ingredients and wallet are not tested on this path, because a free making takes neither. It is
// refused without a recipe, an inventory or an ads manager, while a making is under way, or when
// the result would not fit.
void CraftingManager::FreeCraftButton() {
    const Recipe* recipe = recipeOf(craftableItemId);
    Inventory* pockets = Inventory::instance();
    if (!recipe || !pockets || crafting) return;
    if (showingRecipesFromMenu != Place::CraftingShop &&
        !pockets->checkIfItemCanFit(craftableItemId, recipe->yield(currentVariation))) {
        play(&GameSounds::pocketsFull);
        return;
    }
    if (!RewardedAdsMgr::Instance) return;
    // The making is of whatever recipe is shown when the advert has been watched to its end.
    RewardedAdsMgr::Instance->ShowAd([this] {
        // Tested again because time passes while the advert runs: another making may have started,
        // or the recipe shown may have changed.
        if (!crafting && recipeOf(craftableItemId)) startCrafting(craftableItemId, true);
    });
}

void CraftingManager::startCrafting(int currentlyCrafting, bool bFree) {
    // The making is fixed at the press: the recipe and variation shown may change before it ends.
    craftingItem_ = currentlyCrafting;
    craftingVariation_ = currentVariation;
    craftingFree_ = bFree;
    switch (showingRecipesFromMenu) {
    case Place::CraftingShop:
        if (CraftsmanManager::manage) CraftsmanManager::manage->askAboutCraftingItem(currentlyCrafting);
        openCloseCraftMenu(false, Place::None);
        return;
    // craftItem reads showingRecipesFromMenu to see that the trapper's price applies, so it runs
    // before the window is closed.
    case Place::TrapperShop:
        craftItem(currentlyCrafting, craftingVariation_, bFree);
        openCloseCraftMenu(false, Place::None);
        if (CraftsmanManager::manage) CraftsmanManager::manage->trapperCraftingCompleted();
        return;
    case Place::RaffleBox:
    case Place::SkyFestRaffleBox:
        craftItem(currentlyCrafting, craftingVariation_, bFree);
        return;
    default:
        break;
    }
    // From here until craftTimer clears it, this flag makes both craft buttons and changeVariation
    // return early.
    crafting = true;
    showButtonsForIdle(false);
    show(variationLeft, false);
    show(variationRight, false);
    if (Inventory* pockets = Inventory::instance(); pockets && pockets->localChar) {
        if (menuTypeOpen == Place::CookingTable)
            pockets->localChar->startCooking();
        else
            pockets->localChar->startCrafting();
    }
    startRoutine(craftTimer(currentlyCrafting, bFree), "craftTimer");
}

// Adds up frame times until craftSeconds is reached and only then calls craftItem, so nothing is
// taken or paid while the bar fills.
Routine CraftingManager::craftTimer(int currentlyCrafting, bool bFree) {
    float timer = 0;
    if (progressFill) progressFill->fillAmount = 0;
    while (timer < craftSeconds) {
        co_await nextFrame();
        timer += Time::delta();
        // The last frame can carry the timer past the end, so the fill is capped: if craftSeconds
        // were 2, a timer of 2.1 would give 1.05.
        if (progressFill) progressFill->fillAmount = std::min(1.0f, timer / craftSeconds);
    }
    // Cleared before craftItem, which may redraw the panel through showRecipeForItem; that method
    // hides the arrows and craft buttons while crafting is true.
    crafting = false;
    showButtonsForIdle(true);
    const bool made = craftItem(currentlyCrafting, craftingVariation_, bFree);
    if (made) {
        // A recipe's own task kind is reported in addition to the general one, and neither is
        // reported when craftItem made nothing.
        const Recipe* recipe = recipeOf(currentlyCrafting);
        if (recipe && recipe->completeTaskOnCraft != 0) DailyTaskGenerator::doATask(recipe->completeTaskOnCraft, 1);
        DailyTaskGenerator::doATask(
            showingRecipesFromMenu == Place::CookingTable ? cookAtCookingTableTask : craftAnythingTask, 1);
    }
    // startCrafting hid the arrows. They come back according to the recipe shown now, which may
    // differ from the one made, and stay hidden if it has no alternative lists.
    if (const Recipe* shown = recipeOf(craftableItemId); shown && craftMenuOpen && panelOpen_) {
        show(variationLeft, !shown->altRecipes.empty());
        show(variationRight, !shown->altRecipes.empty());
    }
    refreshAllRows();
}

// The tests come before the first change, so a false result means the player has lost no
// ingredient or money. bFree skips the test of ingredients and price as well as the taking, but
// not the test for room.
bool CraftingManager::craftItem(int currentlyCrafting, int variation, bool bFree) {
    Inventory* pockets = Inventory::instance();
    const Recipe* recipe = recipeOf(currentlyCrafting);
    const InventoryItem* item = pockets ? pockets->item(currentlyCrafting) : nullptr;
    if (!recipe || !item) return false;
    if (showingRecipesFromMenu == Place::CraftingShop) {
        // A timed making that ends after the craftsman's list was opened makes nothing and costs nothing;
        // the workshop's keeper still counts the item's worth toward moving in.
        if (NPCManager* roster = NPCManager::manage)
            if (NPCAI* keeper = roster->getVendorNPC(Locations::Craft_Workshop))
                if (NPCStatus* status = NPCManager::status(keeper->NPCNo)) status->moneySpentAtStore += item->value;
        return false;
    }
    // For an item with fuel this is its full fuel, not a count: a fuelMax of 200 gives 200
    // whatever the yield says. The room test and the adding below must use the same number.
    const int made = item->hasFuel ? item->fuelMax : recipe->yield(variation);
    // Checked again at the end: the pockets, the wallet or the chests may have changed since the press.
    if (!bFree && !canBeCraftedWith(currentlyCrafting, variation, currentlyCrafting)) {
        play(&GameSounds::buttonCantPressSound);
        // Redraws the amounts as they stand now; false keeps the panel on the variation the player
        // is viewing.
        if (craftMenuOpen && panelOpen_) showRecipeForItem(craftableItemId, currentVariation, false);
        return false;
    }
    if (!pockets->checkIfItemCanFit(currentlyCrafting, made)) {
        play(&GameSounds::pocketsFull);
        if (NotificationManager::manage)
            NotificationManager::manage->createChatNotification(TransLoaderHalper::ToTrans("Pockets full"), true);
        return false;
    }
    if (!bFree) {
        // takeItemsForRecipe reads currentVariation, so the variation fixed at the press is put
        // there for the call. If 1 was pressed and the panel now shows -1, list 1 is taken and -1
        // is put back.
        const int kept = currentVariation;
        currentVariation = variation;
        takeItemsForRecipe(currentlyCrafting);
        currentVariation = kept;
        // An unlocked item costs its ingredients only, except in the trapper's list. Otherwise
        // twice the value is paid as well: a value of 150 takes 300 from the wallet.
        const bool free =
            CharLevelManager::checkIfUnlocked(currentlyCrafting) && showingRecipesFromMenu != Place::TrapperShop;
        const int price = free ? 0 : 2 * item->value;
        if (price != 0) pockets->changeWallet(-static_cast<std::int64_t>(price), true);
    }
    // Drawn after the taking, so the amounts shown are what is left. With true, a panel on the
    // recipe's own list may move to an alternative that can still be made.
    if (craftMenuOpen && panelOpen_ && recipeOf(craftableItemId))
        showRecipeForItem(craftableItemId, currentVariation, true);
    if (recipe->buildOnce) {
        populateCraftList(Place::PostOffice);
        closeCraftPopup();
    } else {
        for (FillRecipeSlot* row : recipeButtons) row->refreshRecipeSlot();
    }
    pockets->addItemToInventory(currentlyCrafting, made, true);
    play(&GameSounds::craftingComplete);
    return true;
}

void CraftingManager::takeItemsForRecipe(int currentlyCrafting) {
    const Recipe* recipe = recipeOf(currentlyCrafting);
    if (!recipe) return;
    // A recipe without alternatives uses its own list, even if currentVariation holds another
    // number.
    const int variation = currentVariation != -1 && !recipe->altRecipes.empty() ? currentVariation : -1;
    // An ingredient whose id is still -1 is passed over. Nothing here checks that enough is held;
    // craftItem does that before the call.
    for (const auto& part : recipe->ingredients(variation))
        if (part.id >= 0) RemoveAmountOfItemsFromAllReleventSources(part.id, part.amount);
}

void CraftingManager::RemoveAmountOfItemsFromAllReleventSources(int itemId, int amount) {
    Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    if (!craftingFromChests) {
        pockets->removeAmountOfItem(itemId, amount);
        return;
    }
    // Counted before the removal, which would change the answer. With 10 needed and 4 in the
    // pockets, 6 are asked of the chests; with 15 in the pockets the clamp gives 0 and no request
    // is sent.
    const int inPockets = pockets->getAmountOfItemInAllSlots(itemId);
    pockets->removeAmountOfItem(itemId, amount);
    const int rest = std::clamp(amount - inPockets, 0, amount);
    if (rest > 0) requestChestTake(itemId, rest);
}

void CraftingManager::repairItemsInPockets() {
    Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    if (pockets->localChar) pockets->localChar->startCrafting();
    pockets->removeAmountOfItem(pockets->idOfKey(repairKit), 1);
    startRoutine(repairRoutine(), "repair");
}

Routine CraftingManager::repairRoutine() {
    co_await seconds(1);
    // Looked up again after the wait rather than carried across it, since the inventory may be
    // gone by then.
    Inventory* pockets = Inventory::instance();
    if (!pockets) co_return;
    for (auto& slot : pockets->invSlots) {
        const InventoryItem* item = pockets->item(slot.itemNo);
        // Both flags are needed, so an item with fuel that is not repairable keeps its level. A
        // repairable one at 12 with a fuelMax of 100 goes to 100.
        if (item && item->hasFuel && item->isRepairable) slot.updateSlotContentsAndRefresh(slot.itemNo, item->fuelMax);
    }
    play(&GameSounds::craftingComplete);
}

} // namespace fm
