// From boot to the title: the loading screen covers the island while it is built, then the title
// menu shows over the drifting view with the title tune, and the options page opens and closes.
#include "engine/audio/MusicPlayer.h"
#include "engine/scene/Object.h"
#include "engine/ui/Events.h"
#include "engine/ui/Rect.h"
#include "presentation/music/MusicManager.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "presentation/title/TitleIslandWait.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/looks/IconShineMask.h"
#include "ui/options/OptionsMenu.h"
#include "ui/title/TitleMenu.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

void pressControl(test::Game& game, const char* path) {
    game.hold(path, true);
    game.step();
    game.hold(path, false);
    game.step();
}

bool shown(test::Game& game, const char* name) {
    Object* o = game.find(name);
    return o && o->activeInHierarchy();
}

TEST(Title, BootsThroughTheLoadingScreenToTheMenuAndOptions) {
    test::FaultWatch faults;
    test::Game game({.drawing = true});
    ASSERT_TRUE(game.waitFor([&] { return game.findBehaviour<LoadingScreen>() != nullptr; }));
    game.step(30);
    EXPECT_TRUE(game.findBehaviour<LoadingScreen>()->showing());
    EXPECT_FALSE(shown(game, "MenuButtons")) << "the menu waits for the island";
    game.screenshot("interface_loading");

    ASSERT_TRUE(game.waitFor([&] { return shown(game, "MenuButtons"); }, 3000));
    EXPECT_TRUE(TitleIslandWait::islandReady());
    game.step(90);
    EXPECT_EQ(MusicManager::manage->player()->current(), "music/title.json");
    game.screenshot("interface_title");
    // The logo's shine sweeps across it now and then.
    const IconShineMask* shine = game.findBehaviour<IconShineMask>();
    ASSERT_TRUE(shine && shine->milestoneShine);
    ASSERT_TRUE(game.waitForUnseen(
        [&] {
            const float x = shine->milestoneShine->anchoredPosition.x;
            return x > 110 && x < 180;
        },
        600));
    game.step();
    game.screenshot("interface_title_shine");

    ASSERT_TRUE(game.tap("OpenOptions"));
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "Card"); }, 5));
    EXPECT_FALSE(shown(game, "MenuButtons"));
    game.step(2);
    game.screenshot("interface_options");
    ASSERT_TRUE(game.tap("Back"));
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "MenuButtons"); }, 5));
    EXPECT_FALSE(shown(game, "Card"));

    // The same road by pad: move down to the options button, confirm, and leave with the cancel button.
    // With no slot yet, the greyed Load button is passed over.
    UiEvents::select(game.find("NewGame"));
    int presses = 0;
    while (presses < 4 && UiEvents::selected() != game.find("OpenOptions")) {
        pressControl(game, "<Gamepad>/dpad/down");
        ++presses;
    }
    EXPECT_EQ(UiEvents::selected(), game.find("OpenOptions"));
    EXPECT_EQ(presses, 2);
    // The cursor rests at the button's right end, and a soft glow covers the button.
    const UiRect& button = *game.find("OpenOptions")->get<UiRect>();
    const auto edges = button.worldCorners();
    const glm::vec2 cursor = game.find("Cursor")->find("Pointer")->get<UiRect>()->worldPosition();
    EXPECT_NEAR(cursor.x, edges[2].x - 2, 1.0f);
    EXPECT_NEAR(cursor.y, button.worldPosition().y, 1.0f);
    ASSERT_TRUE(shown(game, "SelectionGlow"));
    const auto glow = game.find("SelectionGlow")->get<UiRect>()->worldCorners();
    EXPECT_NEAR(glow[0].x, edges[0].x, 1.0f);
    EXPECT_NEAR(glow[2].y, edges[2].y, 1.0f);
    game.screenshot("interface_title_pad");
    pressControl(game, "<Gamepad>/buttonSouth");
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "Card"); }, 5));
    // The shoulder buttons walk the pages, round from the last to the first.
    pressControl(game, "<Gamepad>/rightShoulder");
    ASSERT_TRUE(game.waitFor([] { return OptionsMenu::options->currentPage == 1; }, 5));
    pressControl(game, "<Gamepad>/leftShoulder");
    pressControl(game, "<Gamepad>/leftShoulder");
    ASSERT_TRUE(game.waitFor([] { return OptionsMenu::options->currentPage == 6; }, 5));
    game.screenshot("interface_options_pad");
    pressControl(game, "<Gamepad>/buttonEast");
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "MenuButtons"); }, 5));

    // And by keys: Enter on the selected button opens the page, Escape closes it.
    UiEvents::select(game.find("OpenOptions"));
    game.press("enter");
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "Card"); }, 5));
    game.press("escape");
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "MenuButtons"); }, 5));
}

} // namespace
} // namespace fm
