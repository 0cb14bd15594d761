#include "ui/journal/MenuButtonsTop.h"

#include "animals/farm/FarmAnimalMenu.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "input/InputMaster.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ChestWindow.h"
#include "multiplayer/chat/ChatBox.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/skills/CharLevelManager.h"
#include "player/status/StatusManager.h"
#include "presentation/map/RenderMap.h"
#include "presentation/photos/PhotoManager.h"
#include "progression/quests/QuestTracker.h"
#include "trade/crafting/CraftingManager.h"
#include "ui/buttons/InvButton.h"
#include "ui/devmenu/CheatScript.h"
#include "ui/title/TitleMenu.h"

namespace fm {

MenuButtonsTop* MenuButtonsTop::menu = nullptr;

namespace {
Inventory* pockets() { return Inventory::instance(); }

bool canMove() { return pockets() && pockets()->CanMoveCharacter(); }

void checkWindows() {
    if (pockets()) pockets()->checkIfWindowIsNeeded();
}

void show(const Ref<Object>& o, bool on) {
    if (o) o->setActive(on);
}

bool chestWindowOpen() { return ChestWindow::chests && ChestWindow::chests->chestWindowOpen; }

bool specialCraftMenuOpen() {
    const CraftingManager* crafting = CraftingManager::manage;
    return crafting && crafting->craftMenuOpen && crafting->specialCraftMenu;
}

/// A window that covers the top bar: while it is open the journal, map and inventory keys rest.
struct WindowWithoutTop {
    bool (*open)();
    /// It has no close control of its own, so the bar's close button stays.
    bool keepsCloseButton;
    /// The hotkeys go on while it is open: the inventory key closes it together with the pockets.
    bool keysGoOn = false;
};
constexpr WindowWithoutTop kWindowsWithoutTop[] = {
    {&chestWindowOpen, false, true},
    {&FarmAnimalMenu::farmAnimalMenuOpen, false},
    {[] { return PhotoManager::photoTabOpen() && PhotoManager::givingToNpc(); }, true},
    {&specialCraftMenuOpen, true},
    {&CharLevelManager::unlockWindowOpen, true},
};

/// The chat line or the developer menu takes the keys: the map and journal keys rest while either is open.
bool typingElsewhere() {
    return (ChatBox::chat && ChatBox::chat->chatOpen) || (CheatScript::cheat && CheatScript::cheat->cheatMenuOpen);
}
} // namespace

void MenuButtonsTop::onCreate() { menu = this; }

void MenuButtonsTop::onDestroy() {
    if (menu == this) menu = nullptr;
}

bool MenuButtonsTop::inPlay() {
    if (TitleMenu::menu && TitleMenu::menu->object().activeInHierarchy()) return false;
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer && sharer->localChar;
}

void MenuButtonsTop::closeButtonDelay(float delayTime) {
    checkWindows();
    invoke(delayTime, [this] { closeDelay(); });
}

void MenuButtonsTop::closeDelay() {
    if (pockets() && pockets()->isMenuOpen()) return;
    // A page switch inside the journal schedules this cool-down too; the journal still holds the
    // player then, until it hides.
    if (journalOpen()) return;
    closed = true;
}

bool MenuButtonsTop::journalOpen() const { return subMenuOpen && subMenuWindow && subMenuWindow->activeInHierarchy(); }

void MenuButtonsTop::onFrame() {
    const bool journal = journalOpen();
    if (journalWasOpen_ && !journal && !closed) closeButtonDelay(closeCoolDown);
    journalWasOpen_ = journal;
    if (!inPlay() || !InputMaster::input) return;
    if (StatusManager::manage && StatusManager::manage->dead) return;
    if (followWindowsWithoutTop()) return;
    inventoryKey();
    if (!typingElsewhere()) mapAndJournalKeys();
    RenderMap::RunMapFollow();
}

bool MenuButtonsTop::followWindowsWithoutTop() {
    const WindowWithoutTop* open = nullptr;
    for (const WindowWithoutTop& window : kWindowsWithoutTop)
        if (window.open()) {
            open = &window;
            break;
        }
    if (!open) {
        if (windowNoTop) {
            show(closeButton, true);
            windowNoTop = false;
            // However the window went (its own button, a walk away), the player is free again after
            // the cool-down, as after any window's close.
            if (!closed) closeButtonDelay(closeCoolDown);
        }
        return false;
    }
    if (!windowNoTop) {
        show(charWindow, false);
        show(closeButton, open->keepsCloseButton);
        closed = false;
        windowNoTop = true;
    }
    return !open->keysGoOn;
}

void MenuButtonsTop::inventoryKey() {
    if (!pockets()) return;
    // The pockets on their own have no close button, so the cancel key puts them away too when nothing
    // else on screen answers it.
    const bool cancel = InputMaster::input->UICancel() && pockets()->invOpen && !chestWindowOpen() && !subMenuOpen &&
                        !InvButton::activeCloseButton();
    if (!InputMaster::input->OpenInventory() && !cancel) return;
    if (chestWindowOpen()) {
        // The chest and the pockets close together, so the pockets never hide under an open chest.
        pockets()->invOpen = false;
        pockets()->openAndCloseInv();
        pockets()->scanPocketsForCatalogueUpdate();
        ChestWindow::chests->closeChestInWindow();
        closeButtonDelay(closeCoolDown);
    } else if (pockets()->invOpen) {
        closeButtonDelay(closeCoolDown);
        pockets()->invOpen = false;
        pockets()->openAndCloseInv();
    } else if (canMove()) {
        switchToInv();
    }
}

void MenuButtonsTop::mapAndJournalKeys() {
    const InputMaster& input = *InputMaster::input;
    if (input.OpenMap() && !RenderMap::mapOpen() && !subMenuOpen && !subMenuJustOpened && canMove()) {
        switchToMap();
    } else if (input.OpenMap() && RenderMap::mapOpen() && !RenderMap::teleportChoiceOpen()) {
        if (InvButton* back = InvButton::activeCloseButton()) back->press();
    } else if (input.Journal()) {
        if (subMenuOpen) {
            if (!InputMaster::usingMouse() && !RenderMap::mapOpen() && !QuestTracker::trackerOpen() &&
                !PhotoManager::photoTabOpen())
                closeSubMenu();
        } else if (!subMenuJustOpened && canMove() && closed) {
            openSubMenu();
        }
    }
}

Routine MenuButtonsTop::subMenuDelay() {
    co_await nextFrame();
    subMenuJustOpened = false;
}

REGISTER_BEHAVIOUR(MenuButtonsTop)

} // namespace fm
