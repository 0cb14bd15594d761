// Carrying together, by real input. A guest walks up to a crate on the host's island, lifts it with
// the Interact key and carries it over its head while it walks; the host sees it in the guest's hands
// and hands the guest the simulation. Interact again tosses it forward onto the grass, where it
// lands and rests at the same spot on both peers. The host then lifts it and the guest sees that;
// the host puts it down. Last the guest lifts it once more and leaves the game with it: the host puts
// it back on the ground where the guest stood.
#include "../reshape/ReshapeStage.h"

#include "../together/SharedIsland.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/Rigidbody.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharPickUp.h"
#include "interaction/carry/HoldPos.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace fm::test {
namespace {

PickUpAndCarry* theCrate() {
    for (const auto& carry : WorldManager::instance()->allCarriables)
        if (carry && carry->object().activeInHierarchy() && carry->isSpawned()) return carry.get();
    return nullptr;
}

std::string place(vec3 at) { return fmt::format("{:.2f} {:.2f} {:.2f}", at.x, at.y, at.z); }

vec3 parsePlace(const std::string& text) {
    vec3 at(0);
    std::sscanf(text.c_str(), "%f %f %f", &at.x, &at.y, &at.z);
    return at;
}

void pressInteract(const Frame& frame) {
    Input::simulate("<Keyboard>/f", 1);
    frame();
    Input::simulate("<Keyboard>/f", 0);
    frame();
}

/// Landed: let go, nobody's, kinematic again on the carry layer.
bool resting(const PickUpAndCarry& crate) {
    return crate.beingCarriedBy.get() == 0 && !crate.hasBeenThrown && crate.object().layer() == 6 &&
           (!crate.MyRigidBody || crate.MyRigidBody->kinematic);
}

bool over(const PickUpAndCarry& crate, const CharMovement& player) {
    const vec3 d = crate.object().position() - player.object().position();
    return d.y > 1.5f && std::abs(d.x) < 1.5f && std::abs(d.z) < 1.5f;
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinAsGuest(me));
    const Frame frame = [&] { me.step(); };
    CharMovement& player = *NetworkMapSharer::Instance->localChar;
    const ivec2 tile = [] {
        ivec2 t;
        std::sscanf(peerSetting("CRATE").c_str(), "%d %d", &t.x, &t.y);
        return t;
    }();
    ASSERT_TRUE(me.stepUntil([] { return theCrate() != nullptr; }, 600));
    ASSERT_TRUE(standWestOf(frame, player, tile));
    PickUpAndCarry& crate = *theCrate();

    pressInteract(frame);
    const bool lifted = me.stepUntil(
        [&] { return crate.beingCarriedBy.get() == player.netId() && crate.pickUpAnimPlayed && crate.hasAuthority(); },
        300);
    me.report("lifted", lifted ? "yes" : "no");
    me.report("handsFull", player.object().get<EquipItemToChar>()->isCarrying() ? "yes" : "no");
    // Walking with it: it stays over the head all the way.
    Input::simulate("<Keyboard>/w", 1);
    bool followed = true;
    for (int i = 0; i < 45; ++i) {
        frame();
        followed = followed && over(crate, player);
    }
    Input::simulate("<Keyboard>/w", 0);
    for (int i = 0; i < 20; ++i) frame();
    me.report("followed", followed && over(crate, player) ? "yes" : "no");
    const vec3 from = player.object().position();

    pressInteract(frame);
    const bool landed = me.stepUntil([&] { return resting(crate); }, 900);
    me.report("landed", landed ? "yes" : "no");
    const vec3 down = crate.object().position();
    me.report("tossedForward", glm::length(vec2(down.x - from.x, down.z - from.z)) > 2 ? "yes" : "no");
    me.report("handsFree", !player.object().get<EquipItemToChar>()->isCarrying() ? "yes" : "no");
    me.report("down", place(down));

    // The host lifts it next; the guest sees it in the host's hands.
    me.report("hostMayLift");
    const bool seenWithHost = me.stepUntil(
        [&] {
            const std::uint32_t by = crate.beingCarriedBy.get();
            return by != 0 && by != player.netId() && crate.pickUpAnimPlayed;
        },
        1200);
    me.report("sawHostCarry", seenWithHost ? "yes" : "no");
    ASSERT_TRUE(me.stepUntil([&] { return resting(crate); }, 1200));
    for (int i = 0; i < 60; ++i) frame();

