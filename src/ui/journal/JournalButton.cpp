/*
 * Maps action names from data to functions and runs them when the button is pressed. The name is
 * checked once at creation, and each press then goes through the static run, which other code can
 * call without a button. The functions reach the journal, options and save through their published
 * pointers at the moment of the press, and do nothing for one that is null.
 */
#include "ui/journal/JournalButton.h"

#include "engine/core/Fault.h"
#include "engine/scene/Registry.h"
#include "multiplayer/session/NetworkPlayersManager.h"
#include "ui/buttons/InvButton.h"
#include "ui/journal/MenuButtonsTop.h"
#include "ui/options/OptionsMenu.h"

#include <utility>

namespace fm {

namespace {
void openOptionsWindow() {
    if (OptionsMenu::options) OptionsMenu::options->openOptionsMenuInGame();
}

// The journal closes so that the save's banner, or the notice refusing it, shows over the game.
void saveGame() {
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closeSubMenu();
    if (NetworkPlayersManager::manage) NetworkPlayersManager::manage->saveButton();
}

void cancelQuit() {
    // Only puts the question away; the journal beneath it is left as it is.
    if (MenuButtonsTop::menu && MenuButtonsTop::menu->confirmQuitWindow)
        MenuButtonsTop::menu->confirmQuitWindow->setActive(false);
}

using Action = void (*)();
// Each menu method used as a template argument yields a plain function without captures, which is
// what lets it stand in the table as an Action.
template <void (MenuButtonsTop::*op)()> void onMenu() {
    if (MenuButtonsTop::menu) (MenuButtonsTop::menu->*op)();
}

// The one list of names: find and actions both read it, so a new entry is accepted and listed
// without further changes.
const std::pair<const char*, Action> kActions[] = {
    {"openJournal", &onMenu<&MenuButtonsTop::openSubMenu>},
    {"closeJournal", &onMenu<&MenuButtonsTop::closeSubMenu>},
    {"quests", &onMenu<&MenuButtonsTop::switchToQuests>},
    {"map", &onMenu<&MenuButtonsTop::switchToMap>},
    {"animals", &onMenu<&MenuButtonsTop::switchToAnimals>},
    {"details", &onMenu<&MenuButtonsTop::switchToMyDetails>},
    {"milestones", &onMenu<&MenuButtonsTop::switchToMilestones>},
    {"pedia", &onMenu<&MenuButtonsTop::switchToPedia>},
    {"photos", &onMenu<&MenuButtonsTop::switchToPhotos>},
    {"options", &onMenu<&MenuButtonsTop::switchToOptions>},
    {"inventory", &onMenu<&MenuButtonsTop::switchToInv>},
    {"save", &saveGame},
    {"quitToDesktop", &onMenu<&MenuButtonsTop::quitToDesktopButton>},
    {"quitToMenu", &onMenu<&MenuButtonsTop::quitToMenuButton>},
    {"confirmQuit", &onMenu<&MenuButtonsTop::ConfirmQuitButton>},
    {"cancelQuit", &cancelQuit},
    {"settings", &openOptionsWindow},
};

Action find(const std::string& name) {
    // Names must match in full, including case: "openJournal" is found, "openjournal" is not.
    for (const auto& [key, action] : kActions)
        if (name == key) return action;
    return nullptr;
}
} // namespace

std::vector<std::string> JournalButton::actions() {
    std::vector<std::string> names;
    for (const auto& entry : kActions) names.emplace_back(entry.first);
    return names;
}

bool JournalButton::run(const std::string& name) {
    Action action = find(name);
    if (action) action();
    // True means the name is known, not that something happened: with no journal present, "map"
    // still returns true.
    return action != nullptr;
}

void JournalButton::onCreate() {
    // An empty action is not in the table either, so a button whose data leaves it out is refused
    // as well.
    if (!find(action)) fail("journal button {}: unknown action \"{}\"", object().name, action);
    InvButton* button = get<InvButton>();
    if (!button) fail("journal button {}: needs an InvButton on the same object", object().name);
    // The name is copied into the handler, so changing `action` after creation does not alter what
    // the button does.
    button->onButtonPress.subscribe(this, [name = action] { run(name); });
}

REGISTER_BEHAVIOUR(JournalButton)

} // namespace fm
