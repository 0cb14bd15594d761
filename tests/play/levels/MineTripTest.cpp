// The host and a guest ride the lift down to the day's mine together, the guest breaks a rock by real
// input, the host opens a crate, and both ride back up to an island that is just as they left it:
// its layers, its containers and a drop lying by the dock. On the way the host turns down a guest who
// works the lift itself (the guest keeps its pass and its controls), a second trip down from the mine,
// and a save while away. Both peers build the same mine from the day's seed.
#include "LevelStage.h"

#include "../together/SharedIsland.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ChestWindow.h"
#include "items/containers/ContainerManager.h"
#include "items/drops/DroppedItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "save/SaveAndLoad.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "time/RealWorldTimeLight.h"
#include "ui/notifications/NotificationManager.h"
#include "ui/notifications/PickUpNotification.h"
#include "world/grid/MapStorer.h"
#include "world/grid/WorldManager.h"
#include "world/levels/MineControls.h"
#include "world/levels/MineEnterExit.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

/// The island's containers alone, whatever the other levels hold.
std::uint64_t islandContainers() {
    std::uint64_t h = 1;
    for (const Chest& chest : ContainerManager::manage->activeChests)
        if (chest.placedInWorldLevel == 0)
            for (int slot = 0; slot < Chest::slots; ++slot)
                h = h * 31 + static_cast<std::uint64_t>(chest.xPos * 7 + chest.yPos * 13 + chest.idAt(slot) * 17 +
                                                        chest.stackAt(slot));
    return h;
}

/// Every line the notices show now, newest last.
std::string notices() {
    std::string out;
    if (const NotificationManager* notes = NotificationManager::manage)
        for (const Ref<PickUpNotification>& line : notes->notifications)
            if (line && line->itemText) out += "[" + line->itemText->text + "]";
    return out;
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    CharPickUp& hands = *player.get<CharPickUp>();
    const ivec2 lift = settingTile("LIFT");
    ASSERT_TRUE(standInside(frame, player, lift));

    // Only the host works the lift: the panel says so. Confirming while the host stands outside
    // brings the sign's word that everyone must ride along; a request sent all the same is turned
    // down by the host, with the pass kept, the controls free again and the player told why.
    MineControls* panel = MineControls::ahead(player.object());
    me.report("panel", panel ? panel->conversationNow() : "none");
    givePockets("minePass", 1);
    hands.ConfirmUseMineElevator();
    const bool warned = me.stepUntil([] { return talkingOf("EveryoneIntoTheLift"); }, 300);
    readToTheEnd(frame);
    NetworkMapSharer::Instance->canUseMineControls = false;
    hands.CmdGoDownMines();
    const bool answered = me.stepUntil(
        [] {
            return NetworkMapSharer::Instance->canUseMineControls &&
                   notices().find("[You can't use this]") != std::string::npos;
        },
        300);
    me.report("refused", fmt::format("{} {} {} {}", warned, answered, inPockets("minePass"),
                                     RealWorldTimeLight::time->underGround.get()));
    me.report("inLift");

    ASSERT_TRUE(me.stepUntil([] { return arrivedOn(1); }, 6000));
    const ivec2 mineLift = findObject("mineLift");
    me.report("mine", fmt::format("{} {}", hex(groundPrint()), hex(printAround(mineLift, 1))));

    // A rock near the lift, broken by real input.
    const ivec2 rock = nearestRock(mineLift);
    ASSERT_NE(rock, ivec2(-1));
    ASSERT_TRUE(standWestOf(frame, player, rock));
    holdItem("ironPickaxe");
    const int rockId = w.onTileMap(rock.x, rock.y);
    const bool broken = swingUntil(
        frame, [&] { return w.onTileMap(rock.x, rock.y) != rockId; }, 4000);
    me.report("rock", fmt::format("{} {} {}", rock.x, rock.y, broken ? rockId : -99));

    ASSERT_TRUE(standInsideBeside(frame, player, mineLift));
    me.report("inMineLift");
    ASSERT_TRUE(me.stepUntil([] { return arrivedOn(0); }, 6000));
    me.report("island", hex(printAround(lift, 1)));
}

