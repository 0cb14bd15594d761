// From boot to the title: the loading screen covers the island while it is built, then the title
// menu shows over the drifting view with the title tune, and the options page opens and closes.
#include "engine/audio/MusicPlayer.h"
#include "engine/scene/Object.h"
#include "engine/ui/Events.h"
#include "presentation/music/MusicManager.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "presentation/title/TitleIslandWait.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "ui/loading/LoadingScreen.h"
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

    ASSERT_TRUE(game.tap("OpenOptions"));
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "Card"); }, 5));
    EXPECT_FALSE(shown(game, "MenuButtons"));
    game.step(2);
    game.screenshot("interface_options");
    ASSERT_TRUE(game.tap("Back"));
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "MenuButtons"); }, 5));
    EXPECT_FALSE(shown(game, "Card"));

    // The same road by pad: move down to the options button, confirm, and leave with the cancel button.
    UiEvents::select(game.find("NewGame"));
    for (int i = 0; i < 3; ++i) pressControl(game, "<Gamepad>/dpad/down");
    EXPECT_EQ(UiEvents::selected(), game.find("OpenOptions"));
    pressControl(game, "<Gamepad>/buttonSouth");
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "Card"); }, 5));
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
