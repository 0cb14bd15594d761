// A creature's body shows how it turns and keeps a rhythm of its own: two of one kind play their idle
// from points of their own, and one turning leans into the turn ("Direction" eased toward the side it
// turns to), standing upright again once it goes straight.
#include "CreatureStage.h"
#include "animals/AnimalManager.h"
#include "animals/AnimateAnimalAI.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kHerd = 4;

/// How far the body leans to its right, in degrees (negative: to its left).
float leanRight(const AnimateAnimalAI& looks) {
    const vec3 up = looks.myAnim->object().rotation() * vec3(0, 1, 0);
    const vec3 right = looks.object().rotation() * vec3(1, 0, 0);
    return glm::degrees(std::asin(std::clamp(glm::dot(up, right), -1.0f, 1.0f)));
}

TEST(TurnAndOffset, TwoOfAKindIdleOutOfStepAndATurnLeansTheBodyIntoIt) {
    FaultWatch faults;
    CreatureIsland island;
    ASSERT_TRUE(island.ready());
    AnimalAI* first = island.spawnByTheDock(kHerd, 2);
    AnimalAI* second = island.spawnByTheDock(kHerd, 4);
    ASSERT_TRUE(first && second);
    island.game().step(10);
    const AnimateAnimalAI& one = *first->get<AnimateAnimalAI>();
    const AnimateAnimalAI& other = *second->get<AnimateAnimalAI>();
    EXPECT_NE(one.cycleOffset(), other.cycleOffset()) << "each plays its loops from a point of its own";
    EXPECT_FLOAT_EQ(one.myAnim->getFloat("Offset"), one.cycleOffset());

    // A copy of the kind standing by the player, with no will of its own: only the scenario turns it.
    const Object* kind = AnimalManager::manage->templateOf(kHerd);
    ASSERT_TRUE(kind);
    Object& body =
        *Scene::current().instantiate(*kind, island.player().object().position() + vec3(3, 0, 0), quat(1, 0, 0, 0));
    AnimateAnimalAI& looks = *body.get<AnimateAnimalAI>();
    island.game().step(10);
    EXPECT_NEAR(looks.facingDir(), 0, 0.05f);
    EXPECT_NEAR(leanRight(looks), 0, 0.5f) << "standing straight, upright";

    // Turning on the spot, two degrees a frame, for a second.
    for (int i = 0; i < 60; ++i) {
        body.setRotation(body.rotation() * glm::angleAxis(glm::radians(-2.0f), vec3(0, 1, 0)));
        island.game().step(1);
    }
    const float turning = looks.facingDir();
    EXPECT_GT(std::abs(turning), 0.5f) << "the turn shows";
    EXPECT_FLOAT_EQ(looks.myAnim->getFloat("Direction"), turning);
    EXPECT_GT(leanRight(looks) * (turning > 0 ? 1 : -1), 3.0f) << "the body leans the way it turns";
    // The same turn the other way leans it the other way.
    for (int i = 0; i < 120; ++i) {
        body.setRotation(body.rotation() * glm::angleAxis(glm::radians(2.0f), vec3(0, 1, 0)));
        island.game().step(1);
    }
    EXPECT_LT(looks.facingDir() * turning, -0.25f);
    EXPECT_LT(leanRight(looks) * (turning > 0 ? 1 : -1), -1.5f);

    // Going straight again, it stands upright.
    island.game().step(240);
    EXPECT_NEAR(looks.facingDir(), 0, 0.05f);
    EXPECT_NEAR(leanRight(looks), 0, 0.5f);
}

} // namespace
} // namespace fm::test
