// The player's body in the running game: the shipped template wears the character body, its face
// blinks, walking and jumping by the keys drive its animator, and an emote plays through the face.
// With FENMOOR_SHOTS set, screenshots of each moment go to build/shots/.
#include "../player/PlayerStage.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Object.h"
#include "generation/island/GenerateMap.h"
#include "looks/body/CharacterBody.h"
#include "looks/face/AnimateCharFace.h"
#include "looks/face/EyesScript.h"
#include "support/FaultWatch.h"
#include "support/IslandSpots.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

TEST(BodyInGame, ThePlayerWalksJumpsAndEmotesWithALivingFace) {
    FaultWatch faults;
    // Drawing is slow without a GPU: screenshots only when asked for (FENMOOR_SHOTS=1).
    PlayerStage stage(2026, std::getenv("FENMOOR_SHOTS") != nullptr);
    ASSERT_TRUE(stage.ready());
    Game& game = stage.game();
    // Stand somewhere the movement counts as dry land.
    for (int tries = 0; tries < 12; ++tries) {
        ASSERT_TRUE(stage.placeOnTile(inlandTile(tries * 40)));
        game.step(20);
        if (!stage.player().swimming && !stage.player().underWater) break;
    }
    Object& player = stage.player().object();
    auto* body = player.getInChildren<CharacterBody>();
    ASSERT_NE(body, nullptr);
    Animator* animator = body->object().get<Animator>();
    ASSERT_NE(animator, nullptr);
    EyesScript* face = body->face();
    ASSERT_NE(face, nullptr);
    game.step(30);
    EXPECT_EQ(animator->currentState(), "Move")
        << "swimming " << stage.player().swimming << " local " << stage.player().isLocalPlayer() << " anim swim "
        << animator->getBool("Swimming") << " under " << animator->getBool("UnderWater") << " grounded "
        << animator->getBool("Grounded") << " at " << player.position().y;
    game.screenshot("body-standing");

    bool blinked = game.waitFor([&] { return face->lidPose() == LidPose::Closed; }, 60 * 8);
    EXPECT_TRUE(blinked) << "the eyes blink every few seconds";

    game.hold("<Keyboard>/w", true);
    game.step(40);
    EXPECT_GT(animator->getFloat("WalkSpeed"), 0.5f);
    game.screenshot("body-running");
    game.press("space");
    bool airborne = game.waitFor([&] { return animator->currentState() == "Jump"; }, 30);
    EXPECT_TRUE(airborne);
    game.step(10);
    game.screenshot("body-jumping");
    // Running on may end in water, which is a landing too.
    bool landed =
        game.waitFor([&] { return animator->currentState() != "Jump" && animator->currentState() != "Fall"; }, 300);
    EXPECT_TRUE(landed) << animator->currentState();
    game.hold("<Keyboard>/w", false);
    game.step(60);

    auto* relay = body->object().get<AnimateCharFace>();
    ASSERT_NE(relay, nullptr);
    relay->setEmotionNo(4); // a wave
    game.step(30);
    EXPECT_EQ(animator->currentState(3), "Emote_4");
    EXPECT_EQ(face->lidPose(), LidPose::Happy);
    game.screenshot("body-waving");
    relay->stopEmotions();
    game.step(40);
    EXPECT_EQ(animator->currentState(3), "None");
}

} // namespace
} // namespace fm::test
