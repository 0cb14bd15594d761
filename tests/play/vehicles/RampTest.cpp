// The wheel ramp: a pickup driven at it by real input climbs its slope, tilts nose up on it, and
// leaves its top higher than any ledge it could climb. Its slope is checked alone first.
#include "VehicleStage.h"

#include "../together/SharedIsland.h"
#include "engine/math/Maths.h"
#include "engine/physics/Rigidbody.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "vehicles/VehicleRamp.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectView.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using namespace toys;
using namespace vehicles;

TEST(RampRules, TheSlopesTopRunsFromTheNearEdgeOnTheGroundToTheRiseAtTheFarEdge) {
    for (const float rise : {0.5f, 1.0f, 1.5f}) {
        const VehicleRamp::Slope s = VehicleRamp::slopeFor(rise);
        const float a = glm::radians(s.pitch);
        // The top face's middle, half the thickness along the face's normal above the box's middle.
        const float topY = s.middleY + std::cos(a) * VehicleRamp::thickness / 2;
        const float topZ = s.middleZ - std::sin(a) * VehicleRamp::thickness / 2;
        EXPECT_NEAR(topY - std::sin(a) * s.length / 2, 0, 1e-4f) << rise;
        EXPECT_NEAR(topZ - std::cos(a) * s.length / 2, -1, 1e-4f) << rise;
        EXPECT_NEAR(topY + std::sin(a) * s.length / 2, rise, 1e-4f) << rise;
        EXPECT_NEAR(topZ + std::cos(a) * s.length / 2, 1, 1e-4f) << rise;
    }
}

TEST(VehicleRamp, APickupDrivenAtTheRampClimbsItTiltedAndLeavesTheGroundAtItsTop) {
    FaultWatch faults;
    CharMovement* host = hostIsland();
    ASSERT_TRUE(host);
    auto& world = *WorldManager::instance();
    const ivec2 field = openFieldNearDock();
    ASSERT_NE(field, ivec2(-1));

    // The ramp in the middle of the field, and the way its slope rises.
    world.rotationMap(field.x, field.y) = 1;
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(ControlVehicle::rampObjectId, field.x, field.y);
    ASSERT_TRUE(standAt(frame, *host, groundOf(field) + vec3(6, 0, 6), 0));
    TileObjectView* ramp = world.findTileObjectInUse(field.x, field.y);
    ASSERT_TRUE(ramp);
    Object* slope = ramp->object().findDeep("slope");
    ASSERT_TRUE(slope) << "the ramp's view has its slope";
    const vec3 up = glm::normalize(vec3(slope->forward().x, 0, slope->forward().z));
    const float yaw = glm::degrees(std::atan2(up.x, up.z));

    // A pickup set down well before the ramp's foot, facing up it.
    holdItem("tidewaterPickup", 1);
    Vehicle* car = putDownHeldVehicle(frame);
    ASSERT_TRUE(car);
    const float ground = groundOf(field).y;
    car->myRig->teleport(groundOf(field) - up * 12.0f + vec3(0, 0.3f, 0));
    car->object().setRotation(math::euler({0, yaw, 0}));
    for (int i = 0; i < 30; ++i) frame();
    const vec3 wheel = car->driversPos->position();
    ASSERT_TRUE(standAt(frame, *host, vec3(wheel.x, car->object().position().y, wheel.z) + car->object().right() * 1.6f,
                        yaw - 90));
    ASSERT_TRUE(getIn(frame, *car));

    float highest = -100, steepest = 0;
    Input::simulate("<Keyboard>/w", 1);
    for (int i = 0; i < 150; ++i) {
        frame();
        const vec3 at = car->object().position();
        highest = std::max(highest, at.y - ground);
        const float tilt = glm::degrees(std::acos(std::clamp(glm::dot(car->object().up(), kUp), -1.0f, 1.0f)));
        steepest = std::max(steepest, tilt);
    }
    Input::simulate("<Keyboard>/w", 0);
    EXPECT_GT(highest, 0.8f) << "up the ramp and off its top";
    EXPECT_GT(steepest, 8) << "the pickup tilts with the slope";
    tapKey(frame, "<Keyboard>/e");
    closeIsland();
}

} // namespace
} // namespace fm::test
