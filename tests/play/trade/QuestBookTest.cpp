// The quest book's rules on the real island and data: saved flags are applied only where the save and
// the quest list both have the position, the special kinds decide by the town's state, a journal row
// grows with its steps, and a pinned recipe counts what the pockets hold.
#include "../talk/ResidentDayStage.h"
#include "items/catalogue/Inventory.h"
#include "progression/quests/QuestManager.h"
#include "progression/quests/QuestText.h"
#include "progression/quests/QuestTracker.h"
#include "trade/crafting/CraftingManager.h"
#include "trade/crafting/Recipe.h"

#include "residents/NPCStatus.h"
#include "residents/conversation/ConversationObject.h"
#include "support/FaultWatch.h"
#include "town/TownManager.h"
#include "townlife/board/BulletinBoard.h"
#include <fmt/format.h>

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kGuide = 6;

int questWhere(bool Quest::*kind) {
    const QuestManager& book = *QuestManager::manage;
    for (int n = 0; n < book.questCount(); ++n)
        if (book.quest(n)->*kind) return n;
    return -1;
}

/// Marks every quest of the giver before `questNo` done, so that the walk reaches it.
void clearTheWayTo(int questNo) {
    QuestManager& book = *QuestManager::manage;
    for (int n = 0; n < questNo; ++n) book.isQuestCompleted[std::size_t(n)] = true;
}

std::string convoName(const ConversationObject* c) { return c ? c->name : "none"; }

TEST(QuestBook, SavedFlagsApplyOnlyWhereBothSidesHaveThem) {
    FaultWatch faults;
    ASSERT_TRUE(hostByTheDock());
    QuestManager& book = *QuestManager::manage;
    const std::size_t count = book.allQuests.size();
    ASSERT_GT(count, 3u);
    // A save from a longer list, and one whose accepted array is shorter than its completed array.
    const struct {
        std::size_t completed, accepted, applied;
    } cases[] = {{count + 7, count + 7, count}, {count, 2, 2}, {1, count + 3, 1}, {0, 0, 0}};
    for (const auto& c : cases) {
        book.loadQuests();
        book.loadFlags(std::vector<bool>(c.completed, true), std::vector<bool>(c.accepted, true));
        EXPECT_EQ(book.isQuestCompleted.size(), count) << "the list keeps its length";
        EXPECT_EQ(book.isQuestAccepted.size(), count);
        for (std::size_t n = 0; n < count; ++n) {
            EXPECT_EQ(book.isQuestCompleted[n], n < c.applied) << c.completed << "/" << c.accepted << " at " << n;
            EXPECT_EQ(book.isQuestAccepted[n], n < c.applied) << c.completed << "/" << c.accepted << " at " << n;
        }
    }
}

TEST(QuestBook, SpecialKindsDecideByTheTownAndRowsGrowWithTheirSteps) {
    FaultWatch faults;
    ASSERT_TRUE(hostByTheDock());
    QuestManager& book = *QuestManager::manage;
    WorldManager& world = *WorldManager::instance();

    // Attracting residents is not offered before the ninth day of the first month, then it is.
    const int attract = questWhere(&Quest::attractResidentsQuest);
    ASSERT_GE(attract, 0);
    book.loadQuests();
    clearTheWayTo(attract);
    for (int n = attract + 1; n < book.questCount(); ++n) book.isQuestCompleted[std::size_t(n)] = true;
    world.day = 1;
    world.week = 2; // day 8 of the month
    EXPECT_EQ(convoName(book.checkIfThereIsAQuestToGive(kGuide)), "none");
    EXPECT_FALSE(QuestManager::accepted(attract));
    world.day = 2; // day 9
    EXPECT_EQ(convoName(book.checkIfThereIsAQuestToGive(kGuide)), book.quest(attract)->questAcceptedConvo);
    EXPECT_TRUE(QuestManager::accepted(attract));
    EXPECT_FALSE(QuestManager::completed(attract));

    // A beauty quest completes once the town is beautiful enough, playing its offer.
    int beauty = -1;
    for (int n = 0; n < book.questCount(); ++n)
        if (book.quest(n)->townBeautyLevelRequired > 0) beauty = n;
    ASSERT_GE(beauty, 0);
    book.loadQuests();
    const int giver = book.quest(beauty)->offeredByNpc;
    for (int n = 0; n < book.questCount(); ++n)
        if (n != beauty && book.quest(n)->offeredByNpc == giver) book.isQuestCompleted[std::size_t(n)] = true;
    TownManager& town = *TownManager::manage;
    town.beautyLevels.fill(0);
    EXPECT_EQ(convoName(book.checkIfThereIsAQuestToGive(giver)), "none");
    town.beautyLevels.fill(1000);
    EXPECT_EQ(convoName(book.checkIfThereIsAQuestToGive(giver)), book.quest(beauty)->questConvo)
        << "beauty " << town.townBeautyLevel;
    EXPECT_TRUE(QuestManager::completed(beauty));

    // A guest never decides about quests; a sign has none.
    EXPECT_EQ(convoName(book.checkIfThereIsAQuestToGive(-1)), "none");

    // A row is 20 a line plus 65, and 20 more for each line of 41 characters or more.
    const std::string longLine(41, 'x');
    EXPECT_EQ(quests::rowHeight("a\n" + longLine + "\nc"), 145);
    EXPECT_EQ(quests::rowHeight("one line"), 85);
    EXPECT_EQ(quests::journalBullets("<sprite=12> a\n<sprite=13> b"), "<sprite=16> a\n<sprite=17> b");
}

