// A guest's bow and pebble flinger by real input, with the host looking on: the guest lifts the bow
// to the eye, holds use until the cross hair has shrunk to a full draw and lets go; the dart flies on
// both screens, and a second dart loosed the same way strikes the ball the host set where the first
// came down, hurting it once, on the host. Each shot spends a dart. The flinger's pebble flies, lands
// and lies there as a pebble to pick up. Shots a modified guest makes up, and a landing reported twice,
// change nothing. The rules behind a shot are checked alone first.
#include "../condition/ToysStage.h"
#include "../together/SharedIsland.h"
#include "animals/combat/Damageable.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "tools/ranged/Crossheir.h"
#include "tools/ranged/Projectile.h"
#include "tools/ranged/ProjectileSpawn.h"
#include "tools/ranged/RangedWeapon.h"
#include "vehicles/toys/NetworkBall.h"
#include "world/grid/WorldManager.h"
#include "world/hazards/BombExplodes.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

namespace fm::test {
namespace {

using namespace toys;

std::string text(vec3 v) { return fmt::format("{} {} {}", v.x, v.y, v.z); }
vec3 parse(const std::string& s) {
    vec3 v(0);
    std::sscanf(s.c_str(), "%f %f %f", &v.x, &v.y, &v.z);
    return v;
}

Projectile* aShot() { return Scene::current().findObjectOfType<Projectile>(); }
NetworkBall* theBall() { return Scene::current().findObjectOfType<NetworkBall>(); }
ProjectileSpawn* aThrow() { return Scene::current().findObjectOfType<ProjectileSpawn>(); }

int pebblesOnGround() {
    const int pebble = Inventory::instance()->idOfKey("pebble");
    int n = 0;
    for (DroppedItem* d : DroppedItem::allOnThisPeer())
        if (d->isSpawned() && !d->hasBeenPickedUp && d->myItemId.get() == pebble) n += d->stackAmount.get();
    return n;
}

int inPockets(const char* key) {
    const Inventory& pockets = *Inventory::instance();
    return pockets.getAmountOfItemInAllSlots(pockets.idOfKey(key));
}

/// Holds use for `frames` frames and lets go: a first press lifts the weapon to the eye and draws.
void drawAndLoose(const Frame& frame, int frames) {
    Input::simulate("<Mouse>/leftButton", 1);
    for (int i = 0; i < frames; ++i) frame();
    Input::simulate("<Mouse>/leftButton", 0);
    frame();
}

TEST(Ranged, DrawStrengthDamageAndBlastRules) {
    struct Draw {
        float seconds, strength;
    } draws[] = {{0, 1}, {0.5f, 2.5f}, {4.0f / 3, 5}, {10, 5}};
    for (const Draw& d : draws)
        EXPECT_FLOAT_EQ(RangedWeapon::chargedStrength(d.seconds, 3, 5), d.strength) << d.seconds;

    Projectile shot;
    shot.projectileTypes.resize(2);
    shot.projectileDamge = {6, 4};
    shot.strengthBonusDivide = {2.5f, 0};
    shot.fireDamage = {false, false};
    shot.stunChance = {0, 0};
    shot.projectileDamageParticlesOnDeath = {0, 0};
    shot.projectileDestroySound = {"", ""};
    struct Hit {
        int type;
        float strength;
        int damage;
    } hits[] = {
        {0, 1, 2},  // 2.4 rounds down
        {0, 5, 12}, // a full draw
        {0, 2.5f, 6},
        {0, 1.25f, 3},                                   // 3.0 exactly
        {0, 2.5f / 2, 3},                                // a full-strength shot halved by water
        {0, std::numeric_limits<float>::quiet_NaN(), 0}, // no number, no harm
        {1, 5, 0},                                       // a divisor of 0 deals nothing rather than infinity
        {2, 5, 0},                                       // a type the template does not have
        {-1, 5, 0},
    };
    for (const Hit& h : hits) EXPECT_EQ(shot.damageFor(h.type, h.strength), h.damage) << h.type << " " << h.strength;

    EXPECT_FLOAT_EQ(BombExplodes::shakeAt(5), 0.55f);
    EXPECT_LE(BombExplodes::shakeAt(20), 0.0f) << "no jolt from 18.75 units on";
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    CharMovement* player = joinIsland(me);
    ASSERT_TRUE(player);
    const Frame frame = [&] { me.step(); };
    EquipItemToChar& equip = *player->myEquip;
    Inventory& pockets = *Inventory::instance();
    ASSERT_TRUE(standAt(frame, *player, parse(peerSetting("FIELD")), 0));
    holdItem("brambleBow", 150);
    pockets.addItemToInventory(pockets.idOfKey("reedDart"), 10, false);
    for (int i = 0; i < 30; ++i) frame();
    me.report("ready");

    // A full draw: the mark shrinks as the shot grows.
    Input::simulate("<Mouse>/leftButton", 1);
    for (int i = 0; i < 100; ++i) frame();
    const Crossheir* mark = Crossheir::cross;
    me.report("markScale",
              fmt::format("{:.2f}", mark && mark->crossheirRect ? mark->crossheirRect->object().localScale().x : 1));
    Input::simulate("<Mouse>/leftButton", 0);
    frame();
    me.report("shotSeen", me.stepUntil([] { return aShot() != nullptr; }, 120) ? "yes" : "no");
    me.stepUntil([] { return aShot() == nullptr; }, 600);
    me.report("dartsAfterFirst", std::to_string(inPockets("reedDart")));

    // The host sets the ball where the first dart fell; the same draw again strikes it.
    ASSERT_TRUE(me.stepUntil([] { return theBall() != nullptr; }, 600));
    for (int i = 0; i < 60; ++i) frame();
    Input::simulate("<Mouse>/leftButton", 1);
    for (int i = 0; i < 100; ++i) frame();
    RangedWeapon* bow = Scene::current().findObjectOfType<RangedWeapon>();
    me.report("secondDraw",
              fmt::format("using {} sights {} bow {} shots {}", player->localUsing, bow && bow->lookingDownSights,
                          bow != nullptr, Scene::current().findObjectsOfType<Projectile>().size()));
    Input::simulate("<Mouse>/leftButton", 0);
    frame();
    me.stepUntil([] { return aShot() != nullptr; }, 120);
    me.stepUntil([] { return aShot() == nullptr; }, 600);
    me.report("dartsAfterSecond", std::to_string(inPockets("reedDart")));

    // Made-up shots: no number, a type the bow does not fire, and a throw from a bow.
    const vec3 from = player->object().position() + vec3(0, 1.2f, 1);
    equip.CmdFireProjectileAtDir(from, vec3(0, 0, 1), std::numeric_limits<float>::quiet_NaN(), 0);
    equip.CmdFireProjectileAtDir(from, vec3(0, 0, 1), 3, 2);
    equip.CmdFireProjectileAtDir(from + vec3(0, 0, 40), vec3(0, 0, 1), 3, 0);
    equip.CmdSpawnProjectileObject(pockets.idOfKey("brambleBow"), from, vec3(0, 0, 1), 3, pockets.idOfKey("reedDart"));
    me.report("madeUpSent");

    // The flinger lobs a pebble that lands as a pebble.
    holdItem("pebbleFlinger", 200);
    pockets.addItemToInventory(pockets.idOfKey("pebble"), 5, false);
    for (int i = 0; i < 30; ++i) frame();
    equip.CmdSpawnProjectileObject(pockets.idOfKey("pebbleFlinger"), from, vec3(0, 0, 1), 3,
                                   pockets.idOfKey("roughAxe"));
    drawAndLoose(frame, 20);
    me.report("throwSeen", me.stepUntil([] { return aThrow() != nullptr; }, 120) ? "yes" : "no");
    me.stepUntil([] { return aThrow() == nullptr; }, 900);
    me.report("pebblesAfterThrow", std::to_string(inPockets("pebble")));
    me.report("groundPebblesSeen",
              me.stepUntil([] { return pebblesOnGround() == 1; }, 120) ? "1" : std::to_string(pebblesOnGround()));

    // A second throw whose landing a modified guest reports twice at once.
    drawAndLoose(frame, 20);
    ASSERT_TRUE(me.stepUntil([] { return aThrow() != nullptr && aThrow()->hasAuthority(); }, 120));
    aThrow()->CmdHandleDestroyAndDrop();
    aThrow()->CmdHandleDestroyAndDrop();
    me.stepUntil([] { return aThrow() == nullptr; }, 300);
    me.report("doubleSent");
    for (int i = 0; i < 30; ++i) frame();

    // The sap staff's swing fans out three shots.
    holdItem("sapStaff", 120);
    for (int i = 0; i < 30; ++i) frame();
    std::size_t most = 0;
    Input::simulate("<Mouse>/leftButton", 1);
    for (int i = 0; i < 40; ++i) {
        frame();
        most = std::max(most, Scene::current().findObjectsOfType<Projectile>().size());
    }
    Input::simulate("<Mouse>/leftButton", 0);
    me.stepUntil([] { return aShot() == nullptr; }, 600);
    me.report("fan", std::to_string(most));
    leaveIsland(me);
}

TEST(Ranged, GuestDrawsLoosesAndThrowsByRealInputAndTheHostDealsEachHitOnce) {
    FaultWatch faults;
    if (peerRole() == "guest") return runGuest();
    // The second report of one landing names an object the host has already withdrawn: the network
    // refuses it as a message for no object, which the engine reports.
    faults.expect(1);
    CharMovement* host = hostIsland();
    ASSERT_TRUE(host);
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 field = nearestTile(dock, [](ivec2 t) { return openLand(t, 5); });
    ASSERT_NE(field, ivec2(-1));
    ASSERT_TRUE(standAt(frame, *host, groundOf(field) + vec3(-10, 0, 0), 90));

    // A shot below the water line slows in the sea, but past the island's edge there is no water to
    // read: it flies on as over land.
    const WorldManager& world = *WorldManager::instance();
    const auto openSea = [&](ivec2 t) {
        for (const ivec2 n : {t, t + ivec2(1, 0), t - ivec2(1, 0), t + ivec2(0, 1), t - ivec2(0, 1)})
            if (!WorldManager::isPositionOnMap(n.x, n.y) || !world.waterMap(n.x, n.y) ||
                world.heightMap(n.x, n.y) >= 1 || world.onTileMap(n.x, n.y) != -1)
                return false;
        return true;
    };
    const ivec2 sea = nearestTile(dock, openSea);
    ASSERT_NE(sea, ivec2(-1));
    const struct {
        vec3 at;
        bool slowed;
    } lowShots[] = {
        {vec3(sea.x * 2, 0.3f, sea.y * 2), true}, {vec3(-40, 0.3f, -40), false}, {vec3(5000, 0.3f, 5000), false}};
    for (const auto& low : lowShots) {
        NetworkMapSharer::Instance->fireProjectile(0, host->object(), low.at, vec3(0));
        Projectile* shot = aShot();
        ASSERT_TRUE(shot);
        const Ref<Object> flying(&shot->object());
        frame();
        frame();
        ASSERT_TRUE(flying) << text(low.at);
        EXPECT_EQ(shot->underwater, low.slowed) << text(low.at);
        shot->object().destroy();
        frame();
    }
    ASSERT_FALSE(aShot());

    PeerGroup group(frame);
    group.setSetting("PORT", std::to_string(Network::port()));
    group.setSetting("FIELD", text(groundOf(field)));
    group.start("guest");
    const auto round = [&] { group.round(); };
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "ready"); }, 6000));

    // The first dart: the host follows its own copy of the flight to where it ends.
    bool seen = false;
    vec3 fell(0);
    ASSERT_TRUE(group.runUntil(
        [&] {
            if (Projectile* shot = aShot()) {
                seen = true;
                fell = shot->object().position();
            }
            return group.reported("guest", "dartsAfterFirst") && !aShot();
        },
        1200));
    EXPECT_TRUE(seen) << "the host sees the guest's dart fly";
    EXPECT_EQ(group.value("guest", "shotSeen"), "yes") << "the guest sees its own dart fly";
    EXPECT_EQ(group.value("guest", "markScale"), fmt::format("{:.2f}", 1 - 1 / 1.75f))
        << "the cross hair shows a full draw";
    EXPECT_EQ(group.value("guest", "dartsAfterFirst"), "9");

    Object* ball = Network::spawnNew("Ball", fell + vec3(0, 0.45f, 0));
    ASSERT_TRUE(ball);
    Damageable& hurt = *ball->get<Damageable>();
    const int healthy = hurt.health.get();
    int lowest = healthy, drops = 0;
    ASSERT_TRUE(group.runUntil(
        [&] {
            if (hurt.health.get() < lowest) {
                lowest = hurt.health.get();
                ++drops;
            }
            return group.reported("guest", "dartsAfterSecond");
        },
        1800));
    for (int i = 0; i < 30; ++i) round();
    EXPECT_EQ(drops, 1) << "one dart, one hit";
    EXPECT_EQ(healthy - hurt.health.get(), 12) << "a full draw of a dart deals 5 / 2.5 x 6";
    EXPECT_EQ(group.value("guest", "dartsAfterSecond"), "8") << group.value("guest", "secondDraw");

    // Made-up shots fly nowhere: nothing new appears while they come in.
    const auto shotsNow = [] {
        std::set<const Object*> out;
        for (const Projectile* p : Scene::current().findObjectsOfType<Projectile>()) out.insert(&p->object());
        return out;
    };
    const std::set<const Object*> flying = shotsNow();
    bool strayShot = false;
    const auto look = [&] {
        for (const Object* o : shotsNow()) strayShot = strayShot || !flying.count(o);
        strayShot = strayShot || aThrow();
    };
    ASSERT_TRUE(group.runUntil(
        [&] {
            look();
            return group.reported("guest", "madeUpSent");
        },
        600));
    for (int i = 0; i < 15; ++i) {
        round();
        look();
    }
    EXPECT_FALSE(strayShot) << "the host flies and throws nothing the held weapon cannot";

    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "groundPebblesSeen"); }, 2400));
    EXPECT_EQ(group.value("guest", "throwSeen"), "yes");
    EXPECT_EQ(group.value("guest", "pebblesAfterThrow"), "4");
    EXPECT_EQ(group.value("guest", "groundPebblesSeen"), "1") << "the thrown pebble lies where it landed";
    EXPECT_EQ(pebblesOnGround(), 1);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "doubleSent"); }, 1200));
    for (int i = 0; i < 20; ++i) round();
    EXPECT_EQ(pebblesOnGround(), 2) << "a landing reported twice drops one pebble";
    std::size_t most = 0;
    ASSERT_TRUE(group.runUntil(
        [&] {
            most = std::max(most, Scene::current().findObjectsOfType<Projectile>().size());
            return group.finished("guest");
        },
        1800));
    EXPECT_GE(std::stoi(group.value("guest", "fan")), 3) << "the sap staff's swing fans out three shots";
    EXPECT_GE(most, 3u) << "and the host sees all three";
    EXPECT_EQ(group.wait("guest"), 0);
    closeIsland();
}

} // namespace
} // namespace fm::test
