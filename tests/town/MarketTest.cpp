// The market's visitor of the day: the grocer until it lives in town, then the wanderer, then the
// tent empty every other day with a random visitor between; the craftsman stays while a commission
// waits at his stall, and the furniture dealer is drawn only once the player's house outgrew the tent.
#include "TownFixture.h"
#include "engine/math/Random.h"
#include "progression/licences/LicenceManager.h"
#include "town/houses/HouseManager.h"
#include "trade/craftsman/CraftsmanManager.h"

#include <algorithm>

namespace fm::test {
namespace {

constexpr int kGrocer = 1, kCraftsman = 2, kFurnisher = 3, kTrapper = 5, kWanderer = 9;

class MarketTest : public TownTest {
protected:
    void SetUp() override {
        TownTest::SetUp();
        for (NPCStatus& s : roster->npcStatus) s.hasMovedIn = s.hasAskedToMoveIn = false;
        world->onTileMap(412, 388) = ObjectTables::objectId("marketTent");
        world->onTileChunkHasChanged(412, 388);
    }
    void moveIn(int npc) { roster->npcStatus[static_cast<std::size_t>(npc)].hasMovedIn = true; }
    /// The host's morning choice; the stall's status and the visitor's walk need a session.
    int nextMorning() {
        market->currentShopId = market->chooseVisitor();
        return market->currentShopId;
    }
};

TEST_F(MarketTest, TheGrocerThenTheWandererThenEveryOtherDaySomeoneNew) {
    ASSERT_TRUE(market->findMarket());
    EXPECT_EQ(market->marketPos, (std::vector<int>{412, 388})) << "the tent was found on its changed chunk";
    EXPECT_EQ(nextMorning(), kGrocer);
    EXPECT_EQ(nextMorning(), kGrocer) << "every day until the grocer moves in";
    moveIn(kGrocer);
    EXPECT_EQ(nextMorning(), -1) << "the grocer lives in town now";
    EXPECT_EQ(nextMorning(), kWanderer);
    roster->npcStatus[kWanderer].hasAskedToMoveIn = true;
    EXPECT_EQ(nextMorning(), -1) << "asked to move in, the wanderer stops visiting";
    const int drawn = nextMorning();
    EXPECT_GE(drawn, 0);
    EXPECT_NE(drawn, kTrapper);
    EXPECT_EQ(MarketPlaceManager::lastVisitor, drawn);
}

TEST_F(MarketTest, ARandomVisitorIsNeitherTheTrapperNorTheLastOne) {
    moveIn(kGrocer);
    Random::seed(11);
    for (int day = 0; day < 40; ++day) {
        const int last = MarketPlaceManager::lastVisitor;
        const int drawn = market->getANewVisitor();
        ASSERT_GE(drawn, 0);
        EXPECT_NE(drawn, kTrapper);
        EXPECT_NE(drawn, last);
        EXPECT_FALSE(NPCManager::hasMovedIn(drawn));
        MarketPlaceManager::lastVisitor = drawn;
    }
}

TEST_F(MarketTest, TheCraftsmanStaysWhileACommissionWaitsAtHisStall) {
    moveIn(kGrocer);
    moveIn(kWanderer);
    CraftsmanManager* craftsman = Scene::current().create("Craftsman")->add<CraftsmanManager>();
    Engine::frame(1.0f / 60);
    town->daysInTent = 0;
    struct Case {
        int waiting;
        bool livesInTown, stays;
    } const cases[] = {{7, false, true}, {-1, false, false}, {7, true, false}};
    for (const Case& c : cases) {
        roster->npcStatus[kCraftsman].hasMovedIn = c.livesInTown;
        craftsman->itemCurrentlyCrafting = c.waiting;
        market->currentShopId = kCraftsman;
        EXPECT_EQ(nextMorning() == kCraftsman, c.stays) << "item " << c.waiting << ", in town " << c.livesInTown;
    }
}

TEST_F(MarketTest, TheFurnitureDealerIsDrawnOnlyOnceTheHouseOutgrewTheTent) {
    HouseManager* houses = Scene::current().create("Houses")->add<HouseManager>();
    Engine::frame(1.0f / 60);
    town->playerHouseStages = {"homeTent", "homeCabin", "homeHouse", "homeManor"};
    const auto inPool = [&] {
        market->generateAvaliableVisitors();
        return std::count(market->randomVisitorNPCs.begin(), market->randomVisitorNPCs.end(), kFurnisher);
    };
    EXPECT_EQ(inPool(), 0) << "no house yet";
    world->onTileMap(300, 300) = town->houseStageObjectId(0);
    houses->getHouseInfo(300, 300).isThePlayersHouse = true;
    EXPECT_EQ(inPool(), 0) << "the tent";
    world->onTileMap(300, 300) = town->houseStageObjectId(1);
    EXPECT_EQ(inPool(), 1) << "the cabin";
    moveIn(kFurnisher);
    EXPECT_EQ(inPool(), 0) << "living in town, the dealer visits no more";
}

TEST_F(MarketTest, AReloadBringsBackTheVisitorTheStallShows) {
    world->onTileStatusMap(412, 388) = 4 + 1;
    MarketPlaceManager::getNpcOnLoad();
    EXPECT_EQ(market->currentShopId, 4);
    EXPECT_EQ(MarketPlaceManager::lastVisitor, 4);
    world->onTileStatusMap(412, 388) = 999; // past the roster
    MarketPlaceManager::getNpcOnLoad();
    EXPECT_EQ(market->currentShopId, -1);
}

// The trapper may come on the last day of the week to a town with a hunter past the first licence
// level; never on another day, and never for a novice. Checking again the next day forgets the last.
TEST_F(MarketTest, TheTrapperMayComeOnTheLastDayOfTheWeekToASeasonedHunter) {
    LicenceManager* licences = Scene::current().create("Licences")->add<LicenceManager>();
    Licence* hunting = LicenceManager::licence(static_cast<int>(LicenceTypes::Hunting));
    ASSERT_TRUE(hunting);
    struct Case {
        int weekday, huntingLevel;
        bool mayCome;
    } const cases[] = {{7, 2, true}, {7, 1, false}, {7, 0, false}, {6, 3, false}, {1, 3, false}, {7, 3, true}};
    for (const Case& c : cases) {
        hunting->currentLevel = c.huntingLevel;
        MarketPlaceManager::checkForSpecialVisitors(c.weekday);
        EXPECT_EQ(market->trapperCanSpawn, c.mayCome) << "weekday " << c.weekday << ", hunting " << c.huntingLevel;
    }
    // Without leave to come, the afternoon brings nobody.
    hunting->currentLevel = 0;
    MarketPlaceManager::checkForSpecialVisitors(7);
    MarketPlaceManager::SpawnZov();
    EXPECT_EQ(NPCManager::getNPCMapAgentForNPC(kTrapper), nullptr);
    licences->object().destroy();
}

} // namespace
} // namespace fm::test
