// A keeper's working day with its shop's floor registered by hand (as a building's interior does when it
// is placed): at opening time it walks to the door, hurrying once it is late, goes in, stands at the
// counter facing the way the counter faces and counts as at work; its talk tells its hours; at closing it
// comes out again. A shut gate on its way swings open for it and shuts behind it. Left with no player near
// before opening, it goes in off scene and is found at its counter when the player comes back. The plans
// give moved-in residents their food-shop evenings and their days off visits to shops that are open, and
// on a festival day send those who live here, and not visitors, to the band stand.
#include "../together/SharedIsland.h"
#include "ResidentStage.h"
#include "engine/navigation/Navigation.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCBuildingDoors.h"
#include "residents/live/NPCJob.h"
#include "residents/map/NPCMapAgent.h"
#include "residents/schedule/NPCSchedual.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"
#include "town/TownManager.h"
#include "townlife/events/TownEventManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/OnOffTile.h"
#include "world/objects/TileObjectView.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kTailor = 4, kGardener = 0, kGrocer = 1;

/// A walkable point of the mesh near `around`, or `around` itself.
vec3 onMesh(vec3 around) {
    vec3 found{0};
    return Navigation::nearestPoint(around, 2.f, found) ? found : around;
}

Object* point(Object& parent, const char* name, vec3 at, float yaw = 0) {
    Object* o = Scene::current().create(name, &parent);
    o->setPosition(at);
    o->setRotation(math::euler(0, yaw, 0));
    return o;
}

void setClock(int hour, int minute) {
    RealWorldTimeLight::time->currentHour = hour;
    RealWorldTimeLight::time->currentMinute = minute;
}

/// The tailor's shop registered as a building's interior registers it, on ground the resident can walk
/// to: the door a little way off, the inside and the counter, which faces along +x.
NPCBuildingDoors& clothShopNear(NPCAI& walker) {
    Object& floor = *Scene::current().create("ClothShopFloor");
    auto& doors = *floor.add<NPCBuildingDoors>();
    doors.myLocation = Locations::Cloth_Shop;
    doors.outside = point(floor, "Outside", walker.getSureRandomPos());
    doors.inside = point(floor, "Inside", walker.getSureRandomPos());
    doors.workPos = point(floor, "Counter", onMesh(doors.inside->position() + vec3(1.5f, 0, 0)), 90);
    doors.setConnectedToBuildingId(1);
    return doors;
}

/// Whether the tailor stands live at its counter, at work and facing the counter's way.
bool atTheCounter(const NPCBuildingDoors& doors) {
    const NPCAI* tailor = liveResident(kTailor);
    return tailor && tailor->isAtWork() &&
           glm::distance(tailor->object().position(), doors.workPos->position()) < 1.f &&
           std::abs(tailor->object().eulerAngles().y - 90.f) < 15.f;
}

/// Half past eight: once the navigation mesh by the dock is laid, the tailor is brought to life there.
NPCAI* tailorByTheDockAtHalfEight(const vec3& dock) {
    setClock(8, 30);
    const bool laid = runFor(600, [&] {
        vec3 f;
        return Navigation::nearestPoint(dock, 10.f, f);
    });
    EXPECT_TRUE(laid) << "the mesh by the dock is laid";
    return laid ? bringToLife(kTailor, dock, 600) : nullptr;
}

