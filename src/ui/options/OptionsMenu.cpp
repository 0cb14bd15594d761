/*
 * Readies the options page when the scene starts, and opens and closes its window. onCreate
 * publishes the instance through the static pointer; onStart then subscribes the ticks, binds the
 * page's controls and loads the stored settings. Both ways of opening show the first page and
 * redraw the screen settings, but only the one from play sets openedInGame. Closing reads that
 * flag to choose what to show next, and flushes the preferences because many setters only write
 * their key.
 */
#include "ui/options/OptionsMenu.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Events.h"
#include "ui/buttons/InvButton.h"
#include "ui/options/OptionsControl.h"

#include <algorithm>

namespace fm {

OptionsMenu* OptionsMenu::options = nullptr;

namespace {
/// The page's choices when it has no buttons to count (the page is missing from the scene).
constexpr int kDistanceChoices = 4;
constexpr int kSpeedChoices = 3;
constexpr int kNearestDistance = 4;
} // namespace

void OptionsMenu::onCreate() { options = this; }

void OptionsMenu::onDestroy() {
    // Another menu may have taken the pointer in its own onCreate, so only the current holder
    // clears it.
    if (options == this) options = nullptr;
}

void OptionsMenu::onStart() {
    nameTagSwitch.subscribe(this, [this] { showTicks(); });
    bindControls();
    loadSettings();
}

// With four buttons the range is 4 to 7: a stored 50 becomes 7 and a stored 0 becomes 4.
int OptionsMenu::offeredChunkDistance(int stored) const {
    const int choices = chunkViewDistanceButtons.empty() ? kDistanceChoices : int(chunkViewDistanceButtons.size());
    return std::clamp(stored, kNearestDistance, kNearestDistance + choices - 1);
}

int OptionsMenu::offeredTextSpeed(int stored) const {
    const int choices = voiceSpeedButtons.empty() ? kSpeedChoices : int(voiceSpeedButtons.size());
    return std::clamp(stored, 0, choices - 1);
}

void OptionsMenu::bindControls() {
    if (!optionWindow) return;
    std::vector<OptionsControl*> controls;
    // Controls are gathered from the whole window, whichever page they sit on.
    optionWindow->getAllInChildren(controls, true);
    for (OptionsControl* control : controls) control->bind(*this);
}

void OptionsMenu::openOptionsMenu() {
    optionWindowOpen = true;
    if (optionWindow) optionWindow->setActive(true);
    showPage(0);
    showScreen();
    selectFirstTab();
    if (menuButtons) menuButtons->setActive(false);
    if (closeButton) InvButton::setAsActiveCloseButton(closeButton.get());
}

void OptionsMenu::openOptionsMenuInGame() {
    if (optionWindow) optionWindow->setActive(true);
    if (menuParent) menuParent->setActive(true);
    showPage(0);
    showScreen();
    selectFirstTab();
    optionWindowOpen = true;
    openedInGame = true;
    if (closeButton) InvButton::setAsActiveCloseButton(closeButton.get());
}

void OptionsMenu::selectFirstTab() {
    // A pad or keys start on the first tab; left and right walk the pages, down walks a page.
    if (!pageTabs.empty() && pageTabs[0]) UiEvents::select(&pageTabs[0]->object());
}

void OptionsMenu::closeOptionsMenuInGame() {
    UiEvents::select(nullptr);
    if (optionWindow) optionWindow->setActive(false);
    optionWindowOpen = false;
    Preferences::flush();
    // The flag must be read before it is cleared below: play hides menuParent again, while the
    // title gets it back with its buttons.
    if (openedInGame) {
        if (menuParent) menuParent->setActive(false);
    } else {
        if (menuParent) menuParent->setActive(true);
        if (menuButtons) menuButtons->setActive(true);
    }
    openedInGame = false;
}

void OptionsMenu::clearAllPlayerPrefs() {
    Preferences::removeAll();
    Preferences::flush();
}

REGISTER_BEHAVIOUR(OptionsMenu)

} // namespace fm
