// Putting a vehicle down and driving it, by real input on the host's own peer: the crate's ghost is
// green on open ground and red against a wall, the crate opens into a vehicle of the item's colour,
// the throttle brings it to speed in about a second, reverse runs at a quarter speed, steering
// turns it briskly, and getting out leaves it to settle and freeze. The rules behind the controls
// are checked alone first.
#include "VehicleStage.h"

#include "../together/SharedIsland.h"
#include "engine/core/Time.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "generation/island/GenerateMap.h"
#include "input/InputMaster.h"
#include "items/catalogue/Inventory.h"
#include "items/pockets/InventorySlot.h"
#include "support/FaultWatch.h"
#include "ui/journal/MenuButtonsTop.h"
#include "vehicles/VehicleSave.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

using namespace toys;
using namespace vehicles;

float flatSpeed(vec3 a, vec3 b, int frames) { return glm::length(vec2(a.x - b.x, a.z - b.z)) * 60.0f / frames; }

TEST(VehicleRules, SteeringLedgesAndCrateTurns) {
    // The stick's dead zone: nothing under 0.4, full steer at 1, half way at 0.7.
    const struct {
        float stick, steer;
    } steering[] = {{0.39f, 0}, {-0.39f, 0}, {0.4f, 0}, {0.7f, 0.5f}, {-0.7f, -0.5f}, {1, 1}, {-1, -1}};
    for (const auto& c : steering) EXPECT_NEAR(ControlVehicle::steeringFromStick(c.stick), c.steer, 1e-5f) << c.stick;

    // A moving vehicle climbs ledges under one unit; a full unit stops it, and so does crawling.
    const struct {
        float ledge, speed;
        bool climbs;
    } ledges[] = {{0.5f, 1, true}, {0.99f, 8, true}, {1.0f, 8, false}, {0.5f, 0.9f, false}, {0, 8, false}};
    for (const auto& c : ledges)
        EXPECT_EQ(ControlVehicle::climbsLedge(c.ledge, c.speed, 8), c.climbs) << c.ledge << " at " << c.speed;

    // The crate turns by the placing step; anything unknown faces the first way.
    const struct {
        int step;
        float yaw;
    } turns[] = {{1, 180}, {2, 270}, {3, 0}, {4, 90}, {0, 180}, {9, 180}};
    for (const auto& c : turns) EXPECT_EQ(CharInteract::vehicleCrateYaw(c.step), c.yaw) << c.step;
}

TEST(VehicleDrive, ACratePutDownOpensIntoAPaintedVehicleThatDrivesAndSettles) {
    FaultWatch faults;
    const auto [host, field] = hostOnField();
    ASSERT_TRUE(host && field != ivec2(-1));
    ASSERT_TRUE(standAt(frame, *host, groundOf(field) + vec3(0, 0, 14), 0));

    // A stored storage is fitted to 24 slots storage is fitted to 24 slots: short arrays are padded, bad ids and
    // amounts emptied.
    std::vector<std::int32_t> ids = {5, -1, 999999, 5, -7}, stacks = {3, 4, 1, 0, 2};
    VehicleSave::fitStorage(ids, stacks);
    ASSERT_EQ(ids.size(), 24u);
    ASSERT_EQ(stacks.size(), 24u);
    EXPECT_EQ(ids[0], 5);
    EXPECT_EQ(stacks[0], 3);
    for (int slot : {1, 2, 3, 4, 23}) {
        EXPECT_EQ(ids[static_cast<std::size_t>(slot)], -1) << slot;
        EXPECT_EQ(stacks[static_cast<std::size_t>(slot)], 0) << slot;
    }

    // A red pickup (amount 8: colour 7) from the quick bar.
    holdItem("tidewaterPickup", 8);
    Vehicle* car = putDownHeldVehicle(frame);
    ASSERT_TRUE(car) << "the crate opened into a vehicle";
    EXPECT_EQ(car->getVariation(), 7) << "the item's amount carries its paint";
    EXPECT_TRUE(car->hasAuthority()) << "the placing player's peer simulates it";
    EXPECT_EQ(Inventory::instance()->invSlots[0].itemNo, -1) << "the item was used up";
    stepUntil(
        frame, [] { return Scene::current().findObjectOfType<SpawnVehicleOnOpen>() == nullptr; }, 200);
    EXPECT_EQ(Scene::current().findObjectOfType<SpawnVehicleOnOpen>(), nullptr) << "the crate is gone";

    auto* pickUp = host->object().get<CharPickUp>();
    ASSERT_TRUE(getIn(frame, *car));
    EXPECT_TRUE(pickUp->drivingVehicle);
    EXPECT_FALSE(car->driverBoxCollider->activeSelf()) << "the drive box hides while someone drives";
    auto* control = car->object().get<ControlVehicle>();
    ASSERT_TRUE(control);

    // Full throttle: near top speed within about a second.
    Input::simulate("<Keyboard>/w", 1);
    for (int i = 0; i < 45; ++i) frame();
    const vec3 before = car->object().position();
    for (int i = 0; i < 15; ++i) frame();
    EXPECT_GT(control->speed, control->maxSpeed * 0.8f) << "speed after a second " << control->speed;
    EXPECT_GT(flatSpeed(car->object().position(), before, 15), control->maxSpeed * 0.7f) << "and it really moves";
    // Steering right turns it briskly.
    const float yaw = car->object().eulerAngles().y;
    Input::simulate("<Keyboard>/d", 1);
    for (int i = 0; i < 30; ++i) frame();
    Input::simulate("<Keyboard>/d", 0);
    Input::simulate("<Keyboard>/w", 0);
    const float turned = std::fmod(car->object().eulerAngles().y - yaw + 360.0f, 360.0f);
    EXPECT_GT(turned, 40) << "half a second of full steer";
    EXPECT_LT(turned, 120);

    // Back: it brakes, then reverses at no more than a quarter of the top speed.
    Input::simulate("<Keyboard>/s", 1);
    float slowest = 0;
    for (int i = 0; i < 150; ++i) {
        frame();
        slowest = std::min(slowest, control->speed);
    }
    Input::simulate("<Keyboard>/s", 0);
    EXPECT_LT(slowest, -control->maxSpeed * 0.15f) << "it reverses";
    EXPECT_GE(slowest, -control->maxSpeed * 0.25f - 0.01f) << "at a quarter speed at most";

    // Other gets out; the vehicle coasts, then freezes within ten seconds.
    tapKey(frame, "<Keyboard>/e");
    EXPECT_FALSE(pickUp->drivingVehicle);
    EXPECT_TRUE(stepUntil(
        frame, [&] { return !car->hasDriver(); }, 30));
    EXPECT_TRUE(car->driverBoxCollider->activeSelf()) << "free again";
    EXPECT_TRUE(stepUntil(
        frame, [&] { return car->myRig->kinematic; }, 660))
        << "settled and froze";
    closeIsland();
}

} // namespace
} // namespace fm::test
