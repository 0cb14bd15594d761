/*
 * Steps small scenes through the physics engine and checks what bodies, colliders, triggers and
 * joints do. Tests build their scene from the fixture's ground, box and ball or by hand, advance
 * it with step, and read the result from transforms, velocities, ray casts and overlaps.
 * Behaviours attached to the objects record or act on the events they hear. Many checks depend on
 * when a change counts: impulses and pending moves show at once, while transforms, replaced meshes
 * and destroyed objects catch up on a later step. Expected numbers follow from a step of 0.02
 * seconds and ordinary gravity.
 */
#include "PhysicsFixture.h"

#include "engine/math/Maths.h"
#include "engine/physics/Joint.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Registry.h"

namespace fm::test {
namespace {

class PhysicsBodyTest : public PhysicsFixture {};

/// Counts what a collider's object hears.
class Listener : public Behaviour {
public:
    // What was heard, in order, so tests can compare whole sequences and not just counts.
    std::vector<std::string> heard;
    // Below zero means no hit so far, which lets a true speed of zero still count as the first.
    float firstSpeed = -1;
    void onTriggerEnter(Collider& c) override { heard.push_back("enter " + c.object().name); }
    // A stay may come on each step, so repeats in a row are folded into one entry. Without that,
    // the expected lists would depend on how many steps a test takes.
    void onTriggerStay(Collider& c) override {
        if (heard.empty() || heard.back() != "stay " + c.object().name) heard.push_back("stay " + c.object().name);
    }
    void onTriggerExit(Collider& c) override { heard.push_back("exit " + c.object().name); }
    // The object named is the other one in the contact. Only the first impact sets the speed, as
    // later contacts while resting would overwrite it with smaller ones.
    void onCollision(const Collision& c) override {
        heard.push_back("hit " + c.object->name);
        if (firstSpeed < 0) firstSpeed = c.relativeSpeed();
    }
};
REGISTER_BEHAVIOUR(Listener)

TEST_F(PhysicsBodyTest, AFallingBodyLandsAndRestsWithZeroVelocity) {
    ground();
    auto* b = ball("ball", {0, 3, 0});
    auto* heard = b->object().add<Listener>();
    // Ten steps are 0.2 seconds, enough for a fall speed of nearly 2.
    step(10);
    EXPECT_LT(b->velocity().y, -1);
    EXPECT_LT(b->object().position().y, 3);
    step(150);
    EXPECT_NEAR(b->object().position().y, 0.5f, 0.05f);
    // Compared exactly, not within a tolerance, so a leftover drift of a sleeping body would fail.
    EXPECT_EQ(b->velocity(), glm::vec3(0)) << "a resting body reports exactly zero";
    EXPECT_TRUE(b->sleeping());
    // The body is asleep by now, and nothing touches it directly: removing what it rests on has to
    // wake it. Five steps of falling then give a speed of about 1.
    Scene::current().findByName("ground")->get<BoxCollider>()->setEnabled(false);
    step(5);
    EXPECT_LT(b->velocity().y, -0.5f) << "woken when the ground went";
    ASSERT_FALSE(heard->heard.empty());
    EXPECT_EQ(heard->heard.front(), "hit ground");
    EXPECT_GT(heard->firstSpeed, 0);
}

TEST_F(PhysicsBodyTest, TheMatrixLetsLayersPassThroughEachOther) {
    int water = Layers::byName("Water");
    box("pond", {0, -0.5f, 0}, {10, 1, 10}, water);
    // Its top is at -5, so a ball of radius 0.5 comes to rest with its middle at -4.5.
    box("bed", {0, -5.5f, 0}, {10, 1, 10});
    // Set after both boxes exist, so the rule must hold for colliders already in the scene.
    Layers::setCollides(0, water, false);
    auto* b = ball("ball", {0, 2, 0});
    step(150);
    EXPECT_NEAR(b->object().position().y, -4.5f, 0.1f) << "fell through the water onto the bed";
    // The matrix rules contacts only; a query goes by the mask it is given.
    EXPECT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 20, Layers::bit(water))) << "queries still see the water";
}

