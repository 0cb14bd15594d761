// Vehicles left behind, by real input. A guest puts a pickup down, drives off and leaves the game with
// the throttle still held: the host's peer takes the pickup back with nobody at the wheel, and it
// settles and freezes within ten seconds. A host rides the lift down, parks a pickup in the mine and
// rides back up: the next save (the autosave's or the window's) takes the mine's pickup away for good
// and keeps the island's own.
#include "VehicleStage.h"

#include "../levels/LevelStage.h"
#include "../saves/SaveStage.h"
#include "../together/SharedIsland.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueFile.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "save/SaveAndLoad.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/PeerText.h"
#include "support/TempFolder.h"
#include "vehicles/VehicleSave.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fm::test {
namespace {

using namespace toys;
using namespace vehicles;

void driveOffAndLeave() {
    PeerChild& me = PeerChild::get();
    CharMovement* player = joinIsland(me);
    ASSERT_TRUE(player);
    const Frame frame = [&] { me.step(); };
    Vehicle* car = putDownAt(frame, *player, parse(peerSetting("FIELD")), 0, "tidewaterPickup");
    ASSERT_TRUE(car);
    ASSERT_TRUE(getIn(frame, *car));
    // Under way, foot down, and gone.
    Input::simulate("<Keyboard>/w", 1);
    for (int i = 0; i < 45; ++i) frame();
    me.report("leaving", car->hasDriver() && car->hasAuthority() ? "driving" : "not driving");
    leaveIsland(me);
}

TEST(VehicleLeftBehind, AGuestWhoLeavesWhileDrivingFreesThePickupWhichSettlesWithinTenSeconds) {
    FaultWatch faults;
    if (peerRole() == "guest") return driveOffAndLeave();
    const auto [host, field] = hostOnField();
    ASSERT_TRUE(host && field != ivec2(-1));
    ASSERT_TRUE(standAt(frame, *host, groundOf(field) + vec3(-8, 0, -8), 0));

    PeerGroup group(frame);
    group.setSetting("PORT", std::to_string(Network::port()));
    group.setSetting("FIELD", text(groundOf(field) + vec3(0, 0, -6)));
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "leaving"); }, 9000));
    EXPECT_EQ(group.value("guest", "leaving"), "driving");
    EXPECT_EQ(group.wait("guest"), 0);
    Vehicle* car = vehicleWithSaveId(0);
    ASSERT_TRUE(car);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return !car->hasDriver(); }, 120))
        << "the pickup keeps the driver who left";
    EXPECT_TRUE(car->hasAuthority()) << "the host's peer takes the pickup back";
    EXPECT_TRUE(car->driverBoxCollider->activeSelf()) << "the seat is free for the next driver";
    // Ten seconds of settling, and a few frames for the handover.
    int frames = 0;
    const bool settled = stepUntil(
        frame,
        [&] {
            ++frames;
            return car->myRig->kinematic;
        },
        10 * 60 + 30);
    EXPECT_TRUE(settled) << "still moving after " << frames / 60.0f << " s";
    const vec3 at = car->object().position();
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_LT(glm::length(car->object().position() - at), 0.01f) << "frozen where it settled";
    const ivec2 tile = Vehicle::truncatedTile(at);
    EXPECT_GE(at.y, WorldManager::instance()->heightMap(tile.x, tile.y) - 0.05f) << "settled on the ground";
    closeIsland();
}

/// Flat, dry and free ground with `room` tiles all round, the nearest to `from`.
ivec2 parkingNear(ivec2 from, int room) {
    const WorldManager& w = *WorldManager::instance();
    return nearestTile(from, [&](ivec2 t) {
        for (int dy = -room; dy <= room; ++dy)
            for (int dx = -room; dx <= room; ++dx) {
                const ivec2 n = t + ivec2(dx, dy);
                if (!WorldManager::isPositionOnMap(n.x, n.y) || w.waterMap(n.x, n.y) ||
                    w.heightMap(n.x, n.y) != w.heightMap(t.x, t.y) || w.onTileMap(n.x, n.y) >= 0)
                    return false;
            }
        return true;
    });
}

TEST(VehicleLeftBehind, APickupParkedInTheMineIsGoneAfterTheHostsNextSave) {
    FaultWatch faults;
    TempFolder home;
    Game game({.home = home.path()});
    const Frame frame = [&] { game.step(); };
    ASSERT_TRUE(startNewIsland(game, "Wick"));
    CharMovement& player = *NetworkMapSharer::Instance->localChar;
    // One pickup stays on the island by the lift.
    const ivec2 lift = findObject("mineEntrance");
    ASSERT_NE(lift, ivec2(-1));
    const ivec2 yard = parkingNear(lift + ivec2(0, -6), 3);
    ASSERT_NE(yard, ivec2(-1));
    Vehicle* kept = putDownAt(frame, player, groundOf(yard) + vec3(0, 0, -4), 0, "tidewaterPickup");
    ASSERT_TRUE(kept);
    kept->setVariation(4);

    // Down the lift, a second pickup parked on the mine's floor, and up again.
    ASSERT_TRUE(travelFrom(frame, player, "mineEntrance", 1));
    const ivec2 below = parkingNear(WorldManager::tileOf(player.object().position()), 3);
    ASSERT_NE(below, ivec2(-1));
    Vehicle* parked = putDownAt(frame, player, groundOf(below) + vec3(0, 0, -4), 0, "tidewaterPickup");
    ASSERT_TRUE(parked);
    parked->setVariation(7);
    const Ref<Vehicle> left(parked);
    EXPECT_EQ(SaveLoad::saveOrLoad->vehiclesToSave.size(), 2u) << "both pickups are the island's to save";
    ASSERT_TRUE(travelFrom(frame, player, "mineLift", 0));

    // The window closes: the game is saved (if the autosave has not come first).
    Platform::deliverAppPause(true);
    game.step(5);
    ASSERT_EQ(SaveLoad::saveOrLoad->newFileSaver->lastResult, SaveAndLoad::Result::Written);
    EXPECT_FALSE(left) << "the mine's pickup is gone after the save";
    const auto& saved = SaveLoad::saveOrLoad->vehiclesToSave;
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.front().get(), kept);
    // The slot's file holds the island's pickup alone.
    const std::string file = SaveLoad::slotFolder(SaveLoad::saveOrLoad->saveSlotToLoad) + SaveAndLoad::saveFilename;
    const KeyValueFile slot(file, files::readBytes(file));
    VehicleSave record;
    ASSERT_TRUE(slot.load("vehicleInfo", record));
    ASSERT_EQ(record.allVehicles.size(), 1u);
    EXPECT_EQ(record.allVehicles.front().colourVaration, 4) << "the island's own pickup is the one kept";
}

} // namespace
} // namespace fm::test
