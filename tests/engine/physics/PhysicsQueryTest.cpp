/*
 * Builds small sets of colliders and asks the Physics queries about them: rays, sphere casts,
 * overlaps and point-like sphere checks. Expected distances follow from each box's centre and half
 * its size. Several tests query without stepping first, since a moved, disabled or new collider
 * must be seen at once, while edited fields such as size or radius are followed by a step(). The
 * last test covers the layer names and the collision matrix, which the fixture resets before each
 * test.
 */
#include "PhysicsFixture.h"

namespace fm::test {
namespace {

class PhysicsQueryTest : public PhysicsFixture {};

TEST_F(PhysicsQueryTest, RaysFindTheNearestColliderOfTheMask) {
    ground();
    // Centred at z 5 and 2 deep, the water starts at z 4, so a ray from z 0 meets it 4 units along
    // and its face points back along -z.
    auto* water = box("water", {0, 1, 5}, {2, 2, 2}, Layers::byName("Water"));
    water->isTrigger = true;
    auto* wall = box("wall", {0, 1, 10}, {4, 2, 1});
    RaycastHit hit;
    // The direction has length 5, yet the distance below is 4 in world units, not 0.8 multiples of
    // the direction.
    ASSERT_TRUE(Physics::raycast({0, 1, 0}, {0, 0, 5}, hit)) << "an unnormalised direction still casts";
    EXPECT_EQ(hit.collider, water) << "queries see water volumes, which are triggers";
    EXPECT_NEAR(hit.distance, 4, 1e-3);
    EXPECT_NEAR(hit.point.z, 4, 1e-3);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3);
    // The water is skipped in two separate ways, first as a trigger and then by its layer bit.
    // Either one must let the ray go on to the wall behind.
    ASSERT_TRUE(Physics::raycast({0, 1, 0}, {0, 0, 1}, hit, 100, ~0u, Triggers::Ignore));
    EXPECT_EQ(hit.collider, wall);
    ASSERT_TRUE(Physics::raycast({0, 1, 0}, {0, 0, 1}, hit, 100, ~Layers::mask({"Water"})));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_EQ(hit.owner<BoxCollider>(), wall);
    // 3.5 ends the ray half a unit before the water's face at z 4.
    EXPECT_FALSE(Physics::raycast({0, 1, 0}, {0, 0, 1}, 3.5f)) << "max distance";
    EXPECT_FALSE(Physics::raycast({0, 1, 0}, {0, 0, 0})) << "a zero direction hits nothing";
    // The ray starts at y 5 and the ground's top is at y 0, so a length of 10 is enough.
    EXPECT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit, 10, Layers::mask({"Default"})));
    EXPECT_NEAR(hit.point.y, 0, 1e-3);
    // The two hits are the water and the wall; the ground's top lies a full unit below this ray.
    EXPECT_EQ(Physics::raycastAll({0, 1, 0}, {0, 0, 1}).size(), 2u);
}

TEST_F(PhysicsQueryTest, CastsIgnoreAColliderTheyStartInside) {
    // This box spans -1 to 1 on each axis, so the casts from the origin begin inside it and must
    // pass out without reporting it.
    box("around", {0, 0, 0}, {2, 2, 2});
    auto* far = box("far", {0, 0, 6}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, far);
    ASSERT_TRUE(Physics::linecast({0, 0, 0}, {0, 0, 10}, hit));
    EXPECT_EQ(hit.collider, far);
    EXPECT_NEAR(hit.distance, 5, 1e-3);
    // The sphere's centre stops one radius before the face at z 5, so the distance is 5 - 0.5 =
    // 4.5, where the line above gave 5.
    ASSERT_TRUE(Physics::sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, far);
    EXPECT_NEAR(hit.distance, 4.5f, 0.05f);
    // The line ends at z 4, one unit short of the far box, and the box around its start does not
    // count.
    EXPECT_FALSE(Physics::linecast({0, 0, 0}, {0, 0, 4}));
}

