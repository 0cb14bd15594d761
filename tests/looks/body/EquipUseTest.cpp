/*
 * Drives EquipItemToChar on a fixture body and reads the outcome from the animator's parameters
 * and hand targets. Holder supplies the player, a tool and a food item, and hold() decides what is
 * in the hands before a test calls the component. Use stances and vehicle grips are checked
 * straight after the call, while emotes need frames to pass because they run on a timer.
 */
#include "engine/scene/Scene.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/body/BodyFixture.h"
#include "looks/equip/EquipItemToChar.h"
#include "support/FreshScene.h"
#include "vehicles/Vehicle.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

class EquipUseTest : public test::FreshSceneTest {
protected:
    struct Holder : test::BodyFixture {
        EquipItemToChar* equip;
        InventoryItem tool, food;
        // Tool and food both ask for a use stance and differ only in the consumeable value, so a
        // different stance result comes from that value alone. The closing frame lets the new
        // component run once before a test uses it.
        Holder() {
            equip = player->add<EquipItemToChar>();
            equip->myAnim = animator;
            tool.hasUseAnimationStance = true;
            food.hasUseAnimationStance = true;
            food.consumeable = Consumeable{};
            frames(1);
        }
        // Sets the item and the held object together, so that a null item leaves both empty.
        void hold(const InventoryItem* item) {
            equip->itemCurrentlyHolding = item;
            equip->holdingPrefab = item ? Scene::current().create("held", bodyObject) : nullptr;
        }
    };
};

TEST_F(EquipUseTest, TheUseStanceFollowsTheItemTheUseAndTheLook) {
    struct Case {
        const char* what;
        // stanceBefore is written to the animator before the call, which lets the vehicle rows
        // tell a stance left alone from one set afresh: false stays false during a use, and true
        // stays true at rest.
        bool food, using_, lookLock, inVehicle, stanceBefore;
        bool stance;
    };
    const Case cases[] = {
        {"using a tool", false, true, false, false, false, true},
        {"a tool at rest", false, false, false, false, true, false},
        {"looking locked after the use", false, false, true, false, false, true},
        {"using food", true, true, false, false, false, false},
        {"in a vehicle nothing changes", false, true, false, true, false, false},
        {"in a vehicle a stance stays", false, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        // Each row starts from an empty scene, so no player or cart from the row before takes
        // part.
        Scene::current().clear();
        Holder h;
        h.hold(c.food ? &h.food : &h.tool);
        h.equip->lookLock = c.lookLock;
        if (c.inVehicle) h.equip->inVehicle = Scene::current().create("cart")->add<Vehicle>();
        h.animator->setBool("UsingStance", c.stanceBefore);
        h.equip->animateOnUse(c.using_, false);
        EXPECT_EQ(h.animator->getBool("UsingStance"), c.stance) << c.what;
        if (!c.inVehicle) {
            EXPECT_EQ(h.animator->getBool("Using"), c.using_) << c.what;
        }
    }
    Holder empty;
    // The stance starts on, so the expected false has to come from the call itself, even though an
    // item use is reported.
    empty.animator->setBool("UsingStance", true);
    empty.equip->animateOnUse(true, false);
    EXPECT_FALSE(empty.animator->getBool("UsingStance")) << "empty hands have no stance";
}

TEST_F(EquipUseTest, AnEmoteLastsTwoAndAHalfSecondsAndTheBagCutsIt) {
    Holder h;
    h.equip->doEmotion(4);
    // Two and a half seconds are 150 frames at sixty a second: the emote still shows after 60 and
    // is over after 160.
    h.frames(60);
    EXPECT_EQ(h.animator->getInt("Emotion"), 4);
    h.frames(100);
    EXPECT_EQ(h.animator->getInt("Emotion"), 0);

    h.equip->doEmotion(2);
    h.frames(30);
    h.equip->bagOpenEmoteOn = true;
    h.equip->changeOpenBag(false, true);
    h.frames(1);
    EXPECT_EQ(h.animator->getInt("Emotion"), 5) << "opening the bag cuts the emote short";
    // 200 frames outlast the 150 of an ordinary emote, so the pose is not ended by that timer.
    h.frames(200);
    EXPECT_EQ(h.animator->getInt("Emotion"), 5) << "the bag pose lasts while the bag is open";
    h.equip->doEmotion(7);
    // Emote 7 runs out within 160 frames, and the value then falls to 0, not back to the bag's 5.
    h.frames(160);
    EXPECT_EQ(h.animator->getInt("Emotion"), 0) << "a new emote ends the bag pose though the bag is open";
    h.equip->bagOpenEmoteOn = false;
}

TEST_F(EquipUseTest, HandsGripVehicleHandlesJustBelowThemAndLetGoOnLeaving) {
    Holder h;
    auto* cart = Scene::current().create("cart")->add<Vehicle>();
    Object* right = Scene::current().create("right", &cart->object());
    Object* left = Scene::current().create("left", &cart->object());
    right->setPosition({0.4f, 1.0f, 0.6f});
    left->setPosition({-0.4f, 1.0f, 0.6f});
    cart->rightHandle = right;
    cart->leftHandle = left;
    // Starting from 0 makes the weight of 1 below the work of setVehicleHands.
    h.equip->leftHandWeight = 0;
    h.equip->setVehicleHands(cart);
    EXPECT_TRUE(h.equip->isInVehicle());
    EXPECT_TRUE(h.animator->getBool("TwoArms"));
    EXPECT_FLOAT_EQ(h.equip->leftHandWeight, 1);
    // No frame runs in this test, so the hand targets are worked out by calling onIK directly.
    h.equip->onIK();
    IKTarget grip = h.animator->ikTarget(IKGoal::RightHand);
    EXPECT_FLOAT_EQ(grip.positionWeight, 1);
    // The handle is at height 1.0 and the grip at 0.82, which is 0.18 lower; the left hand's
    // sideways position stays that of its handle.
    EXPECT_NEAR(grip.position.y, 0.82f, 1e-4f);
    EXPECT_NEAR(h.animator->ikTarget(IKGoal::LeftHand).position.x, -0.4f, 1e-4f);

    h.equip->setLeftHandWeight(0);
    EXPECT_FLOAT_EQ(h.equip->leftHandWeight, 1) << "a clip's weight of 0 still grips fully";

    // Holding an item, leaving keeps the hand targets until a held object is built again.
    h.hold(&h.tool);
    h.equip->stopVehicleHands();
    EXPECT_FALSE(h.equip->isInVehicle());
    EXPECT_TRUE(h.equip->rightHandPos);
    h.hold(nullptr);
    // The second ride ends with empty hands, and this time the same stop call clears the hand
    // target and TwoArms.
    h.equip->setVehicleHands(cart);
    h.equip->stopVehicleHands();
    EXPECT_FALSE(h.equip->rightHandPos);
    EXPECT_FALSE(h.animator->getBool("TwoArms"));
}

} // namespace
} // namespace fm