TEST_F(PhysicsBodyTest, ContactsCarryTheRelativeSpeedOfTheImpact) {
    ground();
    auto* b = ball("ball", {0, 5, 0});
    // A control far from the fall: its listener must stay silent, so events reach only the objects
    // that touch.
    auto* heard = box("ground2", {30, -0.5f, 0}, {1, 1, 1})->object().add<Listener>();
    auto* groundHeard = Scene::current().findByName("ground")->add<Listener>();
    step(100);
    ASSERT_FALSE(groundHeard->heard.empty());
    EXPECT_EQ(groundHeard->heard.front(), "hit ball");
    // Falling 4.5 m gives about 9.4 m/s.
    EXPECT_NEAR(groundHeard->firstSpeed, 9.4f, 1.0f);
    EXPECT_TRUE(heard->heard.empty());
    (void)b;
}

TEST_F(PhysicsBodyTest, MovesInOneStepAddUpKeepVelocityAndStopAtWalls) {
    ground();
    box("wall", {0, 1, 3}, {4, 2, 0.2f});
    auto* b = ball("ball", {0, 0.5f, 0});
    b->useGravity = false;
    step();
    b->setVelocity({0, 0, 0.5f});
    // The body's own position already includes a pending move, so the second call builds on the
    // first and both arrive in one step.
    b->movePosition(b->position() + glm::vec3(1, 0, 0));
    b->movePosition(b->position() + glm::vec3(0, 1, 0));
    // Read before any step: the body reports where it is going, while its object's transform
    // follows only after the step below.
    EXPECT_NEAR(b->position().x, 1, 1e-4);
    EXPECT_NEAR(b->position().y, 1.5f, 1e-4);
    step();
    EXPECT_NEAR(b->object().position().x, 1, 0.02f);
    EXPECT_NEAR(b->object().position().y, 1.5f, 0.02f);
    EXPECT_NEAR(b->velocity().z, 0.5f, 0.01f) << "the move keeps the velocity";
    b->setVelocity({0, 0, 0});
    // Ten units would end well beyond the wall if the body were simply placed there. The near face
    // is at 2.9, so a ball of radius 0.5 is held at about 2.4.
    b->movePosition(b->position() + glm::vec3(0, 0, 10));
    step(3);
    EXPECT_LT(b->object().position().z, 2.95f) << "the move stopped at the wall";
    EXPECT_GT(b->object().position().z, 2.0f);
}

