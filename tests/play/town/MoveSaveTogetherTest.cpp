// The host moves its general store with a guest watching: the guest sees the move pending and the
// new site go down live. The host then leaves for the title, which saves, and loads the island again:
// the move is still pending, and the next night the store stands on its new site.
#include "../saves/SaveStage.h"
#include "ClearSite.h"
#include "engine/net/Network.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/title/TitleIslandWait.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/IslandSpots.h"
#include "support/NightWindow.h"
#include "support/PeerGroup.h"
#include "support/TempFolder.h"
#include "town/moving/BuildingManager.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <string>

namespace fm::test {
namespace {

void runGuest() {
    PeerChild& me = PeerChild::get();
    Game game;
    ASSERT_TRUE(me.stepUntil([] { return TitleIslandWait::islandReady() && TitleMenu::menu; }, 3000));
    clickWidget(game, "JoinGame");
    joinTypedAddress(game, std::stoi(peerSetting("PORT")));
    ASSERT_TRUE(me.stepUntil(onIslandAsGuest, 3000));
    me.report("joined");
    const int store = ObjectTables::objectId("generalStore");
    ASSERT_TRUE(me.stepUntil([&] { return NetworkMapSharer::Instance->movingBuilding.get() == store; }, 3000))
        << "the guest never saw the move";
    const int to = std::stoi(peerSetting("TO_X")), toY = std::stoi(peerSetting("TO_Y"));
    const int site = std::stoi(peerSetting("SITE"));
    ASSERT_TRUE(me.stepUntil([&] { return WorldManager::instance()->onTileMap(to, toY) == site; }, 3000))
        << "the guest never saw the new site";
    me.report("sawMove");
    me.stepUntil([] { return !Network::isActive(); }, 6000);
    me.finish();
}

TEST(TownMoveSave, AGuestWatchesTheHostMoveAShopAndTheSaveKeepsTheMovePending) {
    if (peerRole() == "guest") return runGuest();
    FaultWatch faults;
    TempFolder home;
    Game game({.home = home.path()});
    const int port = freeLoopbackPort();
    ASSERT_TRUE(startNewIsland(game, "Wren", port));
    PeerGroup group([&] { game.step(); });

    // The store stands inland; a clear stretch a little way off is where it goes.
    WorldManager& world = *WorldManager::instance();
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const int store = ObjectTables::objectId("generalStore");
    const glm::ivec2 from = inlandTile(3);
    sharer.RpcPlaceMultiTiledObject(store, from.x, from.y, 1);
    ASSERT_TRUE(game.waitFor([&] { return world.onTileMap(from.x, from.y) == store; }, 120));
    const std::optional<glm::ivec2> clear = clearSiteNear(from + glm::ivec2(8, 0));
    ASSERT_TRUE(clear) << "no clear ground for the new site";
    const glm::ivec2 to = *clear;
    BuildingManager& moves = *BuildingManager::manage;
    const int site = ObjectTables::objectId(Inventory::instance()->item(moves.findDeedForBuilding(store))->placeable);

    group.setSetting("PORT", std::to_string(port));
    group.setSetting("TO_X", std::to_string(to.x));
    group.setSetting("TO_Y", std::to_string(to.y));
    group.setSetting("SITE", std::to_string(site));
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "joined"); }, 6000));

    // The move is agreed and its site goes down, as the town talk and the handed deed do.
    moves.talkingAboutMovingBuilding = store;
    moves.confirmWantToMoveBuilding();
    ASSERT_EQ(sharer.movingBuilding.get(), store);
    sharer.RpcPlaceMultiTiledObject(site, to.x, to.y, 1);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "sawMove"); }, 3000));

    // Leaving for the title saves; loading brings the move back still pending.
    ASSERT_TRUE(group.runUntil([] { return !SaveLoad::savingInProgress(); }, 600));
    SaveLoad::returnToMenu();
    ASSERT_TRUE(group.runUntil([] { return !Network::isActive() && TitleMenu::menu; }, 600));
    EXPECT_EQ(group.wait("guest"), 0);
    ASSERT_TRUE(loadFromTitle(game, 0));
    game.step(60);
    NetworkMapSharer& loaded = *NetworkMapSharer::Instance;
    WorldManager& island = *WorldManager::instance();
    EXPECT_EQ(loaded.movingBuilding.get(), store) << "the save kept the pending move";
    EXPECT_EQ(island.onTileMap(to.x, to.y), site) << "and its site";
    ASSERT_TRUE(nextMorning([&] { game.step(); }, [&] { return island.onTileMap(to.x, to.y) == store; }));
    EXPECT_EQ(island.onTileMap(from.x, from.y), -1) << "the old tiles are free";
    EXPECT_EQ(loaded.movingBuilding.get(), -1);
}

} // namespace
} // namespace fm::test
