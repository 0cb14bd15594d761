// The player object's own rules: locks that restart the speed, the tired flag that follows the shared
// stamina, the bonuses that keep each source's share apart, and the host's check that a rider stands
// on a vehicle and nothing else.
#include "player/CharMovement.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkTransform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "vehicles/Vehicle.h"
#include "world/grid/WorldManager.h"

#include "support/CatalogueStage.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// A lone character with no network and its movement disabled, so a value changes only when a test
// sets it or calls a method.
class CharMovementTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        character = Scene::current().create("Player")->add<CharMovement>();
        character->setEnabled(false);
    }
    void TearDown() override { Scene::current().clear(); }
    FaultWatch faults;
    CharMovement* character = nullptr;
};

TEST_F(CharMovementTest, OnlyAChangeOfALockRestartsTheSpeed) {
    struct Case {
        const char* lock;
        // A pointer to the setter lets the three locks run through the same steps: switched on,
        // switched on again, switched off.
        void (CharMovement::*set)(bool);
    };
    for (Case c :
         {Case{"attack", &CharMovement::attackLockOn}, Case{"rotate slow", &CharMovement::moveLockRotateSlowOn},
          Case{"rotation", &CharMovement::lockRotation}}) {
        SCOPED_TRACE(c.lock);
        // 9 is a marker that no restart produces. A real change of the lock puts the speed back to
        // 4, while a repeated value must leave the 9 alone.
        character->CurrentSpeed = 9;
        (character->*c.set)(true);
        EXPECT_EQ(character->CurrentSpeed, 4);
        character->CurrentSpeed = 9;
        (character->*c.set)(true);
        EXPECT_EQ(character->CurrentSpeed, 9) << "the same value again changes nothing";
        (character->*c.set)(false);
        EXPECT_EQ(character->CurrentSpeed, 4);
    }
}

TEST_F(CharMovementTest, SneakingTagsTheObjectAndUnlockAllFreesEverything) {
    character->isSneaking(true);
    EXPECT_EQ(character->object().tag, "Sneaking");
    character->attackLockOn(true);
    character->lockRotation(true);
    // Climbing is forbidden by hand here, so that unlockAll has to give it back as well as release
    // the locks.
    character->canClimb = false;
    character->unlockAll();
    EXPECT_EQ(character->object().tag, "Untagged");
    EXPECT_FALSE(character->sneaking || character->attackLock || character->rotationLock ||
                 character->moveLockRotateSlow);
    EXPECT_TRUE(character->canClimb);
}

TEST_F(CharMovementTest, TiredFollowsStaminaReachingAndLeavingZero) {
    // Assigning stamina is enough to update the tired flag. The second 0 repeats the value, and
    // the flag must survive that; later 2 and then 1 show that low stamina above zero is not
    // tiredness.
    for (int value : {3, 0, 0}) character->stamina = value;
    EXPECT_TRUE(character->animatedTired);
    character->stamina = 2;
    EXPECT_FALSE(character->animatedTired);
    character->stamina = 1;
    EXPECT_FALSE(character->animatedTired);
}

// Adds a staged catalogue to the lone character, because idol bonuses are looked up by item id.
class BonusTest : public ::testing::Test {
protected:
    void SetUp() override {
        inventory = stageCatalogue();
        // The catalogue gets a frame to start before idOfKey is asked for the idol.
        Engine::frame(1.0f / 60);
        character = Scene::current().create("Player")->add<CharMovement>();
        character->setEnabled(false);
        idol = inventory->idOfKey("frogIdol");
    }
    void TearDown() override { Scene::current().clear(); }
    FaultWatch faults;
    Inventory* inventory = nullptr;
    CharMovement* character = nullptr;
    int idol = -1;
};

TEST_F(BonusTest, EachSwimAndRunShareIsKeptApart) {
    ASSERT_GE(idol, 0);
    // The idol's own swim bonus is 0, which makes it the case where the minimum of 1 shows.
    ASSERT_EQ(inventory->item(idol)->equipable->swimSpeedDif, 0);
    // Plain swimming is 1. The idol makes it 2, the buff of 0.5 and the item's 1 make it 3.5, and
    // taking the idol off leaves 2.5. Setting a share to 0 takes away just that share, so the end
    // is 1 again.
    character->giveIdolStats(idol);
    EXPECT_FLOAT_EQ(character->swimDif, 2) << "any worn idol adds at least 1 to the swim speed";
    character->setSwimBuff(0.5f);
    character->changeSwimSpeedItem(1);
    EXPECT_FLOAT_EQ(character->swimDif, 3.5f) << "buff and board add to the idol's share, not over it";
    character->removeIdolStatus(idol);
    EXPECT_FLOAT_EQ(character->swimDif, 2.5f);
    character->setSwimBuff(0);
    character->changeSwimSpeedItem(0);
    EXPECT_FLOAT_EQ(character->swimDif, 1) << "nothing worn or held: plain swimming";

    character->setRunBuff(1.5f);
    EXPECT_FLOAT_EQ(character->runDif, 1.5f);
    character->setRunBuff(0);
    EXPECT_FLOAT_EQ(character->runDif, 0);
    character->giveIdolStats(-1);
    character->giveIdolStats(100000);
    EXPECT_FLOAT_EQ(character->swimDif, 1) << "an id outside the catalogue changes nothing";
}

