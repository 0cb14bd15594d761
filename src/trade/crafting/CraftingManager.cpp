/*
 * Opens and closes the crafting window and builds its list of recipes. At start the catalogue is
 * scanned once for craftable ids; opening maps the work place to a list kind, filters and sorts
 * those ids, and makes one clickable row for each. The tabs only change the filter and rebuild the
 * same list. The list and the recipe panel take turns on screen, governed by craftMenuOpen,
 * panelOpen_ and menuTypeOpen, so these must be set before the parts are shown or hidden.
 */
#include "trade/crafting/CraftingManager.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ContainerManager.h"
#include "player/skills/CharLevelManager.h"
#include "presentation/audio/SoundManager.h"
#include "trade/crafting/FillRecipeSlot.h"
#include "trade/crafting/RecipesUnlockedSave.h"
#include "ui/buttons/InvButton.h"
#include "ui/hud/CurrencyWindows.h"
#include "ui/windows/WindowParts.h"

#include <algorithm>
#include <tuple>

namespace fm {

using windowparts::onPress;
using windowparts::show;

CraftingManager* CraftingManager::manage = nullptr;

REGISTER_BEHAVIOUR(CraftingManager)

namespace {

using Place = CraftingMenuType;
using Category = Recipe::CraftingCatagory;

// These places list one wide row per recipe; the others get a grid of eight columns.
bool isShopList(Place place) {
    return place == Place::CraftingShop || place == Place::TrapperShop || place == Place::NickShop ||
           place == Place::RaffleBox || place == Place::SkyFestRaffleBox;
}

} // namespace

// The pointer refers to the recipe inside the catalogue entry, so it is borrowed and must not
// outlive that entry. Null covers an absent inventory, an unknown id, an inert item and an item
// without a recipe.
const Recipe* CraftingManager::recipeOf(int itemId) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets ? pockets->item(itemId) : nullptr;
    return item && !item->inert && item->craftable ? &*item->craftable : nullptr;
}

// Recipes are matched by exact place, so an advanced table has to ask for the basic list. Its link
// to the chests is kept apart, in craftingFromChests.
CraftingMenuType CraftingManager::listKindOf(CraftingMenuType place) {
    if (place == Place::AdvancedCraftingTable) return Place::CraftingTable;
    if (place == Place::AdvancedCookingTable) return Place::CookingTable;
    return place;
}

// Returns the header first and the button's verb second, both untranslated; populateCraftList
// translates them.
std::pair<std::string, std::string> CraftingManager::wordsFor(CraftingMenuType listType) {
    switch (listType) {
    case Place::CookingTable:
    case Place::AdvancedCookingTable:
        return {"COOKING", "COOK"};
    case Place::CraftingShop:
        return {"CRAFTING", "COMMISSION"};
    case Place::RaffleBox:
    case Place::SkyFestRaffleBox:
        return {"EXCHANGING", "EXCHANGE"};
    default:
        return {"CRAFTING", "CRAFT"};
    }
}

void CraftingManager::onCreate() {
    manage = this;
    RecipesUnlockedSave::registerRecord();
}

void CraftingManager::onDestroy() {
    // Clears the pointer only if it still names this object, so that a manager created later stays
    // published.
    if (manage == this) manage = nullptr;
}

void CraftingManager::onStart() {
    craftableRecipeIds.clear();
    if (const Inventory* pockets = Inventory::instance())
        for (const auto& item : pockets->allItems)
            if (!item.inert && item.craftable) craftableRecipeIds.push_back(item.id);
    resolveIngredients();
    CharLevelManager::buildRecipeList();
    wireButtons();
    buildTabs();
    show(window, false);
}

// Recipes name their ingredients by key, and this fills in the matching ids, for the base recipe
// and for every variation.
void CraftingManager::resolveIngredients() {
    Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    for (auto& item : pockets->allItems) {
        if (!item.craftable) continue;
        for (auto& part : item.craftable->itemsInRecipe) part.id = pockets->idOfKey(part.item);
        for (auto& variation : item.craftable->altRecipes)
            for (auto& part : variation.itemsInRecipe) part.id = pockets->idOfKey(part.item);
    }
}

