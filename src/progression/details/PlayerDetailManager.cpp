/*
 * Builds the player's profile page in code and fills it whenever a tab is opened. onCreate builds
 * the page once and leaves it hidden; openTab and closeTab show and hide it through the shared
 * manage pointer. A fixed card on the left holds the player's details, and two windows share the
 * area on the right, one for skills and one for licences, with one shown at a time. The switch
 * methods read the current game state anew, so nothing updates while a tab merely stays open.
 */
#include "progression/details/PlayerDetailManager.h"

#include "looks/creation/CharacterCreatorScript.h"

#include "engine/scene/Registry.h"
#include "engine/storage/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollList.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "progression/ProgressUi.h"
#include "progression/licences/LicenceManager.h"
#include "progression/licences/SkillLevels.h"
#include "save/SaveAndLoad.h"
#include "save/SaveLoad.h"
#include "trade/bank/BankMenu.h"
#include "trade/crafting/FillRecipeSlot.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

using namespace progressui;

PlayerDetailManager* PlayerDetailManager::manage = nullptr;

REGISTER_BEHAVIOUR(PlayerDetailManager)

namespace {
std::string tr(const std::string& text) { return TransLoaderHalper::ToTrans(text); }
// Ignores an empty reference and calls setActive only on a real change.
void show(const Ref<Object>& o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}
// Both tables are indexed by the skill number that SkillLevels uses, so their order must match its
// order.
const glm::vec4 skillColours[6] = {{0.455f, 0.722f, 0.306f, 1}, {0.184f, 0.490f, 0.290f, 1},
                                   {0.498f, 0.502f, 0.533f, 1}, {0.184f, 0.561f, 0.616f, 1},
                                   {0.965f, 0.788f, 0.271f, 1}, {0.910f, 0.396f, 0.310f, 1}};
const char* const skillPictures[6] = {"copperHoe",        "copperAxe",    "copperPickaxe",
                                      "copperFishingRod", "copperBugNet", "icon:26"};
} // namespace

void PlayerDetailManager::onCreate() {
    manage = this;
    buildPage();
}

void PlayerDetailManager::onDestroy() {
    // A newer instance may have taken over manage; only the current one clears it.
    if (manage == this) manage = nullptr;
}

