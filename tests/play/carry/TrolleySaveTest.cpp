// A save made while a full chest rides the trolley keeps chest and contents: the game goes on with the
// chest still on the trolley, and loading the slot again stands the chest back where it was lifted,
// every slot as it was.
#include "../reshape/ReshapeStage.h"
#include "../saves/SaveStage.h"
#include "TrolleyStage.h"

#include "engine/platform/Platform.h"
#include "interaction/carry/CharChestCarrier.h"
#include "items/containers/ContainerManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "save/SaveAndLoad.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/TempFolder.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

/// Lifts a full chest of this kind onto the trolley, saves during the trip and loads the slot again.
void saveDuringTheTrip(const std::string& key) {
    TempFolder home;
    ivec2 from{-1};
    std::string contents;
    {
        Game game({.home = home.path()});
        ASSERT_TRUE(startNewIsland(game, "Wren"));
        const Frame frame = [&] { game.step(); };
        CharMovement& player = *NetworkMapSharer::Instance->localChar;
        const ivec2 near = WorldManager::tileOf(player.object().position()) + ivec2(4, 0);
        from = findTile(near, [](ivec2 t) { return openBox(t - ivec2(1, 0), 3, 1); });
        ASSERT_NE(from, ivec2(-1));
        standFullChest(from, key);
        game.step(2);
        contents = contentsOf(hostRecordAt(from));
        holdItem("chestTrolley", 1);
        ASSERT_TRUE(standWestOf(frame, player, from));
        pressUse(frame);
        ASSERT_TRUE(game.waitFor([&] { return localCarrier().IsHoldingChest(); }, 120));
        ASSERT_EQ(WorldManager::instance()->onTileMap(from.x, from.y), -1);

        // The app goes to the background: the whole save at once.
        Platform::deliverAppPause(true);
        EXPECT_EQ(SaveLoad::saveOrLoad->newFileSaver->lastResult, SaveAndLoad::Result::Written);
        game.step(5);
        EXPECT_TRUE(localCarrier().IsHoldingChest()) << "saving leaves the chest on the trolley";
        EXPECT_EQ(WorldManager::instance()->onTileMap(from.x, from.y), -1);
    }
    Game game({.home = home.path()});
    ASSERT_TRUE(loadFromTitle(game, 0));
    game.step(5);
    EXPECT_EQ(WorldManager::instance()->onTileMap(from.x, from.y), ObjectTables::objectId(key));
    EXPECT_EQ(WorldManager::instance()->onTileStatusMap(from.x, from.y), 0);
    EXPECT_EQ(contentsOf(hostRecordAt(from)), contents);
    EXPECT_FALSE(localCarrier().IsHoldingChest());
    EXPECT_TRUE(ContainerManager::manage->carriedChests().empty());
}

TEST(TrolleySave, ASaveWhileTheChestTravelsKeepsItAndLoadingPutsItBackWithItsContents) {
    FaultWatch faults;
    for (const char* key : {"pineChest", "longLocker"}) {
        SCOPED_TRACE(key);
        saveDuringTheTrip(key);
    }
}

} // namespace
} // namespace fm::test
