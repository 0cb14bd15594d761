// Progress in the running game: a daily task is done by crafting at a bench, a milestone level is
// claimed on the journal's page, a licence level is bought in the licence window and the recipe it
// teaches is crafted, and the player page shows the licence held. With FENMOOR_SHOTS set the pages
// are photographed into build/shots/.
#include "BenchStage.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/skills/CharLevelManager.h"
#include "progression/details/PlayerDetailManager.h"
#include "progression/licences/LicenceAndPermitPointSave.h"
#include "progression/licences/LicenceManager.h"
#include "progression/licences/PermitPointsManager.h"
#include "progression/milestones/MilestoneManager.h"
#include "progression/pedia/PediaManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "support/FaultWatch.h"
#include "trade/crafting/CraftingManager.h"
#include "trade/crafting/WorkTable.h"
#include "trade/received/GiftedItemWindow.h"
#include "ui/journal/MenuButtonsTop.h"
#include "ui/text/TranslatedLabel.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using G = DailyTaskGenerator;

struct ProgressStage : BenchStage {
    /// Makes a recipe of the bench's misc tab by clicks and waits for it.
    void craft(const std::string& key) {
        ASSERT_TRUE(game().tap("Tab8"));
        game().step(2);
        ASSERT_TRUE(game().tap("Recipe:" + key));
        game().step(2);
        ASSERT_TRUE(game().tap("Craft"));
        game().step(2);
        ASSERT_TRUE(game().waitFor([] { return !CraftingManager::manage->crafting; }, 200));
    }
    void closeCrafting() {
        game().press("escape");
        game().step(20);
    }
    /// Confirms every pop-up of the received-items window with the select key.
    void confirmGifts() {
        for (int i = 0; i < 12 && GiftedItemWindow::windowOpen(); ++i) {
            game().step(40);
            game().press("enter");
        }
        game().waitFor([] { return !GiftedItemWindow::windowOpen(); }, 300);
    }
    bool waitForPoints(int points) {
        return game().waitFor([points] { return PermitPointsManager::getCurrentPoints() == points; }, 300);
    }
};

TEST(ProgressDailyTask, CraftingAtABenchCompletesTheCraftTaskAndPaysItOnce) {
    FaultWatch faults;
    ProgressStage s;
    ASSERT_TRUE(s.stage.ready());
    Game& game = s.game();
    G* tasks = G::generate;
    ASSERT_NE(tasks, nullptr);
    ASSERT_TRUE(game.waitFor([&] { return tasks->currentTasks.has_value(); }, 600)) << "the game's start draws a set";
    // The stage sets the fixed first set, whose third task asks for one crafted item.
    G::generateFirstDailyTasks();
    const Task& craftTask = (*tasks->currentTasks)[2];
    ASSERT_EQ(craftTask.taskTypeId, G::CraftAnything);
    ASSERT_EQ(craftTask.requiredPoints, 1);
    const int before = PermitPointsManager::getCurrentPoints();
    game.step(30);
    game.screenshot("progress-tasks-hud");

    s.give("softLog", 2);
    s.openBench();
    s.craft("woodPlank");
    EXPECT_TRUE(craftTask.completed);
    EXPECT_TRUE(s.waitForPoints(before + craftTask.reward));
    s.closeCrafting();
    s.openBench();
    s.craft("woodPlank");
    EXPECT_EQ(craftTask.points, 2) << "progress goes on past the amount";
    game.step(60);
    EXPECT_EQ(PermitPointsManager::getCurrentPoints(), before + craftTask.reward) << "the reward is paid once";
    EXPECT_EQ(MilestoneManager::getMilestonePointsInt(G::CraftAnything), 2);
    s.closeCrafting();
    game.step(30);
    game.screenshot("progress-task-done");
}

