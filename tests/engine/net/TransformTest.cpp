// The transform synchroniser as a follower: gliding, teleports, resets, switches and parent space.
#include "NetTestObjects.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkTransform.h"
#include "engine/net/Wire.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Poses are fed straight into the synchroniser as bytes, so a check right after one sees what the
// pose itself did, and only a call to frames lets a glide progress.
class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        Network::stop();
        Time::reset();
        setUpNetScene();
        ASSERT_TRUE(Network::host(0));
        // Owned by a connection that is not this peer, so this peer follows.
        pawn = Network::spawnNew("Pawn");
        Network::setOwner(*pawn, 7);
        sync = pawn->get<NetworkTransform>();
        // The tests rest on this peer being a follower, so a wrong owner stops the set-up here.
        ASSERT_FALSE(sync->drivesHere());
    }
    void TearDown() override {
        Network::stop();
        Scene::current().clear();
    }
    // Builds the message by hand in the order it is read: a flag byte of 3, or 7 for a teleport,
    // then position, then rotation.
    void pose(glm::vec3 p, glm::quat q, bool teleported = false) {
        WireWriter w;
        w.u8(1 | 2 | (teleported ? 4 : 0));
        wireWrite(w, p);
        wireWrite(w, q);
        WireReader r(w.bytes());
        sync->receive(r);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Engine::frame(1.0f / 60);
    }
    Object* pawn = nullptr;
    NetworkTransform* sync = nullptr;
    FaultWatch faults;
};

const glm::quat kTurned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

TEST_F(TransformTest, FollowersJumpToTheFirstPoseThenGlide) {
    pose({10, 0, 0}, kTurned);
    EXPECT_EQ(pawn->position(), glm::vec3(10, 0, 0)) << "the first pose is taken as it is";
    pose({20, 0, 0}, kTurned);
    // No frame has run since the second pose, so an exact 10 is right.
    EXPECT_EQ(pawn->position().x, 10) << "later poses are glided to";
    float last = 10;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        // Half a second of frames must approach the target without a step backwards.
        EXPECT_GE(pawn->position().x, last);
        last = pawn->position().x;
    }
    EXPECT_NEAR(last, 20, 0.05f);
}

TEST_F(TransformTest, TeleportsAndResetsJump) {
    pose({1, 0, 0}, kTurned);
    pose({50, 0, 0}, kTurned, true);
    EXPECT_EQ(pawn->position(), glm::vec3(50, 0, 0));
    // Makes the next pose count as a first one, so it jumps without the teleport flag.
    sync->resetInterpolation();
    pose({-5, 0, 0}, kTurned);
    EXPECT_EQ(pawn->position(), glm::vec3(-5, 0, 0));
}

TEST_F(TransformTest, SwitchedOffPartsAndDisabledTwinsAreLeftAlone) {
    sync->syncRotation = false;
    pose({3, 0, 0}, kTurned);
    EXPECT_EQ(pawn->position(), glm::vec3(3, 0, 0));
    // The message did carry a quarter turn, and the object keeps the identity, written w first.
    EXPECT_EQ(pawn->rotation(), glm::quat(1, 0, 0, 0));
    sync->setEnabled(false);
    // Flagged as a teleport so that, if it were taken, it would show at once without any frame.
    pose({9, 9, 9}, kTurned, true);
    EXPECT_EQ(pawn->position(), glm::vec3(3, 0, 0));
}

TEST_F(TransformTest, ParentLocalPosesAreRelativeToTheParent) {
    Object* boat = Scene::current().create("boat");
    boat->setPosition({100, 0, 0});
    pawn->setParent(boat);
    sync->localSpace = true;
    pose({1, 2, 3}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(pawn->localPosition(), glm::vec3(1, 2, 3));
    // The boat is unturned and unscaled, so the world position is a plain sum: 100 + 1 on x.
    EXPECT_EQ(pawn->position(), glm::vec3(101, 2, 3));
}

} // namespace
} // namespace fm::test
