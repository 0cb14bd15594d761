// From boot to the title: the loading screen covers the island while it is built, then the title
// menu shows over the drifting view with the title tune, and the options page opens and closes.
#include "engine/audio/MusicPlayer.h"
#include "engine/scene/Object.h"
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
}

} // namespace
} // namespace fm
