// The journal's opening and closing, and the switches between its pages.
#include "animals/farm/FarmAnimalMenu.h"
#include "engine/ui/UiImage.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/skills/CharLevelManager.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/map/RenderMap.h"
#include "presentation/photos/PhotoManager.h"
#include "progression/details/PlayerDetailManager.h"
#include "progression/milestones/MilestoneManager.h"
#include "progression/pedia/PediaManager.h"
#include "progression/quests/QuestTracker.h"
#include "save/SaveLoad.h"
#include "town/TownManager.h"
#include "ui/hud/CurrencyWindows.h"
#include "ui/hud/HudInPlay.h"
#include "ui/journal/MenuButtonsTop.h"

namespace fm {

namespace {
Inventory* pockets() { return Inventory::instance(); }

void checkWindows() {
    if (pockets()) pockets()->checkIfWindowIsNeeded();
}

void show(const Ref<Object>& o, bool on) {
    if (o) o->setActive(on);
}

// The wanted state goes into invOpen first, and openAndCloseInv is called after it; switchToInv
// uses the same pair with true. Keep that order when adding another caller.
void closePockets() {
    if (!pockets()) return;
    pockets()->invOpen = false;
    pockets()->openAndCloseInv();
}

/// Tells the local player's body whether it is reading the journal.
void lookAtJournal(bool looking) {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!sharer || !sharer->localChar) return;
    if (auto* equip = sharer->localChar->get<EquipItemToChar>()) equip->setNewLookingAtJournal(looking);
}

void closeMilestoneClaim() {
    if (MilestoneManager::milestoneClaimWindowOpen()) MilestoneManager::closeMilestoneClaimWindow();
}
} // namespace

// Shows the window and clears `closed` before choosing what the journal starts with. Once
// unlocked, it opens on the page buttons with the quest list put back among the pages; while
// locked, it goes straight to the quests.
void MenuButtonsTop::openSubMenu() {
    show(hud, false);
    show(subMenuWindow, true);
    closed = false;
    subMenuOpen = true;
    checkWindows();
    subMenuJustOpened = true;
    startRoutine(subMenuDelay(), "subMenuDelay");
    MilestoneManager::updateMilestoneList(true);
    show(subMenuButtonsWindow, true);
    if (CurrencyWindows::currency) CurrencyWindows::currency->openJournal();
    if (!TownManager::journalUnlocked()) {
        setQuestListInJournal(true);
        // Must follow the show of subMenuButtonsWindow above: switchToQuests ends in
        // afterPageSwitch, which hides those buttons again, so a locked journal shows its quest
        // list without a way to the other pages. It also activates questTrackerWindow, which
        // setQuestListInJournal(true) only moves.
        switchToQuests();
        for (const Ref<Object>& o : disabledOnOpenWhenNoJournal) show(o, false);
        show(optionButtonNoJournal, true);
        return;
    }
    lookAtJournal(true);
    setQuestListInJournal(false);
    show(optionButtonNoJournal, false);
    for (const Ref<Object>& o : disabledOnOpenWhenNoJournal) show(o, true);
}

/// Before the journal is unlocked the quest list is the journal; afterwards it is one of its pages.
void MenuButtonsTop::setQuestListInJournal(bool inJournal) {
    if (!questTrackerWindow) return;
    UiImage* background = questTrackerWindow->get<UiImage>();
    if (background) background->setEnabled(inJournal);
    if (inJournal) {
        if (subMenuWindow) questTrackerWindow->setParent(subMenuWindow.get(), false);
        return;
    }
    if (pages) {
        questTrackerWindow->setParent(pages.get(), false);
        questTrackerWindow->setSiblingIndex(2);
    }
    questTrackerWindow->setActive(false);
}

// Each call closes one layer, the topmost first: the milestone claim, then a full-screen
// encyclopaedia entry, then an enlarged photo. Only when none of these is open does the journal
// itself go. With a photo enlarged, for example, the first call returns to the photo tab and the
// second closes the journal.
void MenuButtonsTop::closeSubMenu() {
    lookAtJournal(false);
    if (MilestoneManager::milestoneClaimWindowOpen()) {
        MilestoneManager::closeMilestoneClaimWindow();
        return;
    }
    if (PediaManager::entryFullScreenShown()) {
        PediaManager::closeEntryDetails();
        return;
    }
    if (PhotoManager::photoTabOpen() && PhotoManager::enlargedPhotoOpen()) {
        PhotoManager::closeEnlargedPhoto();
        return;
    }
    // Before the arrival hands the journal over the display stays hidden, journal or not.
    show(hud, !HudInPlay::heldForArrival());
    show(subMenuWindow, false);
    closeWindow();
    closeButtonDelay(closeCoolDown);
    subMenuOpen = false;
    checkWindows();
    subMenuJustOpened = true;
    startRoutine(subMenuDelay(), "subMenuDelay");
    if (CurrencyWindows::currency) CurrencyWindows::currency->closeJournal();
}

// Shared by closeWindow and swapWindow. The encyclopaedia, the milestone claim and the options
// page are not closed here; both callers do that themselves, so a new caller has to as well.
void MenuButtonsTop::closePagesCommon() {
    PlayerDetailManager::closeTab();
    MilestoneManager::closeMilestonePage();
    FarmAnimalMenu::closeJournalTab();
    RenderMap::CloseMap();
    closePockets();
    QuestTracker::closeQuestWindow();
    // While the journal is locked the quest list is its whole content, so hiding it here would
    // leave the window empty. After the unlock it is a page like the others and goes with them.
    if (questTrackerWindow && TownManager::journalUnlocked()) questTrackerWindow->setActive(false);
    PhotoManager::closePhotoTab();
    CharLevelManager::closeUnlockScreen();
    RenderMap::CloseMap();
}

