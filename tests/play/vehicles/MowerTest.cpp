// The push mower by real input: getting in with a gamepad sets its motors humming with the throttle
// until the driver gets out; the vehicle Interact button lowers the blade, driving over the three
// grass grounds turns them into their mown forms and takes a tussock off, a tussock on sand is left,
// and getting out raises the blade again. The ground rule is checked alone first.
#include "VehicleStage.h"

#include "../together/SharedIsland.h"
#include "engine/math/Maths.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "vehicles/LawnMower.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using namespace toys;
using namespace vehicles;

TEST(MowerRules, OnlyTheThreeGrassGroundsHaveMownForms) {
    const struct {
        int ground, mown;
        bool cut;
    } grounds[] = {{1, 23, false}, {15, 24, false}, {4, 25, false}, {23, -1, true}, {24, -1, true},
                   {25, -1, true}, {0, -1, false},  {3, -1, false}, {7, -1, false}, {-1, -1, false}};
    for (const auto& c : grounds) {
        EXPECT_EQ(LawnMower::mowTileType(c.ground), c.mown) << c.ground;
        EXPECT_EQ(LawnMower::hasBeenCut(c.ground), c.cut) << c.ground;
    }
}

TEST(VehicleMower, TheBladeGoesDownMowsEachGrassToItsOwnCutAndRisesWhenTheDriverLeaves) {
    FaultWatch faults;
    CharMovement* host = hostIsland();
    ASSERT_TRUE(host);
    auto& world = *WorldManager::instance();
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const ivec2 field = openFieldNearDock();
    ASSERT_NE(field, ivec2(-1));

    ASSERT_TRUE(standAt(frame, *host, groundOf(field) + vec3(0, 0, 8), 180));
    holdItem("cloverMower", 1);
    Vehicle* vehicle = putDownHeldVehicle(frame);
    ASSERT_TRUE(vehicle);
    auto* mower = vehicle->object().get<LawnMower>();
    ASSERT_TRUE(mower);
    EXPECT_FALSE(mower->showBladeDown->activeSelf());

    // Ahead of it, the way it faces: sand with a tussock on it, then grass with a tussock, pine grass
    // and jungle grass, twice over.
    const vec3 at = vehicle->object().position(), ahead = vehicle->object().forward();
    const auto tileAt = [](vec3 p) { return ivec2(math::roundHalfEven(p.x * 0.5f), math::roundHalfEven(p.z * 0.5f)); };
    const int tussock = ObjectTables::objectId("tussockGrass");
    const int row[] = {3, 1, 15, 4, 1, 15, 4};
    std::vector<ivec2> tiles;
    for (int k = 0; k < 7; ++k) {
        const ivec2 t = tileAt(at + ahead * (2.0f * k));
        tiles.push_back(t);
        sharer.RpcUpdateTileType(row[k], t.x, t.y);
        sharer.RpcUpdateOnTileObject(k <= 1 ? tussock : -1, t.x, t.y);
    }
    for (int i = 0; i < 5; ++i) frame();

    // In from behind, the blade down, and off over the lawn.
    ASSERT_TRUE(standAt(frame, *host, at - ahead * 1.9f, math::eulerAngles(vehicle->object().rotation()).y));
    // In with the gamepad, whose throttle then hums in its motors, softly while idling.
    holdFor(frame, "<Gamepad>/buttonWest", 30);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return vehicle->hasDriver() && vehicle->mountingAnimationComplete; }, 120));
    Input::simulate("<Gamepad>/leftStick/y", 1);
    for (int i = 0; i < 10; ++i) frame();
    Input::simulate("<Gamepad>/leftStick/y", 0);
    const float throttleHum = Input::rumble().x;
    for (int i = 0; i < 30; ++i) frame();
    const float idleHum = Input::rumble().x;
    tapKey(frame, "<Keyboard>/f");
    EXPECT_TRUE(stepUntil(
        frame, [&] { return mower->bladeDown.get(); }, 30));
    EXPECT_TRUE(mower->showBladeDown->activeSelf());
    holdFor(frame, "<Keyboard>/w", 170);
    for (int i = 0; i < 30; ++i) frame();

    EXPECT_EQ(world.tileTypeMap(tiles[0].x, tiles[0].y), 3);
    EXPECT_EQ(world.onTileMap(tiles[0].x, tiles[0].y), tussock) << "a tussock on sand is no lawn";
    EXPECT_EQ(world.onTileMap(tiles[1].x, tiles[1].y), -1) << "the tussock on grass is cut";
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(world.tileTypeMap(tiles[k].x, tiles[k].y), LawnMower::mowTileType(row[k])) << "tile " << k;

    EXPECT_NEAR(throttleHum, 0.05f, 1e-4f);
    EXPECT_NEAR(idleHum, 0.01f, 1e-4f);
    tapKey(frame, "<Keyboard>/e");
    EXPECT_EQ(Input::rumble().x, 0) << "the motors stop on getting out";
    EXPECT_TRUE(stepUntil(
        frame, [&] { return !mower->bladeDown.get(); }, 60))
        << "leaving raises the blade";
    EXPECT_FALSE(mower->showBladeDown->activeSelf());
    closeIsland();
}

} // namespace
} // namespace fm::test
