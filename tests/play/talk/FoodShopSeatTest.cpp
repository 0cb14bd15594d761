// The shipped food shop's floor offers each of its seats to residents. An evening at the food shop,
// its floor registered by hand as the shop's interior does when it is placed: a resident whose plan
// takes it there goes in, takes a free seat of the shop, which the shop then counts as taken, and
// stays on it; a second one takes the other seat, never the same one, and the two chat a moment. A
// seat is given back when its sitter goes, and when a new day stands the sitter up.
#include "../residents/ResidentStage.h"
#include "ResidentDayStage.h"
#include "engine/navigation/Navigation.h"
#include "engine/net/Network.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCBuildingDoors.h"
#include "residents/map/NPCMapAgent.h"
#include "residents/schedule/NPCSchedual.h"
#include "support/FaultWatch.h"
#include "trade/foodshop/TuckshopManager.h"
#include "trade/foodshop/TuckshopSeat.h"

#include <gtest/gtest.h>

#include <set>

namespace fm::test {
namespace {

constexpr int kGardener = 0, kGrocer = 1;

/// A walkable point of the mesh near `around`, or `around` itself.
vec3 onMesh(vec3 around) {
    vec3 found{0};
    return Navigation::nearestPoint(around, 2.f, found) ? found : around;
}

Object* point(Object& parent, const std::string& name, vec3 at) {
    Object* o = Scene::current().create(name, &parent);
    o->setPosition(at);
    return o;
}

/// The seat of the shop the resident sits on, or -1.
int seatOf(const NPCAI& resident, const LocationActivities& places) {
    if (!resident.isSitting.get()) return -1;
    for (const InteriorLocationOfInterest& p : places.placesOfInterest)
        if (p.position && glm::distance(p.position->position(), resident.object().position()) < 0.6f) return p.seatId;
    return -1;
}

TEST(FoodShopSeats, TheShopsFloorOffersEachOfItsSeatsToResidents) {
    FaultWatch faults;
    startMainScene();
    const Object* shipped = Scene::current().findTemplate("InteriorFoodShop");
    ASSERT_TRUE(shipped);
    Object& floor = *Scene::current().instantiate(*shipped);
    const NPCBuildingDoors* doors = floor.get<NPCBuildingDoors>();
    ASSERT_TRUE(doors && doors->locationActivities);
    std::set<int> offered;
    for (const InteriorLocationOfInterest& p : doors->locationActivities->placesOfInterest) {
        ASSERT_TRUE(p.position) << "seat " << p.seatId;
        const TuckshopSeat* seat = p.position->getInParents<TuckshopSeat>();
        ASSERT_TRUE(seat) << "seat " << p.seatId;
        EXPECT_EQ(seat->mySeatId, p.seatId);
        offered.insert(p.seatId);
    }
    EXPECT_EQ(offered.size(), std::size_t(TuckshopManager::manage->seatCount));
}

TEST(FoodShopSeats, EveningVisitorsGoInAndEachTakesAFreeSeatOfTheShop) {
    FaultWatch faults;
    ASSERT_TRUE(hostByTheDock());
    const vec3 dock = fm::test::dock();
    ASSERT_TRUE(runFor(600, [&] {
        vec3 f;
        return Navigation::nearestPoint(dock, 10.f, f);
    })) << "the mesh by the dock is laid";
    ASSERT_TRUE(TuckshopManager::manage);
    TuckshopManager& shop = *TuckshopManager::manage;

    NPCAI* gardener = freeResidentAt(kGardener, dock + vec3(0, 0, 6));
    ASSERT_TRUE(gardener) << whyNotFree(kGardener);
    NPCAI* grocer = freeResidentAt(kGrocer, dock + vec3(3, 0, 6));
    ASSERT_TRUE(grocer) << whyNotFree(kGrocer);

    // The shop: a door a little way off, the way in, and two seats a few steps inside.
    Object& floor = *Scene::current().create("FoodShopFloor");
    auto& places = *floor.add<LocationActivities>();
    auto& doors = *floor.add<NPCBuildingDoors>();
    doors.myLocation = Locations::Tuckshop;
    doors.outside = point(floor, "Outside", gardener->getSureRandomPos());
    doors.inside = point(floor, "Inside", gardener->getSureRandomPos());
    doors.workPos = point(floor, "Counter", doors.inside->position());
    for (int seat = 0; seat < 2; ++seat) {
        const vec3 at = onMesh(doors.inside->position() + vec3(3.f * seat - 1.5f, 0, 1.5f));
        ASSERT_LT(std::abs(at.y - doors.inside->position().y), 0.5f) << "the seats stand on the shop's floor";
        places.placesOfInterest.push_back({Ref<Object>(point(floor, "Seat" + std::to_string(seat), at)), seat});
    }
    doors.locationActivities = &places;
    doors.setConnectedToBuildingId(1);

    // Their evening: the food shop, every hour.
    for (int npc : {kGardener, kGrocer}) {
        NPCSchedual* plan = NPCSchedual::of(npc);
        plan->todaysSchedual.fill(Locations::Tuckshop);
        plan->dayOffSchedule.fill(Locations::Tuckshop);
    }
    NPCMapAgent& gardenerPlan = *NPCManager::manage->getMapAgentForNPC(kGardener);
    ASSERT_TRUE(runFor(1800, [&] { return gardenerPlan.getBuildingCurrentlyInside() == &doors; })) << "it goes in";

    ASSERT_TRUE(runFor(3600, [&] { return seatOf(*gardener, places) >= 0; }))
        << "the gardener takes a seat: " << whyNotFree(kGardener);
    const int first = seatOf(*gardener, places);
    EXPECT_TRUE(shop.isSeatTaken(first)) << "the shop counts the seat taken";
    ASSERT_TRUE(runFor(3600, [&] { return seatOf(*grocer, places) >= 0; }))
        << "the grocer takes the other: " << whyNotFree(kGrocer);
    EXPECT_NE(seatOf(*grocer, places), first) << "never the seat already taken";

    // Seated neighbours chat a moment, each claiming the other, and let each other go again.
    const auto chatting = [&] {
        return gardener->talkingTo.get() == grocer->netId() && grocer->talkingTo.get() == gardener->netId();
    };
    EXPECT_TRUE(runFor(3600, chatting)) << "the two seated chat";
    EXPECT_TRUE(runFor(600, [&] { return gardener->talkingTo.get() == 0 && grocer->talkingTo.get() == 0; }))
        << "and the chat ends";

    // A sitting lasts minutes: both still sit where they sat.
    EXPECT_EQ(seatOf(*gardener, places), first);
    EXPECT_TRUE(shop.isSeatTaken(0) && shop.isSeatTaken(1));

    // One of them goes while seated: its seat is free again at once.
    const int second = seatOf(*grocer, places);
    Network::destroy(grocer->object());
    frame();
    EXPECT_FALSE(shop.isSeatTaken(second)) << "a seat does not stay taken by someone gone";

    // The day changes with the other seated: the new day stands it up and gives the seat back.
    NPCManager::manage->StartNewDay(false);
    EXPECT_FALSE(gardener->isSitting.get());
    EXPECT_FALSE(shop.isSeatTaken(first)) << "no seat stays taken with nobody on it";
}

} // namespace
} // namespace fm::test
