// A loose carryable let fall comes to rest as landed on the carry layer, whichever way up it ends:
// on its base the probe is the sphere standing on its base point; tumbled onto its lid (where that
// sphere stands in the air above it) it is probed from its own middle.
#include "../reshape/WorkStage.h"

#include "engine/math/Maths.h"
#include "engine/physics/Rigidbody.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace fm::test {
namespace {

TEST(CarryLanding, ACrateLetFallLandsOnItsBaseOrItsLid) {
    FaultWatch faults;
    WorkStage stage;
    ASSERT_TRUE(stage.ready());
    std::vector<ivec2> used;
    struct Case {
        const char* what;
        vec3 turn;           // degrees
        float restingHeight; // of the base point above the ground, for a crate 1.2 wide and 1.06 high
    };
    const Case cases[] = {
        {"on its base", vec3(0), 0},
        {"on its lid", vec3(180, 0, 0), 1.06f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each on open grass of its own, let go a little above where it will rest so that it does not
        // tumble onto another face.
        const ivec2 grass = grassWithRoomWest(stage.dock() + ivec2(0, 4 * static_cast<int>(used.size())), used);
        ASSERT_NE(grass, ivec2(-1));
        used.push_back(grass);
        const float ground = static_cast<float>(WorldManager::instance()->heightMap(grass.x, grass.y));
        const vec3 at(2.0f * grass.x, ground + c.restingHeight + 0.15f, 2.0f * grass.y);
        PickUpAndCarry* crate = NetworkMapSharer::Instance->spawnACarryable(0, at, false);
        ASSERT_TRUE(crate);
        stage.game().step(3);
        crate->object().setRotation(math::euler(c.turn));
        crate->MyRigidBody->teleport(at);
        // Woken as a change beside it wakes it: the nearest player's peer (the host's) lets it fall.
        crate->ServerChangeAuthorityOfAllCarryObjectInProximity(at);
        stage.game().step(1);
        ASSERT_TRUE(crate->hasAuthority());
        ASSERT_GT(glm::dot(crate->object().up(), math::euler(c.turn) * kUp), 0.99f) << "let go as turned";
        ASSERT_TRUE(crate->hasBeenThrown);
        ASSERT_FALSE(crate->MyRigidBody->kinematic);
        ASSERT_TRUE(stage.game().waitFor([&] { return !crate->hasBeenThrown; }, 600)) << "it never came to rest";
        stage.game().step(2);
        EXPECT_TRUE(crate->MyRigidBody->kinematic);
        EXPECT_EQ(crate->object().layer(), 6) << "back on the carry layer";
        EXPECT_GT(glm::dot(crate->object().up(), math::euler(c.turn) * kUp), 0.9f) << "at rest on that face";
        EXPECT_NEAR(crate->object().position().y, ground + c.restingHeight, 0.1f) << "landed where it rests";
    }
}

} // namespace
} // namespace fm::test
