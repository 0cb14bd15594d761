// A driving course, by real input on the host's peer. On a long level strip with a ledge of one unit
// across it, the boost runabout boosts from a standstill for its two seconds at up to one and a half
// times its top speed, is stopped by the ledge without sticking to it or sinking into the ground,
// backs away, and jumps up onto it. The gyro climbs to its ceiling of 28 and no further, and sinks
// again.
#include "VehicleStage.h"

#include "../together/SharedIsland.h"
#include "engine/math/Maths.h"
#include "engine/physics/Rigidbody.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "world/objects/TileObjectSettings.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using namespace toys;
using namespace vehicles;

constexpr int kFlat = 20, kLedge = 20, kHalfWidth = 2;

/// Dry land without buildings, for the whole course east of `start`.
bool courseFits(ivec2 start) {
    const WorldManager& w = *WorldManager::instance();
    for (int dx = -3; dx < kFlat + kLedge; ++dx)
        for (int dy = -kHalfWidth; dy <= kHalfWidth; ++dy) {
            const ivec2 t = start + ivec2(dx, dy);
            if (!WorldManager::isPositionOnMap(t.x, t.y) || w.waterMap(t.x, t.y) || w.heightMap(t.x, t.y) < 1)
                return false;
            const TileObjectSettings* on = w.onTileMap(t.x, t.y) > 0 ? w.settingsOf(w.onTileMap(t.x, t.y)) : nullptr;
            if (on && on->isMultiTileObject) return false;
        }
    return true;
}

/// Levels the strip at the start's height, clears it, and raises its far part by one unit.
void buildCourse(ivec2 start) {
    WorldManager& w = *WorldManager::instance();
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const int h = w.heightMap(start.x, start.y);
    for (int dx = -3; dx < kFlat + kLedge; ++dx)
        for (int dy = -kHalfWidth; dy <= kHalfWidth; ++dy) {
            const ivec2 t = start + ivec2(dx, dy);
            if (w.onTileMap(t.x, t.y) != -1) sharer.RpcUpdateOnTileObject(-1, t.x, t.y);
            const int want = h + (dx >= kFlat ? 1 : 0);
            if (w.heightMap(t.x, t.y) != want) sharer.RpcUpdateTileHeight(want - w.heightMap(t.x, t.y), t.x, t.y);
        }
}

/// Puts the vehicle at `at` facing east and the player in its driver's seat.
void driveFrom(CharMovement& player, Vehicle& vehicle, vec3 at) {
    vehicle.myRig->teleport(at + vec3(0, 0.2f, 0));
    vehicle.object().setRotation(math::euler({0, 90, 0}));
    for (int i = 0; i < 30; ++i) frame();
    const vec3 wheel = vehicle.driversPos->position();
    ASSERT_TRUE(standAt(frame, player, vec3(wheel.x, vehicle.object().position().y, wheel.z) - vec3(0, 0, 1.6f), 0));
    ASSERT_TRUE(getIn(frame, vehicle));
}

TEST(VehicleCourse, TheRunaboutBoostsIsStoppedByALedgeJumpsUpItAndTheGyroStopsAtItsCeiling) {
    FaultWatch faults;
    const auto [host, field] = hostOnField();
    ASSERT_TRUE(host && field != ivec2(-1));
    const ivec2 start = nearestTile(field, courseFits);
    ASSERT_NE(start, ivec2(-1));
    buildCourse(start);
    const vec3 origin = groundOf(start);
    const float ledgeX = 2.0f * (start.x + kFlat) - 1;
    // Put down inside the cleared strip: the room a vehicle needs reaches a tile either side of its
    // crate, and the island's own trees stand beyond the strip.
    Vehicle* buggy = putDownAt(frame, *host, origin + vec3(0, 0, 4), 180, "zephyrRunabout");
    ASSERT_TRUE(buggy);
    auto& control = *buggy->object().get<ControlVehicle>();
    driveFrom(*host, *buggy, origin);

    // Boost from a standstill, the throttle untouched: two seconds of it, at up to 1.5 x top speed.
    int boosted = 0;
    float fastest = 0;
    Input::simulate("<Mouse>/leftButton", 1);
    for (int i = 0; i < 150; ++i) {
        frame();
        if (control.currentlyBoosting.get()) ++boosted;
        fastest = std::max(fastest, control.speed);
    }
    Input::simulate("<Mouse>/leftButton", 0);
    EXPECT_NEAR(boosted, 120, 4) << "a full tank lasts two seconds";
    EXPECT_GT(fastest, control.maxSpeed * 1.35f);
    EXPECT_LE(fastest, control.maxSpeed * 1.5f + 0.1f);
    EXPECT_LT(buggy->object().position().x, ledgeX) << "the boost ended before the ledge";
    holdFor(frame, "<Keyboard>/s", 40);

    // Full throttle at the ledge: it stops there, neither up it, stuck in it nor under the ground.
    float lowest = 100;
    Input::simulate("<Keyboard>/w", 1);
    for (int i = 0; i < 180; ++i) {
        frame();
        lowest = std::min(lowest, buggy->object().position().y - origin.y);
    }
    Input::simulate("<Keyboard>/w", 0);
    EXPECT_LT(buggy->object().position().x, ledgeX + 0.5f) << "a one-unit ledge is not climbed";
    EXPECT_GT(lowest, -0.3f) << "it never sank into the ground";
    const float stoppedAt = buggy->object().position().x;
    holdFor(frame, "<Keyboard>/s", 90);
    EXPECT_LT(buggy->object().position().x, stoppedAt - 2) << "it backs away freely, at a quarter speed";

    // A run-up and a jump take it up onto the ledge.
    holdFor(frame, "<Keyboard>/s", 40);
    Input::simulate("<Keyboard>/w", 1);
    for (int i = 0; i < 20; ++i) frame();
    tapKey(frame, "<Keyboard>/space");
    float highest = 0;
    for (int i = 0; i < 150; ++i) {
        frame();
        highest = std::max(highest, buggy->object().position().y - origin.y);
    }
    Input::simulate("<Keyboard>/w", 0);
    EXPECT_GT(highest, 1.5f) << "the jump clears more than a fence";
    EXPECT_TRUE(stepUntil(
        frame, [&] { return !control.inJump; }, 300))
        << "and lands";
    EXPECT_GT(buggy->object().position().x, ledgeX + 1) << "on top of the ledge";
    EXPECT_NEAR(buggy->object().position().y - origin.y, 1, 0.35f);
    tapKey(frame, "<Keyboard>/e");

    // The gyro: up to its ceiling and no higher, then down again.
    Vehicle* gyro = putDownAt(frame, *host, origin + vec3(6, 0, 4), 180, "dragonflyGyro");
    ASSERT_TRUE(gyro);
    driveFrom(*host, *gyro, origin + vec3(6, 0, 0));
    float top = 0;
    Input::simulate("<Keyboard>/space", 1);
    for (int i = 0; i < 600; ++i) {
        frame();
        top = std::max(top, gyro->object().position().y);
    }
    Input::simulate("<Keyboard>/space", 0);
    EXPECT_GT(top, ControlVehicle::flyCeiling - 0.5f) << "it climbs to the ceiling";
    EXPECT_LT(top, ControlVehicle::flyCeiling + 0.3f) << "and no higher";
    holdFor(frame, "<Keyboard>/f", 120);
    EXPECT_LT(gyro->object().position().y, top - 3) << "it can still sink";
    closeIsland();
}

} // namespace
} // namespace fm::test
