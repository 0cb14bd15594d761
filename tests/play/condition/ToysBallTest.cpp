// A beach ball between a host and a guest, all by real input: the guest sets a ball down from its
// quick bar and runs into it, and both peers see it fly; then the host runs into it and both see it
// fly again. When the guest wanders off the host takes the ball over, and when the host wanders off
// too, with nobody near, the ball pops on both peers. The rules behind it are checked alone first.
#include "ToysStage.h"

#include "../together/SharedIsland.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/PeerGroup.h"
#include "support/PeerText.h"
#include "vehicles/toys/NetworkBall.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace fm::test {
namespace {

using namespace toys;

NetworkBall* theBall() { return Scene::current().findObjectOfType<NetworkBall>(); }

float flatDistance(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

/// Runs forward for `frames` frames, as a player pushing the stick.
void runForward(const Frame& frame, int frames) {
    Input::simulate("<Keyboard>/w", 1);
    for (int i = 0; i < frames; ++i) frame();
    Input::simulate("<Keyboard>/w", 0);
    frame();
}

/// Waits for the ball to come to rest on this peer and gives where.
vec3 restingBall(const Frame& frame) {
    vec3 last = theBall() ? theBall()->object().position() : vec3(0);
    int still = 0;
    stepUntil(
        frame,
        [&] {
            NetworkBall* ball = theBall();
            if (!ball) return true;
            const vec3 now = ball->object().position();
            still = glm::length(now - last) < 0.01f ? still + 1 : 0;
            last = now;
            return still > 20;
        },
        900);
    return last;
}

/// A spot of open land some 60 tiles from `from`, well outside the ball's 80-unit reach.
ivec2 farLand(ivec2 from) {
    for (ivec2 away : {ivec2(60, 0), ivec2(-60, 0), ivec2(0, 60), ivec2(0, -60)}) {
        const ivec2 t = nearestTile(from + away, [](ivec2 n) { return openLand(n, 1); });
        if (t != ivec2(-1) && glm::length(vec2(t - from)) > 45) return t;
    }
    return ivec2(-1);
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    CharMovement* player = joinIsland(me);
    ASSERT_TRUE(player);
    const Frame frame = [&] { me.step(); };
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    me.report("dock", fmt::format("{} {}", dock.x, dock.y));
    const vec3 field = parse(peerSetting("FIELD"));
    ASSERT_TRUE(standAt(frame, *player, field - vec3(0, 0, 8), 0));
    holdItem("beachBall", 2);
    Input::simulate("<Mouse>/leftButton", 1);
    frame();
    Input::simulate("<Mouse>/leftButton", 0);
    ASSERT_TRUE(me.stepUntil([] { return theBall() && theBall()->hasAuthority(); }, 300)) << "the ball was set down";
    Inventory& pockets = *Inventory::instance();
    me.report("leftInHand", std::to_string(pockets.invSlots[static_cast<std::size_t>(pockets.selectedSlot)].stack));
    const vec3 set = restingBall(frame);
    me.report("set", text(set));

    runForward(frame, 50);
    me.report("guestKick", me.stepUntil([&] { return flatDistance(theBall()->object().position(), set) > 2; }, 240)
                               ? "flew"
                               : "stayed");
    const vec3 rest = restingBall(frame);
    // Out of the way, beside the ball, so the host can run at it.
    ASSERT_TRUE(standAt(frame, *player, rest + vec3(8, 0, 0), 0));
    me.report("rested", text(theBall()->object().position()));
    me.report("hostKickSeen", me.stepUntil([&] { return flatDistance(theBall()->object().position(), rest) > 2; }, 900)
                                  ? "flew"
                                  : "stayed");
    restingBall(frame);

    const ivec2 far = farLand(WorldManager::tileOf(theBall()->object().position()));
    ASSERT_NE(far, ivec2(-1));
    ASSERT_TRUE(standAt(frame, *player, groundOf(far), 0));
    me.report("wandered");
    me.report("popped", me.stepUntil([] { return theBall() == nullptr; }, 1800) ? "yes" : "no");
    leaveIsland(me);
}

TEST(ToysBall, AuthorityReachFloatingAndKickRules) {
    // The ball stays with a player up to exactly 80 units away on the ground plane; height is ignored.
    const struct {
        vec3 player;
        bool keeps;
    } reach[] = {{{80, 0, 0}, true},
                 {{80.01f, 0, 0}, false},
                 {{0, 500, 80}, true},
                 {{48, 0, 64}, true},
                 {{48, 0, 64.1f}, false}};
    for (const auto& c : reach)
        EXPECT_EQ(NetworkBall::withinAuthorityRange(vec3(0), c.player), c.keeps) << text(c.player);

    // Afloat one unit below its water line it rises at 0.2 a second, its drift damped each step.
    const vec3 afloat = NetworkBall::floatVelocity({2.05f, -3, -1.025f}, -1.6f, -0.6f);
    EXPECT_FLOAT_EQ(afloat.x, 2);
    EXPECT_FLOAT_EQ(afloat.y, 0.2f);
    EXPECT_FLOAT_EQ(afloat.z, -1);

    // A kick leaves along the direction tipped up by 45 degrees, as hard as the kicker ran.
    const vec3 kick = NetworkBall::kickImpulse({1, 0, 0}, 4, 2);
    EXPECT_NEAR(kick.x, 8 / std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(kick.y, 8 / std::sqrt(2.0f), 1e-4f);
    EXPECT_EQ(NetworkBall::kickImpulse(vec3(0), 9, 2), vec3(0)) << "no direction, no kick";
    EXPECT_EQ(NetworkBall::kickImpulse({0, -1, 0}, 9, 2), vec3(0)) << "straight down cancels the lift";
}

TEST(ToysBall, BothPeersKickTheBallAndSeeItFlyThenItIsHandedOnAndPops) {
    FaultWatch faults;
    if (peerRole() == "guest") return runGuest();
    CharMovement* host = hostIsland();
    ASSERT_TRUE(host);
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 field = openFieldNearDock();
    ASSERT_NE(field, ivec2(-1));
    ASSERT_TRUE(standAt(frame, *host, groundOf(field) + vec3(-8, 0, -8), 0));

    PeerGroup group(frame);
    group.setSetting("PORT", std::to_string(Network::port()));
    group.setSetting("FIELD", text(groundOf(field)));
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "dock"); }, 6000));
    EXPECT_EQ(group.value("guest", "dock"), fmt::format("{} {}", dock.x, dock.y))
        << "the guest rebuilt the island the host plays on, not the title's";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "set"); }, 6000));
    EXPECT_EQ(group.value("guest", "leftInHand"), "1") << "setting a ball down uses one up";
    ASSERT_TRUE(group.runUntil([&] { return theBall() != nullptr; }, 120));
    EXPECT_FALSE(theBall()->hasAuthority()) << "the guest who set it down simulates it";
    const vec3 set = parse(group.value("guest", "set"));
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "guestKick"); }, 600));
    EXPECT_EQ(group.value("guest", "guestKick"), "flew");
    EXPECT_TRUE(group.runUntil([&] { return flatDistance(theBall()->object().position(), set) > 2; }, 120))
        << "the host sees the guest's kick";

    // The host runs at the ball from the south: up the screen, as the camera looks.
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "rested"); }, 1800));
    const vec3 rest = parse(group.value("guest", "rested"));
    ASSERT_TRUE(standAt([&] { group.round(); }, *host, rest - vec3(0, 0, 5), 0));
    Input::simulate("<Keyboard>/w", 1);
    const bool hostKicked = group.runUntil([&] { return flatDistance(theBall()->object().position(), rest) > 2; }, 150);
    Input::simulate("<Keyboard>/w", 0);
    EXPECT_TRUE(hostKicked) << "the host's kick moves the ball; host " << text(host->object().position()) << " ball "
                            << text(theBall()->object().position()) << " rest " << text(rest);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "hostKickSeen"); }, 900));
    EXPECT_EQ(group.value("guest", "hostKickSeen"), "flew");

    // The guest walks off: the host, still beside the ball, takes it over.
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "wandered"); }, 2400));
    EXPECT_TRUE(group.runUntil([&] { return theBall() && theBall()->hasAuthority(); }, 300))
        << "the host near the ball simulates it now";
    // The host walks off too: nobody is near, so it pops everywhere.
    const ivec2 far = farLand(WorldManager::tileOf(theBall()->object().position()));
    ASSERT_NE(far, ivec2(-1));
    ASSERT_TRUE(standAt([&] { group.round(); }, *host, groundOf(far) + vec3(0, 0, 30), 0));
    EXPECT_TRUE(group.runUntil([] { return theBall() == nullptr; }, 300)) << "popped on the host";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "popped"); }, 1800));
    EXPECT_EQ(group.value("guest", "popped"), "yes");
    EXPECT_EQ(group.wait("guest"), 0);
    closeIsland();
}