TEST_F(PhysicsBodyTest, AMoveThatMeetsAFaceAtASlantRunsOnAlongIt) {
    // A wall met at a slant, and the corner of something low (its top a little above the body's
    // foot, turned so that the corner points at the body, which touches it): pushed on, the body runs
    // along what it met instead of standing stuck, and not into it.
    ground();
    box("wall", {0, 1, 3}, {40, 2, 0.2f});
    Object* low = box("low", {10, 0.1f, 1.2f}, {1.4f, 0.2f, 1.4f})->objectPtr();
    // Turned by 45 degrees, its half diagonal is about 0.99, which puts the corner at a z of about
    // 0.21, right in front of the ball.
    low->setRotation(math::euler(0, 45, 0));
    const struct {
        const char* what;
        glm::vec3 from, push;
        // For the wall it is the face at 2.9 less the ball's radius, 2.4, and the ball starts 0.05
        // short of that.
        float nearestZ; // the body's middle stays this side of the face
    } cases[] = {{"wall", {-5, 0.5f, 2.35f}, {0.1f, 0, 0.1f}, 2.9f - 0.5f},
                 {"low corner", {10, 0.5f, -0.3f}, {0.12f, 0, 0.06f}, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* b = ball("ball", c.from);
        b->useGravity = false;
        step();
        // The furthest point over all steps is kept, so sinking in for a moment and being pushed
        // out again would count as well.
        float furthest = c.from.z;
        for (int i = 0; i < 20; ++i) {
            // Twenty pushes ask for 2 units along the wall and 2 into it. More than 1.2 of the
            // first must come through, and none of the second beyond the face.
            b->movePosition(b->position() + c.push);
            step();
            furthest = std::max(furthest, b->object().position().z);
        }
        EXPECT_GT(b->object().position().x - c.from.x, 1.2f) << "ran on along what it met";
        EXPECT_LT(furthest, c.nearestZ + 0.01f) << "and not into it";
        // Nor may it climb over the low corner or be pressed into the ground.
        EXPECT_NEAR(b->object().position().y, c.from.y, 0.01f);
        b->object().destroy();
        // Lets the destruction take hold before the next case makes a ball of the same name.
        step();
    }
}

TEST_F(PhysicsBodyTest, SwitchesFreezingAndForcesBehave) {
    auto* b = ball("ball", {0, 10, 0});
    b->mass = 2;
    step();
    b->useGravity = false;
    // The first step ran with gravity on, so the speed it gave is taken away before measuring.
    b->setVelocity({0, 0, 0});
    step(5);
    EXPECT_EQ(b->velocity(), glm::vec3(0));
    b->addForce({0, 4, 0}, ForceMode::Impulse);
    // 4 / 2 = 2, read without a step between: the change in velocity is immediate.
    EXPECT_NEAR(b->velocity().y, 2, 1e-4) << "an impulse divides by mass";
    b->addForce({0, 4, 0}, ForceMode::VelocityChange);
    // Adds to what is there: 2 + 4 = 6, with the mass left out.
    EXPECT_NEAR(b->velocity().y, 6, 1e-4) << "a velocity change does not";
    // Frozen on y alone. The velocity of 5 upwards must come to nothing, while 1 along x over five
    // steps moves the body by about 0.1.
    b->constraints = FreezePositionY;
    b->setVelocity({1, 5, 0});
    float y = b->object().position().y;
    step(5);
    EXPECT_NEAR(b->object().position().y, y, 1e-4);
    EXPECT_GT(b->object().position().x, 0.05f);
    b->kinematic = true;
    b->constraints = FreezeNone;
    // One step lets the switch to kinematic take effect before the transform is moved by hand.
    step();
    b->object().setPosition({0, 20, 0});
    step(5);
    EXPECT_NEAR(b->object().position().y, 20, 1e-4) << "kinematic bodies follow their transform";
    // Back to a simulated body, it must start to fall from where the transform had put it.
    b->kinematic = false;
    b->useGravity = true;
    step(5);
    EXPECT_LT(b->object().position().y, 20);
}

TEST_F(PhysicsBodyTest, InterpolatedBodiesAreDrawnBetweenSteps) {
    auto* b = ball("ball", {0, 10, 0});
    b->interpolate = true;
    step(10);
    std::vector<float> heights;
    for (int i = 0; i < 4; ++i) {
        // The transform is drawn between two simulated poses, so it changes even in frames in
        // which no step falls due.
        Engine::frame(0.01f);
        heights.push_back(b->object().position().y);
    }
    // Frames of half a step each: every frame shows a new height, not every other one.
    for (int i = 1; i < 4; ++i) EXPECT_LT(heights[i], heights[i - 1]);
    // Velocity belongs to the simulation: ten steps of falling give about 2.
    EXPECT_LT(b->velocity().y, -1) << "the simulation itself is not slowed";
}

TEST_F(PhysicsBodyTest, AKinematicPlatformMovedByItsTransformCarriesWhatRestsOnIt) {
    auto* platform = box("platform", {0, 0, 0}, {6, 0.5f, 6});
    auto* rider = platform->object().add<Rigidbody>();
    // Without this the platform would fall, and its transform would not be the one in charge.
    rider->kinematic = true;
    Object* crate = Scene::current().create("crate");
    crate->setPosition({0, 0.75f, 0});
    crate->add<BoxCollider>();
    crate->add<Rigidbody>();
    // Settles the crate first. The platform's top is at 0.25, so the middle of a one-unit crate
    // lies at 0.75.
    step(30);
    for (int i = 0; i < 50; ++i) {
        // 0.02 a step for 50 steps makes one unit. The engine has to see this as motion at a
        // speed, for a platform merely put in a new place each time would slide out from under the
        // crate.
        platform->object().translate({0.02f, 0, 0}, true);
        step();
    }
    // Half the platform's way is enough, since the crate may slip a little while it is picked up
    // to speed.
    EXPECT_GT(crate->position().x, 0.5f);
    EXPECT_NEAR(crate->position().y, 0.75f, 0.1f);
}

TEST_F(PhysicsBodyTest, TheStepCanChangeWhilePlaying) {
    auto* b = ball("ball", {0, 100, 0});
    step(25);
    // 25 steps of 0.02 seconds, falling from rest.
    float halfSecond = 100 - b->object().position().y;
    Time::setFixedDelta(0.01f);
    float y = b->object().position().y;
    // The second fall has to start from rest too, or the speed already gained would make it
    // longer.
    b->setVelocity({0, 0, 0});
    step(25);
    // Both falls must cover the same time: half a second is 25 steps of 0.02 but 50 steps of 0.01.
    EXPECT_NEAR(y - b->object().position().y, halfSecond, 0.1f) << "the same fall per second at a finer step";
    b->useGravity = false;
    b->setVelocity({0, 0, 0});
    b->moveRotation(math::euler(0, 90, 0));
    step();
    // A quarter turn about y takes forward from z to x, and one step completes it.
    EXPECT_NEAR(b->object().forward().x, 1, 1e-3);
    b->setAngularVelocity({0, 1, 0});
    step(10);
    // Still near 1 after ten steps, with a little room for damping.
    EXPECT_NEAR(b->angularVelocity().y, 1, 0.1f);
}

TEST_F(PhysicsBodyTest, BodiesFollowAMovingParent) {
    // Has no body itself, so the simulation learns of its movement only through the child's
    // transform.
    Object* boat = Scene::current().create("boat");
    auto* b = ball("crate", {0, 0, 0});
    b->useGravity = false;
    b->object().setParent(boat);
    step();
    // The crate's local position is untouched, yet its world position changes and the body must go
    // along with it and not pull the object back.
    boat->setPosition({10, 0, 0});
    step();
    EXPECT_NEAR(b->object().position().x, 10, 1e-3);
    // Now the child is moved within the parent: local z of 2 on a boat at x 10 gives (10, 0, 2).
    b->object().setLocalPosition({0, 0, 2});
    step();
    EXPECT_NEAR(b->object().position().z, 2, 1e-3);
    EXPECT_NEAR(b->object().position().x, 10, 1e-3);
}

TEST_F(PhysicsBodyTest, TriggersReportEnterStayExitAndWhatIsAlreadyInside) {
    auto* zone = box("zone", {0, 0, 0}, {2, 2, 2});
    zone->isTrigger = true;
    auto* heard = zone->object().add<Listener>();
    auto* b = ball("ball", {5, 0, 0});
    b->useGravity = false;
    auto* ballHeard = b->object().add<Listener>();
    step();
    EXPECT_TRUE(heard->heard.empty());
    b->object().setPosition({0, 0, 0});
    step(2);
    // The first step brings the enter and the second the stay.
    EXPECT_EQ(heard->heard, (std::vector<std::string>{"enter ball", "stay ball"}));
    // Both objects are told, each with the name of the other.
    EXPECT_EQ(ballHeard->heard.front(), "enter zone");
    EXPECT_TRUE(Physics::overlapSphere({5, 5, 5}, 0.1f).empty()) << "triggers do not block";
    b->object().setPosition({5, 0, 0});
    step();
    EXPECT_EQ(heard->heard.back(), "exit ball");
    // A hit box opened on something already inside reports it.
    b->object().setPosition({0, 0, 0});
    // Switched off before the next step, so the ball's arrival is not heard as an entry in the
    // usual way.
    zone->setEnabled(false);
    step();
    // Drops what the earlier steps left in the log, so the list below holds only what switching on
    // brings.
    heard->heard.clear();
    zone->setEnabled(true);
    step();
    EXPECT_EQ(heard->heard, (std::vector<std::string>{"enter ball"}));
    // A static box inside a static trigger is seen too.
    box("post", {0, 0, 0.5f}, {0.2f, 0.2f, 0.2f});
    step();
    // Neither the post nor the zone has a Rigidbody, so this meeting must be found without a
    // moving body to prompt it.
    EXPECT_EQ(heard->heard.back(), "enter post");
}

TEST_F(PhysicsBodyTest, TriggersHearChangesAroundThemThatMoveNoBody) {
    // Each of these changes what a still trigger touches while the things near it keep their poses.
    auto* zone = box("zone", {0, 0, 0}, {2, 2, 2});
    zone->isTrigger = true;
    auto* heard = zone->object().add<Listener>();
    // A body reaching past the trigger, its part off to one side.
    auto* cart = ball("cart", {0, 0, 5}, 0.2f);
    cart->useGravity = false;
    Object* arm = Scene::current().create("arm", &cart->object());
    // Puts the arm at z = 5 - 10 = -5, beyond the trigger, with the cart on the other side. A box
    // drawn round the whole body would cover the trigger although no part touches it, so nothing
    // may be heard.
    arm->setLocalPosition({0, 0, -10});
    arm->add<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    step(3);
    EXPECT_TRUE(heard->heard.empty());

    // World z becomes 5 - 5 = 0, the middle of the trigger, while the cart's own pose stays as it
    // was.
    arm->setLocalPosition({0, 0, -5});
    step();
    EXPECT_EQ(heard->heard, (std::vector<std::string>{"enter arm"})) << "a part moved within its still body";
    box("post", {0.5f, 0, 0}, {0.2f, 0.2f, 0.2f});
    step();
    EXPECT_EQ(heard->heard.back(), "enter post");
    // Lets the entry pass into steady staying before the log is cleared.
    step(3);
    heard->heard.clear();
    const int water = Layers::byName("Water");
    Layers::setCollides(0, water, false);
    // The post stays where it is and only its layer changes, so the trigger must drop it by the
    // matrix and not by distance.
    Scene::current().findByName("post")->setLayer(water);
    step();
    // The arm, still inside, goes on staying, and its stay is heard ahead of the post's exit.
    EXPECT_EQ(heard->heard, (std::vector<std::string>{"stay arm", "exit post"})) << "a layer it does not meet";
}

TEST_F(PhysicsBodyTest, ATriggerLongAmongStillThingsHearsWhatComesAndGoes) {
    // After many quiet steps the trigger no longer searches round itself each step; whatever then
    // arrives or leaves by any road must still be heard, on the step it happens.
    auto* zone = box("zone", {0, 0, 0}, {2, 2, 2});
    zone->isTrigger = true;
    auto* heard = zone->object().add<Listener>();
    // Spans x from 2.5 to 3.5, near the trigger's edge at 1 but clear of it.
    box("wall", {3, 0, 0}, {1, 2, 2});
    auto* b = ball("ball", {8, 0, 0});
    b->useGravity = false;
    // Three seconds of quiet, with the ball and the wall close by but outside.
    step(150);
    EXPECT_TRUE(heard->heard.empty());
    b->teleport({0, 0, 0});
    step();
    EXPECT_EQ(heard->heard, (std::vector<std::string>{"enter ball"})) << "a still body put inside";
    // Quiet again, this time with something inside: a leaving must be noticed as surely as an
    // arrival.
    step(150);
    b->teleport({8, 0, 0});
    step();
    EXPECT_EQ(heard->heard.back(), "exit ball");
    // The wall has no body, so only the change to its transform can tell the trigger.
    Scene::current().findByName("wall")->setPosition({0.5f, 0, 0});
    step();
    EXPECT_EQ(heard->heard.back(), "enter wall") << "a still solid moved into it";
    step(30);
    // Resized and moved away between two steps: both changes together must give an exit on the
    // next one.
    Scene::current().findByName("wall")->get<BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
    Scene::current().findByName("wall")->setPosition({3, 0, 0});
    step();
    EXPECT_EQ(heard->heard.back(), "exit wall");
}

/// Switches off whatever enters it: a pick-up that swallows the thing.
class Swallower : public Behaviour {
public:
    // Changes the collider while events are still being handed out, so later events may concern
    // one that is already off.
    void onTriggerEnter(Collider& c) override { c.setEnabled(false); }
};
REGISTER_BEHAVIOUR(Swallower)

TEST_F(PhysicsBodyTest, CollidersSwitchedOffInsideATriggerCallbackAreSafe) {
    // Two triggers in the same place, so the second may be due an event for a collider the first
    // has just switched off.
    for (const char* name : {"first", "second"}) {
        auto* zone = box(name, {0, 0, 0}, {3, 3, 3});
        zone->isTrigger = true;
        zone->object().add<Swallower>();
    }
    auto* b = ball("ball", {0, 0, 0});
    b->useGravity = false;
    // A second collider on the same body, so that each has to be swallowed by itself.
    b->object().add<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    step(3);
    EXPECT_FALSE(b->object().get<SphereCollider>()->enabled());
    EXPECT_FALSE(b->object().get<BoxCollider>()->enabled());
    // Looks through all layers but ignores triggers, so the two zones do not count and nothing
    // solid may be left.
    EXPECT_FALSE(Physics::checkSphere({0, 0, 0}, 0.1f, ~0u, Triggers::Ignore));
}

/// Listens only for leaving: its entering and staying hooks are the base's empty ones.
class ExitOnly : public Behaviour {
public:
    int exits = 0;
    void onTriggerExit(Collider&) override { ++exits; }
};
REGISTER_BEHAVIOUR(ExitOnly)

TEST_F(PhysicsBodyTest, AListenerOfOneEventHearsItAfterTheOthersWentUnheard) {
    auto* zone = box("zone", {0, 0, 0}, {2, 2, 2});
    zone->isTrigger = true;
    auto* heard = zone->object().add<ExitOnly>();
    auto* b = ball("ball", {0, 0, 0});
    b->useGravity = false;
    // Enter and stays pass with nobody overriding them. The overlap must be remembered all the
    // same, or the exit below would have nothing to end.
    step(5);
    b->object().setPosition({5, 0, 0});
    step();
    EXPECT_EQ(heard->exits, 1);
}

TEST_F(PhysicsBodyTest, AColliderBelongsToTheBodyAboveItAsTheHierarchyChanges) {
    auto* part = box("part", {0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(part->attachedRigidbody(), nullptr);
    Object* cart = Scene::current().create("cart");
    auto* body = cart->add<Rigidbody>();
    // Checked straight after the change, with no step: the link to a body must follow the
    // hierarchy at once.
    part->object().setParent(cart);
    EXPECT_EQ(part->attachedRigidbody(), body) << "put under a body";
    part->object().setParent(nullptr);
    EXPECT_EQ(part->attachedRigidbody(), nullptr) << "taken out again";
    auto* own = part->object().add<Rigidbody>();
    EXPECT_EQ(part->attachedRigidbody(), own) << "a body added to its own object";
    own->destroy();
    // Destroying, unlike reparenting, is given a step to take effect before the check.
    step();
    EXPECT_EQ(part->attachedRigidbody(), nullptr) << "its body destroyed";
}

/// A level grid of n x n cells over 10 x 10 units at height `y`: 2n² triangles, so many that the
/// collider bakes their tree on a worker, as it does a chunk's ground.
std::shared_ptr<TriangleMesh> grid(float y, int n = 20) {
    // With the default of 20 cells there are 21 * 21 = 441 corners and 800 triangles.
    auto mesh = std::make_shared<TriangleMesh>();
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) mesh->positions.push_back({-5 + 10.0f * x / n, y, -5 + 10.0f * z / n});
    // Corners lie row by row with n + 1 to a row, so with 20 cells at(0, 1) is 21.
    const auto at = [n](int x, int z) { return static_cast<std::uint32_t>(z * (n + 1) + x); };
    // Two triangles to a cell, sharing a diagonal and wound the same way, so that their faces
    // point up towards the rays cast down on them.
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            mesh->indices.insert(mesh->indices.end(),
                                 {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)});
    return mesh;
}

TEST_F(PhysicsBodyTest, LargeMeshesBakedAheadCollideFromTheirFrameAtTheScaleTheyAreBuiltAt) {
    Object* o = Scene::current().create("ground");
    auto* mesh = o->add<MeshCollider>();
    RaycastHit hit;
    // A miss gives -100, far from any height used here, so it fails a comparison and cannot pass
    // for ground.
    const auto heightAt = [&](glm::vec3 from) {
        return Physics::raycast(from, {0, -1, 0}, hit, 50) ? hit.point.y : -100.0f;
    };
    mesh->setMesh(grid(0));
    EXPECT_NEAR(heightAt({3, 5, 3}), 0, 1e-3) << "a first mesh collides at once";
    mesh->setMesh(grid(1));
    EXPECT_NEAR(heightAt({3, 5, 3}), 0, 1e-3) << "the old shape keeps colliding this frame";
    step();
    EXPECT_NEAR(heightAt({3, 5, 3}), 1, 1e-3) << "the new one takes over the next frame";
    // Scaled after its tree was baked: the shape is built at the scale the object has when it is taken.
    mesh->setMesh(grid(2));
    // The scale comes after setMesh, so a shape fixed at the earlier scale would lie at 2. The
    // right height is 2 * 2 = 4, and the ray at x and z of 8 hits only because the grid now
    // reaches 10.
    o->setLocalScale({2, 2, 2});
    step();
    EXPECT_NEAR(heightAt({8, 10, 8}), 4, 1e-3);
    // A mesh replaced again before its frame came is never taken; the last one is.
    mesh->setMesh(grid(3));
    mesh->setMesh(grid(4));
    step();
    // Height 4 at scale 2 is 8. If the mesh in between had been taken, this would be 6.
    EXPECT_NEAR(heightAt({8, 20, 8}), 8, 1e-3);
}

TEST_F(PhysicsBodyTest, MeshReplacementTakesOverAFrameLaterAndDestroyingRemovesIt) {
    Object* o = Scene::current().create("terrain");
    auto* mesh = o->add<MeshCollider>();
    auto low = TriangleMesh::quad({0, 0, 0}, {10, 10});
    mesh->setMesh(low);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-3);
    auto high = TriangleMesh::quad({0, 1, 0}, {10, 10});
    mesh->setMesh(high);
    // A ray must still hit between the two meshes, or a body standing there would drop through for
    // a frame.
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-3) << "the old shape keeps colliding this frame";
    step();
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1, 1e-3);
    // Replacing with no mesh at all is a replacement too: the shape goes a frame later.
    mesh->setMesh(nullptr);
    EXPECT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit));
    step();
    EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit)) << "a mesh replaced by none keeps colliding";
    mesh->setMesh(high);
    // Brings the shape back before the second collider joins.
    step();
    // Two colliders on different layers share one mesh; destroying it removes both shapes.
    auto* other = Scene::current().create("water")->add<MeshCollider>();
    other->object().setLayer(Layers::byName("Water"));
    other->setMesh(high);
    // One hit for each collider, although they share the triangles.
    EXPECT_EQ(Physics::overlapSphere({0, 1, 0}, 0.1f).size(), 2u);
    high->destroy();
    // No step comes between: destroying the mesh takes the shapes out at once, unlike replacing
    // it.
    EXPECT_TRUE(Physics::overlapSphere({0, 1, 0}, 0.1f).empty());
    // Triangles taken from a drawn mesh go when the drawn mesh is destroyed.
    auto drawn = std::make_shared<Mesh>();
    drawn->positions = {{-5, 3, -5}, {-5, 3, 5}, {5, 3, 5}, {5, 3, -5}};
    // The two halves of a square, split along its diagonal. The ray at (2, -2) falls in the
    // second, so taking only the first sub-mesh would miss it.
    drawn->subMeshes = {{0, 1, 2}, {0, 2, 3}};
    mesh->setMesh(TriangleMesh::of(*drawn));
    step(2);
    ASSERT_TRUE(Physics::raycast({2, 5, -2}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 3, 1e-3) << "both sub-meshes";
    // The collider holds triangles made from the drawn mesh, not that mesh itself, so the
    // destruction has to be passed on to them.
    drawn->destroy();
    step();
    // The mask keeps to layer 0, where this collider is, and the step has given the removal time
    // to happen.
    EXPECT_FALSE(Physics::raycast({2, 5, -2}, {0, -1, 0}, hit, 10, Layers::bit(0)));
}

} // namespace
} // namespace fm::test

