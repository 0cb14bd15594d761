// Pictures of fishing on a drawn island: the rod and its float out on the water, the line bar with
// each of its prompts, and the catch window with its caption spelled out.
#include "RodStage.h"

#include "support/FaultWatch.h"
#include "ui/fishing/BugAndFishCelebration.h"
#include "ui/fishing/FishingLineHealthBar.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using namespace toys;
using namespace fishing;

TEST(FishingShots, TheFloatTheLineBarPromptsAndTheCatchWindow) {
    FaultWatch faults;
    DrawnIsland island;
    CharMovement* player = island.player;
    Game& game = island.game;
    ASSERT_TRUE(island.standNearDock([](ivec2 t) { return bankFacingEast(t); }, 90));
    holdItem("fishingRod", 150);
    game.stepUnseen(30);
    NetworkFishingRod& rod = *rodOf(*player);

    pressUse(true);
    game.stepUnseen(70);
    pressUse(false);
    ASSERT_TRUE(game.waitForUnseen([&] { return heldRod(*player) && heldRod(*player)->castComplete; }, 300));
    game.stepUnseen(60);
    game.step();
    game.screenshot("fishing_float_out");

    AnimalAI* fish = fishAt(heldRod(*player)->bobber->position() + vec3(0.5f, 0, 0));
    ASSERT_TRUE(fish);
    rod.biteLine(fish->netId());
    game.stepUnseen(6);
    pressUse(true);
    game.stepUnseen(2);
    pressUse(false);
    ASSERT_TRUE(game.waitForUnseen([&] { return rod.fishOnLine.get() >= 0; }, 30));

    // Reeling against a pull: the bar shows and says to let it run.
    const FishingLineHealthBar& bar = *FishingLineHealthBar::bar;
    ASSERT_TRUE(game.waitForUnseen([&] { return rod.pulling.get(); }, 600));
    pressUse(true);
    EXPECT_TRUE(game.waitForUnseen([&] { return bar.stopText->activeSelf(); }, 300)) << "\"Let it run!\"";
    game.step();
    game.screenshot("fishing_bar_let_it_run");
    pressUse(false);
    // Slack while it rests: the bar says to reel in.
    EXPECT_TRUE(game.waitForUnseen([&] { return bar.goText->activeSelf(); }, 900)) << "\"Reel in!\"";
    game.step();
    game.screenshot("fishing_bar_reel_in");

    for (int i = 0; i < 3600 && rod.lineIsCasted; ++i) {
        pressUse(!rod.pulling.get());
        game.stepUnseen();
    }
    pressUse(false);
    ASSERT_TRUE(game.waitForUnseen([] { return BugAndFishCelebration::isOpen(); }, 300));
    game.stepUnseen(30);
    game.step();
    game.screenshot("fishing_catch_caption_ticking");
    ASSERT_TRUE(game.waitForUnseen(
        [] { return BugAndFishCelebration::bugAndFishCel->celebrationText->maxVisible == -1; }, 300));
    game.step();
    game.screenshot("fishing_catch_window");
    pressUse(true);
    game.stepUnseen();
    pressUse(false);
    EXPECT_TRUE(game.waitForUnseen([] { return !BugAndFishCelebration::isOpen(); }, 300));
}

} // namespace
} // namespace fm::test
