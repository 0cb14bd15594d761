// The host sends a guest home while its own save is being written over several frames: the host's
// slot still holds exactly the state it started saving, and the guest, back at its title, has its own
// character's records in its own slot.
#include "SaveStage.h"

#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/session/NetworkPlayersManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/title/TitleIslandWait.h"
#include "save/SaveAndLoad.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/TempFolder.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <string>

namespace fm::test {
namespace {

// The test process hosts and the peer it starts is the guest, which joins, takes a known wallet
// and then only waits to be sent home. The host first lets any running save end, marks its state,
// makes an autosave due and kicks while that save is still in progress. Afterwards the guest reads
// the money back from its own slot and reports it, and the host compares its slot and its live
// state with the mark.
SaveAndLoad& saver() { return *SaveLoad::saveOrLoad->newFileSaver; }

// Being connected is not enough: the local connection must own a player object and the map sharer
// must be spawned. The null test on the sharer comes before its use.
bool guestOnIsland() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return Network::playerObject(Network::localConnection()) && sharer && sharer->isSpawned() && !Network::isHost();
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    TempFolder home;
    Game game({.home = home.path()});
    ASSERT_TRUE(me.stepUntil([] { return TitleIslandWait::islandReady() && TitleMenu::menu; }, 3000));
    Inventory::instance()->playerName = "Tamsin";
    clickWidget(game, "JoinGame");
    CustomNetworkManager::manage->gamePort = std::stoi(peerSetting("PORT"));
    CustomNetworkManager::manage->ipAddressField->text = "127.0.0.1";
    clickWidget(game, "JoinAddress");
    ASSERT_TRUE(me.stepUntil(guestOnIsland, 3000));
    Inventory::instance()->changeWalletToLoad(4242);
    me.report("joined");
    // The guest does nothing to leave, so the network going down here is the kick arriving.
    ASSERT_TRUE(me.stepUntil([] { return !Network::isActive() && TitleMenu::menu; }, 3000));
    // The slot is read only if it exists; otherwise the host gets a readable "no slot" to compare
    // with 4242.
    me.report("home", SaveAndLoad::CheckIfNewSaveAvaliableWithId(0)
                          ? std::to_string(saver().readSlot(0, false).inv.money)
                          : std::string("no slot"));
    me.finish();
}

TEST(Saves, AGuestKickedWhileTheHostSavesLeavesBothSlotsWhole) {
    if (peerRole() == "guest") return runGuest();
    FaultWatch faults;
    Game game;
    ASSERT_TRUE(startNewIsland(game));
    PeerGroup group([&] { game.step(); });
    group.setSetting("PORT", std::to_string(Network::port()));
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "joined"); }, 6000));
    NetworkPlayersManager& players = *NetworkPlayersManager::manage;
    ASSERT_TRUE(group.runUntil([&] { return !players.connectedChars.empty(); }, 600));
    // A save already under way must end first, or the wait for savingInProgress below could catch
    // that one, begun before the state was marked.
    ASSERT_TRUE(group.runUntil([] { return !SaveLoad::savingInProgress(); }, 600));

    // Enough changed chunks that the map file takes the autosave several frames; the kick comes in
    // the middle of it.
    WorldManager& world = *WorldManager::instance();
    // Chunks are 10 tiles wide, so this marks all 100 x 100 of them. At 2 bytes a tile for height,
    // that adds about 2 MB to the map file.
    for (int cy = 0; cy < 100; ++cy)
        for (int cx = 0; cx < 100; ++cx) world.heightChunkHasChanged(cx * 10, cy * 10);
    markState(2);
    // A due time just in the past makes the autosave start by itself within the next few frames.
    saver().nextSaveTime = Time::unscaledTime() - 0.01;
    ASSERT_TRUE(group.runUntil([] { return SaveLoad::savingInProgress(); }, 10));
    players.KickPlayer(0);
    group.round();
    // This guards the test's premise: had the save ended within that one round, the kick would not
    // have overlapped it and the checks below would prove nothing.
    ASSERT_TRUE(SaveLoad::savingInProgress()) << "the save ended before the kick was sent";
    ASSERT_TRUE(group.runUntil([] { return !SaveLoad::savingInProgress(); }, 600));
    EXPECT_EQ(saver().lastResult, SaveAndLoad::Result::Written);

    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "home"); }, 3000));
    EXPECT_EQ(group.value("guest", "home"), "4242") << "the guest's character went into its own slot";
    EXPECT_EQ(group.wait("guest"), 0);
    EXPECT_TRUE(group.runUntil([&] { return players.connectedChars.empty(); }, 600)) << "the guest is gone";
    EXPECT_EQ(slotState(0), 2) << "the host's slot holds the state it started saving";
    EXPECT_EQ(liveState(), 2);
}

} // namespace
} // namespace fm::test
