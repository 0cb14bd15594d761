/*
 * Builds the blueprint screen's rows in code and passes their clicks on to CharLevelManager, which
 * holds the recipe list and knows what is unlocked. A row comes from make, is filled by
 * populateTier with the ids from recipesFor, and is then locked or opened as a whole. Known
 * recipes are looked up again at each check or redraw, so after a purchase updateTier is enough to
 * bring a row up to date. Lock a row after filling it, because new buttons start out open.
 */
#include "ui/levelup/RecipeUnlockTier.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "player/skills/CharLevelManager.h"
#include "trade/crafting/FillRecipeSlot.h"

namespace fm {

REGISTER_BEHAVIOUR(RecipeUnlockTier)
REGISTER_BEHAVIOUR(UnlockRecipeButton)
REGISTER_BEHAVIOUR(SortRecipesButton)
REGISTER_BEHAVIOUR(OpenUnlockScreenButton)

namespace {

constexpr glm::vec4 kInk{0.169f, 0.137f, 0.125f, 1}, kRowTint{0.933f, 0.878f, 0.757f, 1},
    kLockTint{0.169f, 0.137f, 0.125f, 0.55f};

// Indexed by a tier that counts from 0, so tier 0 reads "Tier I" and tier 3 reads "Tier IV".
const char* const kTierNames[] = {"Tier I", "Tier II", "Tier III", "Tier IV"};

Button* buttonOf(Behaviour& b) { return b.object().get<Button>(); }

} // namespace

// Keeps the order of CharLevelManager::recipes and does no sorting of its own. Without an
// inventory the result is empty, and a record whose item is missing or has no recipe is skipped.
std::vector<int> RecipeUnlockTier::recipesFor(Recipe::CraftingCatagory category, int tier) {
    std::vector<int> ids;
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return ids;
    for (const RecipeToUnlock& record : CharLevelManager::recipes) {
        const InventoryItem* item = pockets->item(record.recipeId);
        if (!item || !item->craftable) continue;
        const Recipe& recipe = *item->craftable;
        // Starting recipes are known already and were never for sale.
        if (recipe.catagory != category || recipe.tierLevel != tier || recipe.unlockedThroughOtherWay() ||
            recipe.startingRecipe)
            continue;
        ids.push_back(record.recipeId);
    }
    return ids;
}

RecipeUnlockTier* RecipeUnlockTier::make(Object* parent, int tier) {
    Scene& scene = Scene::current();
    Object* o = scene.create("Tier" + std::to_string(tier), parent);
    UiRect::addTo(o, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 118});
    UiImage* back = o->add<UiImage>();
    back->color = kRowTint;
    back->cornerRadius = 16;
    back->raycastTarget = false;
    auto* row = o->add<RecipeUnlockTier>();

    Object* label = scene.create("Label", o);
    UiRect::addTo(label, {0, 0}, {0, 1}, {0, 0.5f}, {12, 0}, {92, 0});
    Text* text = label->add<Text>();
    // The clamp keeps the index inside the four names: tier 5 would be labelled "Tier IV", while
    // the object's name still carries the real number.
    text->text = TransLoaderHalper::ToTrans(kTierNames[std::clamp(tier, 0, 3)]);
    text->size = 19;
    text->bold = true;
    text->color = kInk;
    text->valign = TextVAlign::Middle;
    text->autoSize = true;
    text->minSize = 12;
    text->maxSize = 19;
    text->raycastTarget = false;
    row->tierLabel = text;

    Object* buttons = scene.create("Buttons", o);
    // Starts 108 from the left, just past the label, which ends at 12 + 92 = 104. The width is the
    // row's less 116, so a row 600 wide gives 484 for the buttons, from 108 to 592, with 8 left at
    // the right edge.
    UiRect::addTo(buttons, {0, 0}, {1, 1}, {0, 0.5f}, {108, 0}, {-116, -8});
    auto* line = buttons->add<HorizontalLayout>();
    line->spacing = 8;
    line->crossAlign = 0.5f;
    row->buttonParent = buttons;

    // The lock: a dark veil over the row with a padlock mark, shown while the row is closed.
    Object* veil = scene.create("Lock", o);
    UiRect::addTo(veil, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    UiImage* shade = veil->add<UiImage>();
    shade->color = kLockTint;
    shade->cornerRadius = 16;
    Object* padlock = scene.create("Padlock", veil);
    UiRect::addTo(padlock, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 40});
    Text* mark = padlock->add<Text>();
    mark->text = TransLoaderHalper::ToTrans("Complete the tier above first");
    mark->size = 20;
    mark->bold = true;
    mark->color = {0.965f, 0.918f, 0.816f, 1};
    mark->align = TextAlign::Center;
    mark->valign = TextVAlign::Middle;
    mark->autoSize = true;
    mark->minSize = 12;
    mark->maxSize = 20;
    mark->raycastTarget = false;
    // Starts hidden to agree with `locked`, which is false in a new row. lockTeir and unLockTier
    // change the two together.
    veil->setActive(false);
    row->lockIcon = veil;
    return row;
}

