// Pictures of a vehicle being put down and driven, looked at by eye: the crate's ghost on open
// ground, the crate as it opens, and the painted pickup on the road with its driver; and the working
// vehicles on a field: the tractor with its cultivator, a loaded barrow and a ride-on mower.
#include "VehicleStage.h"

#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "vehicles/LawnMower.h"
#include "vehicles/Tractor.h"
#include "vehicles/Wheelbarrow.h"
#include "world/objects/TileTypes.h"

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

TEST(VehicleShots, TheWorkingVehiclesOnAField) {
    FaultWatch faults;
    DrawnIsland island;
    ASSERT_TRUE(island.player);
    Game& game = island.game;
    const Frame frame = [&] { game.step(); };
    const ivec2 field = openFieldNearDock();
    ASSERT_NE(field, ivec2(-1));
    // Three furrows before the tractor, its cultivator down and working.
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -4; dy <= -1; ++dy)
            NetworkMapSharer::Instance->RpcUpdateTileType(TileTypes::TilledDirt, field.x + dx, field.y + dy);
    const auto putDown = [&](const std::string& item, int colour, vec3 standOff) -> Vehicle* {
        EXPECT_TRUE(standAt(frame, *island.player, groundOf(field) + standOff, 180));
        holdItem(item, colour + 1);
        return putDownHeldVehicle(frame);
    };
    Vehicle* tractor = putDown("furrowTractor", 0, vec3(0, 0, 6));
    Vehicle* barrow = putDown("trundleBarrow", 9, vec3(-6, 0, 6));
    Vehicle* mower = putDown("meadowMuncher", 2, vec3(6, 0, 6));
    ASSERT_TRUE(tractor && barrow && mower);
    tractor->object().get<Tractor>()->attached = Tractor::Cultivator;
    tractor->object().get<Tractor>()->usingAttachment = true;
    for (const int ground :
         {TileTypes::Dirt, TileTypes::Sand, TileTypes::Dirt, TileTypes::Grass, TileTypes::Dirt, TileTypes::Dirt})
        barrow->object().get<Wheelbarrow>()->insertDirt(ground);
    mower->object().get<LawnMower>()->bladeDown = true;
    ASSERT_TRUE(standAt(frame, *island.player, groundOf(field) + vec3(3, 0, 9), 180));
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_TRUE(game.screenshot("vehicle_working_field"));
}

} // namespace
} // namespace fm::test