void PlayerDetailManager::buildPage() {
    // Without a parent no page exists and tabsPage stays empty. openTab stops on that, which
    // matters because switchToLevelWindow uses the labels without testing them.
    if (!pageParent) return;
    UiImage* back = card(pageParent.get(), "Profile", fill(), paper, 24);
    back->raycastTarget = true;
    Object* p = back->objectPtr();
    tabsPage = Ref<Object>(p);

    // The player's card on the left: portrait, name, island, money, bank, time here.
    UiImage* who = card(p, "Player", {{0, 0}, {0, 1}, {0, 0.5f}, {20, 0}, {330, -40}}, cream, 20, true);
    Object* w = who->objectPtr();
    // The frame is 170 across and the portrait 158, and the portrait hangs 6 lower, so an even
    // ring of 6 shows around it.
    card(w, "Frame", at({0.5f, 1}, {0, -18}, {170, 170}), {0.161f, 0.588f, 0.58f, 0.25f}, -1);
    Object* portrait = card(w, "PortraitMask", at({0.5f, 1}, {0, -24}, {158, 158}), cream, -1)->objectPtr();
    // A radius of -1 makes the mask round, so it crops the square portrait to a circle.
    portrait->add<Mask>()->cornerRadius = -1;
    playerImage = Ref<UiImage>(picture(portrait, "Portrait", fill(), "icon:36"));
    nameTextBox =
        Ref<Text>(label(w, "Name", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -198}, {-30, 40}}, "", 30, TextAlign::Center, true));
    shrinkToFit(*nameTextBox, 14);
    islandNameTextBox = Ref<Text>(
        label(w, "Island", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -238}, {-30, 30}}, "", 20, TextAlign::Center, false, teal));
    shrinkToFit(*islandNameTextBox, 12);
    moneyTextBox = Ref<Text>(
        label(w, "Money", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -284}, {-30, 32}}, "", 24, TextAlign::Center, true));
    bankAccountTextBox = Ref<Text>(
        label(w, "Bank", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -318}, {-30, 28}}, "", 20, TextAlign::Center, false, faded));
    residentAgeText = Ref<Text>(
        label(w, "Residence", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 16}, {-30, 50}}, "", 18, TextAlign::Center, false, ink));

    // The two tabs on the right.
    Object* tabs = node(p, "Tabs", {{0, 1}, {1, 1}, {0, 1}, {370, -20}, {-390, 52}});
    Button* skillsTab = button(tabs, "SkillsTab", at({0, 0.5f}, {0, 0}, {200, 50}), "Skills", teal, this,
                               [this] { switchToLevelWindow(); });
    Button* licencesTab = button(tabs, "LicencesTab", at({0, 0.5f}, {214, 0}, {200, 50}), "Licences", faded, this,
                                 [this] { switchToLicenceWindow(); });
    // The button's own background image is kept so that the switch methods can colour the active
    // tab teal and the other faded.
    levelTabBack = Ref<UiImage>(skillsTab->object().get<UiImage>());
    licenceTabBack = Ref<UiImage>(licencesTab->object().get<UiImage>());

    // Both windows use this one place. It starts 20 above the bottom and ends 82 below the top, 10
    // under the tabs, which reach down to 72.
    const Place area{{0, 0}, {1, 1}, {0, 0}, {370, 20}, {-390, -102}};
    Object* levels = card(p, "Skills", area, cream, 20, true)->objectPtr();
    levelWindow = Ref<Object>(levels);
    for (int i = 0; i < 6; ++i) {
        // Rows are 52 high with 6 between them: the first starts at -16, the second at -74 and the
        // sixth at -306.
        const float y = -16.0f - 58.0f * static_cast<float>(i);
        Object* row = node(levels, "Skill" + std::to_string(i), {{0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {-32, 52}});
        card(row, "Badge", at({0, 0.5f}, {0, 0}, {48, 48}), skillColours[i], -1);
        picture(row, "Icon", at({0, 0.5f}, {6, 0}, {36, 36}), skillPictures[i]);
        Text* name = caption(row, "Name", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {60, 0}, {150, 40}}, SkillLevels::name(i),
                             20, TextAlign::Left, true);
        shrinkToFit(*name, 12);
        levelBoxes[i].level = Ref<Text>(label(row, "Level", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {214, 0}, {80, 40}}, "",
                                              18, TextAlign::Left, false, faded));
        card(row, "Track", {{0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {300, 0}, {-310, 18}}, track, -1);
        // Shares the track's place and is made after it, so it is drawn on top. updateLevelDetails
        // changes only its fill amount, and the track shows through where the bar is not filled.
        UiImage* bar = card(row, "Bar", {{0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {300, 0}, {-310, 18}}, skillColours[i], -1);
        bar->fillMethod = FillMethod::Horizontal;
        levelBoxes[i].bar = Ref<UiImage>(bar);
    }

    UiImage* held = card(p, "Licences", area, cream, 20, true);
    // Lets the window take the pointer between the licence entries too, so that the list can be
    // scrolled from there.
    held->raycastTarget = true;
    licenceWindow = Ref<Object>(held->objectPtr());
    held->object().add<Mask>()->cornerRadius = 20;
    Object* content = node(held->objectPtr(), "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* layout = content->add<VerticalLayout>();
    layout->padding = {12, 12, 12, 12};
    layout->spacing = 10;
    layout->fitContent = true;
    layout->crossAlign = 0.5f;
    held->object().add<ScrollList>()->content = Ref<UiRect>(content->get<UiRect>());
    licenceList = Ref<Object>(content);
    // Placed under the window and not under the content, so the vertical layout does not count it
    // as an entry and it does not scroll.
    noLicences = Ref<Object>(caption(held->objectPtr(), "None", fill(20),
                                     "No licences yet. Points from tasks and milestones buy them.", 20,
                                     TextAlign::Center, false, faded)
                                 ->objectPtr());
    // Hands the list to LicenceManager, whose refreshCharacterJournalTab is called before the
    // licence tab is shown. The manager has to exist by the time this page is built for the link
    // to be made here.
    if (LicenceManager::manage) LicenceManager::manage->journalWindow = Ref<Object>(content);
    // The page starts closed with the skills window as the one left active inside it.
    show(licenceWindow, false);
    show(tabsPage, false);
}

std::string PlayerDetailManager::residenceText(int day, int week, int month, int year) {
    // Weeks count from 1, so the 7 taken off cancels the first one: day 2 of week 3 is 2 + 21 - 7
    // = 16 days. Month 1 and year 1 are left out, so month 2 of year 1 adds only the months.
    std::string text = tr("Resident for: ") + std::to_string(day + 7 * week - 7) + tr(" days");
    if (month > 1) text += ", " + std::to_string(month) + tr(" months");
    if (year > 1) text += ", " + std::to_string(year) + tr(" years");
    return text;
}

std::string PlayerDetailManager::bankText(long long balance) {
    // A balance below 1 gives an empty text, which leaves the bank line blank instead of showing a
    // zero.
    return balance < 1 ? std::string() : "<sprite=11>" + FillRecipeSlot::grouped(balance);
}

void PlayerDetailManager::openTab() {
    if (!manage || !manage->tabsPage) return;
    manage->windowOpen = true;
    // The page opens on the skills each time, whichever tab was last in view. The labels are
    // filled before the page is shown.
    manage->switchToLevelWindow();
    show(manage->tabsPage, true);
}

void PlayerDetailManager::closeTab() {
    if (!manage) return;
    manage->windowOpen = false;
    show(manage->tabsPage, false);
}

void PlayerDetailManager::switchToLevelWindow() {
    show(levelWindow, true);
    show(licenceWindow, false);
    if (levelTabBack) levelTabBack->color = teal;
    if (licenceTabBack) licenceTabBack->color = faded;
    // Name, island and money are set only when there is an Inventory; without one the labels keep
    // their earlier text.
    if (const Inventory* pockets = Inventory::instance()) {
        nameTextBox->setText(pockets->playerName);
        islandNameTextBox->setText(pockets->islandName);
        moneyTextBox->setText("<sprite=11>" + FillRecipeSlot::grouped(pockets->wallet));
    }
    bankAccountTextBox->setText(bankText(static_cast<long long>(BankMenu::balance())));
    if (const WorldManager* world = WorldManager::instance())
        residentAgeText->setText(residenceText(world->day, world->week, world->month, world->year));
    // The slot's own portrait when one was saved; the person picture otherwise.
    const std::string file =
        SaveLoad::saveOrLoad ? SaveLoad::saveOrLoad->saveSlot() + SaveAndLoad::portraitName : std::string();
    // Dropped first in every case, so a photo from an earlier opening cannot stay behind when the
    // picture below is chosen.
    playerImage->texture.reset();
    if (!file.empty() && files::exists(file)) {
        // Clears the icon cell and picture name, leaving the saved portrait as the one source. It
        // comes from the character creator as a texture or, without a creator, from the file's
        // path.
        playerImage->icon = -1;
        playerImage->picture.clear();
        if (CharacterCreatorScript* creator = CharacterCreatorScript::create)
            playerImage->texture = creator->loadSlotPhoto();
        else
            playerImage->picture = file;
    } else {
        showPicture(*playerImage, "icon:36");
    }
    updateLevelDetails();
}

void PlayerDetailManager::switchToLicenceWindow() {
    show(levelWindow, false);
    show(licenceWindow, true);
    if (levelTabBack) levelTabBack->color = faded;
    if (licenceTabBack) licenceTabBack->color = teal;
    bool any = false;
    if (LicenceManager* licences = LicenceManager::manage) {
        // Refreshed before the window's empty state is decided. One licence above level 0 is
        // enough to hide the "None" text.
        licences->refreshCharacterJournalTab();
        for (const Licence& l : licences->allLicences) any = any || l.currentLevel > 0;
    }
    show(noLicences, !any);
    // Returns the list to its start, so an earlier scroll position does not carry over to this
    // opening.
    if (auto* scroll = licenceWindow->get<ScrollList>()) scroll->reset();
}

void PlayerDetailManager::updateLevelDetails() {
    for (int i = 0; i < 6; ++i) {
        // At least 1, so a skill that needs no experience does not divide by zero. With 30 of 120
        // gained the bar fills to 0.25, and the clamp holds it at 1 when there is more than
        // needed.
        const int needed = std::max(SkillLevels::experienceNeeded(i), 1);
        levelBoxes[i].level->setText(tr("Lvl") + " " + std::to_string(SkillLevels::level(i)));
        levelBoxes[i].bar->fillAmount =
            std::clamp(static_cast<float>(SkillLevels::experience(i)) / static_cast<float>(needed), 0.0f, 1.0f);
    }
}

} // namespace fm