/// A beach tile with the sea a few tiles north of it and open sand to the south.
ivec2 shoreFacingNorth(ivec2 from) {
    const WorldManager& w = *WorldManager::instance();
    return nearestTile(from, [&](ivec2 t) {
        if (!openLand(t, 0) || !openLand(t - ivec2(0, 3), 1)) return false;
        for (int ahead = 3; ahead <= 10; ++ahead)
            if (!w.waterMap(t.x, t.y + ahead) || w.heightMap(t.x, t.y + ahead) > -1) return false;
        return true;
    });
}

TEST(ToysBall, KickedIntoTheSeaItSplashesAndFloats) {
    FaultWatch faults;
    DrawnIsland island;
    ASSERT_TRUE(island.player);
    Game& game = island.game;
    const Frame frame = [&] { game.stepUnseen(); };
    const ivec2 shore = shoreFacingNorth(GenerateMap::instance()->landmarks.startingDockPosition);
    ASSERT_NE(shore, ivec2(-1));
    ASSERT_TRUE(standAt(frame, *island.player, groundOf(shore - ivec2(0, 3)), 0));
    holdItem("beachBall", 1);
    Input::simulate("<Mouse>/leftButton", 1);
    game.stepUnseen();
    Input::simulate("<Mouse>/leftButton", 0);
    ASSERT_TRUE(stepUntil(
        frame, [] { return theBall() != nullptr; }, 60));
    NetworkBall& ball = *theBall();
    restingBall(frame);
    ASSERT_FALSE(ball.landedInWater);

    Input::simulate("<Keyboard>/w", 1);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return ball.object().position().y > 2.2f; }, 120))
        << "kicked up into the air";
    Input::simulate("<Keyboard>/w", 0);
    stepUntil(
        frame, [&] { return ball.object().position().z > island.player->object().position().z + 3; }, 30);
    game.step();
    game.screenshot("toys_ball_kicked");
    ASSERT_TRUE(stepUntil(
        frame, [&] { return ball.landedInWater; }, 300))
        << "it lands in the sea";
    game.stepUnseen(60 * 4);
    EXPECT_TRUE(ball.landedInWater);
    EXPECT_NEAR(ball.object().position().y, ball.waterHeight, 0.3f) << "bobbing at its water line";
    EXPECT_FALSE(ball.myRig->useGravity) << "held up by the water, not falling";
    // Down to the water's edge to look at it.
    ASSERT_TRUE(standAt(frame, *island.player, groundOf(shore + ivec2(0, 1)), 0));
    game.step();
    game.screenshot("toys_ball_floating");
}

} // namespace
} // namespace fm::test
