// The quest book's rules on the real island and data: saved flags are applied only where the save and
// the quest list both have the position, the special kinds decide by the town's state, and a journal
// row grows with its steps.
#include "../residents/ResidentStage.h"
#include "progression/quests/QuestManager.h"
#include "progression/quests/QuestText.h"
#include "residents/NPCStatus.h"
#include "residents/conversation/ConversationObject.h"
#include "support/FaultWatch.h"
#include "town/TownManager.h"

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

} // namespace
} // namespace fm::test
