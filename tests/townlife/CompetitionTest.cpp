// The catching competitions: the calendar, bug points, the ranking with its shared places and the
// leader text, and the prizes by place.
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "residents/NPCManager.h"
#include "residents/NPCStatus.h"
#include "support/FaultWatch.h"
#include "support/ManagersScene.h"
#include "town/market/MarketPlaceManager.h"
#include "townlife/competitions/CatchingCompetitionManager.h"
#include "townlife/museum/MuseumManager.h"
#include "world/grid/MapStorer.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using Comp = CatchingCompetitionManager;

// Runs the competition rules on a small managers scene, where the trophies and the wanted fish are
// named before one frame lets the components start. The tests set state through comp, world or the
// item catalogue and then ask the manager's static functions, whose answers follow that state.
// Scores pass through giveCompetitorsTheirPlace first, because leaderText works on the order and
// places it leaves behind. The last test adds residents and a market to check that the market's
// visitor looks one day ahead in the same calendar.
class CompetitionTest : public ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        root->add<MapStorer>();
        pockets = root->add<Inventory>();
        root->add<MuseumManager>();
        comp = root->add<Comp>();
        comp->bugCompTrophies = {"bugTrophyGold", "bugTrophySilver", "bugTrophyBronze"};
        comp->fishCompTrophies = {"fishTrophyGold", "fishTrophySilver", "fishTrophyBronze"};
        comp->desiredFish = "copperbackBream";
        Engine::frame(1.0f / 60);
    }

    // An id of -1 marks a player, who is known by name; residents carry their own id and need no
    // name. currentPlace keeps its default until the placing runs.
    static CompPlayerScore scored(int id, float score, std::string name = {}) {
        CompPlayerScore c;
        c.id = id;
        c.score = score;
        c.playerName = std::move(name);
        return c;
    }

    Inventory* pockets = nullptr;
    Comp* comp = nullptr;
};

// Bug days fall on day 7 of week 2 in months 2 and 4, fishing days on day 1 of week 4 in months 1
// and 3. The other rows miss by the month or by one day.
TEST_F(CompetitionTest, TheDaysFollowTheCalendarOnceCompetitionsArePossible) {
    struct Case {
        int day, week, month;
        bool bugs, fish;
    };
    const Case cases[] = {
        {7, 2, 2, true, false}, {7, 2, 4, true, false},  {7, 2, 1, false, false}, {1, 4, 1, false, true},
        {1, 4, 3, false, true}, {1, 4, 2, false, false}, {6, 2, 2, false, false},
    };
    for (const Case& c : cases) EXPECT_FALSE(Comp::isBugCompDay(c.day, c.week, c.month)) << "not before resident 9";
    comp->compPossible = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << "/" << c.week << "/" << c.month);
        EXPECT_EQ(Comp::isBugCompDay(c.day, c.week, c.month), c.bugs);
        EXPECT_EQ(Comp::isFishCompDay(c.day, c.week, c.month), c.fish);
    }
    // The one-argument form counts days through the month: day 7 of week 2 is 7 + 7 = 14, and day
    // 1 of week 4 is 21 + 1 = 22. Month 4 has a bug competition, so 14 is marked and 22 is not.
    world->month = 4;
    EXPECT_TRUE(Comp::isBugCompDay(14));
    EXPECT_FALSE(Comp::isFishCompDay(22)) << "the calendar's marks follow the month shown";
    EXPECT_EQ(Comp::getStartTime(), "9:00 am");
    EXPECT_EQ(Comp::getEndTime(), "4:00 pm");
}

TEST_F(CompetitionTest, BugPointsGrowWithRarityWorthAndWalking) {
    int bugId = -1;
    // Each match overwrites the one before, so the last bug that is not also a fish is used; -1
    // means none was found and must not reach the index below.
    for (int id : MuseumManager::allBugs)
        if (!pockets->item(id)->fish) bugId = id;
    ASSERT_GE(bugId, 0);
    // Taken by reference, so the values written in the loop land in the catalogue entry that
    // getScoreForBug looks up by id.
    InventoryItem& bug = pockets->allItems[static_cast<std::size_t>(bugId)];
    using R = SeasonAndTime::Rarity;
    struct Case {
        bool flying;
        R rarity;
        int value;
        float points;
    };
    // The first two rows differ in value alone: 100 gives 1 point and 800 gives 2. The last row
    // shows that a worthless common bug still earns 1.
    for (const Case c : {Case{true, R::Common, 100, 1}, Case{true, R::Common, 800, 2}, Case{false, R::Rare, 2000, 8},
                         Case{false, R::SuperRare, 10000, 15}, Case{false, R::Common, 0, 1}}) {
        bug.bug->isFlyingBug = c.flying;
        bug.bug->mySeason.myRarity = c.rarity;
        bug.value = c.value;
        EXPECT_EQ(Comp::getScoreForBug(bugId), c.points) << c.value;
    }
    EXPECT_EQ(Comp::getScoreForBug(pockets->idOfKey("softLog")), 0) << "not a bug";
    EXPECT_EQ(Comp::getScoreForFish(pockets->idOfKey("copperbackBream")), 1);
    EXPECT_EQ(Comp::getScoreForFish(pockets->idOfKey("mudPerch")), 0) << "only the wanted fish scores";
}

