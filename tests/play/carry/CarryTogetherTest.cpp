// Carrying together, by real input. A guest walks up to a crate on the host's island, lifts it with
// the Interact key and carries it over its head while it walks; the host sees it in the guest's hands
// and hands the guest the simulation. Interact again tosses it forward onto the grass, where it
// lands and rests at the same spot on both peers. The host then lifts it and the guest sees that;
// the host puts it down. Last the guest lifts it once more and leaves the game with it: the host puts
// it back on the ground where the guest stood.
#include "../reshape/ReshapeStage.h"
#include "TrolleyStage.h"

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
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/ChunkViews.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace fm::test {
namespace {

/// The crate the host made for the scenario (the island's own carryables lie by the dock besides).
PickUpAndCarry* theCrate() {
    const std::uint32_t id = static_cast<std::uint32_t>(std::stoul(peerSetting("CRATE_ID")));
    NetworkIdentity* found = Network::find(id);
    return found ? found->object().get<PickUpAndCarry>() : nullptr;
}

std::string place(vec3 at) { return fmt::format("{:.2f} {:.2f} {:.2f}", at.x, at.y, at.z); }

vec3 parsePlace(const std::string& text) {
    vec3 at(0);
    std::sscanf(text.c_str(), "%f %f %f", &at.x, &at.y, &at.z);
    return at;
}

/// Landed: let go, nobody's, kinematic again on the carry layer.
bool resting(const PickUpAndCarry& crate) {
    return crate.beingCarriedBy.get() == 0 && !crate.hasBeenThrown && crate.object().layer() == 6 &&
           (!crate.MyRigidBody || crate.MyRigidBody->kinematic);
}

/// Stands the player west of whatever lies at `target`, facing it, within reach of the front probe.
bool standBefore(const Frame& frame, CharMovement& player, vec3 target) {
    const ivec2 tile(math::roundHalfEven(target.x / 2), math::roundHalfEven(target.z / 2));
    if (!standWestOf(frame, player, tile)) return false;
    const vec3 p = player.object().position();
    const vec3 to(target.x - 1.5f, p.y, target.z);
    player.object().setPosition(to);
    if (auto* body = player.MyRigidBody.get()) body->teleport(to);
    for (int i = 0; i < 20; ++i) frame();
    return true;
}

std::string state(const PickUpAndCarry& c) {
    return fmt::format("by {} thrown {} valid {} kinematic {} layer {} at {} speed {}", c.beingCarriedBy.get(),
                       c.hasBeenThrown, c.isLandingValid, c.MyRigidBody ? c.MyRigidBody->kinematic : true,
                       c.object().layer(), place(c.object().position()),
                       c.MyRigidBody ? place(c.MyRigidBody->velocity()) : std::string());
}

bool over(const PickUpAndCarry& crate, const CharMovement& player) {
    const vec3 d = crate.object().position() - player.object().position();
    return d.y > 1.5f && std::abs(d.x) < 1.5f && std::abs(d.z) < 1.5f;
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    const ivec2 tile = settingTile("CRATE");
    ASSERT_TRUE(me.stepUntil([] { return theCrate() != nullptr; }, 600));
    ASSERT_TRUE(standWestOf(frame, player, tile));
    PickUpAndCarry& crate = *theCrate();
    me.report("seenInFront", player.object().get<CharPickUp>()->carryableInFront() == &crate ? "yes" : "no");
    ASSERT_TRUE(me.stepUntil([] { return Inventory::instance()->CanMoveCharacter(); }, 300));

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
    ASSERT_TRUE(standBefore(frame, player, crate.object().position()));
    pressInteract(frame);
    me.report("liftedAgain",
              me.stepUntil([&] { return crate.beingCarriedBy.get() == player.netId() && crate.pickUpAnimPlayed; }, 300)
                  ? "yes"
                  : "no");
    me.report("leftFrom", place(player.object().position()));
    for (int i = 0; i < 10; ++i) frame();
}

TEST(CarryTogether, AGuestLiftsCarriesAndTossesACrateTheHostSeesItAndTheCrateStaysWhenTheGuestLeaves) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    auto& world = *WorldManager::instance();
    auto& sharer = *NetworkMapSharer::Instance;
    // Open ground west of the crate to stand on, and east of it to carry and toss it over: a tree or
    // rock on the way would stop the guest as it stops any walker.
    const ivec2 tile = openYard(GenerateMap::instance()->landmarks.startingDockPosition, ivec2(-2, -1), 9, 3);
    ASSERT_NE(tile, ivec2(-1));
    PickUpAndCarry* made = sharer.spawnACarryable(0, vec3(2.0f * tile.x, 0, 2.0f * tile.y), true);
    ASSERT_TRUE(made);
    PickUpAndCarry& crate = *made;

    PeerGroup group(frame);
    group.setSetting("CRATE_ID", std::to_string(crate.netId()));
    startGuest(group, {{"CRATE", tile}});
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "lifted"); }, 6000));
    EXPECT_EQ(group.value("guest", "seenInFront"), "yes");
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
    // The host's chunk views stay round its player (the scenario's camera does not follow it), so the
    // ground the crate is tossed onto is solid on the peer that simulates it.
    const Frame step = [&] {
        showChunksAt(host.object().position());
        group.round();
    };
    ASSERT_TRUE(standBefore(step, host, crate.object().position()));
    EXPECT_EQ(crate.object().layer(), 6);
    EXPECT_EQ(host.object().get<CharPickUp>()->carryableInFront(), &crate)
        << place(host.object().position()) << " " << place(crate.object().position());
    pressInteract(step);
    EXPECT_TRUE(
        group.runUntil([&] { return crate.beingCarriedBy.get() == host.netId() && crate.pickUpAnimPlayed; }, 300));
    EXPECT_TRUE(group.runUntil([&] { return group.reported("guest", "sawHostCarry"); }, 600));
    EXPECT_EQ(group.value("guest", "sawHostCarry"), "yes");
    EXPECT_TRUE(host.object().get<CharPickUp>()->carryingAgreed());
    pressInteract(step);
    EXPECT_TRUE(stepUntil(
        step, [&] { return resting(crate); }, 900))
        << state(crate);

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
    endSharedIsland();
}

} // namespace
} // namespace fm::test
