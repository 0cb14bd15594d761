// Pictures of a vehicle being put down and driven, looked at by eye: the crate's ghost on open
// ground, the crate as it opens, its burst of paint from a can, and the painted pickup on the road
// with its driver; and the working vehicles on a field: the tractor with its cultivator, a loaded
// barrow and a ride-on mower; and the boats on the sea with their wakes, tyre marks behind a pickup,
// and the balloon's burner alight.
#include "VehicleStage.h"

#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/effects/ParticleManager.h"
#include "support/FaultWatch.h"
#include "vehicles/LawnMower.h"
#include "vehicles/Tractor.h"
#include "vehicles/VehicleMakeParticles.h"
#include "vehicles/VehiclePaints.h"
#include "vehicles/Wheelbarrow.h"
#include "world/objects/TileTypes.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using namespace toys;
using namespace vehicles;

/// A drawn, hosted island for pictures.
class VehicleShots : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(island.player); }
    /// The player takes the wheel and waits to be seated.
    void drive(Vehicle& vehicle) {
        island.player->object().get<CharPickUp>()->getInVehicle(vehicle);
        ASSERT_TRUE(stepUntil(
            frame, [&] { return vehicle.mountingAnimationComplete; }, 120));
    }

    FaultWatch faults;
    DrawnIsland island;
    Game& game = island.game;
    const Frame frame = [this] { game.step(); };
};

TEST_F(VehicleShots, TheGhostTheCrateAndAPaintedPickupWithItsDriver) {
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

    // Painted from a can: fifty drops of the paint's colour over each painted part, shaped to it.
    std::vector<MeshRenderer*> painted;
    for (const Ref<Object>& part : car->meshRenderersToTintColours)
        if (part) part->getAllInChildren(painted, false);
    std::erase_if(painted, [](MeshRenderer* r) { return !r->enabled() || !r->mesh; });
    ASSERT_FALSE(painted.empty());
    ParticleSystem& drops = *ParticleManager::manage->paintVehicle;
    const int before = drops.liveCount();
    holdItem("paintCanLagoon", 1);
    tapKey(frame, "<Mouse>/leftButton");
    ASSERT_TRUE(stepUntil(
        frame, [&] { return drops.liveCount() > before; }, 60));
    EXPECT_EQ(car->getVariation(), 2);
    EXPECT_EQ(drops.liveCount() - before, 50 * static_cast<int>(painted.size()));
    const vec4 lagoon = vehiclePaint(2).colour;
    for (const Particle& drop : drops.particles()) {
        EXPECT_LT(glm::length(drop.tint - lagoon), 0.01f) << "a drop not in the paint's colour";
        bool onAPart = false;
        for (const MeshRenderer* r : painted) {
            const Bounds b = r->worldBounds();
            onAPart |= glm::all(glm::greaterThan(drop.position, b.min - vec3(0.6f))) &&
                       glm::all(glm::lessThan(drop.position, b.max + vec3(0.6f)));
        }
        EXPECT_TRUE(onAPart) << "a drop far from the painted parts";
    }
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_TRUE(game.screenshot("vehicle_paint_burst"));
    drive(*car);
    holdFor(frame, "<Keyboard>/w", 45);
    EXPECT_TRUE(game.screenshot("vehicle_driving"));
}

TEST_F(VehicleShots, TheWorkingVehiclesOnAField) {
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
    // A change of attachment, caught with the frame dipped low as the planter goes on.
    tractor->object().get<Tractor>()->attached = Tractor::Planter;
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_TRUE(game.screenshot("vehicle_tractor_swap"));
}

TEST_F(VehicleShots, BoatsWithTheirWakesTyreMarksAndTheBurner) {
    const ivec2 beach = beachFacingEast(12);
    ASSERT_NE(beach, ivec2(-1));
    // The skiff under way and the trader's boat at its mooring beyond it.
    const vec3 sea(2.0f * (beach.x + 3), 0.6f, 2.0f * beach.y);
    Object* skiffObject = Network::spawnNew("RippleSkiff", sea, math::euler(0, 60, 0), Network::localConnection());
    Object* traderObject =
        Network::spawnNew("TradersBoat", sea + vec3(10, 0, -4), math::euler(0, 200, 0), Network::localConnection());
    ASSERT_TRUE(skiffObject && traderObject);
    Vehicle* skiff = skiffObject->get<Vehicle>();
    skiff->setVariation(5);
    ASSERT_TRUE(standAt(frame, *island.player, groundOf(beach) + vec3(0, 0, 3), 90));
    drive(*skiff);
    holdFor(frame, "<Keyboard>/w", 100);
    EXPECT_TRUE(game.screenshot("vehicle_boats"));
    tapKey(frame, "<Keyboard>/e");

    // A pickup driven fast over the field leaves its tyres' marks.
    const ivec2 field = openFieldNearDock();
    ASSERT_NE(field, ivec2(-1));
    Object* pickupObject = Network::spawnNew("TidewaterPickup", groundOf(field) + vec3(0, 0.2f, 8),
                                             math::euler(0, 180, 0), Network::localConnection());
    ASSERT_TRUE(pickupObject);
    Vehicle* pickup = pickupObject->get<Vehicle>();
    ASSERT_TRUE(standAt(frame, *island.player, groundOf(field) + vec3(1.5f, 0, 8), 180));
    drive(*pickup);
    Input::simulate("<Keyboard>/w", 1);
    for (int i = 0; i < 50; ++i) frame();
    Input::simulate("<Keyboard>/d", 1);
    for (int i = 0; i < 25; ++i) frame();
    Input::simulate("<Keyboard>/d", 0);
    Input::simulate("<Keyboard>/w", 0);
    EXPECT_TRUE(game.screenshot("vehicle_tyre_marks"));
    tapKey(frame, "<Keyboard>/e");

    // The balloon lifting off: its burner alight.
    Object* balloonObject = Network::spawnNew("DriftBalloon", groundOf(field) + vec3(-6, 0.2f, 0),
                                              math::euler(0, 180, 0), Network::localConnection());
    ASSERT_TRUE(balloonObject);
    Vehicle* balloon = balloonObject->get<Vehicle>();
    ASSERT_TRUE(standAt(frame, *island.player, groundOf(field) + vec3(-4.8f, 0, 0), 270));
    drive(*balloon);
    holdFor(frame, "<Keyboard>/space", 70);
    Input::simulate("<Keyboard>/space", 1);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_TRUE(balloonObject->get<HotAirBalloonBurner>()->burning) << "the burner is lit while it climbs";
    EXPECT_TRUE(game.screenshot("vehicle_balloon_burner"));
    Input::simulate("<Keyboard>/space", 0);
}

} // namespace
} // namespace fm::test