TEST_F(PhysicsQueryTest, QueriesSeeCollidersMovedThisFrame) {
    auto* b = box("mover", {0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(Physics::checkSphere({0, 0, 0}, 0.1f));
    b->object().setPosition({20, 0, 0});
    EXPECT_FALSE(Physics::checkSphere({0, 0, 0}, 0.1f)) << "moved without a physics step";
    EXPECT_TRUE(Physics::checkSphere({20, 0, 0}, 0.1f));
    // Field edits are seen from the next frame on.
    b->size = {10, 1, 1};
    step();
    // With a width of 10 the box at x 20 spans 15 to 25. At its old width it began at 19.5, so a
    // probe at x 16 hits only if the new size was picked up.
    EXPECT_TRUE(Physics::checkSphere({16, 0, 0}, 0.1f)) << "resized";
    b->setEnabled(false);
    EXPECT_FALSE(Physics::checkSphere({20, 0, 0}, 0.1f)) << "disabled";
    b->setEnabled(true);
    b->object().setLayer(3);
    step();
    // The old layer's bit must miss and the new one must hit, which shows that the collider left
    // layer 0 and was not just added to layer 3.
    EXPECT_FALSE(Physics::checkSphere({20, 0, 0}, 0.1f, Layers::bit(0)));
    EXPECT_TRUE(Physics::checkSphere({20, 0, 0}, 0.1f, Layers::bit(3)));
    b->destroy();
    step();
    EXPECT_FALSE(Physics::checkSphere({20, 0, 0}, 0.1f)) << "removed";
}

// Between full looks, a query picks up only the colliders whose objects moved: a move from above, one
// collider of two on an object, colliders gone from the middle of the list and a moved object
// destroyed must all still be seen as they are.
TEST_F(PhysicsQueryTest, QueriesSeeMovesFromAboveAfterCollidersComeAndGo) {
    // These boxes stay put for the whole test. The last one, at x 15, is probed later to show that
    // updates for moved objects leave it in place.
    for (int i = 0; i < 6; ++i) box("still", {float(i) * 3, 0, -10}, {1, 1, 1});
    Object* cart = Scene::current().create("cart");
    auto* gone = box("gone", {0, 0, 30}, {1, 1, 1});
    Object* wheel = Scene::current().create("wheel");
    wheel->setParent(cart);
    wheel->add<BoxCollider>()->size = {1, 1, 1};
    auto* second = wheel->add<SphereCollider>();
    second->radius = 0.5f;
    // The offset puts the sphere 4 units along z from the box on the same object, so the two
    // colliders can be probed separately.
    second->center = {0, 0, 4};
    step();
    EXPECT_TRUE(Physics::checkSphere({0, 0, 0}, 0.1f));
    // It was created after the still boxes and before the wheel's colliders, so its removal leaves
    // a gap between colliders that stay.
    gone->destroy();
    step();
    // There is no step() in this loop: each query must notice that the parent moved the wheel. The
    // probe at x - 10 is the previous position, starting with 0 on the first pass.
    for (float x : {10.0f, 20.0f, 30.0f}) {
        cart->setPosition({x, 0, 0});
        EXPECT_TRUE(Physics::checkSphere({x, 0, 0}, 0.1f)) << "the child's box follows its parent to " << x;
        EXPECT_TRUE(Physics::checkSphere({x, 0, 4}, 0.1f)) << "and so does its second collider";
        EXPECT_FALSE(Physics::checkSphere({x - 10, 0, 0}, 0.1f)) << "nothing is left behind";
    }
    EXPECT_TRUE(Physics::checkSphere({15, 0, -10}, 0.1f)) << "colliders that did not move stay";
    auto* mover = box("mover", {0, 0, 50}, {1, 1, 1});
    step();
    // The move and the destroy happen with no query or step between them, so the object is gone
    // before its new position is looked at.
    mover->object().setPosition({0, 0, 60});
    mover->object().destroy();
    step();
    EXPECT_FALSE(Physics::checkSphere({0, 0, 60}, 0.1f)) << "a moved object destroyed before the look";
    cart->setPosition({40, 0, 0});
    step();
    EXPECT_TRUE(Physics::checkSphere({40, 0, 4}, 0.1f));
}

TEST_F(PhysicsQueryTest, OverlapsListEachColliderOnceInCreationOrder) {
    auto* second = box("b", {1, 0, 0}, {1, 1, 1});
    auto* body = ball("a", {-1, 0, 0});
    body->useGravity = false;
    auto* extra = body->object().add<BoxCollider>();
    auto* far = box("c", {5, 0, 0}, {1, 1, 1});
    // The near faces of the first box and the ball are 0.5 from the origin, within the radius of
    // 1.2, while the far box starts at x 4.5.
    auto list = Physics::overlapSphere({0, 0, 0}, 1.2f);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], second);
    // The ball's sphere comes second although its object is named "a", because order follows
    // creation and not name.
    EXPECT_EQ(list[1], body->object().get<SphereCollider>());
    EXPECT_EQ(list[2], extra);
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, 1.2f, Layers::bit(4)).empty());
    // A long thin box reaches the far box only when turned toward it.
    glm::quat along = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
    // The sizes are half extents: 3 along z from a centre at z 3 reaches z 0, inside the far box.
    // The identity rotation is written with w first.
    EXPECT_EQ(Physics::overlapBox({5, 0, 3}, {0.1f, 0.1f, 3}, {1, 0, 0, 0}).size(), 1u);
    // Turned a quarter about y, the long side runs along x at z 3, well clear of the far box,
    // which ends at z 0.5.
    EXPECT_TRUE(Physics::overlapBox({5, 0, 3}, {0.1f, 0.1f, 3}, along).empty());
    EXPECT_EQ(Physics::overlapBox({5, 0, 0}, {0.2f, 0.2f, 0.2f}).front(), far);
}

