// A boat, by real input on the host's peer: a skiff set down at the water's edge floats on the sea,
// motors out leaving a wake, and bounces off the beach instead of running up it.
#include "VehicleStage.h"

#include "../together/SharedIsland.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "generation/island/GenerateMap.h"
#include "presentation/effects/ParticleManager.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using namespace toys;
using namespace vehicles;

bool afloat(const Vehicle& boat) {
    const vec3 at = boat.object().position();
    const ivec2 tile = Vehicle::truncatedTile(at);
    return WorldManager::instance()->waterMap(tile.x, tile.y) && at.y > 0 && at.y < 1.2f;
}

TEST(VehicleBoat, ASkiffFloatsLeavesAWakeAndNeverRunsAshore) {
    FaultWatch faults;
    CharMovement* host = hostIsland();
    ASSERT_TRUE(host);
    // A beach with deep, open sea for a long way east of it.
    const ivec2 beach = beachFacingEast(14);
    ASSERT_NE(beach, ivec2(-1));
    ASSERT_TRUE(standAt(frame, *host, groundOf(beach), 90));
    ASSERT_GT(host->object().forward().x, 0.9f) << "facing the sea";

    // The skiff from the quick bar, turned to face out to sea before it is set down.
    holdItem("rippleSkiff", 1);
    CharInteract* interact = CharInteract::local();
    for (int i = 0; i < 4 && interact->ReturnPlacingObjectRotation() != 4; ++i) tapKey(frame, "<Keyboard>/e");
    ASSERT_EQ(interact->ReturnPlacingObjectRotation(), 4);
    Vehicle* skiff = putDownHeldVehicle(frame);
    ASSERT_TRUE(skiff) << "the crate opened into the skiff";
    for (int i = 0; i < 90; ++i) frame();
    EXPECT_TRUE(afloat(*skiff)) << "it rests on the water at " << skiff->object().position().y;
    auto* control = skiff->object().get<ControlVehicle>();
    ASSERT_TRUE(control);

    // Out to sea at full throttle: on the water the whole way, and a wake behind it.
    ASSERT_TRUE(standAt(frame, *host, groundOf(beach) + vec3(1.2f, 0, 0), 90));
    ASSERT_TRUE(getIn(frame, *skiff));
    Input::simulate("<Keyboard>/w", 1);
    bool stayedAfloat = true;
    int wakeSeen = 0;
    for (int i = 0; i < 120; ++i) {
        frame();
        stayedAfloat = stayedAfloat && afloat(*skiff);
        if (ParticleManager::manage->waterWake->liveCount() > 0) ++wakeSeen;
    }
    EXPECT_TRUE(stayedAfloat);
    EXPECT_TRUE(control->isGrounded()) << "the water carries it";
    EXPECT_GT(control->speed, control->maxSpeed * 0.7f) << "it motors along";
    EXPECT_GT(skiff->object().position().x, 2.0f * beach.x + 8) << "away from the beach";
    EXPECT_GT(wakeSeen, 100) << "a wake follows it";

    // Turned about and driven hard at the beach: it bounces off the shore and stays in the water.
    Input::simulate("<Keyboard>/d", 1);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return skiff->object().forward().x < -0.95f; }, 400))
        << "it comes about";
    Input::simulate("<Keyboard>/d", 0);
    bool bounced = false;
    for (int i = 0; i < 420; ++i) {
        frame();
        stayedAfloat = stayedAfloat && afloat(*skiff);
        bounced = bounced || control->speed < -0.5f;
    }
    Input::simulate("<Keyboard>/w", 0);
    EXPECT_TRUE(bounced) << "the shore turned it back";
    EXPECT_TRUE(stayedAfloat) << "it never left the water";
    tapKey(frame, "<Keyboard>/e");
    EXPECT_TRUE(stepUntil(
        frame, [&] { return !skiff->hasDriver(); }, 30));

    closeIsland();
}

} // namespace
} // namespace fm::test
