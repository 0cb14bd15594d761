// The host and a guest board the airship at its mast, fly to the visiting island, open a cooler there
// and fly home to the island as they left it. The flight out takes the host's boarding pass; the way
// home needs none. Both peers build the same visiting island from the day's seed.
#include "LevelStage.h"

#include "../together/SharedIsland.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "interaction/CharPickUp.h"
#include "items/containers/ChestWindow.h"
#include "items/containers/ContainerManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"
#include "world/levels/AirportEntranceExit.h"
#include "world/levels/MineControls.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

// The guest's half: it starts on the home island, is told the mast's tile through MAST, and boards
// twice. Every report follows an assertion that leaves the function on failure, so a step that
// fails is never reported and the host's wait for it runs out.
void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    const ivec2 mast = settingTile("MAST");
    ASSERT_TRUE(standInsideBeside(frame, player, mast));
    me.report("aboard");
    ASSERT_TRUE(me.stepUntil([] { return arrivedOn(2); }, 6000));
    const ivec2 landed = findObject("landedAirship");
    me.report("visit", fmt::format("{} {}", hex(groundPrint()), hex(printAround(landed, 1))));
    ASSERT_TRUE(standInsideBeside(frame, player, landed));
    // A key of its own: "aboard" has already been reported at the mast, so waiting for it a second
    // time would let the host go on at once.
    me.report("aboardAgain");
    ASSERT_TRUE(me.stepUntil([] { return arrivedOn(0); }, 6000));
    me.report("island", hex(printAround(mast, 1)));
}

TEST(VisitTrip, HostAndGuestFlyOutOpenACoolerAndFlyHomeToTheSameIsland) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    CharMovement& host = *NetworkMapSharer::Instance->localChar;
    CharPickUp& hands = *host.get<CharPickUp>();
    const ivec2 mast = findObject("airshipMast");
    ASSERT_NE(mast, ivec2(-1)) << "the island has an airship mast";
    // Taken before the guest joins and before the pass is given, so the comparison at the end
    // spans the whole trip.
    const std::uint64_t islandBefore = levelPrint();

    PeerGroup group(frame);
    startGuest(group, {{"MAST", mast}});
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "aboard"); }, 9000));
    ASSERT_TRUE(standInside(frame, host, mast));
    // The panel is looked up from where the host stands, so this has to come after boarding.
    MineControls* panel = MineControls::ahead(host.object());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->conversationNow(), "AirshipNeedsPass");
    givePockets("boardingPass", 1);
    // Same panel and same spot, with only the pockets changed: the answer is worked out anew at
    // each call and turns on the pass.
    EXPECT_EQ(panel->conversationNow(), "AirshipReady");
    ASSERT_TRUE(group.runUntil([] { return AirportEntranceExit::entrance->CheckIfAllPlayersAreInAirShip(); }, 600));
    hands.ConfirmUseAirshipTakeOff();
    // The single pass is gone as soon as take-off is confirmed, before the arrival is waited for.
    // The way home therefore starts with none.
    EXPECT_EQ(inPockets("boardingPass"), 0);
    ASSERT_TRUE(group.runUntil([] { return arrivedOn(2); }, 6000));

    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "visit"); }, 3000));
    const ivec2 landed = findObject("landedAirship");
    ASSERT_NE(landed, ivec2(-1));
    // Each peer finds the landed airship and prints the ground for itself, so equal strings mean
    // that both built the same level and put the airship in matching surroundings.
    EXPECT_EQ(group.value("guest", "visit"), fmt::format("{} {}", hex(groundPrint()), hex(printAround(landed, 1))));

    const ivec2 cooler = nearestContainer(landed, 300);
    ASSERT_NE(cooler, ivec2(-1)) << "the visiting island has a cooler";
    ASSERT_TRUE(standWestOf(frame, host, cooler));
    ASSERT_TRUE(hands.openContainerAhead());
    // The window may take some frames to open, so the group is stepped until it shows, for 120
    // steps at most.
    ASSERT_TRUE(group.runUntil([] { return ChestWindow::chests->chestWindowOpen; }, 120));
    const Chest* opened = ContainerManager::manage->findChest(cooler.x, cooler.y, -1, -1);
    ASSERT_NE(opened, nullptr);
    // Level 2 is the number arrivedOn waited for: the chest has to be recorded under the visiting
    // island, not under the home island's 0.
    EXPECT_EQ(opened->placedInWorldLevel, 2);
    ChestWindow::chests->closeChestInWindow();

    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "aboardAgain"); }, 3000));
    ASSERT_TRUE(standInside(frame, host, landed));
    // Looked up again, since the earlier pointer came from the airship at the mast and the host
    // now stands in the landed one.
    panel = MineControls::ahead(host.object());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->conversationNow(), "AirshipHome") << "the way home needs no pass";
    ASSERT_TRUE(group.runUntil([] { return AirportEntranceExit::exit->CheckIfAllPlayersAreInAirShip(); }, 600));
    hands.ConfirmUseAirshipTakeOff();
    ASSERT_TRUE(group.runUntil([] { return arrivedOn(0); }, 6000));
    // Opening the cooler on the visiting island must leave no trace in the home island's print.
    EXPECT_EQ(levelPrint(), islandBefore);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "island"); }, 6000));
    EXPECT_EQ(group.value("guest", "island"), hex(printAround(mast, 1)));
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