TEST(MineTrip, HostAndGuestRideDownBreakARockOpenACrateAndComeBackToTheSameIsland) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    WorldManager& world = *WorldManager::instance();
    CharMovement& host = *sharer.localChar;
    CharPickUp& hands = *host.get<CharPickUp>();
    const ivec2 lift = findObject("mineEntrance");
    ASSERT_NE(lift, ivec2(-1)) << "the island has a mine entrance";
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    EXPECT_LT(std::max(std::abs(lift.x - dock.x), std::abs(lift.y - dock.y)), 70) << "a short walk from the dock";

    // A drop by the dock, and the island as it is.
    const ivec2 byDock = grassWithRoomWest(dock);
    sharer.spawnAServerDropToSave(Inventory::instance()->idOfKey("minePass"), 2,
                                  vec3(2.0f * byDock.x, world.heightMap(byDock.x, byDock.y) + 0.5f, 2.0f * byDock.y),
                                  nullptr, true, -1);
    ASSERT_FALSE(world.itemsOnGround.empty());
    Ref<DroppedItem> drop = world.itemsOnGround.back();
    const std::uint64_t islandBefore = levelPrint();
    const std::uint64_t containersBefore = islandContainers();

    // The host's prints of the mine in the round the guest reports its own, both peers then having
    // read all the other sent: the guest goes on to break a rock by the lift, which the host would
    // already see by the time it comes to compare.
    PeerGroup* running = nullptr;
    std::string hostMine;
    PeerGroup group([&] {
        if (hostMine.empty() && running && running->reported("guest", "mine"))
            hostMine = fmt::format("{} {}", hex(groundPrint()), hex(printAround(findObject("mineLift"), 1)));
        frame();
    });
    running = &group;
    startGuest(group, {{"LIFT", lift}});
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "inLift"); }, 9000));
    EXPECT_EQ(group.value("guest", "panel"), "LiftHostOnly");
    EXPECT_EQ(group.value("guest", "refused"), "true true 1 false")
        << "warned by the sign, told why by the host, pass kept, still on the island";

    ASSERT_TRUE(standInside(frame, host, lift));
    MineControls* panel = MineControls::ahead(host.object());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->conversationNow(), "LiftNeedsPass");
    givePockets("minePass", 1);
    EXPECT_EQ(panel->conversationNow(), "LiftReady");
    ASSERT_TRUE(group.runUntil([] { return MineEnterExit::mineEntrance->checkIfAllPlayersAreInElevator(); }, 600));

    hands.ConfirmUseMineElevator();
    EXPECT_EQ(inPockets("minePass"), 0) << "the ride took the pass";
    ASSERT_TRUE(group.runUntil([] { return arrivedOn(1); }, 6000));
    EXPECT_FALSE(drop->object().activeSelf()) << "the island's drop is withdrawn in the mine";
    ASSERT_NE(MineEnterExit::mineExit, nullptr);
    EXPECT_TRUE(MineEnterExit::mineExit->holds(world.spawnPos + vec3(0, 0.5f, 0)))
        << "fainting in the mine wakes players in its lift";

    // A save while away writes nothing of the mine over the island; a second trip down is turned away.
    EXPECT_EQ(SaveLoad::saveOrLoad->newFileSaver->saveNow(true), SaveAndLoad::Result::Skipped);
    hands.CmdGoDownMines();
    EXPECT_TRUE(
        group.runUntil([] { return notices().find("[This trip doesn't leave from here]") != std::string::npos; }, 120))
        << "the host is told why: " << notices();
    for (int i = 0; i < 120; ++i) group.round();
    EXPECT_TRUE(RealWorldTimeLight::time->underGround.get());
    EXPECT_FALSE(sharer.tripUnderWay);

    // The mine is the same on both peers: its ground everywhere, and every layer around the lift once
    // the guest has been told the host's changes there.
    ASSERT_TRUE(group.runUntil([&] { return !hostMine.empty(); }, 3000));
    const ivec2 mineLift = findObject("mineLift");
    ASSERT_NE(mineLift, ivec2(-1));
    EXPECT_EQ(group.value("guest", "mine"), hostMine);

    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "rock"); }, 6000));
    int rx = -1, ry = -1, rockId = -1;
    std::sscanf(group.value("guest", "rock").c_str(), "%d %d %d", &rx, &ry, &rockId);
    ASSERT_GE(rockId, 0) << "the guest broke its rock";
    EXPECT_TRUE(group.runUntil([&] { return world.onTileMap(rx, ry) != rockId; }, 300)) << "the host sees it broken";

    // The nearest crate of the mine opens with what the mine filled it with.
    const ivec2 crate = nearestContainer(mineLift);
    ASSERT_NE(crate, ivec2(-1)) << "the mine has a crate";
    ASSERT_TRUE(standWestOf(frame, host, crate));
    ASSERT_TRUE(hands.openContainerAhead());
    ASSERT_TRUE(group.runUntil([] { return ChestWindow::chests->chestWindowOpen; }, 120));
    const Chest* opened = ContainerManager::manage->findChest(crate.x, crate.y, -1, -1);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->placedInWorldLevel, 1);
    ChestWindow::chests->closeChestInWindow();

    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "inMineLift"); }, 3000));
    ASSERT_TRUE(standInside(frame, host, mineLift));
    ASSERT_TRUE(group.runUntil([] { return MineEnterExit::mineExit->checkIfAllPlayersAreInElevator(); }, 600));
    hands.ConfirmUseMineElevator();
    ASSERT_TRUE(group.runUntil([] { return arrivedOn(0); }, 6000));

    EXPECT_EQ(levelPrint(), islandBefore) << "the island's layers came back as they were";
    EXPECT_EQ(islandContainers(), containersBefore);
    EXPECT_TRUE(drop && drop->object().activeSelf()) << "the drop by the dock is back";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "island"); }, 6000));
    EXPECT_EQ(group.value("guest", "island"), hex(printAround(lift, 1)));
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