/// Hosts a game on loopback whose player is a bare player object, with a crate and a cart to stand on.
class HostedPlayerTest : public ::testing::Test {
protected:
    // The order matters: templates are built and registered and the player template is named
    // before hosting begins, because hosting spawns the host's own player from it. The frame after
    // that lets the new player start.
    void SetUp() override {
        Scene::current().clear();
        Object* player = Scene::current().createTemplate("TestPlayer");
        player->add<NetworkIdentity>();
        // As the player's data has them: the world share on, the deck share off.
        player->add<NetworkTransform>();
        // The two NetworkTransforms differ in localSpace: one shares the place in the world, the
        // other the place relative to the vehicle the player is parented to.
        auto* deckShare = player->add<NetworkTransform>();
        deckShare->localSpace = true;
        deckShare->setEnabled(false);
        player->add<CharMovement>();
        Scene::current().createTemplate("TestCrate")->add<NetworkIdentity>();
        Object* cart = Scene::current().createTemplate("TestCart");
        cart->add<NetworkIdentity>();
        // The deck is a child of the cart, and riders are parented to it through myHitBox.
        cart->add<Vehicle>()->myHitBox = Scene::current().create("Deck", cart);
        for (const char* name : {"TestPlayer", "TestCrate", "TestCart"}) Network::registerTemplate(name);
        Network::setPlayerTemplate("TestPlayer");
        ASSERT_TRUE(Network::host(static_cast<std::uint16_t>(freeLoopbackPort())));
        Engine::frame(1.0f / 60);
        character = Scene::current().findObjectOfType<CharMovement>();
        ASSERT_NE(character, nullptr);
    }
    void TearDown() override {
        // The network stops while its objects still exist; the scene is cleared afterwards.
        Network::stop();
        Scene::current().clear();
    }
    NetId spawn(const char* name) { return Network::spawnNew(name)->get<NetworkIdentity>()->netId(); }
    FaultWatch faults;
    CharMovement* character = nullptr;
};

TEST_F(HostedPlayerTest, TheHostStoresOnlyAVehicleAsWhatARiderStandsOn) {
    const NetId crate = spawn("TestCrate"), cart = spawn("TestCart");
    struct Case {
        const char* what;
        std::uint32_t asked, stored;
    };
    for (Case c : {Case{"a vehicle", cart, cart}, Case{"none", 0, 0}, Case{"a crate", crate, 0},
                   Case{"an id nothing has", 99999, 0}}) {
        SCOPED_TRACE(c.what);
        // A stale value is stored first, so that a 0 read afterwards was written by the command
        // and is not just the default.
        character->standingOn = 12345;
        character->CmdChangeStandingOn(c.asked);
        EXPECT_EQ(character->standingOn.get(), c.stored);
    }
}

TEST_F(HostedPlayerTest, StandingOnAVehicleSwapsTheWorldShareForTheDeckShare) {
    // The player finds its two shares by itself; the localSpace checks below make sure they were
    // not taken the wrong way round.
    NetworkTransform* world = character->normalNetworkTransform.get();
    NetworkTransform* deck = character->standingOnNetworkTransform.get();
    ASSERT_TRUE(world && deck) << "both shares are found on the player";
    EXPECT_FALSE(world->localSpace);
    EXPECT_TRUE(deck->localSpace);
    const NetId cart = spawn("TestCart");
    // The hit box is read from the spawned cart, since the template's deck is a different object.
    const Object& box = *Network::find(cart)->object().get<Vehicle>()->myHitBox;
    character->updateStandingOn(cart);
    EXPECT_EQ(character->object().parent(), &box);
    EXPECT_FALSE(world->isActiveAndEnabled());
    EXPECT_TRUE(deck->isActiveAndEnabled());
    // Id 0 means standing on nothing: the player leaves the deck and the two shares swap back.
    character->updateStandingOn(0);
    EXPECT_EQ(character->object().parent(), nullptr);
    EXPECT_TRUE(world->isActiveAndEnabled());
    EXPECT_FALSE(deck->isActiveAndEnabled());
}

TEST_F(HostedPlayerTest, HostBodiesSetTheSharedValuesAndRefuseNegativeStamina) {
    character->CmdChangeUnderWater(true);
    EXPECT_TRUE(character->underWater);
    character->CmdChangeClimbing(true);
    EXPECT_TRUE(character->climbing);
    character->CmdSetNewStamina(7);
    EXPECT_EQ(character->stamina.get(), 7);
    // A negative value is ignored, not clamped: the stamina stays at 7 and does not become 0.
    character->CmdSetNewStamina(-3);
    EXPECT_EQ(character->stamina.get(), 7);
    // Reviving sets the stamina to exactly 5, even when it was higher before.
    character->CmdReviveSelf();
    EXPECT_EQ(character->stamina.get(), 5);
}

TEST_F(HostedPlayerTest, ADriverSitsAtTheSeatAndTheStickNoLongerWalksTheBody) {
    Object& body = character->object();
    // The player template has no rigidbody, so the test adds one and hands it over before the seat
    // can move it.
    character->MyRigidBody = body.add<Rigidbody>();
    Object* cart = Scene::current().create("Cart");
    auto* vehicle = cart->add<Vehicle>();
    Object* seat = Scene::current().create("Seat");
    // The seat is well away from the origin and turned, so the body can match it only by being put
    // there.
    seat->setPosition({30, 2, 40});
    seat->setRotation(math::euler({0, 90, 0}));
    vehicle->driversPos = seat;
    character->getInVehicle(vehicle);

    body.setPosition({0, 0, 0});
    // The physics step is called directly. Until mountingAnimationComplete is set it must leave
    // the body alone; after that it places the body at driversPos.
    character->onPhysicsStep();
    EXPECT_EQ(body.position(), vec3(0)) << "still climbing in: the body waits where it is";

    vehicle->mountingAnimationComplete = true;
    character->onPhysicsStep();
    EXPECT_NEAR(glm::distance(body.position(), seat->position()), 0, 1e-4f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(body.rotation(), seat->rotation())), 1, 1e-4f);

    character->getOutVehicle();
    EXPECT_FALSE(character->driving);
}

} // namespace
} // namespace fm::test
