// A meteor-shower night with a host and a guest: as the hours pass the host's shower sends a meteor
// down at the hour it drew; it lands on open grass, both peers see it come to rest, and the host leaves
// a meteorite there. The guest walks up, lifts the rock with the interact key and carries it off, and
// the glow where it lay fades on both peers. A second meteor's rock, left lying, is gone when the day
// turns. The drop hour's rule is checked alone first.
#include "../condition/ToysStage.h"
#include "../together/SharedIsland.h"
#include "animals/combat/Damageable.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "time/RealWorldTimeLight.h"
#include "time/weather/WeatherEffects.h"
#include "time/weather/WeatherManager.h"
#include "tools/MeleeAttacks.h"
#include "world/grid/WorldManager.h"
#include "world/hazards/MeteorMoves.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace fm::test {
namespace {

using namespace toys;

// Looks the scene up afresh on each call and gives null when there is no meteor, so waits can use
// it to see one arrive as well as to see it go.
MeteorMoves* aMeteor() { return Scene::current().findObjectOfType<MeteorMoves>(); }

// Gives the first match in the scene's order, or null. Once two meteorites exist it may give
// either, which is why the day-change steps below compare against the carried one instead.
PickUpAndCarry* theRock() {
    for (PickUpAndCarry* c : Scene::current().findObjectsOfType<PickUpAndCarry>())
        if (c->prefabId == MeteorMoves::meteoriteCarryable) return c;
    return nullptr;
}

// Off the map the height counts as 0 and the height map is not read there, since a meteor's
// slanting path may begin beyond the edge.
float groundBelow(vec3 p) {
    const WorldManager& w = *WorldManager::instance();
    const ivec2 t = WorldManager::tileOf(p);
    return WorldManager::isPositionOnMap(t.x, t.y) ? static_cast<float>(w.heightMap(t.x, t.y)) : 0;
}

/// Carries the falling meteor along its own line to just above the ground, so the scenario does not
/// wait out a flight of minutes.
void hurryDown(MeteorMoves& meteor) {
    Object& o = meteor.object();
    // The ground is read again at each half-unit step because the tile below changes along the
    // slant. Stopping 3 units up leaves the touchdown to the meteor's own movement, and the step
    // cap ends the loop even if the line never nears the ground.
    for (int i = 0; i < 100000 && o.position().y - groundBelow(o.position()) > 3; ++i)
        o.setPosition(o.position() + o.forward() * 0.5f);
}

TEST(Meteors, TheDropHourFallsOneToFiveHoursAfterSunsetAndNeverPastTheDay) {
    Random::seed(7);
    struct Night {
        // A sunset at 17 allows 18 to 22. A sunset at 20 would reach 25, so the day's end cuts the
        // latest hour to 23.
        int sunset, earliest, latest;
    } nights[] = {{17, 18, 22}, {18, 19, 23}, {20, 21, 23}};
    for (const Night& n : nights) {
        std::set<int> seen;
        // The set is ordered, so its first and last entries are the extremes drawn. 400 draws give
        // both ends of at most five hours ample chance to turn up, and the fixed seed keeps the
        // outcome repeatable.
        for (int i = 0; i < 400; ++i) seen.insert(MeteorShower::drawDropHour(n.sunset));
        EXPECT_EQ(*seen.begin(), n.earliest) << n.sunset;
        EXPECT_EQ(*seen.rbegin(), n.latest) << n.sunset;
    }
}

// The guest's half, run in its own process. The host follows it through the reports, so their
// names and order must match what the host waits for.
void runGuest() {
    PeerChild& me = PeerChild::get();
    CharMovement* player = joinIsland(me);
    ASSERT_TRUE(player);
    const Frame frame = [&] { me.step(); };
    me.report("ready");
    ASSERT_TRUE(me.stepUntil([] { return aMeteor() != nullptr; }, 12000));
    MeteorMoves& meteor = *aMeteor();
    // It has landed once it stands still near the ground.
    vec3 last = meteor.object().position();
    int still = 0;
    ASSERT_TRUE(me.stepUntil(
        [&] {
            const vec3 now = meteor.object().position();
            // Counts consecutive frames of near stillness close to the ground; one frame of
            // movement, or a height of 2 or more, sets it back to 0. Landing therefore takes 31
            // quiet frames in a row, and a meteor hanging still in the sky does not count.
            still = glm::length(now - last) < 0.01f && now.y - groundBelow(now) < 2 ? still + 1 : 0;
            last = now;
            return still > 30;
        },
        3000));
    me.report("landedAt", fmt::format("{:.1f} {:.1f}", last.x, last.z));
    ASSERT_TRUE(standAt(frame, *player, last - vec3(2.2f, 0, 0), 90));
    ASSERT_TRUE(me.stepUntil([] { return theRock() != nullptr; }, 600)) << "the guest sees the meteorite";
    PickUpAndCarry& rock = *theRock();
    ASSERT_TRUE(standAt(frame, *player, rock.object().position() - vec3(1.6f, 0, 0), 90));
    Input::simulate("<Keyboard>/f", 1);
    for (int i = 0; i < 30; ++i) frame();
    Input::simulate("<Keyboard>/f", 0);
    // The carrier's id is compared with this player's own. A failure is reported rather than
    // asserted, so the guest goes on and the host still gets its later reports.
    const bool lifted = me.stepUntil([&] { return rock.beingCarriedBy.get() == player->netId(); }, 300);
    me.report("lifted", lifted ? "yes" : "no");
    Input::simulate("<Keyboard>/w", 1);
    for (int i = 0; i < 60; ++i) frame();
    Input::simulate("<Keyboard>/w", 0);
    // The null test must come first: the meteor reference was taken before the landing, and its
    // object may be gone by now. Either its removal or a light below 1.5 counts as faded.
    const bool faded = me.stepUntil(
        [&] { return aMeteor() == nullptr || (meteor.groundLight && meteor.groundLight->intensity < 1.5f); }, 600);
    me.report("glowFaded", faded ? "yes" : "no");
    leaveIsland(me);
}

TEST(Meteors, AShowerNightDropsAMeteoriteTheGuestCarriesOffAndAnUntakenOneGoesWithTheDay) {
    FaultWatch faults;
    // The guest process enters this same test and must branch off here, before it would host an
    // island of its own.
    if (peerRole() == "guest") return runGuest();
    CharMovement* host = hostIsland();
    ASSERT_TRUE(host);
    PeerGroup group(frame);
    group.setSetting("PORT", std::to_string(Network::port()));
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "ready"); }, 6000));

    // The night comes on hour by hour with the shower out.
    RealWorldTimeLight& clock = *RealWorldTimeLight::time;
    const int sunset = clock.getSunSetTime();
    clock.currentHour = sunset;
    WeatherManager::Instance->meteorShowerMgr.SetActive(true);
    // One hour at a time, so the drawn hour is not jumped over. With sunset at 18 this tries 19 to
    // 23, the whole range the first test allows, and stops once a meteor is out.
    for (int hour = sunset + 1; hour <= 23 && !aMeteor(); ++hour) {
        clock.currentHour = hour;
        group.runUntil([] { return aMeteor() != nullptr; }, 150);
    }
    ASSERT_TRUE(aMeteor()) << "the shower sent its meteor before midnight";
    MeteorMoves& meteor = *aMeteor();
    hurryDown(meteor);
    ASSERT_TRUE(group.runUntil([&] { return meteor.grounded && theRock() != nullptr; }, 600));
    const ivec2 fell = WorldManager::tileOf(theRock()->object().position());
    EXPECT_TRUE(MeteorMoves::tileIsEmptyOrHasGrass(fell.x, fell.y)) << "a meteor lands on open grass";
    // The smaller and larger coordinate bound both axes at once: tile (199, 801) passes, (198,
    // 500) does not.
    EXPECT_GE(std::min(fell.x, fell.y), 199);
    EXPECT_LE(std::max(fell.x, fell.y), 801);

    // This is the guest's last report, so its answer about lifting has already come in when both
    // are read.
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "glowFaded"); }, 6000));
    EXPECT_EQ(group.value("guest", "lifted"), "yes") << "the guest lifts the meteorite";
    EXPECT_EQ(group.value("guest", "glowFaded"), "yes") << "and the glow fades where it lay";
    EXPECT_TRUE(group.runUntil([] { return aMeteor() == nullptr; }, 600)) << "the meteor goes once its rock is taken";
    EXPECT_TRUE(theRock()) << "the carried rock stays";
    EXPECT_EQ(group.wait("guest"), 0);

    // A second meteor's rock is left lying: with the next day it is gone.
    PickUpAndCarry* carried = theRock();
    NetworkMapSharer::Instance->SpawnMeteor();
    ASSERT_TRUE(aMeteor());
    hurryDown(*aMeteor());
    PickUpAndCarry* lying = nullptr;
    ASSERT_TRUE(stepUntil(
        frame,
        [&] {
            for (PickUpAndCarry* c : Scene::current().findObjectsOfType<PickUpAndCarry>())
                if (c->prefabId == MeteorMoves::meteoriteCarryable && c != carried) lying = c;
            return lying != nullptr;
        },
        600));
    // The reference turns empty when the rock is destroyed, where the plain pointer would dangle.
    const Ref<PickUpAndCarry> left(lying);
    WorldManager::instance()->day += 1;
    EXPECT_TRUE(stepUntil(
        frame, [&] { return !left; }, 60))
        << "an untaken rock goes with the day";
    EXPECT_TRUE(stepUntil(
        frame, [] { return aMeteor() == nullptr; }, 400));
    closeIsland();
}