void CraftingManager::wireButtons() {
    onPress(craftButton, this, [this] { pressCraftButton(); });
    onPress(freeCraftButton, this, [this] { FreeCraftButton(); });
    onPress(variationLeft, this, [this] { changeVariation(-1); });
    onPress(variationRight, this, [this] { changeVariation(1); });
    onPress(backButton, this, [this] { closeCraftPopup(); });
    onPress(closeButton, this, [this] { openCloseCraftMenu(false, Place::None); });
}

void CraftingManager::buildTabs() {
    // The window's fixed words, in the player's language.
    for (const Ref<Object>& holder : {backButton, recipePanel, tabs})
        if (holder) {
            std::vector<Text*> texts;
            holder->getAllInChildren(texts, true);
            for (Text* text : texts)
                if (!text->text.empty()) text->setText(TransLoaderHalper::ToTrans(text->text));
        }
    if (!tabs) return;
    // One tab per filter; the tab objects carry the category number in their name ("Tab3").
    for (Object* tab : tabs->children()) {
        const std::string& name = tab->name;
        if (name.rfind("Tab", 0) != 0) continue;
        // The digits after the three letters give the filter: "Tab3" yields category 3. A name
        // with no number after "Tab" yields 0.
        const auto category = static_cast<Category>(std::atoi(name.c_str() + 3));
        onPress(Ref<Object>(tab), this, [this, category] { changeListSort(category); });
    }
}

void CraftingManager::openCloseCraftMenuWithTableCoords(bool isMenuOpen, int tableX, int tableY,
                                                        CraftingMenuType optionsType) {
    // The position is stored before opening because chest counts search around it, and building
    // the list may already need them.
    tableXPos = tableX;
    tableYPos = tableY;
    openCloseCraftMenu(isMenuOpen, optionsType);
}

void CraftingManager::openCloseCraftMenu(bool isMenuOpen, CraftingMenuType optionsType) {
    // Read from the place as given, since listKindOf drops the difference between advanced and
    // basic tables.
    craftingFromChests = optionsType == Place::AdvancedCraftingTable || optionsType == Place::AdvancedCookingTable;
    show(craftButton, false);
    show(completedItem, false);
    if (costText) costText->setText({});
    craftMenuOpen = isMenuOpen;
    show(window, isMenuOpen);
    // Set directly rather than through changeListSort, which would rebuild the list a second time
    // or while closing.
    sortingBy = Category::All;
    closeCraftPopup();
    if (isMenuOpen) {
        populateCraftList(listKindOf(optionsType));
        if (SoundManager::Instance) SoundManager::Instance->soundOnOpenWindow();
    } else {
        show(recipePanel, false);
        if (SoundManager::Instance) SoundManager::Instance->soundOnCloseWindow();
    }
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    if (CurrencyWindows::currency) {
        if (isMenuOpen)
            CurrencyWindows::currency->openJournal();
        else
            CurrencyWindows::currency->closeJournal();
    }
}

// Serves both as the back button and as the reset on opening and closing. With craftMenuOpen false
// it hides the list and tabs along with the panel.
void CraftingManager::closeCraftPopup() {
    panelOpen_ = false;
    show(listParent, craftMenuOpen);
    if (scroll) show(Ref<Object>(scroll->objectPtr()), craftMenuOpen);
    show(recipePanel, false);
    show(tabs, craftMenuOpen && menuTypeOpen == Place::CraftingTable);
}

