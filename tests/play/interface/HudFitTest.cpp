// The HUD and the journal fit every screen shape in the longest languages: every element lies inside
// the window, every button is a 44 px touch target at 1280 x 720, and no single-line text runs out of
// its box. Each shape and language leaves a picture in build/shots.
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/chat/ChatBox.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "presentation/title/TitleIslandWait.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/ScreenFit.h"
#include "time/RealWorldTimeLight.h"
#include "time/clock/ClockDisplay.h"
#include "ui/journal/MenuButtonsTop.h"
#include "ui/notifications/NotificationManager.h"
#include "ui/options/OptionsMenu.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fm {
namespace {

using test::boxOf;
using test::expectInside;
constexpr test::FitRules kHudFit{.skipEmpty = true, .skipMasked = true};

/// Switches the game's language as the options page does, and shows every label anew.
void switchLanguage(const std::string& language, Object& hud) {
    OptionsMenu::options->changeLanguage(language);
    hud.setActive(false);
    hud.setActive(true);
}

/// The title's island with the title put away and a stand-in local player, so that the head-up
/// display shows; the display, or null when the island is not built.
Object* hudOverTheTitleIsland(test::Game& game) {
    if (!game.waitFor([] { return TitleIslandWait::islandReady(); }, 3000)) return nullptr;
    game.step(2);
    CameraWonderOnMenu::wonder->setEnabled(false);
    TitleMenu::menu->object().setActive(false);
    NetworkMapSharer::Instance->localChar =
        Ref<CharMovement>(Scene::current().create("LocalPlayer")->add<CharMovement>());
    game.waitFor([&] { return game.find("Hud") != nullptr; }, 10);
    return game.find("Hud");
}

TEST(HudFit, HudAndJournalStayInsideEveryShapeInTheLongestLanguages) {
    test::FaultWatch faults;
    test::Game game({.drawing = true, .scene = "scenes/main.json"});
    Object* hud = hudOverTheTitleIsland(game);
    ASSERT_NE(hud, nullptr);
    Object* journal = game.find("Journal");
    ASSERT_NE(journal, nullptr);
    NotificationManager& notes = *NotificationManager::manage;
    notes.createChatNotification("Pockets Full", true);
    notes.makeTopNotification("Market day", "Spring", nullptr, 600);
    struct Shape {
        const char* name;
        glm::vec2 size;
    };
    for (const std::string language : {"de", "ru", "ja"}) {
        switchLanguage(language, *hud);
        // The clock box's names follow the language at once, not at the next day.
        ASSERT_NE(ClockDisplay::display, nullptr);
        const WorldManager& world = *WorldManager::instance();
        EXPECT_EQ(ClockDisplay::display->dayText->text, RealWorldTimeLight::getShortDayName(world.day - 1));
        EXPECT_EQ(ClockDisplay::display->seasonText->text, RealWorldTimeLight::getShortSeasonName(world.month - 1));
        EXPECT_NE(ClockDisplay::display->seasonText->text, RealWorldTimeLight::shortName("Summer")) << language;
        notes.resetHintButtons();
        notes.hintWindowOpen(NotificationManager::toolTipType::None);
        notes.hintWindowOpen(NotificationManager::toolTipType::multiTiledPlacing);
        game.step(30);
        // The wide and tall shapes are laid out inside the 1280 x 720 window, so their pictures show them whole.
        for (const Shape shape : {Shape{"16x9", {1280, 720}}, Shape{"20x9", {1280, 576}}, Shape{"4x3", {960, 720}}}) {
            Canvas::overrideScreenSize(shape.size);
            MenuButtonsTop::menu->closeSubMenu();
            // The hints fade in and type their words again once the journal gives them back.
            game.step(30);
            expectInside(*hud, shape.size, language + " " + shape.name + " hud", kHudFit);
            game.screenshot("interface_hud_" + language + "_" + shape.name);
            MenuButtonsTop::menu->closed = true;
            MenuButtonsTop::menu->openSubMenu();
            game.step(24);
            expectInside(*journal, shape.size, language + " " + shape.name + " journal", kHudFit);
            game.screenshot("interface_journal_" + language + "_" + shape.name);
            MenuButtonsTop::menu->switchToOptions();
            MenuButtonsTop::menu->quitToMenuButton();
            game.step(12);
            expectInside(*journal, shape.size, language + " " + shape.name + " journal options", kHudFit);
        }
    }
    Canvas::overrideScreenSize({0, 0});
}

bool overlap(const Object& a, const Object& b) {
    auto [alo, ahi] = boxOf(a);
    auto [blo, bhi] = boxOf(b);
    // Half a pixel of give, so boxes that only touch do not count.
    return alo.x + 0.5f < bhi.x && blo.x + 0.5f < ahi.x && alo.y + 0.5f < bhi.y && blo.y + 0.5f < ahi.y;
}

TEST(HudFit, TheOpenChatLineAndItsButtonsLeaveTheQuickBarClearOnEveryShape) {
    test::FaultWatch faults;
    test::Game game({.drawing = true, .scene = "scenes/main.json"});
    ASSERT_TRUE(hudOverTheTitleIsland(game));
    ASSERT_TRUE(game.waitFor([&] { return game.find("QuickBar") && game.find("QuickBar")->activeInHierarchy(); }, 10));
    NotificationManager::manage->createChatNotification("<color=teal>Mira</color>: the tide is out!");
    ASSERT_NE(ChatBox::chat, nullptr);
    ChatBox::chat->toggle();
    Object* chat = game.find("ChatWindow");
    chat->find("Voice")->setActive(true);
    chat->find("PlayersButton")->setActive(true);
    Object* bar = game.find("QuickBar");
    for (const auto& [name, size] : {std::pair{"16x9", glm::vec2(1280, 720)}, std::pair{"20x9", glm::vec2(1280, 576)},
                                     std::pair{"4x3", glm::vec2(960, 720)}}) {
        Canvas::overrideScreenSize(size);
        game.step(10);
        ASSERT_TRUE(chat->find("Entry")->activeInHierarchy());
        for (const char* part : {"Entry", "Voice", "PlayersButton"})
            EXPECT_FALSE(overlap(*chat->find(part), *bar)) << part << " over the quick bar at " << name;
        EXPECT_FALSE(overlap(*chat->find("Entry"), *chat->find("Voice"))) << name;
        expectInside(*chat, size, std::string("chat ") + name, kHudFit);
        game.screenshot(std::string("interface_chat_") + name);
    }
    Canvas::overrideScreenSize({0, 0});
}

/// Whether a shown element's box overlaps any shown part of another branch.
bool overlapsAnyShown(const Object& line, const Object& branch) {
    if (branch.activeInHierarchy() && branch.get<UiRect>() && overlap(line, branch)) return true;
    for (int i = 0; i < branch.childCount(); ++i)
        if (const Object* child = branch.child(i); child && overlapsAnyShown(line, *child)) return true;
    return false;
}

TEST(HudFit, PickedUpNoticesLeaveTheClockItsTemperatureAndTheHintsClearOnEveryShape) {
    test::FaultWatch faults;
    test::Game game({.drawing = true, .scene = "scenes/main.json"});
    Object* clock = hudOverTheTitleIsland(game) ? game.find("Clock") : nullptr;
    ASSERT_TRUE(clock && game.waitFor([&] { return clock->find("Temperature") != nullptr; }, 30));
    Object* hud = game.find("Hud");
    NotificationManager& notes = *NotificationManager::manage;
    ASSERT_TRUE(notes.hintWindow);
    Object* hints = notes.hintWindow.get();
    const Inventory& pockets = *Inventory::instance();
    // German has the longest item names.
    switchLanguage("de", *hud);
    notes.resetHintButtons();
    notes.hintWindowOpen(NotificationManager::toolTipType::multiTiledPlacing);
    for (const char* key : {"woodPlank", "photoCamera", "stone", "shellCabinet"})
        if (const int id = pockets.idOfKey(key); id >= 0) notes.createPickUpNotification(id, 3);
    ASSERT_EQ(notes.notifications.size(), 4u);
    game.step(30);
    for (const auto& [name, size] : {std::pair{"16x9", glm::vec2(1280, 720)}, std::pair{"20x9", glm::vec2(1280, 576)},
                                     std::pair{"4x3", glm::vec2(960, 720)}}) {
        Canvas::overrideScreenSize(size);
        MenuButtonsTop::menu->closeSubMenu();
        // The lines have slid into place.
        game.step(40);
        for (const Ref<PickUpNotification>& line : notes.notifications) {
            ASSERT_TRUE(line);
            const Object& shown = line->object();
            EXPECT_FALSE(overlapsAnyShown(shown, *clock)) << "a notice over the clock or its temperature at " << name;
            EXPECT_FALSE(overlapsAnyShown(shown, *hints)) << "a notice over the hints at " << name;
        }
        expectInside(*notes.notificationWindow, size, std::string("notices ") + name, kHudFit);
        game.screenshot(std::string("interface_notices_de_") + name);
    }
    Canvas::overrideScreenSize({0, 0});
}

} // namespace
} // namespace fm