namespace fm::test {
namespace {

TEST_F(PhysicsBodyTest, JointsHoldLimbsAndRestoreTheirAnchors) {
    auto* torso = ball("torso", {0, 5, 0});
    // Holds the torso in place, so distances can be measured from the fixed point (0, 5, 0).
    torso->kinematic = true;
    auto* arm = ball("arm", {1, 5, 0}, 0.3f);
    auto* hinge = arm->object().add<HingeJoint>();
    hinge->connectedBody = torso;
    // Given in the arm's own space: one unit to the left of (1, 5, 0) is the torso's middle.
    hinge->anchor = {-1, 0, 0};
    // Turning about z leaves the arm free to swing only in the plane of x and y.
    hinge->axis = {0, 0, 1};
    step(100);
    EXPECT_TRUE(hinge->active());
    // The arm swings down about the anchor at the torso, staying one unit away from it.
    glm::vec3 p = arm->object().position();
    EXPECT_NEAR(glm::length(p - glm::vec3(0, 5, 0)), 1, 0.05f);
    EXPECT_LT(p.y, 4.5f);
    EXPECT_NEAR(p.z, 0, 0.02f) << "the hinge keeps it in its plane";
    hinge->restoreAnchor();
    // Back at the place the arm was created, without a step between, although it has been swinging
    // for two seconds.
    EXPECT_NEAR(arm->object().position().x, 1, 1e-4);
    EXPECT_NEAR(arm->object().position().y, 5, 1e-4);
    // A cone joint also holds; destroying the torso frees the arm without a fault.
    auto* leg = ball("leg", {0, 4, 0}, 0.3f);
    auto* cone = leg->object().add<ConeJoint>();
    cone->connectedBody = torso;
    // One unit above a leg at height 4 is again the torso's middle.
    cone->anchor = {0, 1, 0};
    // Points down along the leg, the way it hangs.
    cone->axis = {0, -1, 0};
    step(50);
    EXPECT_NEAR(glm::length(leg->object().position() - glm::vec3(0, 5, 0)), 1, 0.05f);
    torso->object().destroy();
    step(20);
    // The joint must notice that its other body has gone and let go, after which the leg falls
    // below where it hung.
    EXPECT_FALSE(cone->active());
    EXPECT_LT(leg->object().position().y, 4);
}

} // namespace
} // namespace fm::test
