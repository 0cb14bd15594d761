// Bounce pads: a character standing on an active pad jumps 55 higher, once however it comes and goes,
// two pads add up, and the boost goes when the pad switches off or is destroyed.
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "player/CharMovement.h"
#include "player/movement/PlayerBouncePad.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// The fixture holds one character on the spot at the origin, and the tests read the pads' work
// from its jumpUpHeight. That height is 3 with no boost, so one pad gives 3 + 55 = 58 and two give
// 3 + 110 = 113.
class BouncePadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        Object* body = Scene::current().create("Player");
        body->add<Rigidbody>()->kinematic = true;
        body->add<CapsuleCollider>()->center = {0, 1, 0};
        character = body->add<CharMovement>();
        // Movement is switched off so that only standAt places the character; the pads still
        // change jumpUpHeight on the disabled component.
        character->setEnabled(false);
        frames(1);
    }
    void TearDown() override { Scene::current().clear(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Engine::frame(1.0f / 60);
    }
    PlayerBouncePad* pad(vec3 at) {
        Object* o = Scene::current().create("Pad");
        o->setPosition(at);
        auto* trigger = o->add<CapsuleCollider>();
        trigger->isTrigger = true;
        // The trigger starts disabled, and the pad gets hold of it through jumpCollider; the test
        // gives a new pad 20 frames before it expects a boost.
        trigger->setEnabled(false);
        auto* p = o->add<PlayerBouncePad>();
        p->jumpCollider = trigger;
        return p;
    }
    void standAt(vec3 p) {
        character->object().setPosition(p);
        frames(3);
    }
    FaultWatch faults;
    CharMovement* character = nullptr;
};

TEST_F(BouncePadTest, BoostedOnceWhileOnThePadAndNoLonger) {
    PlayerBouncePad* first = pad({0, 0, 0});
    frames(20); // grown
    EXPECT_FLOAT_EQ(character->jumpUpHeight, 58);
    standAt({20, 0, 0});
    EXPECT_FLOAT_EQ(character->jumpUpHeight, 3);
    standAt({0, 0, 0});
    // A small step that stays on the pad: a boost given per move rather than per visit would show
    // as 113 here.
    standAt({0.2f, 0, 0});
    EXPECT_FLOAT_EQ(character->jumpUpHeight, 58) << "coming back boosts once";
    pad({0.5f, 0, 0});
    frames(20);
    EXPECT_FLOAT_EQ(character->jumpUpHeight, 113) << "two pads add up";
    first->object().destroy();
    frames(2);
    EXPECT_FLOAT_EQ(character->jumpUpHeight, 58) << "a destroyed pad takes its boost away";
    // The second pad has now lived 20 + 2 + 300 frames, about 5.4 seconds, which is past its
    // active time. Another four seconds later its object must be gone as well; both pads share one
    // name, so a null lookup covers them both.
    frames(60 * 5);
    EXPECT_FLOAT_EQ(character->jumpUpHeight, 3) << "a pad that switched off boosts nobody";
    frames(60 * 4);
    EXPECT_EQ(Scene::current().findByName("Pad"), nullptr) << "the pad removes itself";
}

} // namespace
} // namespace fm::test
