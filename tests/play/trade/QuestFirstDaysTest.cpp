// A new player's first days with the main quests, host with a guest: Zazavu offers the first quest,
// accepting it hands over the rough tools and a work table and pins its steps on the screen, the
// steps tick as the logs and stone come in, the reward is handed over in the completion talk and
// the next quest takes the pin by itself; after a night's sleep that one is done too. The guest is
// never offered a quest, since only the host decides about them.
#include "../talk/ResidentDayStage.h"
#include "../talk/TalkStage.h"
#include "TradeSteps.h"
#include "engine/ui/Rect.h"
#include "items/catalogue/Inventory.h"
#include "progression/quests/QuestManager.h"
#include "progression/quests/QuestTracker.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "time/RealWorldTimeLight.h"
#include "town/TownManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

constexpr int kGuide = 6;

void give(const char* key, int amount) {
    Inventory& pockets = *Inventory::instance();
    ASSERT_TRUE(pockets.addItemToInventory(pockets.idOfKey(key), amount, false)) << key;
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me));
    me.report("joined");
    const std::function<void()> step = [&] { me.step(); };
    ASSERT_TRUE(me.stepUntil([] { return liveResident(kGuide) != nullptr; }, 2400));
    const TalkRecord talk = talkTo(kGuide, {1}, step);
    me.report("talked", talk.started() ? (talk.read("Quest") ? "quest" : "ordinary") : "none");
    me.report("pinned", QuestTracker::track->hasPinnedMission() ? "yes" : "no");
    for (int i = 0; i < 10; ++i) me.step();
    me.finish();
    std::_Exit(0);
}

TEST(QuestFirstDays, TheFirstQuestIsPinnedTicksPaysAndHandsTheNextOnByItself) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    CharMovement* host = hostForPictures();
    ASSERT_TRUE(host);
    const std::function<void()> step = [] { frame(); };
    setDown(*host, dock() + vec3(0, 1, 0));
    NPCAI* guide = bringToLife(kGuide, dock() + vec3(0, 0, 4));
    ASSERT_TRUE(guide);
    keepInPlace(*guide);
    QuestManager& book = *QuestManager::manage;
    QuestTracker& tracker = *QuestTracker::track;
    ASSERT_GE(book.questCount(), 20);
    EXPECT_FALSE(tracker.hasPinnedMission()) << "nothing is pinned on a new island";

    // Known from the welcome on the dock, the guide offers the first quest at once: accepting hands
    // over the tools and the bench, and pins the steps.
    EXPECT_TRUE(NPCManager::status(kGuide)->hasMet) << "the guide is known from the start";
    const TalkRecord offer = talkTo(kGuide, {1}, step);
    ASSERT_TRUE(offer.read("QuestSettlingInOffer")) << (offer.convos.empty() ? "-" : offer.convos[0]);
    runFor(600, [] { return !GiftedItemWindow::windowOpen() && held("craftingBench") > 0; });
    EXPECT_TRUE(QuestManager::accepted(0));
    for (const char* tool : {"roughAxe", "roughPickaxe", "roughHoe", "craftingBench"}) EXPECT_EQ(held(tool), 1) << tool;
    EXPECT_EQ(tracker.pinnedType, QuestTracker::typeOfTask::Quest);
    EXPECT_EQ(tracker.pinnedId, 0);
    EXPECT_TRUE(tracker.pinLineShown());
    EXPECT_TRUE(has(pinLine(), "Settling In")) << pinLine();
    EXPECT_TRUE(has(pinLine(), "[0/5]")) << pinLine();

    // The steps tick as the pockets fill, without any call but the pockets' own.
    give("softLog", 3);
    EXPECT_TRUE(has(pinLine(), "[3/5]")) << pinLine();
    give("softLog", 2);
    give("stone", 3);
    EXPECT_TRUE(has(pinLine(), "<sprite=13> Collect the requested items.")) << pinLine();
    shot("quest-pin-line");

    // While the quest is open, Zazavu reminds; holding everything, the completion pays.
    const int walletBefore = Inventory::instance()->wallet;
    const TalkRecord done = talkTo(kGuide, {}, step);
    EXPECT_TRUE(done.read("QuestSettlingInDone")) << (done.convos.empty() ? "-" : done.convos[0]);
    runFor(600, [&] { return !GiftedItemWindow::windowOpen() && Inventory::instance()->wallet > walletBefore; });
    EXPECT_EQ(Inventory::instance()->wallet, walletBefore + 600);
    EXPECT_TRUE(QuestManager::completed(0));
    EXPECT_TRUE(QuestManager::accepted(1)) << "the follow-up is taken on without its offer";
    EXPECT_EQ(tracker.pinnedId, 1) << "the pin moves to the follow-up by itself";
    EXPECT_TRUE(has(pinLine(), "Place sleeping bag")) << pinLine();

    // The journal's task list shows the open quest.
    TownManager::unlockJournalAndMap();
    for (int i = 0; i < 90; ++i) step();
    tap("j", step);
    for (int i = 0; i < 40; ++i) step();
    Object* journal = Scene::current().findByName("Journal");
    ASSERT_TRUE(journal);
    ASSERT_TRUE(clickByPointer(step, journal->find("Window/Book/PageButtons/QuestsTab"), 20));
    runFor(60, [] { return QuestTracker::trackerOpen(); });
    EXPECT_TRUE(QuestTracker::trackerOpen());
    for (int i = 0; i < 30; ++i) step();
    shot("quest-journal-tasks");
    tap("escape", step);
    for (int i = 0; i < 30; ++i) step();

    // A night later the date quest is done, and the next one takes the pin.
    ASSERT_TRUE(nextMorning(step));
    EXPECT_TRUE(has(pinLine(), "Talk to Zazavu")) << pinLine();
    // Morning finds the guide at work; it is met by the dock instead.
    RealWorldTimeLight::time->currentHour = 18;
    setDown(*host, dock() + vec3(0, 1, 0));
    guide = bringToLife(kGuide, dock() + vec3(0, 0, 4));
    ASSERT_TRUE(guide);
    keepInPlace(*guide);
    const TalkRecord morning = talkTo(kGuide, {1}, step);
    EXPECT_TRUE(morning.read("QuestFirstNightDone")) << (morning.convos.empty() ? "-" : morning.convos[0]);
    EXPECT_TRUE(runFor(600, [] { return held("sunrisePorridge") == 2; }));
    EXPECT_EQ(tracker.pinnedId, 2);
    EXPECT_TRUE(has(pinLine(), "Find something to eat.")) << pinLine();

    // The guest joins: it is offered nothing and pins nothing.
    PeerGroup group([] { frame(); });
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "joined"); }, 3600));
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "pinned"); }, 9000));
    EXPECT_NE(group.value("guest", "talked"), "quest");
    EXPECT_EQ(group.value("guest", "pinned"), "no");
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
