// The quest book survives the save: a quest taken on and one finished are so again after going back to
// the title and loading the slot, and nothing is pinned until the player pins or takes on a quest.
#include "../saves/SaveStage.h"
#include "engine/net/Network.h"
#include "progression/quests/QuestManager.h"
#include "progression/quests/QuestTracker.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/TempFolder.h"
#include "ui/title/TitleMenu.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(QuestSave, TakenAndFinishedQuestsComeBackFromTheSlot) {
    FaultWatch faults;
    TempFolder home;
    {
        Game game({.drawing = false, .home = home.path()});
        ASSERT_TRUE(startNewIsland(game, "Wren"));
        QuestManager& book = *QuestManager::manage;
        book.isQuestAccepted[0] = book.isQuestCompleted[0] = true;
        book.isQuestAccepted[1] = true;
        QuestTracker::track->pinTheTask(QuestTracker::typeOfTask::Quest, 1);
        SaveLoad::returnToMenu();
        ASSERT_TRUE(game.waitFor([] { return !Network::isActive() && TitleMenu::menu && SaveLoad::saveOrLoad; }, 600));
    }
    Game game({.drawing = false, .home = home.path()});
    ASSERT_TRUE(loadFromTitle(game, 0));
    ASSERT_TRUE(game.waitFor([] { return QuestManager::completed(0); }, 600)) << "the finished quest is back";
    EXPECT_TRUE(QuestManager::accepted(0));
    EXPECT_TRUE(QuestManager::accepted(1)) << "the quest under way is back";
    EXPECT_FALSE(QuestManager::completed(1));
    EXPECT_FALSE(QuestManager::accepted(2));
    EXPECT_FALSE(QuestTracker::track->hasPinnedMission()) << "the pin is not saved";
}

} // namespace
} // namespace fm::test
