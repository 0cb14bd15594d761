// Fainting on the very first day: the player wakes to a black screen, the guide comes to its side,
// the black clears and the guide talks to it about looking after itself. On a new island started
// from the title the player wakes by the revive window's button and reads the talk through; the
// pictures show the black and then the talk.
#include "../together/SharedIsland.h"
#include "ResidentStage.h"
#include "animals/combat/Damageable.h"
#include "engine/navigation/NavAgent.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "player/status/StatusManager.h"
#include "presentation/camera/CameraController.h"
#include "residents/NPCManager.h"
#include "residents/map/NPCMapAgent.h"
#include "support/FaultWatch.h"
#include "ui/fades/FadeBlackness.h"
#include "world/grid/WorldManager.h"

#include "../saves/SaveStage.h"
#include "support/Game.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

constexpr int kGuide = 6;

TEST(GuideFaint, OnTheFirstDayTheGuideComesToAFaintedPlayerAndTalksToIt) {
    FaultWatch faults;
    CharMovement* host = hostByTheDock();
    ASSERT_TRUE(host);
    CharMovement& player = *host;
    const WorldManager& world = *WorldManager::instance();
    ASSERT_EQ(world.year * 1000 + world.month * 100 + world.week * 10 + world.day, 1111) << "the first day";
    NPCManager& roster = *NPCManager::manage;
    roster.moveInNPC(kGuide);
    // Far off it is fetched to the player; already in sight it walks over, and speaks only once it
    // stands at the player's side, not from where it was when the player woke.
    const struct {
        const char* where;
        vec3 from;
    } starts[] = {{"far off", dock() + vec3(300, 0, 300)}, {"in sight", vec3(0)}};
    for (const auto& start : starts) {
        SCOPED_TRACE(start.where);
        NPCMapAgent& agent = *roster.getMapAgentForNPC(kGuide);
        if (start.from != vec3(0)) {
            agent.currentPosition = start.from;
            wait(120);
        } else {
            NPCAI* guide = bringToLife(kGuide, dock());
            ASSERT_NE(guide, nullptr);
            vec3 spot(0);
            for (const vec3 d : {vec3(9, 0, 0), vec3(-9, 0, 0), vec3(0, 0, 9), vec3(0, 0, -9)}) {
                const vec3 found = roster.checkPositionIsOnNavmesh(player.object().position() + d);
                const float away = glm::distance(found, player.object().position());
                if (found != vec3(0) && away > 6.f && away < 11.f) spot = found;
            }
            ASSERT_NE(spot, vec3(0)) << "walkable ground within sight of the dock";
            guide->myAgent->warp(spot);
            guide->object().setPosition(spot);
        }

        StatusManager& status = *StatusManager::manage;
        status.connectedDamge->health = 0;
        ASSERT_TRUE(runFor(60, [&] { return status.dead; }));
        wait(30);
        EXPECT_FALSE(ConversationManager::IsConversationActive()) << "nobody comes while the player lies there";
        const FadeBlackness& screen = *CameraController::control->blackFadeAnim;
        status.revive();
        ASSERT_TRUE(runFor(30, [&] { return screen.shownBlackness() > 0.95f; })) << "the screen is black as it wakes";
        ASSERT_TRUE(runFor(1200, [] { return ConversationManager::IsConversationActive(); })) << "the guide talks";
        const ConversationManager& runner = *ConversationManager::manage;
        // It waits a moment, as it comes up, before it speaks; by then the black has cleared, so the talk
        // can be read.
        ASSERT_TRUE(runFor(300, [&] { return runner.conversationToReadThrough != nullptr; }));
        EXPECT_EQ(runner.conversationToReadThrough->name, "GuideFirstDayFaint");
        EXPECT_TRUE(runFor(120, [&] { return screen.shownBlackness() < 0.02f; }))
            << "the screen clears, blackness " << screen.shownBlackness();
        EXPECT_FALSE(status.dead);
        NPCAI* guide = liveResident(kGuide);
        ASSERT_NE(guide, nullptr) << "it came in person";
        EXPECT_LT(glm::distance(guide->object().position(), player.object().position()), 3.f) << "at the player's side";
        EXPECT_TRUE(readThrough([] { frame(); }));
    }
}

TEST(GuideFaint, ANewIslandsPlayerWakesByTheButtonToTheGuideAndReadsItsWord) {
    FaultWatch faults;
    TempFolder home;
    const bool pictures = std::getenv("FENMOOR_SHOTS") != nullptr;
    Game game({.drawing = pictures, .home = home.path()});
    ASSERT_TRUE(startNewIsland(game, "Wren"));
    ASSERT_TRUE(game.waitForUnseen([] { return liveResident(kGuide) != nullptr; }, 600)) << "the guide is about";
    game.stepUnseen(120);

    StatusManager& status = *StatusManager::manage;
    status.connectedDamge->health = 0;
    ASSERT_TRUE(game.waitFor([&] { return status.dead && status.reviveWindow->activeInHierarchy(); }, 120));
    game.step(30);
    if (pictures) game.screenshot("faint_revive_window");
    clickWidget(game, "ReviveWindow/Card/WakeUp");
    const FadeBlackness& screen = *CameraController::control->blackFadeAnim;
    ASSERT_TRUE(game.waitFor([&] { return screen.shownBlackness() > 0.95f; }, 60)) << "the screen is black";
    if (pictures) game.screenshot("faint_waking_black");
    const ConversationManager& runner = *ConversationManager::manage;
    // The arrival's welcome talks came before: this talk is the one that starts now.
    ASSERT_TRUE(game.waitFor(
        [&] {
            return ConversationManager::IsConversationActive() && runner.conversationToReadThrough &&
                   runner.conversationToReadThrough->name == "GuideFirstDayFaint";
        },
        1500))
        << "the guide talks";
    EXPECT_EQ(runner.conversationToReadThrough->name, "GuideFirstDayFaint");
    ASSERT_TRUE(game.waitFor([&] { return screen.shownBlackness() < 0.02f; }, 120)) << "and can be read";
    game.step(90);
    if (pictures) game.screenshot("faint_guide_talks");
    EXPECT_TRUE(readThrough([&] { game.step(); }));
    EXPECT_FALSE(status.dead);
    const WorldManager& world = *WorldManager::instance();
    EXPECT_EQ(world.year * 1000 + world.month * 100 + world.week * 10 + world.day, 1111) << "the day goes on";
}

} // namespace
} // namespace fm::test
