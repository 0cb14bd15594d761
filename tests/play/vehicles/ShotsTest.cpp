// Pictures of a vehicle being put down and driven, looked at by eye: the crate's ghost on open
// ground, the crate as it opens, and the painted pickup on the road with its driver.
#include "VehicleStage.h"

#include "generation/island/GenerateMap.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using namespace toys;
using namespace vehicles;

TEST(VehicleShots, TheGhostTheCrateAndAPaintedPickupWithItsDriver) {
    FaultWatch faults;
    DrawnIsland island;
    ASSERT_TRUE(island.player);
    Game& game = island.game;
    const Frame frame = [&] { game.step(); };
    const ivec2 field = openFieldNearDock();
    ASSERT_NE(field, ivec2(-1));
    ASSERT_TRUE(standAt(frame, *island.player, groundOf(field) + vec3(0, 0, 6), 180));
    holdItem("tidewaterPickup", 8);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_TRUE(game.screenshot("vehicle_ghost"));
    tapKey(frame, "<Mouse>/leftButton");
    for (int i = 0; i < 66; ++i) frame();
    EXPECT_TRUE(game.screenshot("vehicle_crate_opening"));
    for (int i = 0; i < 90; ++i) frame();
    Vehicle* car = theVehicle();
    ASSERT_TRUE(car);
    EXPECT_TRUE(game.screenshot("vehicle_parked"));
    island.player->object().get<CharPickUp>()->getInVehicle(*car);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return car->mountingAnimationComplete; }, 120));
    holdFor(frame, "<Keyboard>/w", 45);
    EXPECT_TRUE(game.screenshot("vehicle_driving"));
}

} // namespace
} // namespace fm::test
