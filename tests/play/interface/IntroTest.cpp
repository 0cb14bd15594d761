// The intro of a new island: once the settler is made, it plays over the title island with the menu
// hidden and the title tune fading; the resident waves and the newcomer walks up. Whether it runs to
// its end or the player skips it with Escape, the same end steps follow: the game camera comes
// back, the title view stops, the intro is gone and the new island is hosted with the music of play.
#include "engine/animation/Animator.h"
#include "engine/net/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/scene/Object.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "presentation/music/MusicManager.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "presentation/title/CutSceneScript.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/title/TitleMenu.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

bool shown(test::Game& game, const char* name) {
    Object* o = game.find(name);
    return o && o->activeInHierarchy();
}

void startIntro(test::Game& game) {
    ASSERT_TRUE(game.waitFor([&] { return game.findBehaviour<LoadingScreen>() != nullptr; }, 5));
    LoadingScreen* loading = game.findBehaviour<LoadingScreen>();
    ASSERT_TRUE(
        game.waitFor([&] { return shown(game, "MenuButtons") && !loading->object().activeInHierarchy(); }, 3000));
    ASSERT_NE(CutSceneScript::intro(), nullptr) << "the scene has an intro";
    ASSERT_TRUE(game.tap("NewGame"));
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "Confirm"); }, 30)) << "a new island starts with its settler";
    ASSERT_NE(CustomNetworkManager::manage, nullptr);
    CustomNetworkManager::manage->gamePort = test::freeLoopbackPort();
    ASSERT_TRUE(game.tap("Confirm"));
    ASSERT_TRUE(game.waitFor([&] { return CutSceneScript::intro()->object().activeInHierarchy(); }, 5));
    EXPECT_FALSE(shown(game, "MenuButtons")) << "the menu hides while the intro plays";
    // The grey haze holds over the frames, though the rig and the sky rewrite the fog each frame.
    game.step(10);
    const Environment& env = Environment::current();
    EXPECT_TRUE(env.fog);
    EXPECT_EQ(env.fogStart, 0);
    EXPECT_EQ(env.fogEnd, 250);
    EXPECT_EQ(env.fogColour, vec3(0.5f)) << "the intro's mist is grey";
}

void expectEnded(test::Game& game) {
    EXPECT_EQ(CutSceneScript::intro(), nullptr) << "the intro is gone";
    EXPECT_TRUE(Network::isHost()) << "the new island is hosted";
    EXPECT_FALSE(shown(game, "TitleMenu")) << "play has left the title";
    EXPECT_FALSE(CameraWonderOnMenu::wonder->enabled()) << "the title view stops";
    EXPECT_TRUE(game.find("Camera")->get<Camera>()->enabled()) << "the game camera is back";
    EXPECT_TRUE(MusicManager::manage->musicLoopRunning()) << "the music of play has begun";
    const Environment& env = Environment::current();
    EXPECT_FALSE(env.fogHeld) << "the fog is handed back to the view distance and the sky";
    EXPECT_NE(env.fogEnd, 250);
    Network::stop();
}

TEST(Intro, PlaysToItsEndWithAWaveAndAWalk) {
    test::FaultWatch faults;
    test::Game game;
    startIntro(game);
    Object* newcomer = game.find("Newcomer");
    const vec3 start = newcomer->position();
    Animator* resident = game.find("Resident")->get<Animator>();
    ASSERT_TRUE(game.waitFor([&] { return resident->getInt("Emote") == 1; }, 120)) << "the resident waves";
    ASSERT_TRUE(game.waitFor([&] { return resident->getInt("Emote") == 0; }, 90)) << "and stops a second later";
    ASSERT_TRUE(game.waitFor([&] { return CutSceneScript::intro()->walkSpeed() > 0; }, 60));
    ASSERT_TRUE(game.waitFor([&] { return CutSceneScript::intro()->walkSpeed() == 0; }, 240));
    EXPECT_GT(newcomer->position().z - start.z, 2) << "the newcomer walked toward the resident";
    ASSERT_TRUE(game.waitFor([&] { return CutSceneScript::intro() == nullptr; }, 300));
    game.step(30);
    expectEnded(game);
}

TEST(Intro, SkippingTakesTheSameEndSteps) {
    test::FaultWatch faults;
    test::Game game({.drawing = true});
    startIntro(game);
    game.step(20);
    game.screenshot("interface_intro_mist");
    game.press("escape");
    ASSERT_TRUE(game.waitFor([&] { return CutSceneScript::intro() == nullptr; }, 5));
    game.step(30);
    expectEnded(game);
}

} // namespace
} // namespace fm
