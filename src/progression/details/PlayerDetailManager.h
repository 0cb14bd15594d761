#pragma once
// PlayerDetailManager: the journal's player page: the local player's name, island, money in the
// pockets and in the bank, how long they have lived here and their portrait, with two tabs, the skill
// levels and the licences held. It reads what others own and changes nothing. Published in `manage`.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <array>
#include <string>

namespace fm {

/// One skill's box on the page: its name, level and the bar of experience toward the next level.
/// (Not the level-up window's SkillBox behaviour: one name for two types breaks the program.)
struct SkillPageBox {
    Ref<Text> level;
    Ref<UiImage> bar;
};

class PlayerDetailManager : public Behaviour {
public:
    static PlayerDetailManager* manage;

    // --- Authored: the journal's page area.
    Ref<Object> pageParent;
    FIELDS(pageParent)

    bool windowOpen = false;
    Ref<Object> tabsPage, levelWindow, licenceWindow, licenceList, noLicences;
    std::array<SkillPageBox, 6> levelBoxes;
    Ref<UiImage> playerImage, levelTabBack, licenceTabBack;
    Ref<Text> nameTextBox, islandNameTextBox, moneyTextBox, bankAccountTextBox, residentAgeText;

    static void openTab();
    static void closeTab();
    void switchToLevelWindow();
    void switchToLicenceWindow();
    void updateLevelDetails();
    /// "Resident for: 12 days" and on, from the calendar's own numbers.
    static std::string residenceText(int day, int week, int month, int year);
    /// The bank line: empty below 1, else money with thousands separators.
    static std::string bankText(long long balance);

    void onCreate() override;
    void onDestroy() override;

private:
    void buildPage();
};

} // namespace fm
