// A guest answers the bed's question on its own peer with the real keys: the window, the options and the
// forecast page work there as on the host, and the host's own conversation window stays shut.
#include "../together/SharedIsland.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "items/catalogue/Inventory.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "ui/book/BookWindow.h"
#include "ui/title/TitleMenu.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

// Holds the key for one step, then runs twelve with it up, so that a following press counts as a
// new one. Returns false as soon as a step fails.
bool press(PeerChild& me, const char* key) {
    Input::simulate(Input::keyPath(key), 1);
    if (!me.step()) return false;
    Input::simulate(Input::keyPath(key), 0);
    for (int i = 0; i < 12; ++i)
        if (!me.step()) return false;
    return true;
}

// The guest's half, run in its own process. A failed ASSERT returns early, so the exit with 0 at
// the end is reached only when each step before it has held.
void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me));
    ConversationManager& runner = *ConversationManager::manage;
    ASSERT_TRUE(NPCManager::sign);

    runner.TalkToNPC(NPCManager::sign.get(), ConversationAssets::get("BedAsksToSleep"), false, true);
    ASSERT_TRUE(me.stepUntil([&] { return runner.inOptionScreen && runner.optionButtons.size() == 3; }, 600));
    me.report("options");
    // The first option is selected at the start, so one step down lands on row 1, the forecast
    // answer, and Enter takes it.
    ASSERT_TRUE(press(me, "downArrow"));
    ASSERT_TRUE(press(me, "enter"));
    ASSERT_TRUE(me.stepUntil([] { return !ConversationManager::IsConversationActive(); }, 300));
    // Sent as a value rather than asserted here, so the host makes the comparison.
    me.report("forecast", BookWindow::book && BookWindow::book->weatherForecastOpen ? "1" : "0");
    ASSERT_TRUE(press(me, "escape"));
    me.report("closed", BookWindow::book && !BookWindow::book->weatherForecastOpen ? "1" : "0");
    ASSERT_TRUE(me.stepUntil([] { return Inventory::instance()->CanMoveCharacter(); }, 120));
    me.report("free");
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(me.step());
    me.finish();
    // Ends the process at once, without static destructors or a return into the test runner; the
    // host expects this 0 from its wait.
    std::_Exit(0);
}

TEST(TalkTogether, AGuestAnswersTheBedByKeysOnItsOwnPeer) {
    FaultWatch faults;
    // Both processes enter this same test, and a non-empty role sends the guest to its own half.
    if (!peerRole().empty()) return runGuest();
    ASSERT_TRUE(hostMainScene());
    PeerGroup group(frame);
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "options"); }, 4000));
    EXPECT_FALSE(ConversationManager::IsConversationActive()) << "the guest's talk is its own";
    // The guest reports "forecast" before "closed", so both values can be read once "closed" is
    // in.
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "closed"); }, 600));
    EXPECT_EQ(group.value("guest", "forecast"), "1");
    EXPECT_EQ(group.value("guest", "closed"), "1");
    EXPECT_TRUE(group.runUntil([&] { return group.reported("guest", "free"); }, 300)) << "the guest walks again";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
