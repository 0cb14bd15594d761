// A boar set on the guest, with the host looking on from afar: the guest's screen shows the boar's
// ring slam and is struck by it only as the host deals the blow, each strike the slam's ten; then the
// boar's volley of burning lumps comes down on the guest's screen on the very spots where it comes
// down on the host's.
#include "../condition/ToysStage.h"
#include "../player/PlayerStage.h"
#include "../together/SharedIsland.h"
#include "DangerStage.h"
#include "animals/AnimalAI.h"
#include "animals/combat/AnimalAI_Attack.h"
#include "animals/combat/AnimalAltAttack.h"
#include "animals/combat/AttackEffects.h"
#include "animals/combat/Damageable.h"
#include "animals/combat/FallingProjectile.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace fm::test {
namespace {

using namespace toys;

constexpr int kBoarKind = 26, kBoar = 260;

/// Follows every lump of a volley that is in the air on this peer until it has come down, and keeps
/// where each came down, measured from `from`.
class VolleyWatch {
public:
    explicit VolleyWatch(vec3 from) : from_(from) {
        for (FallingProjectile* l : Scene::current().findObjectsOfType<FallingProjectile>()) lumps_.emplace_back(l);
        done_.assign(lumps_.size(), false);
    }
    /// Looks once; true when every lump is down or gone.
    bool allDown() {
        bool all = true;
        for (std::size_t i = 0; i < lumps_.size(); ++i) {
            if (done_[i]) continue;
            const FallingProjectile* lump = lumps_[i].get();
            if (!lump) {
                done_[i] = true;
            } else if (lump->hitGround) {
                const vec3 p = lump->object().position() - from_;
                landed.emplace_back(p.x, p.z);
                done_[i] = true;
            }
            all = all && done_[i];
        }
        return all;
    }
    std::vector<vec2> landed;

private:
    vec3 from_;
    std::vector<Ref<FallingProjectile>> lumps_;
    std::vector<bool> done_;
};

std::string write(const std::vector<vec2>& spots) {
    std::string out;
    for (const vec2& s : spots) out += fmt::format("{:.2f},{:.2f};", s.x, s.y);
    return out;
}

std::vector<vec2> read(const std::string& text) {
    std::vector<vec2> spots;
    std::stringstream in(text);
    std::string one;
    while (std::getline(in, one, ';')) {
        vec2 s(0);
        if (std::sscanf(one.c_str(), "%f,%f", &s.x, &s.y) == 2) spots.push_back(s);
    }
    return spots;
}

AnimalAI* boarNear(vec3 at) {
    for (AnimalAI* a : Scene::current().findObjectsOfType<AnimalAI>())
        if (a->isSpawned() && a->animalId == kBoarKind &&
            glm::distance(vec2(a->object().position().x, a->object().position().z), vec2(at.x, at.z)) < 4)
            return a;
    return nullptr;
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    CharMovement* player = joinIsland(me);
    ASSERT_TRUE(player);
    const Frame step = [&] { me.step(); };
    const vec3 field(std::stof(peerSetting("FX")), 0, std::stof(peerSetting("FZ")));
    ASSERT_TRUE(standAt(step, *player, groundOf(WorldManager::tileOf(field)), 90));
    me.report("standing");
    AnimalAI* boar = nullptr;
    ASSERT_TRUE(me.stepUntil([&] { return (boar = boarNear(field + vec3(6, 0, 0))) != nullptr; }, 900));
    me.report("seesBoar");

    // The slam: seen spreading here, and each strike it deals arrives from the host as its ten.
    Damageable& health = *player->get<Damageable>();
    bool ringSeen = false;
    std::string losses;
    int last = health.health.get();
    me.stepUntil(
        [&] {
            const bool ring = !Scene::current().findObjectsOfType<GroundAttack>().empty();
            ringSeen = ringSeen || ring;
            const int now = health.health.get();
            if (now < last) losses += std::to_string(last - now) + " ";
            last = now;
            return ringSeen && !ring;
        },
        1200);
    me.report("ringSeen", yes(ringSeen));
    me.report("slamLosses", losses);

    // The volley: where each lump comes down, from where the boar stands on this screen.
    ASSERT_TRUE(me.stepUntil([] { return !Scene::current().findObjectsOfType<FallingProjectile>().empty(); }, 900));
    VolleyWatch watch(boar->object().position());
    me.stepUntil([&] { return watch.allDown(); }, 900);
    me.report("volley", write(watch.landed));
    leaveIsland(me);
}

TEST(FightTogether, TheGuestSeesTheBoarsSlamAndVolleyWhereTheHostDoesAndOnlyTheHostStrikes) {
    FaultWatch faults;
    if (peerRole() == "guest") return runGuest();
    CharMovement* host = hostIsland();
    ASSERT_TRUE(host);
    if (NetworkNavMesh::nav && !NetworkNavMesh::nav->isSpawned()) Network::spawn(NetworkNavMesh::nav->object());
    if (RealWorldTimeLight::time) RealWorldTimeLight::time->currentHour = 16;
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 field = PlayerStage::landNear(dock, 6);
    ASSERT_NE(field, ivec2(-1));
    // The host keeps well out of the slam's reach.
    PeerGroup group(frame);
    CharMovement* guest = guestOnTheField(frame, *host, group, field);
    ASSERT_TRUE(guest);

    AnimalAI* made = NetworkNavMesh::nav->SpawnAnAnimalOnTile(kBoar, field.x + 3, field.y);
    ASSERT_TRUE(made);
    Ref<AnimalAI> boar(made);
    ASSERT_TRUE(group.runUntil([&] { return boar && boar->agentRunning(); }, 600));
    boar->attacks->myPrey = 0;
    boar->holdStill(true);
    vec3 look = guest->object().position() - boar->object().position();
    look.y = 0;
    boar->object().setRotation(math::lookRotation(look));
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "seesBoar"); }, 1500));

    AnimalAltAttack* slam = nullptr;
    AnimalAltAttack* volley = nullptr;
    for (AnimalAltAttack* alt : boar->object().getAll<AnimalAltAttack>()) {
        if (alt->aOESpawn == "GroundSlam") slam = alt;
        if (alt->aOESpawn == "EmberVolley") volley = alt;
    }
    ASSERT_TRUE(slam && volley);
    Damageable& guestHealth = *guest->get<Damageable>();
    std::string dealt;
    int last = guestHealth.health.get();
    slam->startRoutine(slam->Attack(Ref<Object>(&guest->object())), "attack");
    ASSERT_TRUE(group.runUntil(
        [&] {
            const int now = guestHealth.health.get();
            if (now < last) dealt += std::to_string(last - now) + " ";
            last = now;
            return group.reported("guest", "slamLosses");
        },
        1500));
    EXPECT_EQ(group.value("guest", "ringSeen"), "yes") << "the slam spreads on the guest's screen";
    EXPECT_FALSE(dealt.empty()) << "the ring strikes the guest";
    EXPECT_EQ(group.value("guest", "slamLosses"), dealt) << "the guest loses what the host dealt, no more";
    std::stringstream strikes(dealt);
    for (int strike = 0; strikes >> strike;) EXPECT_EQ(strike, 10) << "each strike is the slam's ten";

    // The volley, followed here as the guest follows its own copy.
    const vec3 from = boar->object().position();
    volley->startRoutine(volley->Attack(Ref<Object>(&guest->object())), "attack");
    ASSERT_TRUE(group.runUntil([] { return !Scene::current().findObjectsOfType<FallingProjectile>().empty(); }, 900));
    VolleyWatch watch(from);
    group.runUntil([&] { return watch.allDown(); }, 900);
    const std::vector<vec2>& here = watch.landed;
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "volley"); }, 1500));
    const std::vector<vec2> there = read(group.value("guest", "volley"));
    ASSERT_GE(here.size(), 5u);
    EXPECT_EQ(there.size(), here.size()) << group.value("guest", "volley");
    for (const vec2& spot : here) {
        bool matched = false;
        for (const vec2& seen : there) matched = matched || glm::distance(spot, seen) < 0.5f;
        EXPECT_TRUE(matched) << "a lump that came down at " << spot.x << " " << spot.y << " on the host";
    }
    EXPECT_EQ(group.wait("guest"), 0);
    closeIsland();
}

} // namespace
} // namespace fm::test