// Leaves the current page for the page buttons; the journal's own window stays up unless
// closeSubMenu has hidden it. It starts the cool-down, which swapWindow leaves out because another
// page follows at once.
void MenuButtonsTop::closeWindow() {
    closePagesCommon();
    RenderMap::ChangeMapWindow();
    checkWindows();
    PediaManager::closePedia();
    closeButtonDelay(closeCoolDown);
    show(subMenuButtonsWindow, true);
    closeMilestoneClaim();
    show(optionsPage, false);
}

// Clears the way for the next page, so it runs before that page opens; called afterwards, it would
// close the page just opened. It also drops an unanswered quit question.
void MenuButtonsTop::swapWindow() {
    closePagesCommon();
    PediaManager::closePedia();
    checkWindows();
    show(subMenuButtonsWindow, true);
    closeMilestoneClaim();
    show(optionsPage, false);
    show(confirmQuitWindow, false);
}

// Comes last in a switch, because swapWindow has just shown the page buttons and they must give
// way to the page. Clearing `closed` keeps the world's keys held while the page is up.
void MenuButtonsTop::afterPageSwitch() {
    checkWindows();
    closed = false;
    show(subMenuButtonsWindow, false);
}

void MenuButtonsTop::switchToQuests() {
    swapWindow();
    QuestTracker::openQuestWindow();
    show(questTrackerWindow, true);
    afterPageSwitch();
}

void MenuButtonsTop::switchToMap() {
    RenderMap::refreshMap();
    swapWindow();
    RenderMap::OpenMap();
    RenderMap::ChangeMapWindow();
    PhotoManager::closePhotoTab();
    // Runs even when the map did not open. The check below then undoes both effects: the page
    // buttons return, and `closed` can become true again after the 0.15 cool-down.
    afterPageSwitch();
    // A map that could not open leaves the journal on its pages and the player free to move.
    if (!RenderMap::mapOpen()) {
        show(subMenuButtonsWindow, true);
        closeButtonDelay(closeCoolDown);
    }
}

void MenuButtonsTop::switchToAnimals() {
    swapWindow();
    FarmAnimalMenu::openJournalTab();
    afterPageSwitch();
}

void MenuButtonsTop::switchToMyDetails() {
    swapWindow();
    PlayerDetailManager::openTab();
    afterPageSwitch();
}

void MenuButtonsTop::switchToMilestones() {
    swapWindow();
    MilestoneManager::openMilestonePage();
    afterPageSwitch();
}

void MenuButtonsTop::switchToPedia() {
    swapWindow();
    PediaManager::openPedia();
    afterPageSwitch();
}

void MenuButtonsTop::switchToPhotos() {
    swapWindow();
    PhotoManager::openPhotoTab(false, -1);
    afterPageSwitch();
}

void MenuButtonsTop::switchToOptions() {
    swapWindow();
    show(optionsPage, true);
    show(confirmQuitWindow, false);
    PhotoManager::closePhotoTab();
    afterPageSwitch();
}

// Does not use swapWindow, whose closePagesCommon would close the pockets. The page buttons are
// left as they are. invOpen is read again at the end because openAndCloseInv may have cleared it,
// and that is how a refusal is noticed.
void MenuButtonsTop::switchToInv() {
    if (pockets()) {
        pockets()->invOpen = true;
        pockets()->openAndCloseInv();
    }
    RenderMap::CloseMap();
    QuestTracker::closeQuestWindow();
    PhotoManager::closePhotoTab();
    checkWindows();
    closed = false;
    // Pockets that could not open leave the player free to move.
    if (pockets() && !pockets()->invOpen) closeButtonDelay(closeCoolDown);
}

// Makes room for crafting and marks a window as open, but opens nothing itself. closeCraftWindow
// is the counterpart that starts the cool-down and brings the page buttons back.
void MenuButtonsTop::switchToCraft() {
    closePockets();
    RenderMap::CloseMap();
    QuestTracker::closeQuestWindow();
    PhotoManager::closePhotoTab();
    closed = false;
}

void MenuButtonsTop::closeCraftWindow() {
    RenderMap::CloseMap();
    closePockets();
    QuestTracker::closeQuestWindow();
    PhotoManager::closePhotoTab();
    CharLevelManager::closeUnlockScreen();
    RenderMap::CloseMap();
    RenderMap::ChangeMapWindow();
    checkWindows();
    closeButtonDelay(closeCoolDown);
    show(subMenuButtonsWindow, true);
    closeMilestoneClaim();
}

// Only records the choice and asks for confirmation; ConfirmQuitButton acts on it. Both quit
// buttons share one confirmation window, so each must write quitToDesktop or the other's earlier
// choice would be used.
void MenuButtonsTop::quitToDesktopButton() {
    show(confirmQuitWindow, true);
    quitToDesktop = true;
}

void MenuButtonsTop::quitToMenuButton() {
    show(confirmQuitWindow, true);
    quitToDesktop = false;
}

// A press during a save is refused with a sound. The confirmation window and the recorded choice
// stay as they are, so the player can press again when the save has finished.
void MenuButtonsTop::ConfirmQuitButton() {
    if (SaveLoad::savingInProgress()) {
        if (SoundManager::Instance)
            SoundManager::Instance->play2DSound(SoundManager::Instance->sounds.buttonCantPressSound.get());
        return;
    }
    if (quitToDesktop)
        SaveLoad::quitGame();
    else
        SaveLoad::returnToMenu();
}

} // namespace fm
