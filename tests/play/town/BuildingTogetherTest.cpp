// A guest walks into the host's town hall by real input: the guest's own door and room work for it
// while the host lays the hall's floor for residents once, however often it is asked. Requests no
// honest guest sends (tiles off the island, a tile with no building) leave both peers running.
#include "../items/ChestStage.h"
#include "../player/PlayerStage.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "presentation/title/CameraWonderOnMenu.h"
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
#include "world/objects/TileObjectSettings.h"
#include "world/terrain/ChunkLoader.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

ivec2 hallFor(ivec2 open) { return open + ivec2(-1, 2); }

bool inside(ChestStage& stage) { return stage.player() && stage.player()->object().position().y < -11; }

bool walk(ChestStage& stage, const char* key, const std::function<bool()>& done) {
    stage.game().hold(key, true);
    const bool ok = stage.waitFor(done, 600);
    stage.game().hold(key, false);
    stage.step(5);
    return ok;
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    const auto fail = [&](const char* why) {
        me.report("failed", why);
        me.finish();
    };
    ChestStage stage(false, std::stoi(peerSetting("GAME_PORT")), std::stoi(peerSetting("DISCOVERY_PORT")));
    if (!stage.join([&](const std::function<bool()>& done, int max) { return me.stepUntil(done, max); }))
        return fail("join");
    stage.stepWith([&] { me.step(); });
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    const ivec2 open = sharedTile("OPEN");
    const ivec2 hall = hallFor(open);
    const int hallId = ObjectTables::objectId("townHall");
    if (!stage.waitFor([&] { return WorldManager::instance()->onTileMap(hall.x, hall.y) == hallId; }, 600))
        return fail("the hall is not on the guest's map");
    CharMovement* player = stage.player();
    const WorldManager& world = *WorldManager::instance();
    const vec3 above{open.x * 2.0f, static_cast<float>(world.heightMap(open.x, open.y)) + 1.0f, open.y * 2.0f};
    player->object().setPosition(above);
    if (auto* body = player->MyRigidBody.get()) body->teleport(above);
    player->object().setEulerAngles({0, 0, 0});
    CameraController::control->object().setRotation(quat(1, 0, 0, 0));
    stage.step(30);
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
    const ivec2 open = PlayerStage::landNear(stage.crate() + ivec2(-8, 0), 6);
    const ivec2 hall = hallFor(open);
    WorldManager& world = *WorldManager::instance();
    world.settingsOf(ObjectTables::objectId("townHall"))->placeMultiTiledObject(hall.x, hall.y, 1);
    world.refreshTileObjectsOnChunksInUse(hall.x, hall.y, false);
    stage.step(10);

    PeerGroup group([&] { stage.game().step(); });
    stage.stepWith([&] { group.round(); });
    shareHostPorts(group, gamePort, discoveryPort);
    shareTile(group, "OPEN", open);
    group.start("guest");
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
