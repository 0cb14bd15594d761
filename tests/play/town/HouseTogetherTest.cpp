// A guest walks into a cottage on the host's island by real input, is sent its interior, puts a chair
// down that the host sees at once, and walks out again; requests a guest should never send (a cell off
// the floor, an unknown object, a plank as wallpaper) are refused and leave both peers running.
#include "DoorWalk.h"
#include "engine/net/Network.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/TogetherStage.h"
#include "town/houses/HouseManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

void runGuest() {
    PeerChild& me = PeerChild::get();
    ChestStage stage(false, std::stoi(peerSetting("GAME_PORT")), std::stoi(peerSetting("DISCOVERY_PORT")));
    if (!joinHost(me, stage)) return;
    const ivec2 open = sharedTile("OPEN");
    const ivec2 house = buildingFor(open);
    if (!stage.waitFor([&] { return HouseManager::manage->findHousesOnDisplay(house.x, house.y); }, 600)) {
        me.report("failed", "the cottage is not shown on the guest");
        return me.finish();
    }
    standFacingNorth(stage, open);
    if (!walk(stage, "<Keyboard>/w", [&] { return inside(stage); })) {
        me.report("failed", "the door did not take the guest in");
        return me.finish();
    }
    CharInteract& hands = *stage.player()->object().get<CharInteract>();
    HouseDetails& interior = HouseManager::manage->getHouseInfo(house.x, house.y);
    // The host's interior arrives: the lamp it put in by the back wall.
    const int lamp = ObjectTables::objectId("floorLampPlaced");
    if (!stage.waitFor([&] { return interior.houseMapOnTile(6, 4) == lamp; }, 300)) {
        me.report("failed", "the host never sent the interior");
        return me.finish();
    }
    me.report("inside");

    Inventory& pockets = *Inventory::instance();
    pockets.invSlots[0].updateSlotContentsAndRefresh(pockets.idOfKey("pineChair"), 1);
    pockets.selectedSlot = 0;
    pockets.equipNewSelectedSlot();
    stage.step(5);
    const ivec2 aimed = hands.selectedTile;
    stage.game().hold("<Mouse>/leftButton", true);
    stage.step(2);
    stage.game().hold("<Mouse>/leftButton", false);
    const int chair = ObjectTables::objectId("pineChairPlaced");
    if (!stage.waitFor([&] { return interior.houseMapOnTile(aimed.x, aimed.y) == chair; }, 300)) {
        me.report("failed", "the chair did not go down on the guest");
        return me.finish();
    }
    me.report("chair", std::to_string(aimed.x) + "," + std::to_string(aimed.y));

    // Requests no honest guest makes: each is refused, and nothing on either peer changes.
    hands.CmdChangeOnTileInside(chair, 30, 30, 1);
    hands.CmdChangeOnTileInside(99999, 2, 2, 1);
    hands.CmdChangeOnTileInside(chair, 6, 4, 1);
    hands.CmdUpdateHouseWall(pockets.idOfKey("woodPlank"), house.x, house.y);
    hands.CmdUpdateHouseFloor(pockets.idOfKey("slateFlooring"), house.x + 7, house.y);
    hands.CmdGiveStatusInside(5, 20, 20, house.x, house.y);
    hands.CmdisInsidePlayerHouse(open.x, open.y);
    stage.step(30);
    me.report("abused", std::to_string(interior.wall) + " " + std::to_string(interior.houseMapOnTile(2, 2)));

    if (!walk(stage, "<Keyboard>/s", [&] { return !inside(stage); })) {
        me.report("failed", "the inside door did not let the guest out");
        return me.finish();
    }
    me.report("outside");
    leaveTogether(me);
}

TEST(HouseTogether, AGuestFurnishesTheHostsCottageAndBothSeeIt) {
    if (!peerRole().empty()) return runGuest();
    FaultWatch faults;
    const int gamePort = freeLoopbackPort(), discoveryPort = freeLoopbackPort(true);
    ChestStage stage(false, gamePort, discoveryPort);
    ASSERT_TRUE(stage.host("Wren")) << stage.failure();
    // The cottage stands on open ground near the landing, as the night's building leaves one.
    const auto [open, house] = buildBesideLanding(stage, "guestCottage");
    // The host has furnished it already: a lamp by the back wall.
    HouseManager::manage->getHouseInfo(house.x, house.y).houseMapOnTile(6, 4) =
        ObjectTables::objectId("floorLampPlaced");
    stage.step(10);

    PeerGroup group([&] { stage.game().step(); });
    startGuestFrom(stage, group, gamePort, discoveryPort, open);
    const auto reportedOrFailed = [&](const char* key) {
        return guestReached(group, key, 5000) || group.reported("guest", "failed");
    };
    ASSERT_TRUE(reportedOrFailed("inside"));
    ASSERT_FALSE(group.reported("guest", "failed")) << group.value("guest", "failed");
    // The host knows which house the guest is in, and answers for that house alone.
    ASSERT_TRUE(reportedOrFailed("chair"));
    ASSERT_FALSE(group.reported("guest", "failed")) << group.value("guest", "failed");
    const std::string cell = group.value("guest", "chair");
    const int x = std::stoi(cell.substr(0, cell.find(','))), y = std::stoi(cell.substr(cell.find(',') + 1));
    HouseDetails& interior = HouseManager::manage->getHouseInfo(house.x, house.y);
    EXPECT_EQ(interior.houseMapOnTile(x, y), ObjectTables::objectId("pineChairPlaced"));

    ASSERT_TRUE(reportedOrFailed("abused"));
    EXPECT_EQ(group.value("guest", "abused"), std::to_string(HouseDetails::defaultWall) + " -1");
    EXPECT_EQ(interior.wall, HouseDetails::defaultWall);
    EXPECT_EQ(interior.houseMapOnTile(2, 2), HouseDetails::empty);
    EXPECT_EQ(HouseManager::manage->getHouseInfoIfExists(open.x, open.y), nullptr);
    EXPECT_EQ(HouseManager::manage->getHouseInfoIfExists(house.x + 7, house.y), nullptr);

    ASSERT_TRUE(reportedOrFailed("outside"));
    ASSERT_FALSE(group.reported("guest", "failed")) << group.value("guest", "failed");
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 600));
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