TEST(Keeper, GoesInAtOpeningHurriesWhenLateKeepsTheCounterAndLeavesAtClosing) {
    FaultWatch faults;
    ASSERT_TRUE(hostByTheDock());
    const vec3 dock = fm::test::dock();
    NPCAI* live = tailorByTheDockAtHalfEight(dock);
    ASSERT_TRUE(live) << "the tailor comes to life";
    NPCMapAgent& agent = *NPCManager::manage->getMapAgentForNPC(kTailor);

    NPCBuildingDoors& doors = clothShopNear(*live);
    ASSERT_EQ(TownManager::shopFloor(index(Locations::Cloth_Shop)), &doors);
    EXPECT_FALSE(liveResident(kTailor)->isAtWork());
    EXPECT_FALSE(NPCSchedual::checkIfOpen(kTailor));

    // Opening time, and a quarter past: it is late and hurries to the door.
    setClock(9, 20);
    EXPECT_TRUE(NPCSchedual::checkIfOpen(kTailor));
    NPCAI& tailor = *liveResident(kTailor);
    float fastest = 0;
    ASSERT_TRUE(runFor(1800, [&] {
        if (tailor.myAgent) fastest = std::max(fastest, tailor.myAgent->speed);
        return agent.getBuildingCurrentlyInside() == &doors;
    })) << "it goes in by the door";
    EXPECT_FLOAT_EQ(fastest, tailor.baseSpeed * 2.8f) << "a late keeper hurries";
    ASSERT_TRUE(runFor(1200, [&] { return atTheCounter(doors); })) << "it keeps the counter, facing its way";
    EXPECT_FALSE(tailor.myJob->isRunningLate()) << "at work it is late no more";
    EXPECT_EQ(NPCManager::manage->getVendorNPC(Locations::Cloth_Shop), &tailor);

    // Its talk tells the hours and the days it is closed.
    ConversationObject hours;
    hours.targetOpenings.talkingAboutNPC = kTailor;
    EXPECT_EQ(ConversationManager::manage->CheckLineForReplacement("<getOpeningHours>", hours, -1), "Open: 9AM - 5PM");
    EXPECT_EQ(ConversationManager::manage->CheckLineForReplacement("<getClosedDays>", hours, -1),
              "Closed: " + RealWorldTimeLight::getDayName(3));

    // Closing time: out by the door again.
    setClock(17, 0);
    EXPECT_FALSE(NPCSchedual::checkIfOpen(kTailor));
    ASSERT_TRUE(runFor(1800, [&] {
        return agent.getBuildingCurrentlyInside() == nullptr &&
               glm::distance(tailor.object().position(), doors.outside->position()) < 4.f;
    })) << "it leaves at closing";
    EXPECT_TRUE(runFor(120, [&] { return !tailor.isAtWork(); })) << "out of the shop it is no longer at work";
}

TEST(Plans, GiveMovedInResidentsFoodShopEveningsAndDayOffVisitsToOpenShops) {
    FaultWatch faults;
    ASSERT_TRUE(hostMainScene());
    NPCManager& roster = *NPCManager::manage;
    for (int n : {kTailor, kGardener, kGrocer}) roster.moveInNPC(n);
    const NPCDetails& tailor = *NPCDetails::get(kTailor);

    // Weekends always end at the food shop, away from the counter's hours.
    ScheduleManager::giveNpcsNewDaySchedual(6, 1, 1);
    const NPCSchedual& plan = *NPCSchedual::of(kTailor);
    for (int h = 0; h < 24; ++h) {
        const Locations expect = h >= 18 && h <= 22 ? Locations::Tuckshop : tailor.dailySchedual[std::size_t(h)];
        EXPECT_EQ(plan.todaysSchedual[std::size_t(h)], expect) << "hour " << h;
    }
    const NPCSchedual& visitor = *NPCSchedual::of(9);
    EXPECT_EQ(visitor.getDesiredLocation(9, 10, 6), Locations::Market_place) << "a visitor keeps the market's hours";

    // The gardener's day off (weekday 3) visits a moved-in neighbour's shop while it is open.
    int visits = 0;
    for (int round = 0; round < 20; ++round) {
        ScheduleManager::fillTodaysSchedual(kGardener, 3, 1, 1);
        const NPCSchedual& off = *NPCSchedual::of(kGardener);
        EXPECT_EQ(off.getDesiredLocation(kGardener, 6, 3), NPCDetails::get(kGardener)->dailySchedual[6])
            << "it wakes at home";
        for (int h = 8; h < 18; ++h) {
            const Locations at = off.dayOffSchedule[std::size_t(h)];
            if (at == Locations::Wonder || at == Locations::Tuckshop) continue;
            ++visits;
            const int keeper = at == Locations::Cloth_Shop ? kTailor : kGrocer;
            EXPECT_EQ(NPCDetails::get(keeper)->workLocation, at);
            EXPECT_TRUE(NPCSchedual::checkIfShopIsOpen(keeper, h, 3)) << "hour " << h;
        }
    }
    EXPECT_GT(visits, 0) << "days off are spent visiting";
}

