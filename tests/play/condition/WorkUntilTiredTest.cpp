// A player swings a club from a full bar until the work wears them out, all by real input: the first time
// the bar runs dry is only a warning, the second exhausts them. Exhausted, the bar turns red, every peer
// sees a shared 0 and the tired look, the walk slows, and the club rests while they get their breath back.
#include "../player/PlayerStage.h"
#include "../reshape/ReshapeStage.h"

#include "engine/input/Input.h"
#include "engine/ui/UiImage.h"
#include "generation/island/GenerateMap.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "player/skills/CharLevelManager.h"
#include "player/status/StatusManager.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

/// How far the player gets in `frames` frames walking up the screen, on the ground plane.
float walked(Game& game, CharMovement& player, int frames) {
    const vec3 from = player.object().position();
    Input::simulate("<Keyboard>/w", 1);
    game.stepUnseen(frames);
    Input::simulate("<Keyboard>/w", 0);
    game.stepUnseen(20);
    const vec3 to = player.object().position();
    return glm::length(vec2(to.x - from.x, to.z - from.z));
}

TEST(WorkUntilTired, SwingingFromAFullBarWarnsOnceThenExhaustsAndTheClubRests) {
    FaultWatch faults;
    PlayerStage stage(2026, true);
    ASSERT_TRUE(stage.ready());
    stage.shareWorld(10);
    Game& game = stage.game();
    const Frame frame = [&] { game.stepUnseen(); };
    StatusManager& status = *StatusManager::manage;
    CharMovement& player = stage.player();
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;

    // A fresh player's walk, for the tired one to be measured against.
    const ivec2 patch = grassWithRoomWest(dock);
    ASSERT_NE(patch, ivec2(-1));
    ASSERT_TRUE(standWestOf(frame, player, patch));
    const float freshWalk = walked(game, player, 60);
    ASSERT_GT(freshWalk, 2.0f);

    ASSERT_TRUE(standWestOf(frame, player, patch));
    // A club in good repair: its stack is what is left of its wear.
    holdItem("woodenClub", 200);
    game.stepUnseen(10);
    ASSERT_FLOAT_EQ(status.stamina, 500);
    const float swingCost = CharLevelManager::getStaminaCost(5);

    // Hold the use button and keep swinging. Every stroke costs its share; the bar runs dry once with the
    // grace still in hand, and the next stroke that ends at nothing exhausts the player.
    int strokes = 0;
    bool warned = false;
    float last = status.stamina;
    Input::simulate("<Mouse>/leftButton", 1);
    const bool exhausted = stepUntil(
        frame,
        [&] {
            if (status.stamina < last - 1) ++strokes;
            // A club wears out long before the player does: the next one comes out of the bag.
            if (!player.myEquip->itemCurrentlyHolding) holdItem("woodenClub", 200);
            last = status.stamina;
            if (status.stamina == 0 && !status.staminaPunishment && status.staminaDrainCounter == 1) warned = true;
            return status.staminaPunishment;
        },
        60 * 240);
    ASSERT_TRUE(exhausted) << "stamina " << status.stamina << " after " << strokes << " strokes";
    EXPECT_TRUE(warned) << "the first empty bar only uses up the grace";
    // Hunting at level 0 costs its full price a stroke: a full bar lasts 500 / 7 strokes and a little more.
    EXPECT_GE(strokes, static_cast<int>(500 / swingCost));
    EXPECT_LE(strokes, static_cast<int>(500 / swingCost) + 12);

    // Still holding the button: no stroke lands while the breath comes back after the last one.
    EXPECT_FALSE(status.CanSwingWithStamina());
    int restingFrames = 0, strokesWhileResting = 0;
    last = status.stamina;
    while (!status.CanSwingWithStamina() && restingFrames < 600) {
        frame();
        ++restingFrames;
        if (status.stamina < last - 1) ++strokesWhileResting;
        last = status.stamina;
    }
    Input::simulate("<Mouse>/leftButton", 0);
    game.stepUnseen(2);
    EXPECT_GT(restingFrames, 40) << "the pause after the last stroke: 0.8 s and the stroke's own share";
    EXPECT_EQ(strokesWhileResting, 0);

    // The tired state as everyone sees it.
    EXPECT_TRUE(game.waitForUnseen([&] { return status.tired; }, 120));
    EXPECT_EQ(player.stamina.get(), 0) << "every peer reads a shared 0";
    EXPECT_TRUE(player.animatedTired) << "the tired look";
    const vec4 bar = status.staminaBar->color;
    const vec4 redder = glm::mix(vec4(1, 0, 0, 1), status.staminaDefaultColour, 0.5f);
    EXPECT_GE(bar.x, redder.x - 1e-4f) << "the bar is tinted red while it is low";
    EXPECT_LE(bar.y, redder.y + 1e-4f);
    game.step(20);
    game.screenshot("condition_worn_out");
    ASSERT_TRUE(standWestOf(frame, player, patch));
    const float tiredWalk = walked(game, player, 60);
    EXPECT_LT(tiredWalk, freshWalk * 0.75f) << "fresh " << freshWalk << ", tired " << tiredWalk;
}

} // namespace
} // namespace fm::test
