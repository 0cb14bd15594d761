// The rules under the residents' talk, on the shipped scene: live values and the speaker's mood in a
// line; the job a resident draws and what it will take; the reward of a finished job; what a resident
// says when asked for a chat with nothing of its own to say.
#include "../residents/ResidentStage.h"
#include "items/catalogue/Inventory.h"
#include "residents/ConversationManager.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/NPCRequest.h"
#include "residents/conversation/ConversationGenerator.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <set>

namespace fm::test {
namespace {

constexpr int kGardener = 0, kGrocer = 1, kCook = 12;

TEST(TalkRules, LinesTakeOutEveryMoodMarkKeepTheirWordsAndLetTheLastMoodWin) {
    FaultWatch faults;
    startMainScene();
    ConversationManager& runner = *ConversationManager::manage;
    const ConversationObject none;
    struct Case {
        const char* line;
        const char* shown;
        int emotion;
    };
    const Case cases[] = {
        {"Ho! Ho! Ho! <hoho>Merry days!", "Ho! Ho! Ho! Merry days!", 1},
        {"<haha>Really? <sigh>", "Really? ", 16},
        {"A question?", "A question?", 0}, // no mark at all: the line is left alone
        {"A question? <wave>", "A question? ", 4},
        {"Is it you, <Journal>?", "Is it you, ", 9},
        {"<glee>Hooray!\r", "Hooray!", 8},
    };
    for (const Case& c : cases) {
        const std::string shown = runner.CheckLineForReplacement(c.line, none, -1);
        EXPECT_EQ(shown.substr(0, std::string(c.shown).size()), c.shown) << c.line;
        EXPECT_EQ(shown.find("<hoho>"), std::string::npos) << c.line;
        EXPECT_EQ(runner.wantsToShowEmotion, c.emotion) << c.line;
    }
}

TEST(TalkRules, JobsFollowTheResidentsTasteLicencesAndDateAndEndAsTheDayChanges) {
    FaultWatch faults;
    startMainScene();
    WorldManager& world = *WorldManager::instance();
    world.day = 1, world.week = 1, world.month = 1, world.year = 1;
    const Inventory& pockets = *Inventory::instance();
    NPCRequest& cook = *NPCRequest::of(kCook);
    NPCRequest& grocer = *NPCRequest::of(kGrocer);
    std::set<NPCRequest::requestType> kinds;
    for (int i = 0; i < 300; ++i) {
        cook.GetNewRequest(kCook, false);
        ASSERT_EQ(cook.myRequestType, NPCRequest::requestType::FoodRequest) << "the cook only ever asks for food";
        grocer.GetNewRequest(kGrocer, false);
        kinds.insert(grocer.myRequestType);
    }
    // No licences and the first month: no fish, logs, planks, bars, furniture or clothing.
    for (auto k : {NPCRequest::requestType::FishRequest, NPCRequest::requestType::WoodRequest,
                   NPCRequest::requestType::PlankRequest, NPCRequest::requestType::OreBarRequest,
                   NPCRequest::requestType::FurnitureRequest, NPCRequest::requestType::ClothingRequest})
        EXPECT_EQ(kinds.count(k), 0u) << int(k);
    EXPECT_TRUE(kinds.count(NPCRequest::requestType::BugRequest));
    EXPECT_TRUE(kinds.count(NPCRequest::requestType::SellItemRequest));

    // What a resident takes: the wanted item whatever it is; never its hated food; its favourite food.
    const NPCDetails& gardener = *NPCDetails::get(kGardener);
    NPCRequest& r = *NPCRequest::of(kGardener);
    r.GetNewRequest(kGardener, false);
    r.myRequestType = NPCRequest::requestType::FoodRequest;
    r.specificDesiredItem = pockets.idOfKey(gardener.hatedFood);
    EXPECT_TRUE(r.checkIfNPCAccepts(r.specificDesiredItem)) << "the very item asked for is taken";
    r.specificDesiredItem = -1;
    EXPECT_FALSE(r.checkIfNPCAccepts(pockets.idOfKey(gardener.hatedFood)));
    EXPECT_TRUE(r.checkIfNPCAccepts(pockets.idOfKey(gardener.favouriteFood)));
    EXPECT_FALSE(r.checkIfNPCAccepts(pockets.idOfKey("grilledPerch"))) << "the gardener hates meat";
    EXPECT_TRUE(r.checkIfItemMatchesRequest(pockets.idOfKey("berryPie")));
    EXPECT_FALSE(r.checkIfItemMatchesRequest(pockets.idOfKey("softLog")));
    EXPECT_EQ(NPCRequest::getDesiredItemNameByNumber(pockets.idOfKey("softLog"), 1).rfind("a ", 0), 0u);
    EXPECT_EQ(NPCRequest::getDesiredItemNameByNumber(pockets.idOfKey("softLog"), 3).rfind("3 ", 0), 0u);

    // Turned down after taking it, it still counts as left undone; turned down and removed, as done.
    NPCStatus& s = *NPCManager::status(kGardener);
    const int level = s.relationshipLevel = 30;
    r.acceptRequest(kGardener);
    r.failRequest(kGardener);
    NPCRequest& other = *NPCRequest::of(kGrocer);
    NPCManager::status(kGrocer)->relationshipLevel = 30;
    other.GetNewRequest(kGrocer, false);
    other.completeRequest(kGrocer);
    NPCManager::manage->resetNPCRequestsForNewDay();
    EXPECT_EQ(s.relationshipLevel, level - 2);
    EXPECT_EQ(NPCManager::status(kGrocer)->relationshipLevel, 30);
    EXPECT_FALSE(r.generatedToday || r.acceptedToday || other.completedToday) << "a new day, new jobs";
}

TEST(TalkRules, ARewardsMoneyDependsOnWhatIsStoredAndGoodFriendsDrawHigher) {
    FaultWatch faults;
    startMainScene();
    struct Case {
        int stored, least, most;
    };
    for (const Case c :
         {Case{4999, 12999, 16998}, Case{5000, 8000, 11999}, Case{20000, 23000, 26999}, Case{20001, 20001, 20001}})
        for (int i = 0; i < 50; ++i) {
            const int money = ConversationManager::rewardMoney(c.stored);
            ASSERT_GE(money, c.least) << c.stored;
            ASSERT_LE(money, c.most) << c.stored;
        }
    for (int i = 0; i < 200; ++i) {
        const int best = ConversationManager::findRewardDraw(100, false);
        ASSERT_TRUE(best >= 10 && best <= 36) << best;
        const int sign = ConversationManager::findRewardDraw(100, true);
        ASSERT_TRUE(sign >= 0 && sign <= 26) << "the sign's draw is never tilted: " << sign;
    }
}

TEST(TalkRules, AChatGoesOnToTheNextKindOfTalkWhenTheGossipLineIsMissing) {
    FaultWatch faults;
    ASSERT_TRUE(hostMainScene());
    NPCManager& roster = *NPCManager::manage;
    // Two residents in town and a third one the gardener has no line about.
    for (int n : {kGardener, kGrocer, 5}) roster.moveInNPC(n);
    ASSERT_FALSE(ConversationGenerator::ownIndexed(kGardener, "gossip", 5));
    NPCStatus& s = *NPCManager::status(kGardener);
    ConversationManager& runner = *ConversationManager::manage;
    NPCAI* gardener = roster.spawnFreeNPCAtPos(kGardener, WorldManager::instance()->spawnPos);
    ASSERT_TRUE(gardener);
    runner.lastConversationTarget = gardener;
    std::set<std::string> kinds;
    for (int i = 0; i < 300; ++i) {
        s.hasBeenTalkedToToday = true;
        s.hasGossipedToday = false;
        const ConversationObject* said = runner.GetRandomConvo();
        ASSERT_TRUE(said) << "a chat always finds something to say";
        const std::string& name = said->name;
        kinds.insert(name.substr(0, name.find('_')));
        if (name.rfind("gardener_gossip_", 0) == 0)
            EXPECT_NE(name, "gardener_gossip_" + std::to_string(kGardener)) << "never gossip about itself";
    }
    EXPECT_TRUE(kinds.count("gardener")) << "gossip and town talk";
    EXPECT_GT(kinds.size(), 1u) << "and comments when neither comes up";

    // Nothing worn: a clothing comment names a neutral word instead of drawing for ever.
    EXPECT_FALSE(ConversationGenerator::GetRandomClothingName().empty());
}

} // namespace
} // namespace fm::test