TEST(Plans, OnAFestivalDayTheResidentsWhoLiveHereMakeForTheBandStand) {
    FaultWatch faults;
    ASSERT_TRUE(hostMainScene());
    NPCManager& roster = *NPCManager::manage;
    Object& floor = *Scene::current().create("BandStandFloor");
    auto& stand = *floor.add<NPCBuildingDoors>();
    stand.myLocation = Locations::BandStand;
    const vec3 lawn = dock() + vec3(10, 0, 10);
    stand.outside = point(floor, "Outside", lawn);
    stand.inside = point(floor, "Inside", lawn + vec3(0, -20, 0));
    stand.setConnectedToBuildingId(1);
    TownEventManager::manage->specialEventLocation = Locations::BandStand;

    roster.moveInNPC(kTailor);
    const int visitor = 9;
    roster.setUpNPCAgent(visitor, 0, 0);
    struct Case {
        int npc;
        float away;
        bool sent;
    };
    for (const Case c : {Case{kTailor, 60, true}, Case{kTailor, 20, false}, Case{visitor, 60, false}}) {
        NPCMapAgent& agent = *roster.getMapAgentForNPC(c.npc);
        agent.currentPosition = lawn + vec3(c.away, 0, 0);
        for (int draw = 0; draw < 20; ++draw) {
            agent.desire.desiredLocation = Locations::Wonder;
            const vec3 to = agent.getPositionForLiveAgent();
            if (!c.sent) {
                EXPECT_EQ(to, vec3(0)) << "resident " << c.npc << " at " << c.away;
                continue;
            }
            EXPECT_LE(std::abs(to.x - lawn.x), 12.f);
            EXPECT_LE(std::abs(to.z - lawn.z), 12.f);
        }
    }
    TownEventManager::manage->specialEventLocation = Locations::Wonder;
}

TEST(Keeper, AGateOnItsWayOpensForItAndShutsBehindIt) {
    FaultWatch faults;
    ASSERT_TRUE(hostByTheDock());
    NPCAI* live = bringToLife(kTailor, dock(), 600);
    ASSERT_TRUE(live) << "the tailor comes to life";
    NPCAI& tailor = *live;
    setIdleTasksAside(tailor);
    vec3 away = tailor.getSureRandomPos();
    for (int tries = 0; tries < 10 && glm::distance(away, tailor.object().position()) < 8.f; ++tries)
        away = tailor.getSureRandomPos();
    tailor.myAgent->setDestination(away);
    wait(2);

    // A shut gate comes under its feet while it is under way: it opens for it, for it alone.
    WorldManager& world = *WorldManager::instance();
    const ivec2 tile(tailor.roundedX, tailor.roundedY);
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(ObjectTables::objectId("gardenGatePlaced"), tile.x, tile.y);
    const auto gate = [&]() -> OnOffTile* {
        TileObjectView* view = world.findTileObjectInUse(tile.x, tile.y);
        return view ? view->object().get<OnOffTile>() : nullptr;
    };
    ASSERT_TRUE(runFor(30, [&] { return gate() && tailor.gateRoutine.running(); })) << "the gate opens for it";
    EXPECT_TRUE(runFor(60, [&] { return gate()->leafYaw() < -50.f && !gate()->barsTheWay(); }))
        << "and swings open, letting it through";
    EXPECT_EQ(world.onTileStatusMap(tile.x, tile.y), 0) << "without being left open";
    EXPECT_TRUE(runFor(900, [&] { return !tailor.gateRoutine.running() && gate()->leafYaw() > -1.f; }))
        << "past it, the gate shuts behind it";
}

TEST(Keeper, AwayFromEveryPlayerItsPlanStillTakesItToItsCounter) {
    FaultWatch faults;
    CharMovement* player = hostByTheDock();
    ASSERT_TRUE(player);
    const vec3 dock = fm::test::dock();
    NPCAI* live = tailorByTheDockAtHalfEight(dock);
    ASSERT_TRUE(live) << "the tailor comes to life";
    NPCMapAgent& agent = *NPCManager::manage->getMapAgentForNPC(kTailor);
    NPCBuildingDoors& doors = clothShopNear(*live);

    // The player goes far off before opening time: the tailor goes on as its off-scene self.
    const auto far = farLand(dock, 200.f);
    ASSERT_TRUE(far) << "dry land far off";
    putPlayer(*player, *far + vec3(0, 1, 0));
    ASSERT_TRUE(runFor(900, [] { return liveResident(kTailor) == nullptr; })) << "it is handed back";
    EXPECT_EQ(agent.getBuildingCurrentlyInside(), nullptr);

    // An hour on, with no one near, its plan has taken it in at its shop.
    setClock(9, 30);
    ASSERT_TRUE(runFor(3000, [&] { return agent.getBuildingCurrentlyInside() == &doors; }))
        << "off scene it went in at its door";
    EXPECT_TRUE(agent.isAtWork());

    // Back by the dock, the player finds it at its counter, not where it was left.
    putPlayer(*player, dock + vec3(0, 1, 0));
    ASSERT_TRUE(runFor(2400, [&] { return atTheCounter(doors); })) << "it keeps the counter, facing its way";
}

} // namespace
} // namespace fm::test
