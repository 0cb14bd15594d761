// Melee by real input, host and guest side by side: each holds the wooden club, faces a browsing
// buck an arm's length away and presses use. The body's swing clip opens the club's hit box, which
// strikes the buck: on the host's own swing the host deals the blow; on the guest's the guest's peer
// asks and the host deals it, once, with the club's damage. The swinger's screen shows its buck lose
// health, flinch and be pushed back away from it. A blow the guest asks for outright at the host's
// buck, far off, is refused.
#include "../condition/ToysStage.h"
#include "../player/PlayerStage.h"
#include "../together/SharedIsland.h"
#include "animals/AnimalAI.h"
#include "animals/combat/Damageable.h"
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavAgent.h"
#include "engine/net/Network.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace fm::test {
namespace {

using namespace toys;

/// A browsing buck: it neither hunts nor fights back, so a blow is all that moves it.
constexpr int kBuck = 40;
/// How far in front of the swinger the buck stands: well inside the club's reach.
constexpr float kArm = 1.6f;

/// Any layer of the creature's animator showing its flinch.
bool flinching(const AnimalAI& creature) {
    const Animator* anim = creature.getInChildren<Animator>(true);
    if (!anim) return false;
    for (int layer = 0; layer < anim->layerCount(); ++layer)
        if (anim->currentState(layer) == "Hit") return true;
    return false;
}

float flatDistance(vec3 a, vec3 b) { return glm::distance(vec2(a.x, a.z), vec2(b.x, b.z)); }

/// What one peer saw of one creature through a swing: its health fell, it flinched and it was pushed
/// away from the swinger.
struct Blow {
    int before = 0, after = 0;
    bool flinched = false;
    float pushed = 0;
};

/// Holds use until the creature's health (as this peer sees it) has dropped, then watches it a
/// moment longer: its flinch and how far it went.
Blow swingAt(const Frame& frame, AnimalAI& creature, const CharMovement& swinger) {
    Blow blow;
    blow.before = creature.myDamageable->health.get();
    const vec3 from = creature.object().position();
    swingUntil(
        frame,
        [&] {
            blow.flinched = blow.flinched || flinching(creature);
            return creature.myDamageable->health.get() < blow.before;
        },
        240);
    for (int i = 0; i < 45; ++i) {
        frame();
        blow.flinched = blow.flinched || flinching(creature);
    }
    blow.after = creature.myDamageable->health.get();
    const vec3 to = creature.object().position();
    // Pushed away: further from the swinger than it stood, along the swinger's heading.
    blow.pushed =
        glm::dot(vec2(to.x - from.x, to.z - from.z),
                 glm::normalize(vec2(from.x - swinger.object().position().x, from.z - swinger.object().position().z)));
    return blow;
}

std::string text(const Blow& b) { return fmt::format("{} {} {} {}", b.before, b.after, b.flinched ? 1 : 0, b.pushed); }
Blow parse(const std::string& s) {
    Blow b;
    int flinched = 0;
    std::sscanf(s.c_str(), "%d %d %d %f", &b.before, &b.after, &flinched, &b.pushed);
    b.flinched = flinched != 0;
    return b;
}

/// The buck the host set before this guest, as the guest sees it.
AnimalAI* buckBefore(const CharMovement& player) {
    for (AnimalAI* a : Scene::current().findObjectsOfType<AnimalAI>())
        if (a->isSpawned() && a->animalId == kBuck / 10 && !a->isDead() &&
            flatDistance(a->object().position(), player.object().position()) < kArm + 1)
            return a;
    return nullptr;
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    CharMovement* player = joinIsland(me);
    ASSERT_TRUE(player);
    const Frame frame = [&] { me.step(); };
    ASSERT_TRUE(standAt(frame, *player, groundOf(tileFromSetting(peerSetting("SPOT"))), 90));
    holdItem("woodenClub", 100);
    for (int i = 0; i < 20; ++i) frame();
    me.report("standing");
    AnimalAI* seen = nullptr;
    ASSERT_TRUE(me.stepUntil([&] { return (seen = buckBefore(*player)) != nullptr; }, 900));
    Ref<AnimalAI> buck(seen);
    for (int i = 0; i < 20; ++i) frame();
    const Blow blow = swingAt(frame, *buck, *player);
    me.report("blow", text(blow));
    // A changed guest asks the host outright to strike the buck nearest the host, far off: refused.
    AnimalAI* far = nullptr;
    for (CharMovement* host : Scene::current().findObjectsOfType<CharMovement>())
        if (host != player)
            for (AnimalAI* a : Scene::current().findObjectsOfType<AnimalAI>())
                if (a->isSpawned() && a != buck.get() && a->animalId == kBuck / 10 &&
                    (!far || flatDistance(a->object().position(), host->object().position()) <
                                 flatDistance(far->object().position(), host->object().position())))
                    far = a;
    if (far) player->CmdDealDirectDamage(far->netId(), 50);
    for (int i = 0; i < 10; ++i) frame();
    me.report("asked", far ? std::to_string(far->netId()) : "0");
    me.report("swung");
    leaveIsland(me);
}

/// Spawns a buck `kArm` in front of a player facing east, held where it stands.
AnimalAI* buckInFrontOf(const CharMovement& player) {
    const vec3 at = player.object().position();
    const ivec2 tile = WorldManager::tileOf(at);
    AnimalAI* buck = NetworkNavMesh::nav->SpawnAnAnimalOnTile(kBuck, tile.x + 1, tile.y);
    if (!buck || !buck->myAgent) return buck;
    buck->myAgent->warp(at + vec3(kArm, 0, 0));
    buck->holdStill(true);
    return buck;
}

TEST(Melee, HostAndGuestEachStrikeABuckByRealInputAndOnlyTheHostDealsTheBlow) {
    FaultWatch faults;
    if (peerRole() == "guest") return runGuest();
    CharMovement* host = hostIsland();
    ASSERT_TRUE(host);
    if (NetworkNavMesh::nav && !NetworkNavMesh::nav->isSpawned()) Network::spawn(NetworkNavMesh::nav->object());
    if (RealWorldTimeLight::time) RealWorldTimeLight::time->currentHour = 10;
    const ivec2 field = PlayerStage::landNear(GenerateMap::instance()->landmarks.startingDockPosition, 5);
    ASSERT_NE(field, ivec2(-1));
    // The guest stands well beyond a swing's reach of the host's buck.
    ivec2 guestSpot(-1);
    for (int away = 10; away < 40 && (guestSpot == ivec2(-1) || glm::length(vec2(guestSpot - field)) < 8); away += 3)
        guestSpot = PlayerStage::landNear(field + ivec2(0, away), 3);
    ASSERT_NE(guestSpot, ivec2(-1));
    ASSERT_GE(glm::length(vec2(guestSpot - field)), 8.0f);
    ASSERT_TRUE(standAt(frame, *host, groundOf(field), 90));
    PeerGroup group(frame);
    startGuest(group, {{"SPOT", guestSpot}});
    const Frame round = [&] { group.round(); };
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "standing"); }, 3000));
    CharMovement* guest = nullptr;
    for (CharMovement* c : Scene::current().findObjectsOfType<CharMovement>())
        if (c != host) guest = c;
    ASSERT_TRUE(guest);
    const Inventory& pockets = *Inventory::instance();
    const int clubDamage = static_cast<int>(pockets.item(pockets.idOfKey("woodenClub"))->weaponDamage);

    // The host's own swing.
    holdItem("woodenClub", 100);
    for (int i = 0; i < 20; ++i) round();
    Ref<AnimalAI> hostsBuck(buckInFrontOf(*host));
    ASSERT_TRUE(hostsBuck);
    for (int i = 0; i < 20; ++i) round();
    const Blow own = swingAt(round, *hostsBuck, *host);
    EXPECT_LT(own.after, own.before) << "the host's club strikes the buck in front of it";
    EXPECT_TRUE(own.flinched) << "the struck buck flinches";
    EXPECT_GT(own.pushed, 1.0f) << "and is pushed back, away from the host";

    // The guest's swing at a buck set before it.
    Ref<AnimalAI> guestsBuck(buckInFrontOf(*guest));
    ASSERT_TRUE(guestsBuck);
    const int full = guestsBuck->myDamageable->health.get();
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "swung"); }, 3000));
    const Blow seen = parse(group.value("guest", "blow"));
    EXPECT_LT(seen.after, seen.before) << "the guest's club strikes the buck in front of it";
    EXPECT_TRUE(seen.flinched) << "the guest sees it flinch";
    EXPECT_GT(seen.pushed, 1.0f) << "and pushed back, away from the guest";
    ASSERT_TRUE(guestsBuck);
    EXPECT_EQ(guestsBuck->myDamageable->health.get(), full - clubDamage)
        << "the host dealt the guest's blow once, with the club's damage";
    EXPECT_EQ(seen.after, guestsBuck->myDamageable->health.get()) << "the guest's screen shows the host's health";
    ASSERT_TRUE(hostsBuck);
    EXPECT_EQ(group.value("guest", "asked"), std::to_string(hostsBuck->netId()));
    EXPECT_EQ(hostsBuck->myDamageable->health.get(), own.after) << "a blow asked for from afar is refused";
    EXPECT_EQ(group.wait("guest"), 0);
    closeIsland();
}

} // namespace
} // namespace fm::test
