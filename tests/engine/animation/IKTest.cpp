/*
 * Poses the figure through its Animator, steps real frames and measures in world space where hand,
 * foot, head and hair end up. IK targets and look-at take effect when a frame runs, so every check
 * on the figure comes after a frames call. The spring test moves the whole figure and watches the
 * hair tip trail behind it. The last test needs no figure: it calls the solver directly on three
 * bare objects.
 */
#include "engine/animation/IK.h"
#include "Figure.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SpringBone.h"
#include "engine/core/Engine.h"
#include "engine/math/Maths.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

using IKTest = test::FigureTest;

TEST_F(IKTest, HandsAndFeetReachTargetsWhileTheFigureWalks) {
    Object* figure = test::buildFigure(Scene::current());
    figure->setPosition({3, 0, 2});
    figure->setEulerAngles({0, 90, 0});
    auto* animator = figure->get<Animator>();
    animator->setFloat("Speed", 1.6f);
    Object* hand = figure->findDeep("HandR");
    Object* foot = figure->findDeep("FootL");
    struct Case {
        IKGoal goal;
        Object* end;
        vec3 target;
    };
    // World positions around the root at (3, 0, 2). Yaw 90 faces the figure along +x, so x 3.3 is
    // 0.3 in front, its right side has z below 2 and its left side z above 2.
    const Case cases[] = {
        {IKGoal::RightHand, hand, {3.3f, 0.95f, 1.75f}}, // in front, at the belly
        {IKGoal::RightHand, hand, {3.1f, 1.55f, 1.66f}}, // raised high
        {IKGoal::LeftFoot, foot, {3.3f, 0.3f, 2.2f}},    // on a step
    };
    for (const auto& c : cases) {
        animator->setIKTarget(c.goal, {c.target, kIdentity, 1, 0});
        for (int i = 0; i < 20; ++i) {
            frames(1);
            // Checked after each of the 20 frames, the first included: the walk changes the pose
            // under the goal, and the end must sit on its target at once, not drift toward it.
            EXPECT_LT(glm::distance(c.end->position(), c.target), 0.01f) << "frame " << i;
        }
        // Clears the goal, so the foot case does not run with the hand still pinned.
        animator->setIKTarget(c.goal, {});
    }
    // Out of reach: the chain stretches straight toward the target.
    animator->setIKTarget(IKGoal::RightHand, {{3, 1.8f, 8}, kIdentity, 1, 0});
    frames(1);
    Object* arm = figure->findDeep("ArmR");
    vec3 toTarget = glm::normalize(vec3(3, 1.8f, 8) - arm->position());
    // About 6 units away, so only the direction can match; a dot product above 0.999 allows some
    // 2.6 degrees.
    EXPECT_GT(glm::dot(glm::normalize(hand->position() - arm->position()), toTarget), 0.999f);
}

TEST_F(IKTest, LookAtTurnsTheHeadByItsWeight) {
    Object* figure = test::buildFigure(Scene::current());
    auto* animator = figure->get<Animator>();
    Object* head = figure->findDeep("Head");
    vec3 target{1.5f, 1.8f, 3};
    animator->setLookAt({target, 1, 0.3f, 1});
    frames(3);
    // Taken after the frames, because the animated pose moves the head and with it the direction
    // to the target.
    vec3 want = glm::normalize(target - head->position());
    EXPECT_GT(glm::dot(head->forward(), want), 0.99f);
    animator->setLookAt({target, 0.5f, 0, 1});
    frames(1);
    float half = math::angle(head->forward(), want);
    EXPECT_GT(half, 5.0f);
    // The figure is not rotated, so kForward is its facing before any turn. At half weight the
    // head must stop short of the target by more than 5 degrees, yet have covered over a quarter
    // of the way.
    EXPECT_LT(half, math::angle(kForward, want) * 0.75f);
}

TEST_F(IKTest, SpringHairLagsBehindMotionAndSettles) {
    Object* figure = test::buildFigure(Scene::current());
    Object* hair = figure->findDeep("Hair");
    auto* spring = hair->add<SpringBone>();
    frames(60);
    vec3 rest = hair->transformPoint(spring->tip);
    figure->setPosition({0, 0, 1}); // a sudden step forward
    frames(2);
    vec3 tipNow = hair->transformPoint(spring->tip);
    // A tip fixed rigidly to the head would already have moved the full 1.
    EXPECT_LT(tipNow.z - rest.z, 0.9f) << "the tip trails the move";
    frames(240);
    EXPECT_NEAR(hair->transformPoint(spring->tip).z - rest.z, 1.0f, 0.05f) << "and catches up";

    spring->dynamicRatio = 0;
    figure->setPosition({0, 0, 3});
    frames(1);
    // rest was taken with the figure at z 0, so the offset equals the new z of 3, after a single
    // frame.
    EXPECT_NEAR(hair->transformPoint(spring->tip).z - rest.z, 3.0f, 0.01f) << "ratio 0 follows the pose exactly";
}

TEST(IKSolver, ReachKeepsBoneLengths) {
    Scene::current().clear();
    Object* upper = Scene::current().create("Upper");
    Object* middle = Scene::current().create("Middle", upper);
    Object* end = Scene::current().create("End", middle);
    middle->setLocalPosition({0, -1, 0});
    end->setLocalPosition({0, -1, 0}); // straight down: the solver picks a bending plane itself
    // The target is about 1.36 from the shoulder joint and the two bones reach 2, so the chain
    // must bend to get there.
    ik::reach(*upper, *middle, *end, {0.5f, -1.2f, 0.4f}, 1);
    EXPECT_LT(glm::distance(end->position(), vec3(0.5f, -1.2f, 0.4f)), 1e-3f);
    EXPECT_NEAR(glm::distance(upper->position(), middle->position()), 1, 1e-4f);
    EXPECT_NEAR(glm::distance(middle->position(), end->position()), 1, 1e-4f);
    Scene::current().clear();
}

} // namespace
} // namespace fm