    // Once more, and away with it in the hands.
    const vec3 now = crate.object().position();
    const ivec2 at(math::roundHalfEven(now.x / 2), math::roundHalfEven(now.z / 2));
    ASSERT_TRUE(standWestOf(frame, player, at));
    pressInteract(frame);
    me.report("liftedAgain",
              me.stepUntil([&] { return crate.beingCarriedBy.get() == player.netId() && crate.pickUpAnimPlayed; }, 300)
                  ? "yes"
                  : "no");
    me.report("leftFrom", place(player.object().position()));
    for (int i = 0; i < 10; ++i) frame();
    me.finish();
    closeGame();
}

TEST(CarryTogether, AGuestLiftsCarriesAndTossesACrateTheHostSeesItAndTheCrateStaysWhenTheGuestLeaves) {
    FaultWatch faults;
    if (!peerRole().empty()) {
        runGuest();
        return;
    }
    hostMainScene();
    auto& world = *WorldManager::instance();
    auto& sharer = *NetworkMapSharer::Instance;
    const ivec2 tile = grassWithRoomWest(GenerateMap::instance()->landmarks.startingDockPosition);
    ASSERT_NE(tile, ivec2(-1));
    PickUpAndCarry* made = sharer.spawnACarryable(0, vec3(2.0f * tile.x, 0, 2.0f * tile.y), true);
    ASSERT_TRUE(made);
    PickUpAndCarry& crate = *made;

    PeerGroup group(frame);
    group.setSetting("PORT", std::to_string(Network::port()));
    group.setSetting("CRATE", fmt::format("{} {}", tile.x, tile.y));
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "lifted"); }, 6000));
    EXPECT_EQ(group.value("guest", "lifted"), "yes");
    EXPECT_EQ(group.value("guest", "handsFull"), "yes");
    ASSERT_TRUE(group.runUntil([&] { return crate.beingCarriedBy.get() != 0; }, 120));
    const NetworkIdentity* guest = Network::find(crate.beingCarriedBy.get());
    ASSERT_TRUE(guest);
    EXPECT_NE(guest->playerOf(), kHostConnection);
    EXPECT_EQ(crate.identity()->owner(), guest->playerOf());

    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "down"); }, 3000));
    EXPECT_EQ(group.value("guest", "followed"), "yes");
    EXPECT_EQ(group.value("guest", "landed"), "yes");
    EXPECT_EQ(group.value("guest", "tossedForward"), "yes");
    EXPECT_EQ(group.value("guest", "handsFree"), "yes");
    const vec3 down = parsePlace(group.value("guest", "down"));
    EXPECT_TRUE(group.runUntil([&] { return glm::length(crate.object().position() - down) < 0.1f; }, 300))
        << place(crate.object().position()) << " against " << place(down);
    EXPECT_EQ(crate.beingCarriedBy.get(), 0u);

    // The host's turn, by its own keys.
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "hostMayLift"); }, 300));
    CharMovement& host = *sharer.localChar;
    const Frame step = [&] { group.round(); };
    const ivec2 at(math::roundHalfEven(down.x / 2), math::roundHalfEven(down.z / 2));
    ASSERT_TRUE(standWestOf(step, host, at));
    pressInteract(step);
    EXPECT_TRUE(group.runUntil([&] { return crate.beingCarriedBy.get() == host.netId() && crate.pickUpAnimPlayed; }, 300));
    EXPECT_TRUE(group.runUntil([&] { return group.reported("guest", "sawHostCarry"); }, 600));
    EXPECT_EQ(group.value("guest", "sawHostCarry"), "yes");
    pressInteract(step);
    EXPECT_TRUE(group.runUntil([&] { return resting(crate); }, 900));

    // The guest leaves holding it: it comes down on the ground where the guest stood.
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 3000));
    EXPECT_EQ(group.value("guest", "liftedAgain"), "yes");
    EXPECT_EQ(group.wait("guest"), 0);
    const vec3 left = parsePlace(group.value("guest", "leftFrom"));
    EXPECT_TRUE(group.runUntil(
        [&] {
            const vec3 p = crate.object().position();
            const int x = math::roundHalfEven(p.x / 2), y = math::roundHalfEven(p.z / 2);
            return crate.beingCarriedBy.get() == 0 && std::abs(p.y - float(world.heightMap(x, y))) < 0.01f;
        },
        300))
        << place(crate.object().position());
    EXPECT_LT(glm::length(vec2(crate.object().position().x - left.x, crate.object().position().z - left.z)), 2.5f);
    EXPECT_EQ(crate.identity()->owner(), kHostConnection);
    closeGame();
}

} // namespace
} // namespace fm::test