TEST(ProgressMilestone, AClaimableLevelIsClaimedOnTheJournalPageAndPaysAfterAMoment) {
    FaultWatch faults;
    ProgressStage s;
    ASSERT_TRUE(s.stage.ready());
    Game& game = s.game();
    MilestoneManager& milestones = *MilestoneManager::manage;
    // Nine crafts' worth already counted; the tenth, by the bench, reaches the first threshold.
    G::doATask(G::CraftAnything, 9);
    EXPECT_FALSE(milestones.milestones[G::CraftAnything].checkIfLevelUpAvaliable());
    s.give("softLog", 1);
    s.openBench();
    s.craft("woodPlank");
    EXPECT_TRUE(milestones.milestones[G::CraftAnything].checkIfLevelUpAvaliable());
    s.closeCrafting();
    ASSERT_TRUE(game.waitFor([&] { return milestones.newMilestoneNotification->playingIcon; }, 120));
    game.step(20);
    game.screenshot("progress-milestone-notice");
    ASSERT_TRUE(game.waitFor([&] { return !milestones.newMilestoneNotification->playingIcon; }, 600));

    game.press("j");
    game.step(30);
    ASSERT_TRUE(game.tap("MilestonesTab"));
    game.step(20);
    ASSERT_TRUE(milestones.pageOpen);
    ASSERT_TRUE(game.tap("Milestone4"));
    game.step(10);
    EXPECT_TRUE(MilestoneManager::milestoneClaimWindowOpen());
    EXPECT_EQ(milestones.fillText->text, "10 / <b>10");
    game.screenshot("progress-milestone-page");
    const int before = PermitPointsManager::getCurrentPoints();
    ASSERT_TRUE(game.tap("Redeem"));
    game.step(10);
    EXPECT_EQ(milestones.milestones[G::CraftAnything].currentLevel, 1);
    EXPECT_EQ(PermitPointsManager::getCurrentPoints(), before) << "the reward comes a moment later";
    EXPECT_EQ(milestones.fillText->text, "10 / <b>50");
    EXPECT_FALSE(game.tap("Redeem")) << "nothing more to claim at 10 of 50";
    EXPECT_TRUE(s.waitForPoints(before + 100));
    game.step(60);
    game.screenshot("progress-milestone-claimed");
    // The journal's back action closes the claim view first, then the journal.
    game.press("escape");
    game.step(10);
    EXPECT_FALSE(MilestoneManager::milestoneClaimWindowOpen());
}

TEST(ProgressPedia, FirstCatchesCountOnceAndTheFieldGuideShowsOnlyWhatWasFound) {
    FaultWatch faults;
    ProgressStage s;
    ASSERT_TRUE(s.stage.ready());
    Game& game = s.game();
    PediaManager& pedia = *PediaManager::manage;
    const Inventory& pockets = *Inventory::instance();
    const auto tasks = [] {
        return std::pair(MilestoneManager::getMilestonePointsInt(G::AddNewFishToPedia),
                         MilestoneManager::getMilestonePointsInt(G::AddNewBugToPedia));
    };
    struct Catch {
        const char* key;
        bool inPedia;
        std::pair<int, int> tasksAdded; // fish, bug
    };
    const Catch catches[] = {
        {"mudPerch", true, {1, 0}},     {"mudPerch", true, {0, 0}}, {"meadowBeetle", true, {0, 1}},
        {"clayFigurine", true, {0, 0}}, {"stone", false, {0, 0}},
    };
    for (const Catch& c : catches) {
        const auto before = tasks();
        PediaManager::addCaughtToList(pockets.idOfKey(c.key));
        const auto after = tasks();
        EXPECT_EQ(std::pair(after.first - before.first, after.second - before.second), c.tasksAdded) << c.key;
        EXPECT_EQ(PediaManager::isInPedia(pockets.idOfKey(c.key)), c.inPedia) << c.key;
    }
    const int allFish = pedia.getPediaEntryAmount(PediaEntry::Type::Fish, false);
    EXPECT_GT(allFish, 1);
    EXPECT_EQ(pedia.getPediaEntryAmount(PediaEntry::Type::Fish, true), 1) << "one species, however many caught";

    game.press("j");
    game.step(30);
    ASSERT_TRUE(game.tap("FieldguideTab"));
    game.step(20);
    ASSERT_TRUE(pedia.pediaOpen);
    EXPECT_EQ(pedia.fishAmountText->text, "1 / " + std::to_string(allFish));
    ASSERT_TRUE(game.tap("Pedia:moonTrout"));
    game.step(5);
    EXPECT_FALSE(PediaManager::entryFullScreenShown()) << "an undiscovered fish opens nothing";
    ASSERT_TRUE(game.tap("Pedia:mudPerch"));
    game.step(5);
    ASSERT_TRUE(PediaManager::entryFullScreenShown());
    EXPECT_EQ(pedia.caughtAmountText->text, "2");
    EXPECT_EQ(pedia.locationText->text, "The river");
    game.screenshot("progress-pedia-entry");
    // The journal's back action closes the entry first, then the journal.
    game.press("escape");
    game.step(10);
    EXPECT_FALSE(PediaManager::entryFullScreenShown());
    EXPECT_TRUE(pedia.pediaOpen);

    // A saved log from a catalogue with fewer creatures applies over the positions both have.
    PediaSave record;
    record.saveEntries(pedia.allEntries);
    record.entries.resize(2);
    for (PediaEntry& e : pedia.allEntries) e.amountCaught = 7;
    record.loadEntries();
    EXPECT_EQ(pedia.allEntries[0].amountCaught, record.entries[0].amountCaught);
    EXPECT_EQ(pedia.allEntries[2].amountCaught, 7) << "a position the record lacks keeps what it had";
}

