// A guest walks into the host's town hall by real input: the guest's own door and room work for it
// while the host lays the hall's floor for residents once, however often it is asked. Requests no
// honest guest sends (tiles off the island, a tile with no building) leave both peers running.
#include "DoorWalk.h"
#include "engine/net/Network.h"
#include "player/CharMovement.h"
#include "residents/live/NPCBuildingDoors.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/TogetherStage.h"
#include "time/weather/WeatherManager.h"
#include "town/TownManager.h"
#include "town/doors/BuildingInterior.h"
#include "town/doors/EntryExit.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/terrain/ChunkLoader.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

void runGuest() {
    PeerChild& me = PeerChild::get();
    const auto fail = [&](const char* why) {
        me.report("failed", why);
        me.finish();
    };
    ChestStage stage(false, std::stoi(peerSetting("GAME_PORT")), std::stoi(peerSetting("DISCOVERY_PORT")));
    if (!joinHost(me, stage)) return;
    const ivec2 open = sharedTile("OPEN");
    const ivec2 hall = buildingFor(open);
    if (!buildingArrives(stage, hall, "townHall")) return fail("the hall is not on the guest's map");
    CharMovement* player = stage.player();
    standFacingNorth(stage, open);
    if (!walk(stage, "<Keyboard>/w", [&] { return inside(stage); }))
        return fail("the hall's door did not take the guest in");
    if (!ChunkLoader::instance()->inside || !WeatherManager::Instance->IsMyPlayerInside)
        return fail("the guest went in but not indoors");
    if (EntryExit::savedInside() != hall) return fail("the guest's town does not remember the hall");
    me.report("inside");

    // Requests for tiles with no building, or off the island, change nothing anywhere.
    player->CmdRequestInterior(-4, 7);
    player->CmdRequestInterior(open.x, open.y);
    player->CmdRequestInterior(hall.x, hall.y);
    player->CmdRequestInterior(1 << 20, 3);
    stage.step(30);

    if (!walk(stage, "<Keyboard>/s", [&] { return !inside(stage); }))
        return fail("the way out did not let the guest out");
    if (ChunkLoader::instance()->inside) return fail("the guest came out but stays indoors");
    me.report("outside");
    leaveTogether(me);
}

TEST(BuildingTogether, AGuestWalksThroughTheHostsTownHall) {
    if (!peerRole().empty()) return runGuest();
    FaultWatch faults;
    const int gamePort = freeLoopbackPort(), discoveryPort = freeLoopbackPort(true);
    ChestStage stage(false, gamePort, discoveryPort);
    ASSERT_TRUE(stage.host("Wren")) << stage.failure();
    const auto [open, hall] = buildBesideLanding(stage, "townHall");
    stage.step(10);

    PeerGroup group([&] { stage.game().step(); });
    startGuestFrom(stage, group, gamePort, discoveryPort, open);
    const auto reportedOrFailed = [&](const char* key) {
        return guestReached(group, key, 5000) || group.reported("guest", "failed");
    };
    ASSERT_TRUE(reportedOrFailed("inside"));
    ASSERT_FALSE(group.reported("guest", "failed")) << group.value("guest", "failed");
    ASSERT_TRUE(reportedOrFailed("outside"));
    ASSERT_FALSE(group.reported("guest", "failed")) << group.value("guest", "failed");
    EXPECT_EQ(group.wait("guest"), 0);

    // The host laid the hall's floor once, registered for the town hall, and for no other tile.
    NPCBuildingDoors* floor = TownManager::shopFloor(index(Locations::Town_Hall));
    ASSERT_NE(floor, nullptr) << "the host has no floor for the hall";
    EXPECT_EQ(floor->connectedToBuilingId, ObjectTables::objectId("townHall"));
    int floors = 0;
    for (BuildingInterior* room : Scene::current().findObjectsOfType<BuildingInterior>()) {
        (void)room;
        ++floors;
    }
    EXPECT_EQ(floors, 1) << "one room for one building";
    EXPECT_EQ(EntryExit::savedInside(), ivec2(-1, -1)) << "the host's own player never went in";
}

} // namespace
} // namespace fm::test
