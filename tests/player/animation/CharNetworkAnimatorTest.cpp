/*
 * Checks how a character that is not the local player is animated from its movement alone, and
 * where its head and eyes turn. The tests set up a body, then call step or update by hand with a
 * fixed time, so results depend on the number of calls and not on the clock. Walking speed comes
 * from the change of position between steps, taken relative to the parent when there is one.
 * Looking is eased in over many updates and ends when the target is too far away or the character
 * has no health left.
 */
#include "player/animation/CharNetworkAnimator.h"
#include "animals/combat/Damageable.h"
#include "engine/animation/SpringBone.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "looks/body/BodyFixture.h"
#include "player/CharMovement.h"
#include "player/animation/CharacterHeadIK.h"
#include "support/FreshScene.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

class CharNetworkAnimatorTest : public test::FreshSceneTest {
protected:
    /// Another player's copy (no network: not the local player), with its movement held still.
    struct Remote : test::BodyFixture {
        CharMovement* move;
        CharNetworkAnimator* driver;
        Remote() {
            move = player->add<CharMovement>();
            move->setEnabled(false);
            // The value 1 sets bit 0, so ground on layer 0 counts as something to stand on.
            move->jumpLayers = 1;
            driver = player->add<CharNetworkAnimator>();
            frames(1);
        }
    };
};

TEST_F(CharNetworkAnimatorTest, AnAirborneCopyLosesWalkSpeedAndLoosensItsHair) {
    Remote r;
    Object* hair = Scene::current().create("Hair", r.body->point(BodyPoint::Hair));
    r.driver->hairSpring = hair->add<SpringBone>();
    r.driver->hairSpring->dynamicRatio = 1;
    r.driver->travelSpeed = 1;
    // With the last position set to the present one, the first step measures no movement, and only
    // the loss of speed in the air is left to see.
    r.driver->lastPos = r.player->position();
    r.driver->step(0.02f);
    EXPECT_FALSE(r.driver->grounded);
    // In a step of 0.02 the speed loses 2 x 0.02 of itself, so 1 becomes 0.96. The animator's walk
    // value is twice that, 1.92.
    EXPECT_FLOAT_EQ(r.driver->travelSpeed, 0.96f) << "2 x t of what is left";
    EXPECT_FLOAT_EQ(r.animatorWalk(), 1.92f);
    // Four seconds in the air take the hair's ratio from 1 down to about 0.25.
    for (int i = 0; i < 200; ++i) r.driver->step(0.02f);
    EXPECT_NEAR(r.driver->hairSpring->dynamicRatio, 0.25f, 0.01f);
}

TEST_F(CharNetworkAnimatorTest, SpeedIsMeasuredAgainstTheVehicleStoodOn) {
    Remote r;
    Object* ground = Scene::current().create("deck");
    ground->setLayer(0);
    ground->setPosition({0, -0.25f, 0});
    // The deck is 0.5 thick and centred at -0.25, so its top is at height 0, under the player's
    // feet.
    ground->add<BoxCollider>()->size = {20, 0.5f, 20};
    r.player->setParent(ground, true);
    r.frames(2);
    // The deck moves 0.2 a step, 10 units a second, and carries the player as its child. Measured
    // in the world that would be a fast run.
    for (int i = 0; i < 50; ++i) {
        ground->setPosition(ground->position() + vec3(0.2f, 0, 0));
        r.driver->step(0.02f);
    }
    EXPECT_TRUE(r.driver->standingOnVehicle);
    EXPECT_TRUE(r.driver->grounded);
    EXPECT_LT(r.driver->travelSpeed, 0.01f) << "riding along is not walking";

    for (int i = 0; i < 50; ++i) {
        // Moving 0.09 in 0.02 seconds is 4.5 units a second. Fifty such steps cover 4.5 units,
        // which keeps the player on a deck reaching 10 units each way.
        r.player->setLocalPosition(r.player->localPosition() + vec3(0, 0, 0.09f));
        r.driver->step(0.02f);
    }
    EXPECT_NEAR(r.driver->travelSpeed, 0.5f, 0.05f) << "4.5 units a second on the deck";
    EXPECT_TRUE(r.animator->getBool("Grounded"));
}

TEST_F(CharNetworkAnimatorTest, TheHeadLooksHigherAtPeopleThanAtThingsOnTheGround) {
    struct Case {
        const char* tag;
        float height;
    };
    for (const Case c : {Case{"Drop", 0.75f}, Case{"Untagged", 1.5f}}) {
        Scene::current().clear();
        test::BodyFixture f;
        auto* head = f.player->add<CharacterHeadIK>();
        f.frames(1);
        Object* thing = Scene::current().create("thing");
        thing->tag = c.tag;
        thing->setPosition({0, 0, 3});
        head->wantToLookAt = thing;
        head->lookingAtTag = c.tag;
        // Four seconds of updates let the eased look target settle before its height is compared.
        for (int i = 0; i < 240; ++i) head->update(1 / 60.f);
        EXPECT_NEAR(head->lookTrans->position().y, c.height, 0.02f) << c.tag;
        EXPECT_GT(head->lookingAtWeight, 0.4f) << "straight ahead: half weight";
        // At 12 units a single update is enough to drop the target.
        thing->setPosition({0, 0, 12});
        head->update(1 / 60.f);
        EXPECT_FALSE(head->wantToLookAt) << "too far away to keep looking";
    }
}

TEST_F(CharNetworkAnimatorTest, AFaintedCharacterStopsLookingAndItsEyesReturnToTheMiddle) {
    test::BodyFixture f;
    auto* head = f.player->add<CharacterHeadIK>();
    auto* health = f.player->add<Damageable>();
    f.frames(1);
    Object* thing = Scene::current().create("thing");
    // The thing stands to one side, so the eyes have to leave the middle to follow it.
    thing->setPosition({1, 0, 3});
    head->wantToLookAt = thing;
    for (int i = 0; i < 120; ++i) head->update(1 / 60.f);
    ASSERT_GT(head->lookingAtWeight, 0.3f);
    ASSERT_NE(f.face().eyeLookAtTrans->localPosition(), vec3(0)) << "the eyes turn to the thing";
    health->health = 0;
    // After a second at zero health the look weight has faded to almost nothing, while the eyes
    // must be back at exactly zero.
    for (int i = 0; i < 60; ++i) head->update(1 / 60.f);
    EXPECT_LT(head->lookingAtWeight, 0.01f);
    EXPECT_EQ(f.face().eyeLookAtTrans->localPosition(), vec3(0));
}

} // namespace
} // namespace fm
