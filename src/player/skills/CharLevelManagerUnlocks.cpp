// The blueprint screen: for one crafting category, four tiers of recipes that are learnt only with
// blueprints. A tier opens once every tier above it is complete, and one blueprint buys one recipe,
// handed over by the received-items window.
#include "engine/ui/Button.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollList.h"
#include "items/catalogue/Inventory.h"
#include "player/skills/CharLevelManager.h"
#include "presentation/audio/SoundManager.h"
#include "trade/crafting/FillRecipeSlot.h"
#include "trade/received/GiftedItemWindow.h"
#include "ui/journal/MenuButtonsTop.h"
#include "ui/levelup/RecipeUnlockTier.h"

namespace fm {
namespace {

constexpr int kTiers = 4;

// Accepts a missing object and skips setActive when the state already matches, so callers need no
// checks of their own.
void show(const Ref<Object>& o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

void onClick(const Ref<Object>& o, Behaviour* owner, std::function<void()> action) {
    if (!o) return;
    if (auto* button = o->get<Button>()) button->clicked.subscribe(owner, std::move(action));
}

} // namespace

bool CharLevelManager::unlockWindowOpen() { return manage && manage->unlockOpen_; }

// Answers -1 while there is no inventory, so callers test for id >= 0 before they count. Without a
// manager the key falls back to "blueprintScroll".
int CharLevelManager::bluePrintItemId() {
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return -1;
    return pockets->idOfKey(manage ? manage->bluePrintItem : std::string("blueprintScroll"));
}

bool CharLevelManager::checkIfHasBluePrint() {
    const Inventory* pockets = Inventory::instance();
    const int id = bluePrintItemId();
    return pockets && id >= 0 && pockets->getAmountOfItemInAllSlots(id) >= 1;
}

// Cancel hides just the confirm window and puts interestedIn back to -1, the same end state
// confirmButton leaves. The tier list behind it stays open.
void CharLevelManager::wireUnlockButtons() {
    onClick(confirmButtonObject, this, [this] { confirmButton(); });
    onClick(cancelButtonObject, this, [this] {
        show(confirmWindow, false);
        interestedIn = -1;
    });
    onClick(closeButtonObject, this, [] { closeUnlockScreen(); });
}

void CharLevelManager::showBluePrintCount() {
    const Inventory* pockets = Inventory::instance();
    const int id = bluePrintItemId();
    const int count = pockets && id >= 0 ? pockets->getAmountOfItemInAllSlots(id) : 0;
    if (bluePrintAmountText) bluePrintAmountText->text = std::to_string(count);
}

// Opens on the category shown last, because showingCatagory outlives the window, and passes false
// so the scroll position is kept. The open flag is set first, so unlockWindowOpen() already
// answers true for the calls that follow.
void CharLevelManager::openUnlockScreen() {
    unlockOpen_ = true;
    show(unlockWindow, true);
    showUnlocksForType(showingCatagory, false);
    show(confirmWindow, false);
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    if (SoundManager* sounds = SoundManager::Instance) sounds->play2DSound(sounds->sounds.windowOpenSound.get());
}

// Rebuilds the tier rows from nothing for the given category. Pass true for resetToTop when the
// old scroll position no longer makes sense, such as after a change of category.
void CharLevelManager::showUnlocksForType(Recipe::CraftingCatagory skillToShow, bool resetToTop) {
    if (resetToTop && tierParent)
        if (auto* scroll = tierParent->getInParents<ScrollList>()) scroll->reset();
    showingCatagory = skillToShow;
    showBluePrintCount();
    // The list holds plain pointers, so it is emptied as soon as the rows' objects are destroyed.
    // Otherwise the later walks over it would touch dead rows. Without a tierParent it simply
    // stays empty.
    for (RecipeUnlockTier* row : unlockTiersShowing) row->object().destroy();
    unlockTiersShowing.clear();
    if (!tierParent) return;
    for (int tier = 0; tier < kTiers; ++tier) {
        RecipeUnlockTier* row = RecipeUnlockTier::make(tierParent.get(), tier);
        unlockTiersShowing.push_back(row);
        row->populateTier(skillToShow, tier);
    }
    // Has to wait until the loop has populated all four rows, since a tier's state depends on
    // whether the ones before it are complete.
    lockTiersAfterFirstIncomplete();
    if (categoryButtons)
        for (int i = 0; i < categoryButtons->childCount(); ++i) {
            Object* tab = categoryButtons->child(i);
            // A child that lacks either the sort button or the image keeps its colour. The chosen
            // category's tab turns yellow and the others go back to cream.
            const auto* sort = tab ? tab->get<SortRecipesButton>() : nullptr;
            if (auto* picture = tab ? tab->get<UiImage>() : nullptr; picture && sort)
                picture->color = sort->category == skillToShow ? glm::vec4{0.965f, 0.788f, 0.271f, 1}
                                                               : glm::vec4{0.988f, 0.957f, 0.89f, 1};
        }
}

// Walks the rows from the top and carries one flag along. With tier 0 complete and tier 1 not,
// tiers 0 and 1 are open while 2 and 3 are locked, even if tier 3 happens to be complete.
void CharLevelManager::lockTiersAfterFirstIncomplete() {
    bool open = true;
    for (RecipeUnlockTier* row : unlockTiersShowing) {
        if (open)
            row->unLockTier();
        else
            row->lockTeir();
        // Tested after the row got its own state, so the first incomplete tier stays open and only
        // those below it lock. The flag never turns true again.
        if (!row->checkIfTeirIsComplete()) open = false;
    }
}

// Updates the rows in place instead of rebuilding them, then works out the locks again, because a
// newly completed tier opens the next one.
void CharLevelManager::refreshCurrentTier() {
    if (!manage) return;
    manage->showBluePrintCount();
    for (RecipeUnlockTier* row : manage->unlockTiersShowing) row->updateTier();
    manage->lockTiersAfterFirstIncomplete();
}

// The id is kept in interestedIn until the player confirms or cancels. The preview slot is built
// on the first click and refilled on later ones.
void CharLevelManager::clickOnRecipe(int recipeId) {
    interestedIn = recipeId;
    if (confirmRecipeSlot) {
        FillRecipeSlot* slot = confirmRecipeSlot->getInChildren<FillRecipeSlot>();
        if (!slot) slot = FillRecipeSlot::make(confirmRecipeSlot.get(), FillRecipeSlot::Style::Grid, "Chosen");
        slot->fillRecipeSlotForCraftUnlock(recipeId, true);
    }
    show(confirmWindow, true);
}

void CharLevelManager::confirmButton() {
    // An id that matches no record, such as the resting value -1, gives end(). Nothing is spent
    // then, but the confirm window still closes below.
    const auto record = std::find_if(recipes.begin(), recipes.end(),
                                     [this](const RecipeToUnlock& r) { return r.recipeId == interestedIn; });
    // A blueprint is spent only on a recipe that exists, is still unknown and can be paid for.
    if (record != recipes.end() && !record->isUnlocked() && checkIfHasBluePrint()) {
        // With the received-items window present the recipe is queued there and the window opens
        // at once. Without it the recipe is unlocked directly, so the blueprint still buys
        // something.
        if (GiftedItemWindow* gifted = GiftedItemWindow::gifted) {
            gifted->addRecipeToUnlock(record->recipeId);
            gifted->openWindowAndGiveItems(0, false);
        } else {
            record->unlockRecipe();
        }
        if (Inventory* pockets = Inventory::instance()) {
            pockets->removeAmountOfItem(bluePrintItemId(), 1);
            pockets->equipNewSelectedSlot();
        }
    }
    // Comes after the removal so that the blueprint count is read from the updated pockets.
    refreshCurrentTier();
    show(confirmWindow, false);
    interestedIn = -1;
}

void CharLevelManager::closeUnlockScreen() {
    if (!manage) return;
    // Remembered before the flag is cleared, so closing a screen that is not open does not start
    // the bar's cool-down.
    const bool wasOpen = manage->unlockOpen_;
    manage->unlockOpen_ = false;
    show(manage->unlockWindow, false);
    show(manage->confirmWindow, false);
    // Like every window, closing hands the player back after the bar's short cool-down.
    if (wasOpen && MenuButtonsTop::menu) MenuButtonsTop::menu->closeButtonDelay(MenuButtonsTop::closeCoolDown);
}

} // namespace fm
