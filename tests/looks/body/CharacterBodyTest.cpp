/*
 * Checks a character body built by BodyFixture through its points, bones, renderer and face. Each
 * test makes its own fixture and changes the body directly or through its face, animator or a
 * copy. Tests whose results depend on running routines step the scene with frames() before reading
 * them back. Child counts of the eye and mouth bones serve as the measure of whether parts have
 * been added twice.
 */
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "looks/body/BodyFixture.h"
#include "support/FreshScene.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

class CharacterBodyTest : public test::FreshSceneTest {};

TEST_F(CharacterBodyTest, EveryAttachmentPointHangsOffItsBone) {
    struct Case {
        BodyPoint point;
        const char* under;
    };
    const Case cases[] = {{BodyPoint::Head, "Torso"}, {BodyPoint::Hair, "Head"},      {BodyPoint::Hat, "Head"},
                          {BodyPoint::Face, "Head"},  {BodyPoint::HandLeft, "HandL"}, {BodyPoint::HandRight, "HandR"},
                          {BodyPoint::Back, "Torso"}};
    test::BodyFixture f;
    for (const Case& c : cases) {
        Object* p = f.body->point(c.point);
        // A null point ends the test here, because the next line dereferences it.
        ASSERT_NE(p, nullptr) << CharacterBody::pointName(c.point);
        EXPECT_TRUE(p->isDescendantOf(f.body->bone(c.under))) << CharacterBody::pointName(c.point);
    }
    // The hands' points sit where the hands are, not at the shoulders.
    EXPECT_LT(f.body->point(BodyPoint::HandRight)->position().y, 0.8f);
    EXPECT_GT(f.body->point(BodyPoint::Hat)->position().y, 1.9f);
}

TEST_F(CharacterBodyTest, SkinTintsTheBodyAndNewLooksDoNotPileUp) {
    test::BodyFixture f;
    vec4 skin = parseColour("8a5c3b");
    f.body->setSkinColour(skin);
    EXPECT_EQ(f.body->renderer()->material(0).mainColour(), skin);
    Object* eye = f.body->bone("EyeL");
    Object* mouth = f.body->bone("Mouth");
    f.frames(1);
    // The baseline is taken after a frame has run, and each change below gets a frame as well, so
    // the counts are compared at like moments.
    std::size_t eyeParts = eye->children().size(), mouthParts = mouth->children().size();
    // Styles 0 to 4 ask for eye types 0, 3, 6, 9 and 12, so the last pass leaves type 12.
    for (int style = 0; style < 5; ++style) {
        f.face().changeEyeMat(style * 3, skin);
        f.face().changeMouthMat(style, skin);
        f.frames(1);
    }
    EXPECT_EQ(f.face().eyeType(), 12);
    EXPECT_EQ(eye->children().size(), eyeParts);
    EXPECT_EQ(mouth->children().size(), mouthParts);
    // Unknown styles fall back to the first one rather than reading past the list.
    f.face().changeEyeMat(eyeTypeCount, skin);
    EXPECT_EQ(f.face().eyeType(), 0);
}

TEST_F(CharacterBodyTest, ACopiedBodyHasOneFaceOfItsOwn) {
    test::BodyFixture f;
    f.frames(1);
    Object* copy = Scene::current().instantiate(*f.player);
    f.frames(12); // both faces have opened their eyes
    auto* body = copy->getInChildren<CharacterBody>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->face(), nullptr);
    EXPECT_NE(body->face(), f.body->face());
    // Equal counts show that the copy did not build a second set of eye and mouth parts on top of
    // those it was copied with.
    EXPECT_EQ(body->bone("EyeL")->children().size(), f.body->bone("EyeL")->children().size());
    EXPECT_EQ(body->bone("Mouth")->children().size(), f.body->bone("Mouth")->children().size());
    body->face()->setSleeping();
    EXPECT_EQ(f.body->face()->lidPose(), LidPose::Open) << "closing the copy's eyes leaves the original's";
}

TEST_F(CharacterBodyTest, BodyAnimationEventsReachThePlayerObject) {
    class Listener : public Behaviour {
    public:
        // Foot 0 counts as left and any other value as right.
        int left = 0, right = 0;
        bool onAnimationEvent(std::string_view name, int foot) override {
            if (name != "takeAStep") return false;
            (foot == 0 ? left : right)++;
            return true;
        }
    };
    test::BodyFixture f;
    auto* listener = f.player->add<Listener>();
    f.animator->setFloat("WalkSpeed", 0.9f);
    f.frames(120);
    // Two steps a second while walking, one with each foot.
    EXPECT_NEAR(listener->left, 2, 1);
    EXPECT_NEAR(listener->right, 2, 1);
    // The tolerance above would accept one step from each foot; requiring a total over 2 rules
    // that out.
    EXPECT_GT(listener->left + listener->right, 2);
}

} // namespace
} // namespace fm
