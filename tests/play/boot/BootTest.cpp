// The program's road from start to the title: the boot scene loads the main scene with a progress
// line, and the reset scene brings back a fresh main scene.
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "input/phone/LoadStartScene.h"
#include "input/phone/RefreshBackToOriginalScene.h"
#include "input/phone/SceneAddresses.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

TEST(Boot, ShowsProgressThenHandsOverToTheMainSceneOnce) {
    test::FaultWatch faults;
    test::Game game;
    game.step();
    auto* boot = game.findBehaviour<LoadStartScene>();
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->progressLine, "Loading...0%") << "the first frame shows the line";
    EXPECT_FALSE(log::enabled()) << "the boot step switches the log off";
    testing::internal::CaptureStderr();
    log::info("an info line");
    log::warn("a warning");
    log::error("an error");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no level gets through";
    EXPECT_FLOAT_EQ(Time::fixedDelta(), 0.02f);
    auto load = boot->handler;
    ASSERT_TRUE(load);
    EXPECT_EQ(load->address(), scenes::main);

    ASSERT_TRUE(game.waitForScene(scenes::main));
    EXPECT_TRUE(load->activated());
    EXPECT_EQ(game.findBehaviour<LoadStartScene>(), nullptr) << "the boot scene is gone";
    EXPECT_NE(WorldManager::instance(), nullptr) << "the main scene's managers run";
}

TEST(Boot, DrawsTheProgressLineOnScreen) {
    test::FaultWatch faults;
    test::Game game({.drawing = true});
    game.step();
    auto* boot = game.findBehaviour<LoadStartScene>();
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->tProgress->text, boot->progressLine);
    EXPECT_TRUE(game.screenshot("boot-progress"));
}

TEST(Boot, TheResetSceneBringsBackAFreshMainScene) {
    test::FaultWatch faults;
    test::Game game;
    ASSERT_TRUE(game.waitForScene(scenes::main));
    game.step(2);
    Ref<WorldManager> before = WorldManager::instance();
    ASSERT_TRUE(before);

    RefreshBackToOriginalScene::enterResetScene();
    ASSERT_TRUE(game.waitForScene(scenes::reset));
    EXPECT_FALSE(before) << "every manager of the old main scene is gone";
    EXPECT_NE(game.findBehaviour<RefreshBackToOriginalScene>(), nullptr);

    ASSERT_TRUE(game.waitForScene(scenes::main));
    ASSERT_NE(WorldManager::instance(), nullptr);
    EXPECT_EQ(game.findBehaviour<RefreshBackToOriginalScene>(), nullptr);
}

TEST(Boot, ALongLoadHoldsAtNinetyFiveAndActivatesOnce) {
    test::FaultWatch faults;
    test::Game game;
    game.step();
    auto* boot = game.findBehaviour<LoadStartScene>();
    ASSERT_NE(boot, nullptr);
    // Stand in for a load that takes 30 s: hide the handle until then.
    auto load = std::move(boot->handler);
    std::vector<std::pair<double, std::string>> seen;
    while (Time::time() < 30.0) {
        game.step();
        seen.emplace_back(Time::time(), boot->progressLine);
    }
    for (auto& [t, line] : seen)
        if (t >= 19.0) {
            ASSERT_EQ(line, "Loading...95%") << "at " << t;
        }
    EXPECT_FALSE(boot->bActive);
    boot->handler = load;
    ASSERT_TRUE(game.waitFor([&] { return load->done(); }));
    game.step();
    // The step that allows activation also replaces the boot scene, so the boot object is gone now:
    // the load tells whether it was let through.
    EXPECT_TRUE(load->activated());
    ASSERT_TRUE(game.waitForScene(scenes::main));
}

} // namespace
} // namespace fm