TEST_F(PhysicsQueryTest, ShapesFollowScaleCentreAndDirection) {
    struct Case {
        const char* what;
        glm::vec3 probe;
        bool hit;
    };
    Object* o = Scene::current().create("scaled");
    // A radius of 1 under a scale of 2 acts as 2, so the probe at 1.8 hits, and the one at 2.2
    // misses even with its own radius of 0.05.
    o->setLocalScale({2, 2, 2});
    o->add<SphereCollider>()->radius = 1;
    Object* c = Scene::current().create("capsule");
    c->setPosition({10, 0, 0});
    auto* capsule = c->add<CapsuleCollider>();
    // Direction 0 is the x axis. The height of 6 includes the round ends, so the capsule reaches
    // from x 7 to 13 and the probes at 12.7 and 13.3 fall on either side of its tip.
    capsule->direction = 0;
    capsule->height = 6;
    capsule->radius = 0.5f;
    capsule->center = {0, 0, 2};
    capsule->isTrigger = true;
    const Case cases[] = {
        {"inside the doubled sphere", {1.8f, 0, 0}, true},
        {"outside it", {2.2f, 0, 0}, false},
        {"capsule lies along x", {12.7f, 0, 2}, true},
        {"past its end", {13.3f, 0, 2}, false},
        {"centre moves it", {10, 0, 0}, false},
    };
    for (auto& k : cases) EXPECT_EQ(Physics::checkSphere(k.probe, 0.05f), k.hit) << k.what;
    // The axis is at z 2, so the probe at z 0.5 is 1.5 away: outside the old radius of 0.5, inside
    // the new one of 2.
    capsule->radius = 2;
    step();
    EXPECT_TRUE(Physics::checkSphere({10, 0, 0.5f}, 0.05f)) << "a resized trigger capsule";
}

TEST_F(PhysicsQueryTest, LayersHaveNamesAndAMatrix) {
    EXPECT_EQ(Layers::byName("Default"), 0);
    EXPECT_EQ(Layers::byName("UI"), 5);
    EXPECT_EQ(Layers::byName("Char"), 8);
    EXPECT_GE(Layers::byName("Water"), 0);
    EXPECT_EQ(Layers::byName("nothing"), -1);
    Layers::setName(20, "Boat");
    // An unknown name adds no bit to the mask, although byName() answers -1 for it.
    EXPECT_EQ(Layers::mask({"Boat", "Char", "nothing"}), (1u << 20) | (1u << 8));
    // The pair is set as (8, 20) and read back as (20, 8), because the matrix is symmetric. Layer
    // 8 must still collide with itself.
    Layers::setCollides(8, 20, false);
    EXPECT_FALSE(Layers::collides(20, 8));
    EXPECT_EQ(Layers::collisionMask(8) & (1u << 20), 0u);
    EXPECT_TRUE(Layers::collides(8, 8));
}

} // namespace
} // namespace fm::test
