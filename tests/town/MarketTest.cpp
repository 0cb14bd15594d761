// The market's visitor of the day: the grocer until it lives in town, then the wanderer, then the
// tent empty every other day with a random visitor between.
#include "TownFixture.h"
#include "engine/math/Random.h"
#include "progression/licences/LicenceManager.h"

namespace fm::test {
namespace {

constexpr int kGrocer = 1, kTrapper = 5, kWanderer = 9;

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