// Rebuilds the row from nothing, so it can be called again for another category. `buttons` holds
// plain pointers and is emptied as soon as their objects are destroyed. Without a buttonParent the
// row stays empty, and an empty row counts as complete.
void RecipeUnlockTier::populateTier(Recipe::CraftingCatagory showingType, int showingTier) {
    for (UnlockRecipeButton* button : buttons) button->object().destroy();
    buttons.clear();
    if (!buttonParent) return;
    for (int id : recipesFor(showingType, showingTier)) {
        const InventoryItem* item = Inventory::instance() ? Inventory::instance()->item(id) : nullptr;
        FillRecipeSlot* slot = FillRecipeSlot::make(buttonParent.get(), FillRecipeSlot::Style::Grid,
                                                    "Blueprint:" + (item ? item->key : std::to_string(id)));
        auto* button = slot->object().add<UnlockRecipeButton>();
        button->recipeNo = id;
        button->slot = slot;
        // Needs recipeNo and slot to be set first: without a slot nothing is drawn, and the
        // default recipeNo of -1 would be asked about instead.
        button->refresh();
        buttons.push_back(button);
    }
}

// An empty row passes because no button can fail the test, so a category with no recipes in one
// tier does not hold up the tiers below it.
bool RecipeUnlockTier::checkIfTeirIsComplete() const {
    for (const UnlockRecipeButton* button : buttons)
        if (!CharLevelManager::checkIfUnlocked(button->recipeNo)) return false;
    return true;
}

// The flag is copied to each button because clickToUnlock checks its own tierLocked and does not
// ask the row. Buttons made by a later populateTier do not inherit it, so the lock has to be
// applied again.
void RecipeUnlockTier::lockTeir() {
    locked = true;
    for (UnlockRecipeButton* button : buttons) button->tierLocked = true;
    if (lockIcon) lockIcon->setActive(true);
}

void RecipeUnlockTier::unLockTier() {
    locked = false;
    for (UnlockRecipeButton* button : buttons) button->tierLocked = false;
    if (lockIcon) lockIcon->setActive(false);
}

void RecipeUnlockTier::updateTier() {
    for (UnlockRecipeButton* button : buttons) button->refresh();
}

void UnlockRecipeButton::refresh() {
    if (slot) slot->fillRecipeSlotForCraftUnlock(recipeNo, CharLevelManager::checkIfUnlocked(recipeNo));
}

// Tests again at the moment of the click, since the blueprint may have been spent or the recipe
// learnt after the button was drawn. It does not redraw itself; refresh or updateTier does that.
void UnlockRecipeButton::clickToUnlock() {
    if (tierLocked || CharLevelManager::checkIfUnlocked(recipeNo) || !CharLevelManager::checkIfHasBluePrint()) return;
    if (CharLevelManager::manage) CharLevelManager::manage->clickOnRecipe(recipeNo);
}

// Keeps the subscription so that onDisable can remove exactly this handler. Without that pairing,
// enabling the button again would add a second handler and one click would ask twice.
void UnlockRecipeButton::onEnable() {
    if (Button* button = buttonOf(*this)) click_ = button->clicked.subscribe(this, [this] { clickToUnlock(); });
}

void UnlockRecipeButton::onDisable() {
    if (Button* button = buttonOf(*this)) button->clicked.unsubscribe(click_);
}

void SortRecipesButton::press() {
    if (CharLevelManager::manage) CharLevelManager::manage->showUnlocksForType(category, true);
}

void SortRecipesButton::onEnable() {
    if (Button* button = buttonOf(*this)) click_ = button->clicked.subscribe(this, [this] { press(); });
}

void SortRecipesButton::onDisable() {
    if (Button* button = buttonOf(*this)) button->clicked.unsubscribe(click_);
}

void OpenUnlockScreenButton::onEnable() {
    if (Button* button = buttonOf(*this))
        click_ = button->clicked.subscribe(this, [] {
            if (CharLevelManager::manage) CharLevelManager::manage->openUnlockScreen();
        });
}

void OpenUnlockScreenButton::onDisable() {
    if (Button* button = buttonOf(*this)) button->clicked.unsubscribe(click_);
}

} // namespace fm
