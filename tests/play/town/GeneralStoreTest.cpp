// The grocer, once it has been shopped with and likes the town enough, asks to move in when the host
// talks to it: its general store's deed comes on offer at the town hall. The store its deed builds
// stands on the island with its exterior.
#include "../residents/ResidentStage.h"
#include "TownTalk.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "support/FaultWatch.h"
#include "support/IslandSpots.h"
#include "town/deeds/DeedManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace fm::test {
namespace {

constexpr int kGrocer = 1;

TEST(TownGeneralStore, TheGrocerAsksToMoveInAndItsStoresDeedComesOnOffer) {
    FaultWatch faults;
    const auto [player, grocer] = residentByTheDock(kGrocer);
    ASSERT_TRUE(player && grocer);
    // The grocer has been met, shopped with and befriended, but lives elsewhere still.
    NPCStatus& status = *NPCManager::status(kGrocer);
    status.hasMovedIn = status.hasAskedToMoveIn = false;
    status.hasMet = true;
    status.relationshipLevel = 30;
    status.moneySpentAtStore = 6000;
    const int deed = Inventory::instance()->idOfKey("generalStoreDeed");
    ASSERT_GE(deed, 0);
    const auto onOffer = [&] {
        const auto sale = DeedManager::deedsForSale();
        return std::find(sale.begin(), sale.end(), deed) != sale.end();
    };
    EXPECT_FALSE(onOffer());

    const auto step = [] { frame(); };
    // A resident busy greeting or turning answers on a later press, as it would a player.
    bool talking = false;
    for (int attempt = 0; attempt < 4 && !talking; ++attempt) {
        runFor(600, [&] { return grocer->talkingTo.get() == 0; });
        standFacing(*player, *grocer, 2.f);
        wait(20);
        pressInteract(step);
        talking = runFor(300, [] { return ConversationManager::IsConversationActive(); });
    }
    ASSERT_TRUE(talking);
    EXPECT_TRUE(runFor(120, [] { return talkName() == "GrocerMoveInRequest"; })) << talkName();
    EXPECT_TRUE(status.hasAskedToMoveIn);
    EXPECT_TRUE(onOffer()) << "the grocer's own building is on offer at the town hall";
    ASSERT_TRUE(readThrough(step));

    // What the deed builds: the store, standing inland.
    const glm::ivec2 at = inlandTile(3);
    const int store = ObjectTables::objectId("generalStore");
    NetworkMapSharer::Instance->RpcPlaceMultiTiledObject(store, at.x, at.y, 1);
    ASSERT_TRUE(runFor(120, [&] { return WorldManager::instance()->onTileMap(at.x, at.y) == store; }));
}

} // namespace
} // namespace fm::test
