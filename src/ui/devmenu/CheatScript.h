#pragma once
// CheatScript: the developer item menu. A window listing every item of the catalogue as a button, with
// filters by kind and a search by name, from which a developer takes any item into the pockets
// (Control-click; 1 or 99 at a time) and throws items away (into the bin, or Control held while an
// item is on the hand). It opens with the developer key, F8, and only on a device whose preferences
// hold the key "Cheats"; nothing in the game writes that key (docs/items.md). While it is open it
// keeps the pockets open.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiImage.h"
#include "items/pockets/InventorySlot.h"

#include <functional>
#include <string>
#include <vector>

namespace fm {

class CheatMenuButton;
struct InventoryItem;

class CheatScript : public Behaviour {
public:
    static CheatScript* cheat;
    /// The key that opens and closes the menu.
    static constexpr const char* cheatKey = "f8";
    /// The preference that allows the menu on this device.
    static constexpr const char* cheatsPreference = "Cheats";

    Ref<Object> cheatWindow, cheatScreen, filterRow, binHolder;
    Ref<TextField> searchBar;
    Ref<UiImage> NintyNineSelected, OneSelected;
    Ref<Object> oneButton, ninetyNineButton;
    FIELDS(cheatWindow, cheatScreen, filterRow, binHolder, searchBar, NintyNineSelected, OneSelected, oneButton,
           ninetyNineButton)

    std::vector<CheatMenuButton*> cheatButtons;
    /// After the items, one button per creature kind, each bringing one to life at the player.
    std::vector<Object*> creatureButtons;
    bool cheatMenuOpen = false;
    bool cheatsOn = false;
    int amountToGive = 1;
    /// Items put here are gone.
    InventorySlot bin;
    bool inOpenOrClose = false;
    int itemsAmount = 1222;

    void giveAmount(int amount);
    /// Shows exactly the buttons whose item passes the test.
    void showWhere(const std::function<bool(const InventoryItem&)>& test);
    void showAll();
    void searchCheatMenu();

    /// A filter of the menu: its label and its test.
    struct Filter {
        const char* label;
        bool (*test)(const InventoryItem&);
    };
    static const std::vector<Filter>& filters();
    /// The search's test: the untranslated name contains the text, in either case.
    static bool nameMatches(const InventoryItem& item, std::string_view search);

private:
    void onCreate() override;
    void onDestroy() override;
    void onStart() override;
    void onFrame() override;
    void toggle();
    void populateList();
    void destroyList();
};

} // namespace fm