TEST(QuestBook, APinnedRecipeCountsItsIngredientsAndGivesWayToAQuest) {
    FaultWatch faults;
    ASSERT_TRUE(hostForPictures());
    Inventory& pockets = *Inventory::instance();
    QuestTracker& tracker = *QuestTracker::track;
    CraftingManager& crafting = *CraftingManager::manage;
    // A recipe whose first ingredient is wanted three or more at a time, and none of it in the pockets.
    int recipe = -1;
    const RecipeIngredient* first = nullptr;
    for (const InventoryItem& item : pockets.allItems)
        if (item.craftable && !item.craftable->itemsInRecipe.empty() && item.craftable->itemsInRecipe[0].amount >= 3 &&
            item.craftable->itemsInRecipe[0].id >= 0 &&
            pockets.getAmountOfItemInAllSlots(item.craftable->itemsInRecipe[0].id) == 0) {
            recipe = item.id;
            first = &item.craftable->itemsInRecipe[0];
            break;
        }
    ASSERT_GE(recipe, 0);
    const std::string name = pockets.item(first->id)->getInvItemName();
    const int needed = first->amount;
    crafting.openCloseCraftMenu(true, CraftingMenuType::CraftingTable);
    crafting.showRecipeForItem(recipe, -1, false);
    for (int i = 0; i < 30; ++i) frame();
    shot("quest-track-recipe");
    tracker.pressPinRecipeButton();
    EXPECT_EQ(tracker.pinnedType, QuestTracker::typeOfTask::Recipe);
    EXPECT_EQ(tracker.pinnedId, -1) << "no task was ever shown, so the pin holds no task";
    const auto line = [&](int held) {
        return fmt::format("{} {} [{}/{}]", held < needed ? "<sprite=12>" : "<sprite=13>", name, held, needed);
    };
    pockets.addItemToInventory(first->id, needed - 1, false);
    EXPECT_NE(tracker.pinnedText().find(line(needed - 1)), std::string::npos) << tracker.pinnedText();
    pockets.addItemToInventory(first->id, 1, false);
    EXPECT_NE(tracker.pinnedText().find(line(needed)), std::string::npos) << tracker.pinnedText();
    crafting.openCloseCraftMenu(false, CraftingMenuType::None);

    // Accepting a quest with nothing but a recipe pinned pins the quest in its place.
    QuestManager& book = *QuestManager::manage;
    book.loadQuests();
    book.lastQuestTalkingAbout = 0;
    book.acceptQuestLastTalkedAbout();
    EXPECT_EQ(tracker.pinnedType, QuestTracker::typeOfTask::Quest);
    EXPECT_EQ(tracker.pinnedId, 0);
    // Pressed on the pinned quest, the pin button lets it go.
    tracker.displayMainQuest(0);
    tracker.pressPinTaskButton();
    EXPECT_FALSE(tracker.hasPinnedMission());
    EXPECT_EQ(tracker.pinnedType, QuestTracker::typeOfTask::None);
}

TEST(QuestBook, AnAcceptedBoardPostIsListedPinnedAndFollowedUpTheBoard) {
    FaultWatch faults;
    ASSERT_TRUE(hostByTheDock());
    BulletinBoard& board = *BulletinBoard::board;
    QuestTracker& tracker = *QuestTracker::track;
    Inventory& pockets = *Inventory::instance();
    board.attachedPosts.clear();
    board.randomPosts.clear();
    const auto tradePost = [&](int poster, bool accepted) {
        PostOnBoard post;
        post.templateType = BulletinBoard::tradeTemplate;
        post.postedByNpcId = poster;
        post.daysToComplete = 3;
        post.accepted = accepted;
        post.isTrade = true;
        post.requiredItem = pockets.idOfKey("stone");
        post.requireItemAmount = 4;
        board.appendPost(post);
    };
    tradePost(1, false); // an older post, not taken, that leaves first
    tradePost(2, true);
    QuestTracker::openQuestWindow();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(tracker.currentlyDisplayingQuestNo, 1) << "the one accepted post is the list's first row";
    EXPECT_EQ(tracker.lookingAtTask, QuestTracker::typeOfTask::BulletinBoard);
    tracker.pressPinTaskButton();
    ASSERT_EQ(tracker.pinnedType, QuestTracker::typeOfTask::BulletinBoard);
    EXPECT_EQ(tracker.pinnedText(), board.getTitleText(1) + "\n<size=11>" + board.getMissionText(1));
    EXPECT_FALSE(board.getMissionText(1).empty());

    // The older post goes; the pin finds its own post in the place it moved up to.
    board.attachedPosts.erase(board.attachedPosts.begin());
    board.randomPosts.erase(board.randomPosts.begin());
    tracker.updatePinnedTask();
    EXPECT_EQ(tracker.pinnedType, QuestTracker::typeOfTask::BulletinBoard);
    EXPECT_EQ(tracker.pinnedId, 0);
    // Done, it lets go; a post gone from the board does the same.
    board.attachedPosts[0].completed = true;
    tracker.updatePinnedTask();
    EXPECT_EQ(tracker.pinnedType, QuestTracker::typeOfTask::None);
    board.attachedPosts[0].completed = false;
    tracker.pinTheTask(QuestTracker::typeOfTask::BulletinBoard, 0);
    board.attachedPosts.clear();
    board.randomPosts.clear();
    tracker.updatePinnedTask();
    EXPECT_EQ(tracker.pinnedType, QuestTracker::typeOfTask::None);
    QuestTracker::closeQuestWindow();
}

} // namespace
} // namespace fm::test
