/*
 * Builds the item list when the menu opens and destroys it when the menu closes; in between,
 * filters and the search only show or hide buttons. toggle() reads the item count before
 * populateList() uses it, and cheatButtons is indexed by item id so that showWhere() can pair each
 * button with its entry in allItems. While the menu is open, onFrame() keeps the pockets open,
 * empties the bin and handles the Control key. Creature buttons have no item id and live in a list
 * of their own.
 */
#include "ui/devmenu/CheatScript.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/farm/SpawnAnimalButton.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiImage.h"
#include "input/InputMaster.h"
#include "items/catalogue/Inventory.h"
#include "items/window/SlotView.h"
#include "presentation/audio/SoundManager.h"
#include "ui/devmenu/CheatMenuButton.h"
#include "ui/text/TranslatedLabel.h"

#include <algorithm>
#include <cctype>

namespace fm {
namespace {
constexpr glm::vec4 chosen{0.965f, 0.788f, 0.271f, 1}, notChosen{1.0f, 0.984f, 0.945f, 1};

// `equipable` may be empty, so it is tested before its flags are read.
bool clothing(const InventoryItem& i) { return i.equipable && i.equipable->cloths; }

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower() is undefined for negative values, which a plain char can hold for bytes beyond
    // ASCII; the cast to unsigned char keeps the argument in range.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

Button* makeFilterButton(Object* parent, const char* label) {
    Scene& scene = Scene::current();
    Object* o = scene.create(label, parent);
    o->add<UiRect>()->sizeDelta = {128, 28};
    UiImage* back = o->add<UiImage>();
    back->color = notChosen;
    back->cornerRadius = 10;
    Button* button = o->add<Button>();
    Object* t = scene.create("Label", o);
    t->add<UiRect>()->stretch(4);
    Text* text = t->add<Text>();
    // The label serves as the object's name and as its text, and is set before the TranslatedLabel
    // is added.
    text->text = label;
    text->size = 14;
    text->bold = true;
    text->align = TextAlign::Center;
    text->valign = TextVAlign::Middle;
    text->wrap = false;
    text->autoSize = true;
    text->minSize = 9;
    text->maxSize = 14;
    text->color = {0.169f, 0.137f, 0.125f, 1};
    text->raycastTarget = false;
    t->add<TranslatedLabel>();
    return button;
}
} // namespace

REGISTER_BEHAVIOUR(CheatScript)

CheatScript* CheatScript::cheat = nullptr;

const std::vector<CheatScript::Filter>& CheatScript::filters() {
    // Built on the first call and shared after that. onStart() makes one button per row in this
    // order, so a new row is a new button. Rows may overlap: a floor passes both "Floors" and
    // "Walls & floors".
    static const std::vector<Filter> table = {
        {"All", [](const InventoryItem&) { return true; }},
        {"No clothes", [](const InventoryItem& i) { return !clothing(i); }},
        {"Walls & floors",
         [](const InventoryItem& i) { return i.equipable && (i.equipable->wallpaper || i.equipable->flooring); }},
        {"Floors", [](const InventoryItem& i) { return i.equipable && i.equipable->flooring; }},
        {"Vehicles", [](const InventoryItem& i) { return !i.spawnPlaceable.empty(); }},
        {"Tools", [](const InventoryItem& i) { return i.isATool; }},
        {"Placeables", [](const InventoryItem& i) { return !i.placeable.empty(); }},
        {"Clothes", clothing},
        {"Requests", [](const InventoryItem& i) { return i.isRequestable; }},
        {"Critters", [](const InventoryItem& i) { return i.fish || i.bug || i.underwaterCreature; }},
        {"Misc",
         [](const InventoryItem& i) { return !i.isATool && i.placeable.empty() && !i.equipable && !i.consumeable; }},
        {"Food", [](const InventoryItem& i) { return i.consumeable.has_value(); }},
        {"Craftable", [](const InventoryItem& i) { return i.craftable && !i.isDeed; }},
        {"Deeds", [](const InventoryItem& i) { return i.isDeed && !i.placeable.empty(); }},
    };
    return table;
}

bool CheatScript::nameMatches(const InventoryItem& item, std::string_view search) {
    // Searches itemName, not the name that getInvItemName() puts on the button. Letter case is
    // ignored, and an empty search matches every item.
    return lower(item.itemName).find(lower(search)) != std::string::npos;
}

void CheatScript::onCreate() { cheat = this; }

void CheatScript::onDestroy() {
    // Only the instance that is still published clears the pointer.
    if (cheat == this) cheat = nullptr;
}

void CheatScript::onStart() {
    amountToGive = 1;
    bin.empty();
    // Only the presence of the preference counts; its value is not read.
    cheatsOn = Preferences::has(cheatsPreference);
    if (cheatWindow) cheatWindow->setActive(false);
    if (filterRow)
        for (const Filter& f : filters()) {
            Button* b = makeFilterButton(filterRow.get(), f.label);
            // Copied into the handler, which is called long after the loop variable is gone.
            auto test = f.test;
            b->clicked.subscribe(this, [this, test] { showWhere([test](const InventoryItem& i) { return test(i); }); });
        }
    if (binHolder) SlotView::make(bin, binHolder.get(), 60)->emptyLabel = "Bin";
    if (searchBar) searchBar->changed.subscribe(this, [this](const std::string&) { searchCheatMenu(); });
    // Skips an amount button that is not set or has no Button on it, so a menu may leave either
    // out.
    auto hook = [this](Ref<Object>& o, int amount) {
        if (Button* b = o ? o->get<Button>() : nullptr)
            b->clicked.subscribe(this, [this, amount] { giveAmount(amount); });
    };
    hook(oneButton, 1);
    hook(ninetyNineButton, 99);
    // Repeats the amount set above in order to colour both images to match it.
    giveAmount(1);
}

void CheatScript::giveAmount(int amount) {
    amountToGive = amount;
    if (NintyNineSelected) NintyNineSelected->color = amount == 99 ? chosen : notChosen;
    // Whatever is not 99 lights the image for one, so exactly one of the two is chosen.
    if (OneSelected) OneSelected->color = amount == 99 ? notChosen : chosen;
}

void CheatScript::onFrame() {
    const InputMaster* input = InputMaster::input;
    const bool cancel = cheatMenuOpen && input && input->UICancel();
    // Opening needs cheatsOn, but cancel closes an open menu without it. inOpenOrClose is set
    // while the list is being built or torn down and holds off another toggle.
    if (!inOpenOrClose && ((cheatsOn && Input::keyPressed(cheatKey)) || cancel)) toggle();
    if (!cheatMenuOpen) return;
    Inventory* pockets = Inventory::instance();
    // An item dropped in the bin is gone by the next frame.
    if (!bin.isEmpty()) bin.empty();
    if (!pockets) return;
    // Pockets closed by something else are opened again for as long as the menu is up.
    if (!pockets->invOpen) {
        pockets->invOpen = true;
        pockets->openAndCloseInv();
    }
    // With Control held, the item being dragged is thrown away instead of being put back in a
    // slot.
    if (Input::keyHeld("leftCtrl") && !pockets->dragSlot.isEmpty()) {
        pockets->dragSlot.empty();
        if (SoundManager::Instance)
            SoundManager::Instance->play2DSound(SoundManager::Instance->sounds.buttonCantPressSound.get());
    }
}

void CheatScript::toggle() {
    Inventory* pockets = Inventory::instance();
    // Zero without an inventory, which is what keeps the loop in populateList() from using a null
    // pointer.
    itemsAmount = pockets ? static_cast<int>(pockets->allItems.size()) : 0;
    cheatMenuOpen = !cheatMenuOpen;
    if (cheatMenuOpen) {
        if (cheatWindow) cheatWindow->setActive(true);
        if (pockets) {
            pockets->invOpen = true;
            pockets->openAndCloseInv();
        }
        if (searchBar) searchBar->focus();
        populateList();
    } else {
        // The pockets are left as they are; only the list and the window go away.
        destroyList();
    }
}

void CheatScript::populateList() {
    inOpenOrClose = true;
    const Inventory* pockets = Inventory::instance();
    // Each id gets a place, and ids without a button stay null: with five ids and a gap at 2,
    // place 2 is null and place 3 still belongs to item 3.
    cheatButtons.assign(static_cast<std::size_t>(itemsAmount), nullptr);
    for (int id = 0; id < itemsAmount && cheatScreen; ++id) {
        // Gaps in the id table are inert rows that no menu offers.
        if (!pockets->isRealItem(id)) continue;
        CheatMenuButton* button = CheatMenuButton::make(cheatScreen.get(), {84, 92}, true);
        button->setUpButton(id);
        cheatButtons[static_cast<std::size_t>(id)] = button;
    }
    // A kind gets a button only if it has a template that carries an AnimalAI.
    if (const AnimalManager* animals = AnimalManager::manage; animals && cheatScreen)
        for (int kind = 0; kind < static_cast<int>(animals->allAnimals.size()); ++kind)
            if (const Object* source = animals->templateOf(kind); source && source->get<AnimalAI>())
                creatureButtons.push_back(&SpawnAnimalButton::make(cheatScreen.get(), kind)->object());
    // Text left in the search field from the last opening is applied to the new list, which also
    // hides the creatures.
    if (searchBar && !searchBar->text.empty()) searchCheatMenu();
    inOpenOrClose = false;
}

void CheatScript::destroyList() {
    inOpenOrClose = true;
    for (CheatMenuButton* button : cheatButtons)
        if (button) button->object().destroy();
    // Both lists are cleared along with the objects, so a filter pressed later finds nothing to
    // touch rather than destroyed buttons.
    cheatButtons.clear();
    for (Object* button : creatureButtons) button->destroy();
    creatureButtons.clear();
    if (cheatWindow) cheatWindow->setActive(false);
    inOpenOrClose = false;
}

void CheatScript::showWhere(const std::function<bool(const InventoryItem&)>& test) {
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    for (std::size_t id = 0; id < cheatButtons.size(); ++id)
        if (CheatMenuButton* button = cheatButtons[id]) {
            // The place in cheatButtons is the item id, so allItems must not have become shorter
            // since the list was built.
            const bool shown = test(pockets->allItems[id]);
            // Buttons already in the wanted state are left alone, which spares needless activation
            // work over a long list.
            if (button->object().activeSelf() != shown) button->object().setActive(shown);
        }
    // Hidden whatever the test says, so showAll() has to turn the creatures back on after this
    // call, not before it.
    for (Object* button : creatureButtons) button->setActive(false);
}

void CheatScript::showAll() {
    showWhere([](const InventoryItem&) { return true; });
    // The creatures show with the whole list only, never under an item filter or a search.
    for (Object* button : creatureButtons) button->setActive(true);
}

void CheatScript::searchCheatMenu() {
    const std::string search = searchBar ? searchBar->text : std::string{};
    // The reference capture is fine because showWhere() runs the test before it returns and does
    // not keep it.
    showWhere([&search](const InventoryItem& i) { return nameMatches(i, search); });
}

} // namespace fm