TEST(ProgressLicence, BuyingALevelTeachesItsRecipeWhichTheBenchThenMakes) {
    FaultWatch faults;
    ProgressStage s;
    ASSERT_TRUE(s.stage.ready());
    Game& game = s.game();
    const int pan = s.id("prospectorsPan");
    ASSERT_GE(pan, 0);
    EXPECT_FALSE(CharLevelManager::checkIfUnlocked(pan));
    PermitPointsManager::addPoints(400);
    game.step(90);

    LicenceManager::openLicenceWindow();
    game.step(30);
    ASSERT_TRUE(LicenceManager::manage->windowOpen);
    game.screenshot("progress-licence-list");
    ASSERT_TRUE(game.tap("Licence1"));
    game.step(10);
    game.screenshot("progress-licence-confirm");
    ASSERT_TRUE(game.tap("Apply"));
    game.step(5);
    EXPECT_EQ(LicenceManager::currentLevel(1), 1);
    EXPECT_EQ(PermitPointsManager::getCurrentPoints(), 150) << "level 1 costs 250";
    EXPECT_FALSE(LicenceManager::manage->windowOpen);
    s.confirmGifts();
    EXPECT_FALSE(GiftedItemWindow::windowOpen());
    // The hand-over ends back in the licence window, which shows the level held.
    ASSERT_TRUE(game.waitFor([] { return LicenceManager::manage->windowOpen; }, 120));
    game.step(20);
    game.screenshot("progress-licence-held");
    ASSERT_TRUE(game.tap("CloseLicences"));
    game.step(20);
    EXPECT_FALSE(LicenceManager::manage->windowOpen);
    EXPECT_TRUE(CharLevelManager::checkIfUnlocked(pan)) << "the received-items window hands the recipe over";

    s.give("copperBar", 1);
    s.give("woodPlank", 2);
    s.openBench();
    ASSERT_TRUE(CraftingManager::manage->craftMenuOpen);
    s.craft("prospectorsPan");
    EXPECT_EQ(s.has("prospectorsPan"), 1);
    s.closeCrafting();

    // The player page lists the licence held.
    game.press("j");
    game.step(30);
    ASSERT_TRUE(game.tap("ProfileTab"));
    game.step(20);
    EXPECT_TRUE(PlayerDetailManager::manage->windowOpen);
    game.screenshot("progress-player-page");
    ASSERT_TRUE(game.tap("LicencesTab"));
    game.step(20);
    EXPECT_TRUE(s.game().find("HeldLicence1") != nullptr);
    game.screenshot("progress-player-licences");

    // The player's record keeps points, licences and milestones; an older record with fewer kinds,
    // or a licence that lost its kind, loads with the rest fresh.
    G::doATask(G::CatchBugs, 12);
    // The day's tasks pay too, and which are drawn depends on what the island holds: the balance
    // to come back is whatever was saved.
    const int savedPoints = PermitPointsManager::getCurrentPoints();
    LicenceAndPermitPointSave record;
    record.saveLicencesAndPoints();
    record.licenceSave.resize(5);
    record.licenceSave[4].type = LicenceTypes::None;
    record.licenceSave[4].currentLevel = 2;
    LicenceManager::manage->resetLicences();
    PermitPointsManager::loadFromSave(0);
    MilestoneManager::manage->milestones[G::CatchBugs].points = 0;
    record.loadLicencesAndPoints();
    EXPECT_EQ(PermitPointsManager::getCurrentPoints(), savedPoints);
    EXPECT_EQ(PermitPointsManager::shownPoints(), savedPoints) << "a loaded balance shows at once";
    EXPECT_EQ(LicenceManager::currentLevel(1), 1);
    EXPECT_EQ(LicenceManager::currentLevel(4), 0);
    EXPECT_EQ(LicenceManager::licence(4)->type, LicenceTypes::Hunting);
    EXPECT_EQ(LicenceManager::licence(13)->levelCost, 3500) << "the table applies over a loaded record";
    EXPECT_EQ(MilestoneManager::getMilestonePointsInt(G::CatchBugs), 12);

    // In another language the pages keep their words inside their cards.
    TransLoader::Instance->languageKey = "ru";
    TransLoader::Instance->LoadOtherTrans();
    TranslatedLabel::refreshAll();
    PlayerDetailManager::manage->switchToLicenceWindow();
    game.step(20);
    game.screenshot("progress-player-licences-ru");
    game.press("escape");
    game.step(30);
    LicenceManager::openLicenceWindow();
    game.step(30);
    EXPECT_EQ(s.game().find("LicenceWindow")->find("Title")->get<Text>()->text, "Лицензии");
    game.screenshot("progress-licence-list-ru");
}

} // namespace
} // namespace fm::test
