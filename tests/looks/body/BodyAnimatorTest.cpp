/*
 * Drives the character's animator through its parameters alone, steps the engine at sixty frames a
 * second and checks what comes out. The results read are the state of each layer, the pose of the
 * hips and the events that reach behaviours on the player. Every test builds its own player with a
 * body, and changed parameters take effect only once frames have run. The frame counts are
 * therefore part of the checks: they must be long enough for a transition and short enough not to
 * run past the state being tested.
 */
#include "engine/math/Maths.h"
#include "engine/scene/Scene.h"
#include "looks/body/BodyFixture.h"
#include "support/FreshScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace fm {
namespace {

class BodyAnimatorTest : public test::FreshSceneTest {};

// These are passed as layer numbers, so their order has to match the order of the layers in the
// animator's controller.
enum Layer { Base, Hold, Use, Emote };

TEST_F(BodyAnimatorTest, WhatTheCharacterDoesPicksTheState) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> set;
        int layer;
        const char* state;
    };
    // Cases that set two parameters test which one wins: fainting beats swimming, and carrying
    // beats a held tool. Sitting and lying need both the lasting flag and the trigger that tells
    // them apart. Tool number 0 is a real tool, the shovel, and does not mean an empty hand.
    const Case cases[] = {
        {"standing", [](Animator&) {}, Base, "Move"},
        {"left the ground", [](Animator& a) { a.setBool("Grounded", false); }, Base, "Jump"},
        {"swimming", [](Animator& a) { a.setBool("Swimming", true); }, Base, "Tread"},
        {"under water", [](Animator& a) { a.setBool("Swimming", true), a.setBool("UnderWater", true); }, Base, "Dive"},
        {"climbing", [](Animator& a) { a.setBool("Climbing", true); }, Base, "Climb"},
        {"tired", [](Animator& a) { a.setBool("Tired", true); }, Base, "TiredMove"},
        {"fainted while swimming", [](Animator& a) { a.setBool("Swimming", true), a.setBool("Fainted", true); }, Base,
         "Faint"},
        {"sitting down", [](Animator& a) { a.setBool("SittingOrLaying", true), a.setTrigger("Sitting"); }, Base, "Sit"},
        {"lying down", [](Animator& a) { a.setBool("SittingOrLaying", true), a.setTrigger("Laying"); }, Base, "Sleep"},
        {"holding an axe", [](Animator& a) { a.setInt("HoldingTool", 2); }, Hold, "HoldTool"},
        {"carrying over a held tool", [](Animator& a) { a.setInt("HoldingTool", 2), a.setBool("CarryingItem", true); },
         Hold, "Carry"},
        {"ready to use", [](Animator& a) { a.setInt("HoldingTool", 2), a.setBool("UsingStance", true); }, Hold,
         "Stance"},
        {"using a shovel", [](Animator& a) { a.setInt("HoldingTool", 0), a.setBool("Using", true); }, Use, "Use_dig"},
        {"using an axe", [](Animator& a) { a.setInt("HoldingTool", 2), a.setBool("Using", true); }, Use,
         "Use_overhead"},
        {"using a fishing rod", [](Animator& a) { a.setInt("HoldingTool", 4), a.setBool("Using", true); }, Use,
         "Use_cast"},
        {"using a watering can", [](Animator& a) { a.setInt("HoldingTool", 10), a.setBool("Using", true); }, Use,
         "Use_pour"},
        {"a clang", [](Animator& a) { a.setTrigger("Clang"); }, Use, "Clang"},
        {"emote 7", [](Animator& a) { a.setInt("Emotion", 7); }, Emote, "Emote_7"},
        {"emote 18", [](Animator& a) { a.setInt("Emotion", 18); }, Emote, "Emote_18"},
    };
    for (const Case& c : cases) {
        // The fixture does not remove its objects, so the player of the previous case has to go
        // before a new one is created.
        Scene::current().clear();
        test::BodyFixture f;
        c.set(*f.animator);
        f.frames(4);
        EXPECT_EQ(f.animator->currentState(c.layer), c.state) << c.what;
    }
}

TEST_F(BodyAnimatorTest, AJumpRisesFallsLandsAndWalksOn) {
    test::BodyFixture f;
    Animator& a = *f.animator;
    a.setBool("Grounded", false);
    f.frames(3);
    EXPECT_EQ(a.currentState(), "Jump");
    // No parameter changes here: a jump turns into a fall by time alone, just as the landing later
    // turns into walking.
    f.frames(60);
    EXPECT_EQ(a.currentState(), "Fall");
    a.setBool("Grounded", true);
    f.frames(3);
    EXPECT_EQ(a.currentState(), "Land");
    f.frames(40);
    EXPECT_EQ(a.currentState(), "Move");
}

TEST_F(BodyAnimatorTest, NothingStaysTurnedAfterSwimmingOrLyingDown) {
    test::BodyFixture f;
    Animator& a = *f.animator;
    Object* hips = f.body->bone("Hips");
    // Gives the distance from upright whichever way an angle is written: 350 degrees is min(350,
    // 10) = 10 away.
    auto off = [](float deg) { return std::min(std::abs(deg), std::abs(360 - deg)); };
    a.setBool("UnderWater", true);
    f.frames(60);
    EXPECT_GT(off(math::eulerAngles(hips->localRotation()).x), 45) << "diving lies the body flat";
    a.setBool("UnderWater", false);
    // The body comes back up before it faints, so that both poses are entered and left in turn and
    // an offset kept from either would still show at the end.
    f.frames(60);
    a.setBool("Fainted", true);
    f.frames(90);
    a.setBool("Fainted", false);
    f.frames(90);
    ASSERT_EQ(a.currentState(), "Move");
    glm::vec3 e = math::eulerAngles(hips->localRotation());
    EXPECT_LT(off(e.x), 3) << "standing upright again";
    // The height is checked as well as the angle, because lying down could leave the hips upright
    // but too low.
    EXPECT_NEAR(hips->localPosition().y, 0.66f, 0.02f);
}

TEST_F(BodyAnimatorTest, AToolSwingHitsOnceAtItsHitFrameAndRepeatsWhileHeld) {
    class Tool : public Behaviour {
    public:
        int hits = 0;
        // Counts only the damage event and reports just that one as handled; the count is at least
        // 1 after the increment, so the result is true.
        bool onAnimationEvent(std::string_view name, int) override { return name == "doDamageNow" && ++hits; }
    };
    test::BodyFixture f;
    // The tool sits on the player while the animator is on the child "Body", so the event has to
    // travel up to the parent.
    auto* tool = f.player->add<Tool>();
    f.animator->setInt("HoldingTool", 1);
    f.animator->setBool("Using", true);
    // The first hit falls in frames 21 to 30. The second comes by frame 90 and a third does not,
    // so a swing that repeats evenly lasts more than 30 and fewer than 70 frames.
    f.frames(20);
    EXPECT_EQ(tool->hits, 0) << "the blow lands after the wind-up";
    f.frames(10);
    EXPECT_EQ(tool->hits, 1);
    f.frames(60);
    EXPECT_EQ(tool->hits, 2) << "holding the use button swings again";
    f.animator->setBool("Using", false);
    // 120 frames are longer than a whole swing, so a swing that wrongly went on would hit again
    // within them.
    f.frames(120);
    EXPECT_EQ(tool->hits, 2);
}

} // namespace
} // namespace fm
