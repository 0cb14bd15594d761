// Pictures of each level as a player reaches it: the island's lift, the mine at the foot of its lift,
// the airship at its mast, and the visiting island where the airship lands. Written under build/shots/
// for a person to look at.
#include "../player/PlayerStage.h"
#include "LevelStage.h"

#include "interaction/CharPickUp.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "world/levels/MineEnterExit.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(LevelShots, TheLiftTheMineTheAirshipAndTheVisitingIsland) {
    FaultWatch faults;
    PlayerStage stage(2026, true);
    ASSERT_TRUE(stage.ready());
    shareAlone(stage.game());
    // Waits step unseen: only the pictures are drawn.
    const Frame frame = [&] { stage.game().stepUnseen(); };
    CharMovement& player = stage.player();
    CharPickUp& hands = *player.get<CharPickUp>();
    const auto until = [&](int level) {
        return stepUntil(
            frame, [level] { return arrivedOn(level); }, 3000);
    };

    const ivec2 lift = findObject("mineEntrance");
    ASSERT_NE(lift, ivec2(-1));
    ASSERT_TRUE(standInside(frame, player, lift));
    stage.game().step(30);
    EXPECT_TRUE(stage.game().screenshot("level_island_lift"));
    givePockets("minePass", 1);
    hands.ConfirmUseMineElevator();
    ASSERT_TRUE(until(1));
    keepViewOnPlayer(frame);
    stage.game().step(60);
    EXPECT_TRUE(stage.game().screenshot("level_mine"));
    ASSERT_TRUE(standInside(frame, player, findObject("mineLift")));
    hands.ConfirmUseMineElevator();
    ASSERT_TRUE(until(0));

    const ivec2 mast = findObject("airshipMast");
    ASSERT_NE(mast, ivec2(-1));
    ASSERT_TRUE(standInside(frame, player, mast));
    stage.game().step(30);
    EXPECT_TRUE(stage.game().screenshot("level_island_airship"));
    givePockets("boardingPass", 1);
    hands.ConfirmUseAirshipTakeOff();
    ASSERT_TRUE(until(2));
    keepViewOnPlayer(frame);
    stage.game().step(60);
    EXPECT_TRUE(stage.game().screenshot("level_visiting_island"));
    ASSERT_TRUE(standInside(frame, player, findObject("landedAirship")));
    hands.ConfirmUseAirshipTakeOff();
    ASSERT_TRUE(until(0));
}

} // namespace
} // namespace fm::test
