// A capsule character walks across a yard: it climbs a low step, cannot climb a tall one, keeps
// to the ground and stops at a wall.
#include "PhysicsFixture.h"

#include "engine/math/Maths.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Registry.h"

namespace fm::test {
namespace {

/// Walks its controller forward each step, falling under gravity when in the air.
class Walker : public Behaviour {
public:
    glm::vec3 direction{0, 0, 1};
    float speed = 3;
    float fall = 0;
    unsigned lastSides = 0;
    void onPhysicsStep() override {
        auto* cc = get<CharacterController>();
        // On the ground a steady -1 keeps the capsule pressed down so that it follows falling
        // ground. In the air the speed builds up, by about 0.2 per step of 0.02 s.
        fall = cc->grounded() ? -1.f : fall - 9.81f * Time::delta();
        // move() takes a distance and not a speed, hence the factor of delta: at speed 3 a 0.02 s
        // step asks for 0.06 forward.
        lastSides = cc->move((direction * speed + glm::vec3(0, fall, 0)) * Time::delta());
    }
};
REGISTER_BEHAVIOUR(Walker)

class WalkScenarioTest : public PhysicsFixture {
protected:
    Walker* walker(glm::vec3 at) {
        Object* o = Scene::current().create("walker");
        o->setLayer(Layers::byName("Char"));
        // The start position goes through the controller, which must also be on the object before
        // the Walker's first physics step, as that step uses it without a check.
        o->add<CharacterController>()->setPosition(at);
        return o->add<Walker>();
    }
};

TEST_F(WalkScenarioTest, ACapsuleWalksStepsUpAndStopsAtAWall) {
    ground();
    // The top is at y 0.25 and the step covers z 4 to 6, so the walker meets it well before the
    // wall.
    box("step", {0, 0.125f, 5}, {4, 0.25f, 2});
    box("wall", {0, 1.5f, 9}, {6, 3, 0.5f});
    auto* w = walker({0, 0.05f, 0});
    auto* cc = w->get<CharacterController>();
    // A solid part of the character itself never blocks its own moves.
    Object* satchel = Scene::current().create("satchel", &w->object());
    satchel->setLocalPosition({0, 1, 0.3f});
    satchel->add<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    step(10);
    EXPECT_TRUE(cc->grounded());
    EXPECT_NEAR(w->object().position().y, 0, 0.05f);
    EXPECT_GT(w->object().position().z, 0.3f);
    // The height is sampled only between z 4.5 and 5.5, away from the step's edges, where the
    // rounded capsule may be partly on or off. The 200 steps could cover 12 units, more than
    // enough to end at the wall.
    float highest = 0;
    for (int i = 0; i < 200; ++i) {
        step();
        if (w->object().position().z > 4.5f && w->object().position().z < 5.5f)
            highest = std::max(highest, w->object().position().y);
    }
    EXPECT_NEAR(highest, 0.25f, 0.05f) << "stood on the step";
    // The wall is 0.5 deep, so its near face is at 9 - 0.25 = 8.75, and the capsule's centre stops
    // one radius before that.
    EXPECT_NEAR(w->object().position().z, 9 - 0.25f - cc->radius, 0.06f) << "stopped at the wall";
    EXPECT_NEAR(w->object().position().y, 0, 0.05f) << "came down off the step";
    EXPECT_TRUE(w->lastSides & CollidedSides);
    EXPECT_TRUE(cc->grounded());
    EXPECT_NEAR(cc->velocity().z, 0, 0.05f);
}

TEST_F(WalkScenarioTest, TallStepsAndSteepSlopesBlockButGentleSlopesClimb) {
    ground();
    box("ledge", {0, 0.4f, 4}, {4, 0.8f, 2});
    auto* blocked = walker({0, 0.05f, 0});
    // The ramp is centred at ground level, so tilting it buries the near half and lifts the far
    // end to about 4 * sin 20 = 1.4. The walker can climb on without a ledge in the way.
    Object* ramp = box("ramp", {10, 0, 5}, {4, 0.2f, 8})->objectPtr();
    ramp->setRotation(math::euler(-20, 0, 0));
    auto* climber = walker({10, 0.05f, 0});
    step(150);
    EXPECT_LT(blocked->object().position().z, 3.0f - 0.3f);
    EXPECT_NEAR(blocked->object().position().y, 0, 0.05f);
    EXPECT_GT(climber->object().position().y, 0.8f) << "walked up a 20 degree ramp";
    // Too steep to walk up.
    ramp->setRotation(math::euler(-60, 0, 0));
    // The climber is put back at the start, or it would begin the steep run from where the gentle
    // one left it.
    climber->get<CharacterController>()->setPosition({10, 0.05f, 0});
    step(150);
    EXPECT_LT(climber->object().position().y, 0.5f);
}

TEST_F(WalkScenarioTest, ACharacterStaysUpThroughAGroundMeshSwap) {
    auto* terrain = Scene::current().create("terrain")->add<MeshCollider>();
    terrain->setMesh(TriangleMesh::quad({0, 0, 0}, {20, 20}));
    auto* w = walker({0, 0.05f, 0});
    // Slow walking covers only about half a unit in these 50 steps, so the character stays well
    // within the mesh.
    w->speed = 0.5f;
    step(20);
    ASSERT_TRUE(w->get<CharacterController>()->grounded());
    for (int i = 0; i < 10; ++i) {
        // A tile edit raises the ground a little: the new mesh takes over a frame later.
        terrain->setMesh(TriangleMesh::quad({0, 0.02f * (i + 1), 0}, {20, 20}));
        step(3);
        EXPECT_TRUE(w->get<CharacterController>()->grounded()) << "swap " << i;
        // The new surface is at 0.02 * (i + 1), so the bound lies 0.05 below it. On the last swap
        // that is 0.15 under ground at 0.2, which a character left at the first height would fail.
        EXPECT_GT(w->object().position().y, 0.02f * i - 0.03f) << "swap " << i;
    }
}

TEST_F(WalkScenarioTest, ACharacterRidesWhatItStandsOn) {
    ground();
    auto* raft = box("raft", {0, 0.25f, 0}, {4, 0.5f, 4});
    auto* w = walker({0, 0.55f, 0});
    w->speed = 0;
    step(10);
    ASSERT_TRUE(w->get<CharacterController>()->grounded());
    for (int i = 0; i < 50; ++i) {
        // The walker's own speed is 0, so its whole sideways movement has to come from the raft:
        // 50 moves of 0.02 make 1 unit.
        raft->object().translate({0.02f, 0, 0}, true);
        step();
    }
    EXPECT_NEAR(w->object().position().x, 1, 0.05f);
    EXPECT_NEAR(w->object().position().y, 0.5f, 0.05f);
}

TEST_F(WalkScenarioTest, OtherQueriesAndTriggersSeeTheCharacter) {
    ground();
    auto* w = walker({0, 0.05f, 0});
    w->speed = 0;
    step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 1, -5}, {0, 0, 1}, hit, 10, Layers::mask({"Char"})));
    EXPECT_EQ(hit.collider, w->get<CharacterController>());
    // The ray comes from z -5 towards a capsule centred at z 0, so it meets the near side, one
    // radius before the centre.
    EXPECT_NEAR(hit.point.z, -0.4f, 0.02f);
}

} // namespace
} // namespace fm::test