TEST(Meteors, APickaxeBreaksAMeteoriteIntoStarsteelAndOre) {
    FaultWatch faults;
    CharMovement* host = hostIsland();
    ASSERT_TRUE(host);
    const Frame step = [] { frame(); };
    const ivec2 tile = grassWithRoomWest(GenerateMap::instance()->landmarks.startingDockPosition + ivec2(5, 0));
    ASSERT_NE(tile, ivec2(-1));
    // Tiles are 2 units wide, so tile (100, 120) becomes x 200, z 240.
    PickUpAndCarry* made = NetworkMapSharer::Instance->spawnACarryable(MeteorMoves::meteoriteCarryable,
                                                                       vec3(2.f * tile.x, 0, 2.f * tile.y));
    ASSERT_TRUE(made);
    const Ref<PickUpAndCarry> rock(made);
    ASSERT_TRUE(rock->get<Damageable>());
    for (int i = 0; i < 5; ++i) frame();
    // Copied by value, because the drops are looked for here after the rock itself is gone.
    const vec3 lay = rock->object().position();
    const auto starsteelNear = [&] {
        const int starsteel = Inventory::instance()->idOfKey("starsteelIngot");
        for (const Ref<DroppedItem>& d : WorldManager::instance()->itemsOnGround)
            if (d && d->myItemId.get() == starsteel && glm::distance(d->object().position(), lay) < 3) return true;
        return false;
    };
    // Nothing may lie here beforehand, or the same check after the break would prove nothing.
    EXPECT_FALSE(starsteelNear());

    // Swung at it by real input, the pickaxe chips it blow by blow until it splits.
    holdItem("roughPickaxe");
    ASSERT_TRUE(standWestOf(step, *host, tile));
    int blows = 0;
    // The rock is tested before its health since a blow can remove it, and 20 blows cap the loop
    // should none do harm.
    while (rock && rock->get<Damageable>()->health.get() > 0 && blows < 20) {
        auto* equip = host->myEquip.get();
        MeleeAttacks* pick =
            equip && equip->holdingPrefab ? equip->holdingPrefab->getInChildren<MeleeAttacks>(true) : nullptr;
        ASSERT_TRUE(pick && pick->myHitBox) << "the pickaxe strikes with a hit box";
        const int health = rock->get<Damageable>()->health.get();
        ASSERT_TRUE(swingUntil(
            step, [&] { return pick->attackPlaying; }, 240));
        // A vanished rock counts as chipped too, as the last blow may destroy it before its health
        // can be read.
        EXPECT_TRUE(stepUntil(
            step, [&] { return !rock || rock->get<Damageable>()->health.get() < health; }, 90))
            << "blow " << blows << " chips the rock";
        ++blows;
        // Lets the swing run out; one still playing would satisfy the next wait for an attack at
        // once.
        for (int i = 0; i < 30; ++i) frame();
    }
    EXPECT_GT(blows, 2) << "a meteorite takes several blows";
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FALSE(rock) << "the struck rock breaks";
    EXPECT_TRUE(starsteelNear()) << "and leaves its starsteel where it lay";
    closeIsland();
}

} // namespace
} // namespace fm::test