std::vector<int> CraftingManager::recipesListedFor(CraftingMenuType listType) const {
    std::vector<int> listed;
    for (int id : craftableRecipeIds) {
        const Recipe* recipe = recipeOf(id);
        if (!recipe) continue;
        const bool unlocked = CharLevelManager::checkIfUnlocked(id);
        const Place place = recipe->workPlaceConditions;
        // Three ways in: a deed without a place is listed at the post office even when locked; an
        // unlocked recipe without a place goes to the crafting table; an unlocked recipe that is
        // no deed goes to exactly the place it names.
        const bool candidate = (recipe->isDeed && listType == Place::PostOffice && place == Place::None) ||
                               (unlocked && listType == Place::CraftingTable && place == Place::None) ||
                               (!recipe->isDeed && unlocked && place == listType);
        if (!candidate || place == Place::Blocked) continue;
        // The Misc tab also gathers recipes that have no category, which would otherwise appear
        // only under All.
        const bool shown = sortingBy == Category::All || sortingBy == recipe->catagory ||
                           (sortingBy == Category::Misc && recipe->catagory == Category::None);
        if (shown) listed.push_back(id);
    }
    // Both dereferences rely on the loop above having kept only ids with a recipe. The id as last
    // key settles ties, so the order doesn't depend on the catalogue's.
    std::stable_sort(listed.begin(), listed.end(), [](int a, int b) {
        const Recipe& ra = *recipeOf(a);
        const Recipe& rb = *recipeOf(b);
        return std::tuple(ra.catagory, ra.subCatagory, ra.tierLevel, a) <
               std::tuple(rb.catagory, rb.subCatagory, rb.tierLevel, b);
    });
    return listed;
}

void CraftingManager::populateCraftList(CraftingMenuType listType) {
    menuTypeOpen = listType;
    show(tabs, !panelOpen_ && menuTypeOpen == Place::CraftingTable);
    const auto [header, verb] = wordsFor(listType);
    if (titleText) titleText->setText(TransLoaderHalper::ToTrans(header));
    if (craftButtonText) craftButtonText->setText(TransLoaderHalper::ToTrans(verb));
    specialCraftMenu = true;
    // The vector holds plain pointers to the rows, so it is emptied as soon as their objects are
    // destroyed.
    for (FillRecipeSlot* row : recipeButtons) row->object().destroy();
    recipeButtons.clear();
    showingRecipesFromMenu = listType;
    if (!listParent) return;
    const bool rows = isShopList(listType);
    if (auto* grid = listParent->get<GridLayout>()) {
        grid->cellSize = rows ? glm::vec2{688, 70} : glm::vec2{76.8f, 105.6f};
        grid->columns = rows ? 1 : 8;
    }
    const Inventory* pockets = Inventory::instance();
    for (int id : recipesListedFor(listType)) {
        const InventoryItem* listed = pockets ? pockets->item(id) : nullptr;
        FillRecipeSlot* row =
            FillRecipeSlot::make(listParent.get(), rows ? FillRecipeSlot::Style::Row : FillRecipeSlot::Style::Grid,
                                 "Recipe:" + (listed ? listed->key : std::to_string(id)));
        row->fillRecipeSlot(id);
        if (Button* button = row->button())
            button->clicked.subscribe(this, [this, id] {
                if (SoundManager::Instance)
                    SoundManager::Instance->play2DSound(SoundManager::Instance->sounds.buttonSound.get());
                showRecipeForItem(id, -1, true);
            });
        if (listType == Place::CraftingShop || listType == Place::TrapperShop) {
            const InventoryItem* item = pockets ? pockets->item(id) : nullptr;
            // The price shown is twice the item's value, so 150 reads as 300. The 2LL widens the
            // product, so a value of 1,500,000,000 gives 3,000,000,000 instead of overflowing an
            // int.
            if (row->itemAmounts && item)
                row->itemAmounts->setText("<sprite=11> " + FillRecipeSlot::grouped(2LL * item->value));
        }
        recipeButtons.push_back(row);
    }
    if (scroll) scroll->reset();
}

void CraftingManager::changeListSort(Recipe::CraftingCatagory sortBy) {
    // Pressing the current tab again changes nothing and keeps the rows and scroll position.
    if (sortBy == sortingBy) return;
    sortingBy = sortBy;
    populateCraftList(showingRecipesFromMenu);
    if (scroll) scroll->reset();
}

// Updates the existing rows in place, which keeps order and scroll position. RefreshOnTimer uses
// it after chest contents change.
void CraftingManager::refreshAllRows() {
    for (FillRecipeSlot* row : recipeButtons) row->updateIfCanBeCrafted();
}

} // namespace fm