TEST_F(CompetitionTest, EqualScoresShareAPlaceAndTheLeaderTextNamesThem) {
    // The scores 7, 12, 12, 0 come back in descending order, with the two twelves sharing place 0
    // and the 7 taking place 1.
    std::vector<CompPlayerScore> all = {scored(3, 7), scored(-1, 12, "Wren"), scored(-1, 12, "Ash"), scored(4, 0)};
    Comp::giveCompetitorsTheirPlace(all);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].currentPlace, 0);
    EXPECT_EQ(all[1].currentPlace, 0);
    EXPECT_EQ(all[2].score, 7);
    EXPECT_EQ(all[2].currentPlace, 1);
    EXPECT_EQ(all[3].currentPlace, Comp::kUnplaced) << "a score of 0 is never placed";
    std::vector<std::string> names;
    // Names are matched to competitors by index, so they can only be collected after the placing
    // has reordered the list.
    for (const auto& c : all) names.push_back(c.id < 0 ? c.playerName : "Res" + std::to_string(c.id));
    EXPECT_EQ(Comp::leaderText(all, names), "1st: Wren & Ash - 12pts\n2nd: Res3 - 7pts\n3rd: ");

    // Sorted, these are 9, 9, 5, 3, 1. A shared first place does not use up the second, so the 5
    // gets place 1 and the 3 place 2, while the fourth distinct score goes unplaced.
    std::vector<CompPlayerScore> four = {scored(1, 1), scored(2, 9), scored(3, 5), scored(5, 3), scored(6, 9)};
    Comp::giveCompetitorsTheirPlace(four);
    std::vector<int> places;
    for (const auto& c : four) places.push_back(c.currentPlace);
    EXPECT_EQ(places, (std::vector<int>{0, 0, 1, 2, Comp::kUnplaced})) << "three distinct scores are placed";

    std::vector<CompPlayerScore> none = {scored(-1, 0, "Wren"), scored(2, 0)};
    Comp::giveCompetitorsTheirPlace(none);
    EXPECT_EQ(Comp::leaderText(none, {"Wren", "Res2"}), "No Scores Logged");
}

TEST_F(CompetitionTest, EachOfTheFirstThreePlacesHasItsTrophyAndNoOtherPlaceHasOne) {
    for (int place = 0; place < 3; ++place) {
        EXPECT_GE(Comp::trophyFor(true, place), 0);
        EXPECT_GE(Comp::trophyFor(false, place), 0);
        EXPECT_NE(Comp::trophyFor(true, place), Comp::trophyFor(false, place));
    }
    // Places count from 0, so 3 is the first one past the prizes; -1 is the answer for no trophy.
    for (int place : {-1, 3, 5, 99}) {
        EXPECT_EQ(Comp::trophyFor(true, place), -1);
        EXPECT_EQ(Comp::trophyFor(false, place), -1);
    }
}

TEST_F(CompetitionTest, ACompetitionDayBringsItsKeeperToTheMarketTent) {
    NPCManager* roster = root->add<NPCManager>();
    MarketPlaceManager* market = root->add<MarketPlaceManager>();
    Engine::frame(1.0f / 60);
    for (NPCStatus& s : roster->npcStatus) s.hasMovedIn = true; // nobody else would come
    comp->compPossible = true;
    world->year = 1;
    // The visitor is picked for the day after the one set. Day 7 of week 3 rolls over to day 1 of
    // week 4, a fishing day in month 1; day 6 of week 2 in month 1 leads to no competition.
    struct Case {
        int day, week, month, visitor;
    } const mornings[] = {
        {6, 2, 2, 13}, // tomorrow is the bug competition
        {6, 2, 4, 13},
        {7, 3, 1, 14}, // tomorrow the fishing competition
        {6, 2, 1, -1}, // an ordinary day in a town where everyone lives
    };
    for (const Case& c : mornings) {
        world->day = c.day;
        world->week = c.week;
        world->month = c.month;
        // Clears the shop so that no row starts from a visitor already set.
        market->currentShopId = -1;
        EXPECT_EQ(market->chooseVisitor(), c.visitor) << c.day << "/" << c.week << "/" << c.month;
    }
}

} // namespace
} // namespace fm::test
