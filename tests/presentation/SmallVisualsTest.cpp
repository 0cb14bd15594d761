/*
 * Checks that poses drawn from a position's seed repeat, and that an object is hidden once the
 * camera is behind its sign.
 */
#include "PresentationFixture.h"

#include "engine/math/Random.h"
#include "presentation/effects/SmallVisuals.h"

namespace fm::test {
namespace {

using SmallVisualsTest = PresentationTest;

float yawOfFlowerAt(vec3 at) {
    Object* o = Scene::current().create("Flower");
    o->setPosition(at);
    auto* b = o->add<SetRandomRotationForFood>();
    b->isFood = false;
    b->isFlower = true;
    b->setToRandomRotation = o;
    // The fields are set after the component was added, so it is switched off and on to make its
    // enabling work run with them.
    b->setEnabled(false);
    b->setEnabled(true);
    return o->eulerAngles().y;
}

TEST_F(SmallVisualsTest, SeededPosesAgreeForTheSamePosition) {
    EXPECT_FLOAT_EQ(yawOfFlowerAt({3.5f, 0, 7.25f}), yawOfFlowerAt({3.5f, 0, 7.25f}));

    Object* o = Scene::current().create("Rock");
    o->setPosition({0, 4, 0});
    o->add<randomRotationOnObject>();
    // Adding the component must leave the shared generator seeded with 0 and one draw on.
    // Replaying that seed and draw gives both the expected yaw and the same next value. The yaw is
    // compared within one turn: 500 would read as 140.
    float next = Random::value();
    Random::seed(0);
    float yaw = Random::range(0.0f, 720.0f);
    EXPECT_FLOAT_EQ(Random::value(), next) << "the generator carries on from the seed 0";
    float got = o->localEulerAngles().y;
    EXPECT_NEAR(std::fmod(yaw, 360.0f), got, 1e-2f);
}

TEST_F(SmallVisualsTest, HiddenFromBehindOnlyAfterTheFirstFrame) {
    rigObject->setPosition({0, 0, -20});
    step();
    Object* sign = Scene::current().create("Sign");
    sign->setPosition({0, 0, 0});
    Object* face = Scene::current().create("Face");
    auto* b = sign->add<InvisibleFromBehind>();
    b->gameObjectsToHide.push_back(face);
    b->setEnabled(false);
    b->setEnabled(true);
    EXPECT_TRUE(face->activeSelf()) << "nothing is hidden on the enabling frame";
    step(2);
    EXPECT_FALSE(face->activeSelf()) << "the camera is behind the sign";
}

} // namespace
} // namespace fm::test
