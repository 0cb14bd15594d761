// A festival with a guest over loopback: a guest who joins Island Day in the morning is told the day
// (the banner, the guide at the band stand) and may collect its own bun at noon, while the host keeps
// its own; a second guest joining later has the date told to everybody again, which neither renews the
// first guest's gift nor shows its morning banner once more; one who joins after noon is too late for a
// bun and hears the guide's noon words.
#include "../together/SharedIsland.h"
#include "TownLifeStage.h"
#include "residents/NPCDetails.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "time/RealWorldTimeLight.h"
#include "townlife/events/TownEventManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

using Event = TownEventManager::TownEventType;

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me));
    BannerWatch banners;
    const auto step = [&] { banners.stepWith([&] { me.step(); }); };
    ASSERT_TRUE(me.stepUntil([] { return TownEventManager::townEventOn() == Event::IslandDay; }, 600));
    ASSERT_TRUE(me.stepUntil([&] { return banners.saw("Band Stand"); }, 60 * 60)) << banners.all();
    me.report("banner", std::to_string(banners.count("Band Stand")));
    if (peerRole() == "late") {
        for (int i = 0; i < 120; ++i) step();
        me.report("gift", TownEventManager::snagAvaliable ? "offered" : "none");
        me.report("guide", NPCDetails::get(TownEventManager::kHostResident)->keeperConvos);
    } else {
        ASSERT_TRUE(me.stepUntil([] { return TownEventManager::snagAvaliable; }, 60 * 60));
        me.report("gift", "offered");
        // The late guest's join tells everybody the date again.
        ASSERT_TRUE(me.stepUntil([] { return Scene::current().findObjectsOfType<CharMovement>().size() >= 3; }, 8000));
        for (int i = 0; i < 600; ++i) step();
        me.report("after", std::string(TownEventManager::snagAvaliable ? "offered" : "none") + " " +
                               std::to_string(banners.count("Band Stand")));
    }
    for (int i = 0; i < 20; ++i) me.step();
    me.finish();
    std::_Exit(0);
}

TEST(FestivalsTogether, GuestsAreToldTheDayAndAJoinNeitherRenewsAGiftNorRepeatsTheMorning) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    ASSERT_TRUE(hostByTheDock());
    ASSERT_GE(placeTownObject("bandStand", 1).x, 0);
    WorldManager& world = *WorldManager::instance();
    world.day = 4;
    world.week = 2;
    world.month = 2;
    RealWorldTimeLight::time->currentHour = 9;
    TownEventManager::setUpTownEventForDate();
    ASSERT_EQ(TownEventManager::townEventOn(), Event::IslandDay);
    PeerGroup group([] { frame(); });
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "banner"); }, 6000));
    RealWorldTimeLight::time->currentHour = 12;
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "gift"); }, 6000));
    EXPECT_TRUE(TownEventManager::snagAvaliable) << "the host has its own bun to collect";

    // A second guest comes after noon: the date is told to everybody again.
    RealWorldTimeLight::time->currentHour = 13;
    startGuest(group, {}, "late");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("late", "guide"); }, 8000));
    EXPECT_EQ(group.value("late", "gift"), "none") << "too late for a bun";
    EXPECT_EQ(group.value("late", "guide"), TownEventManager::manage->islandDay_NoonConvo);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "after"); }, 3000));
    EXPECT_EQ(group.value("guest", "after"), "offered " + group.value("guest", "banner"))
        << "the first guest's bun is still its own to collect, and its morning is not shown again";
    EXPECT_EQ(group.wait("guest"), 0);
    EXPECT_EQ(group.wait("late"), 0);
}

} // namespace
} // namespace fm::test
