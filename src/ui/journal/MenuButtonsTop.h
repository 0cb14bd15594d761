#pragma once
// MenuButtonsTop: the local player's journal and the menu bar over the head-up display. Once a frame
// it reads the inventory, map and journal keys and opens or closes the pockets, the map page or the
// journal; the journal's page buttons switch between its pages (quests, map, farm animals, player
// details, encyclopaedia, photos, options), and while it is open the HUD hides. It also owns
// `closed`: false from the moment any window opens until a short cool-down after the last one
// closes, so a key that closes a window never also acts in the world. Published in `menu`.
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiImage.h"
#include <vector>

namespace fm {

class MenuButtonsTop : public Behaviour {
public:
    static MenuButtonsTop* menu;
    /// The cool-down every window passes to closeButtonDelay when it closes.
    static constexpr float closeCoolDown = 0.15f;

    Ref<Object> subMenuWindow, subMenuButtonsWindow, hud, charWindow, closeButton, optionsPage, confirmQuitWindow,
        optionButtonNoJournal;
    Ref<Object> questTrackerWindow, pages;
    std::vector<Ref<Object>> disabledOnOpenWhenNoJournal;
    FIELDS(subMenuWindow, subMenuButtonsWindow, hud, charWindow, closeButton, optionsPage, confirmQuitWindow,
           optionButtonNoJournal, questTrackerWindow, pages, disabledOnOpenWhenNoJournal)

    bool closed = true;
    bool windowNoTop = true;
    bool subMenuOpen = false;
    bool subMenuJustOpened = false;
    bool quitToDesktop = false;

    /// Re-checks the pockets' window state, then sets `closed` again after `delayTime` unless a menu is
    /// open by then. Each call schedules its own check.
    void closeButtonDelay(float delayTime);
    void closeDelay();

    /// The journal's window is showing. Read from the window itself, so a journal hidden by any path
    /// stops counting at once; while it counts, the pad's shoulder buttons belong to its pages.
    bool journalOpen() const;

    void openSubMenu();
    void closeSubMenu();
    void closeWindow();
    void swapWindow();

    void switchToQuests();
    void switchToMap();
    void switchToAnimals();
    void switchToMyDetails();
    void switchToMilestones();
    void switchToPedia();
    void switchToPhotos();
    void switchToOptions();
    void switchToInv();
    void switchToCraft();
    void closeCraftWindow();

    void quitToDesktopButton();
    void quitToMenuButton();
    void ConfirmQuitButton();

    /// The game is in play for this peer: the local player exists and the title menu is down.
    static bool inPlay();

    void onCreate() override;
    void onDestroy() override;
    void onFrame() override;

private:
    /// True while a window without the top bar is open; handles its first frame. Returns whether the
    /// hotkeys stop for this frame.
    bool followWindowsWithoutTop();
    void inventoryKey();
    void mapAndJournalKeys();
    void closePagesCommon();
    void afterPageSwitch();
    void setQuestListInJournal(bool inJournal);
    Routine subMenuDelay();

    /// The journal showed last frame. When it is gone, however it went, the cool-down starts, so a
    /// journal hidden without its close call never leaves the player held.
    bool journalWasOpen_ = false;
};

} // namespace fm
