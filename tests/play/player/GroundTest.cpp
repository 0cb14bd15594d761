// Walking and jumping on the island: standing still keeps the body in place, walking moves it at the
// running pace, and a jump rises well above a terrace's height and lands again.
#include "PlayerStage.h"
#include "engine/scene/Scene.h"
#include "interaction/CharPickUp.h"
#include "multiplayer/chat/ChatBox.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace fm::test {
namespace {

TEST(PlayerGround, StandWalkAndJump) {
    FaultWatch faults;
    PlayerStage stage;
    ASSERT_TRUE(stage.ready());
    CharMovement& player = stage.player();
    Game& game = stage.game();

    ASSERT_TRUE(stage.placeInOpen(5));
    const vec3 start = player.object().position();
    game.step(120);
    EXPECT_LT(glm::distance(player.object().position(), start), 0.05f) << "standing still stays put";
    EXPECT_TRUE(player.grounded);

    // A second of walking from a standstill: the speed starts at 5 and rises toward 9.
    game.hold("<Keyboard>/w", true);
    game.step(60);
    game.hold("<Keyboard>/w", false);
    const vec3 walked = player.object().position();
    const float distance = glm::distance(vec2(start.x, start.z), vec2(walked.x, walked.z));
    EXPECT_GT(distance, 5.5f);
    EXPECT_LT(distance, 9.0f);
    EXPECT_NEAR(walked.y, start.y, 0.05f) << "walking on level ground neither climbs nor sinks";
    game.step(30);
    game.press("space");
    float apex = start.y;
    for (int i = 0; i < 120; ++i) {
        game.step();
        apex = std::max(apex, player.object().position().y);
    }
    EXPECT_GT(apex - start.y, 1.6f) << "a jump clears a one-unit terrace with room to spare";
    EXPECT_LT(apex - start.y, 3.0f);
    EXPECT_FALSE(player.InJump) << "the jump has landed";
    EXPECT_NEAR(player.object().position().y, start.y, 0.1f);
}

TEST(PlayerGround, TypingAChatLineHoldsThePlayerStill) {
    FaultWatch faults;
    PlayerStage stage;
    ASSERT_TRUE(stage.ready());
    CharMovement& player = stage.player();
    Game& game = stage.game();
    ASSERT_TRUE(stage.placeInOpen(5));
    game.press("t");
    ASSERT_TRUE(ChatBox::chat && ChatBox::chat->chatOpen);
    const vec3 start = player.object().position();
    game.hold("<Keyboard>/w", true);
    game.step(40);
    game.hold("<Keyboard>/w", false);
    EXPECT_LT(glm::distance(player.object().position(), start), 0.05f) << "the keys write, they do not walk";
    game.press("escape");
    ASSERT_FALSE(ChatBox::chat->chatOpen);
    game.hold("<Keyboard>/w", true);
    game.step(40);
    game.hold("<Keyboard>/w", false);
    EXPECT_GT(glm::distance(player.object().position(), start), 1.0f) << "with the chat closed the player walks";
}

TEST(PlayerGround, AnotherPlayerSittingIsDrawnOntoTheSeat) {
    FaultWatch faults;
    PlayerStage stage;
    ASSERT_TRUE(stage.ready());
    Object* other = Scene::current().create("OtherPlayer");
    other->add<CharMovement>();
    auto* pickUp = other->add<CharPickUp>();
    other->setPosition(vec3(10, 2, 10));
    stage.game().step(30);
    EXPECT_EQ(other->position(), vec3(10, 2, 10)) << "a standing player is left where the share puts it";
    pickUp->sittingPos = vec3(12, 2.5f, 10);
    stage.game().step(30);
    EXPECT_LT(glm::distance(other->position(), vec3(12, 2.5f, 10)), 0.05f) << "drawn onto the seat";
    stage.player().get<CharPickUp>()->sittingPos = stage.player().object().position() + vec3(3, 0, 0);
    const vec3 own = stage.player().object().position();
    stage.game().step(10);
    EXPECT_LT(glm::distance(stage.player().object().position(), own), 0.5f) << "the local player sits by itself";
}

TEST(PlayerGround, AKnockBackPushesTheBodyABoundedStepAlongTheGround) {
    FaultWatch faults;
    PlayerStage stage;
    ASSERT_TRUE(stage.ready());
    CharMovement& player = stage.player();
    Game& game = stage.game();
    ASSERT_TRUE(stage.placeInOpen(8));
    // An ordinary hit (a heavy weapon's knock-back, 3.5 x 3) pushes the body back a few metres; a
    // call with huge finite values, as only a changed host would send, pushes it no further than a
    // hit of the hardest kind, and never to a position that is not finite.
    const struct {
        vec3 dir;
        float amount, least, most;
    } cases[] = {
        {{1, 0, 0}, 10.5f, 1.5f, 4.5f},
        {{3e38f, 0, -3e38f}, 3e38f, 1.5f, 16.0f},
        {{-3e38f, 3e38f, 0}, 1e30f, 1.5f, 16.0f},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(stage.placeInOpen(8));
        game.step(10);
        const vec3 start = player.object().position();
        player.RpcTakeKnockback(c.dir, c.amount);
        game.step(40);
        const vec3 end = player.object().position();
        ASSERT_TRUE(std::isfinite(end.x) && std::isfinite(end.y) && std::isfinite(end.z)) << c.amount;
        const float pushed = glm::distance(vec2(start.x, start.z), vec2(end.x, end.z));
        EXPECT_GT(pushed, c.least) << c.amount;
        EXPECT_LT(pushed, c.most) << c.amount;
        EXPECT_FALSE(player.beingKnockedBack);
    }
}

} // namespace
} // namespace fm::test
