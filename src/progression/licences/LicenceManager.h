#pragma once
// LicenceManager: the local player's licences. It keeps one licence per kind, applies the table of
// levels and prices, runs the rules that follow a purchase (licence recipes, further licences becoming
// available, bigger pockets), derives the values of crafted items from their recipes, and shows the
// licence window (a list of the licences on offer and a confirm card) and the journal's list of the
// licences held. Licences are personal: every peer keeps, saves and loads its own. Published in `manage`.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "progression/licences/Licence.h"

#include <glm/vec4.hpp>

#include <array>
#include <string>
#include <vector>

namespace fm {

class LicenceButton;

class LicenceManager : public Behaviour {
public:
    static LicenceManager* manage;

    // --- Authored: where the window is built, and the journal list's parent.
    Ref<Object> windowParent, journalWindow;
    FIELDS(windowParent, journalWindow)

    std::vector<Licence> allLicences = std::vector<Licence>(licenceTypeCount);
    bool windowOpen = false;
    Licence* licenceToConfirm = nullptr;
    std::vector<LicenceButton*> licenceButtons, journalButtons;

    // The window's parts, made when the manager starts.
    Ref<Object> licenceWindow, licenceListWindow, confirmWindow, completedLicenceButton, licenceButtonParent;
    Ref<Object> confirmWindowConfirmButton, btnFreeBuy;
    Ref<UiImage> licenceIcon;
    Ref<Text> confirmWindowTitle, confirmWindowLevel, confirmWindowDescription, confirmWindowCost;

    // --- Reading licences (the game's many gates go through these).
    /// The local player's level of a licence kind; 0 when not held or before the manager exists.
    static int currentLevel(int licenceType);
    static Licence* licence(int licenceType);
    /// The shown name of a licence kind, in the player's language.
    static std::string getLicenceName(int licenceType);
    /// The description of a level of a kind, in the player's language.
    static std::string getLicenceLevelDescription(int licenceType, int level);
    /// The picture of a kind ("icon:N" or an item key) and its colour.
    static std::string licenceIconOf(int licenceType);
    static glm::vec4 licenceColourOf(int licenceType);

    // --- The window (LicenceManagerWindow.cpp).
    static void openLicenceWindow();
    void closeLicenceWindow();
    void openConfirmWindow(int type);
    void closeConfirmWindow();
    void confirmAndBuy();
    void confirmAndFreeBuy();
    void OnFreeBuyAdComp();
    void refreshCharacterJournalTab();
    /// Orders the journal list (by sorting number, then kind) or the window list (held to the top).
    void sortLicenceList(std::vector<LicenceButton*>& list);
    void sortAndMoveCompletedLicencesToBottom(std::vector<LicenceButton*>& list);

    // --- Rules (LicenceManager.cpp).
    void checkForUnlocksOnLevelUp(Licence* check, bool loadCheck);
    void giveRecipeOnLicenceLevelUp(const Licence& check);
    void setLicenceLevelsAndPrice();
    void checkAllLicenceRewardsOnLoad();
    /// A fresh licence of every kind, with the table applied.
    void resetLicences();

    // --- Crafted values and licence recipes (LicenceManagerRecipes.cpp).
    void unlockRecipesAlreadyLearntFromAllLicences();
    /// Derives the value of every crafted item from its recipe; run for a new game and after a load.
    static void deriveCraftedValues();
    /// The value an item's recipe gives it, or -1 when its value is kept.
    static int derivedValue(int itemId);

    /// The developer's way in while no resident offers the window: F9 on a device that allows cheats.
    static constexpr const char* developerKey = "f9";

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onFrame() override;

private:
    void buildWindow();
    void buildRows();
    void makeAvailable(LicenceTypes target, bool notify);
    void showDeedNotice();
};

/// One row of either licence list: the licence window's offer, or the journal's held licence.
class LicenceButton : public Behaviour {
public:
    int myLicenceId = 0;
    bool journalRow = false;
    Ref<UiImage> licenceIcon, borderImage;
    Ref<Text> licenceName, licenceLevel, licenceDesc, licencePrice;
    std::vector<Ref<UiImage>> levelIcons;

    static LicenceButton* make(Object* parent, int licenceId, bool journal);
    void fillButton(int newLicenceId);
    void updateButton();
    void fillDetailsForJournal(int licenceId);
    void updateJournalButton();
    void pressApplyButton();

private:
    void fillCommon();
    void fillDots(const Licence& l);
};

/// Shows its `toShow` object on a share of days, for players who hold a licence level.
class AppearIfLicenceLevel : public Behaviour {
public:
    int licenceType = 0;
    int licenceLevel = 1;
    float percentChanceOfShowing = 100;
    Ref<Object> toShow;
    FIELDS(licenceType, licenceLevel, percentChanceOfShowing, toShow)

    void onEnable() override;
    /// Whether the object at `position` shows today for a player at `heldLevel`.
    bool showsAt(glm::vec3 position, int heldLevel, int mineSeed) const;
};

} // namespace fm
