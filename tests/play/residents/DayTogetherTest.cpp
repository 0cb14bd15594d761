// The day change on host and guest alike: each player's own friendships pay for a job taken and left
// undone, and every resident's daily marks (talked to, gossiped, hung out with, the job's flags) clear
// on both peers, whether or not the resident is on the island today, so tomorrow's talks count afresh.
#include "../together/SharedIsland.h"
#include "ResidentStage.h"
#include "residents/NPCManager.h"
#include "support/FaultWatch.h"
#include "support/NightWindow.h"
#include "support/PeerGroup.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kGrocer = 1, kHerder = 7;

/// A day's worth of talk with two residents: the grocer's job taken and not done.
void aDayOfTalk(int friendship) {
    NPCManager& roster = *NPCManager::manage;
    for (int n : {kGrocer, kHerder}) {
        NPCStatus& s = roster.npcStatus.at(std::size_t(n));
        s.relationshipLevel = friendship;
        s.hasBeenTalkedToToday = s.hasGossipedToday = s.hasHungOutToday = true;
    }
    roster.npcStatus.at(kGrocer).acceptedRequest = true;
}

/// The two residents' friendships, and whether any daily mark is left on either.
std::string afterTheNight() {
    const NPCManager& roster = *NPCManager::manage;
    std::string text;
    for (int n : {kGrocer, kHerder}) {
        const NPCStatus& s = roster.npcStatus.at(std::size_t(n));
        const bool marked = s.hasBeenTalkedToToday || s.hasGossipedToday || s.hasHungOutToday || s.acceptedRequest ||
                            s.completedRequest;
        text += fmt::format("{}{} ", s.relationshipLevel, marked ? " marked" : "");
    }
    return text;
}

bool morning() {
    const NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    return sharer.daysChanged >= 1 && !sharer.sleeping;
}

TEST(DayTogether, TheNightCostsEachPlayerItsUndoneJobAndClearsTheDailyMarksOnBothPeers) {
    FaultWatch faults;
    if (!peerRole().empty()) {
        return playAsGuest(30, [](PeerChild& me) {
            aDayOfTalk(50);
            me.report("talked");
            ASSERT_TRUE(confirmTheNightUntil([&] { me.step(); }, morning)) << "the guest's day changes";
            me.report("morning", afterTheNight());
        });
    }
    ASSERT_TRUE(hostMainScene());
    PeerGroup group([] { frame(); });
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "talked"); }, 6000));
    aDayOfTalk(30);
    WorldManager::instance()->nextDay();
    ASSERT_TRUE(confirmTheNightUntil([&] { group.round(); }, morning)) << "the host's day changes";
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 60 * 200));
    EXPECT_EQ(afterTheNight(), "28 30 ") << "the host's own friendships, its marks cleared";
    EXPECT_EQ(group.value("guest", "morning"), "48 50 ") << "the guest's own, its marks cleared";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
