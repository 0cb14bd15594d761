// A guest and a late joiner talk with a resident by real input, each its own talk: the resident's
// greeting with its choices, then a chat of its own, and each player's friendship rises on its own
// peer; the host's friendship with that resident stays as it was.
#include "../together/SharedIsland.h"
#include "TalkStage.h"
#include "residents/NPCManager.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

constexpr int kGardener = 0;
constexpr int kChat = 0;

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me));
    const auto step = [&] { me.step(); };
    ASSERT_TRUE(me.stepUntil([] { return liveResident(kGardener) != nullptr; }, 3000))
        << "the gardener is about on the guest too";
    NPCAI& gardener = *liveResident(kGardener);
    putPlayer(*localPlayer(), gardener.object().position() + vec3(2, 1, 0));
    for (int i = 0; i < 30; ++i) me.step();
    // The first talk on this peer is the gardener introducing itself; then the day's greeting and chat.
    bool chatted = false;
    int before = NPCManager::status(kGardener)->relationshipLevel;
    std::string last = "none";
    for (int tries = 0; tries < 4 && !chatted; ++tries) {
        before = NPCManager::status(kGardener)->relationshipLevel;
        const TalkRecord record = talkTo(kGardener, {kChat}, step);
        for (const std::string& name : record.convos) chatted |= name.rfind("gardener_chat", 0) == 0;
        if (record.started()) last = record.convos.back();
    }
    me.report("talk",
              fmt::format("{} {}", chatted ? "chat" : last, NPCManager::status(kGardener)->relationshipLevel - before));
    for (int i = 0; i < 30; ++i) me.step();
    me.finish();
    std::_Exit(0);
}

TEST(GuestTalk, AGuestAndALateJoinerEachHaveTheirOwnGreetingChatAndFriendship) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    ASSERT_TRUE(hostByTheDock());
    NPCAI* gardener = bringToLife(kGardener, dock());
    ASSERT_TRUE(gardener);
    const int hostFriendship = NPCManager::status(kGardener)->relationshipLevel;
    PeerGroup group([] { frame(); });
    // Talk keeps the gardener by the dock rather than about its own pursuits.
    const auto keepHere = [&] {
        if (NPCAI* r = liveResident(kGardener); r && r->talkingTo.get() == 0) setIdleTasksAside(*r);
    };
    startGuest(group);
    ASSERT_TRUE(group.runUntil(
        [&] {
            keepHere();
            return group.reported("guest", "talk");
        },
        9000));
    EXPECT_EQ(group.value("guest", "talk"), "chat 1") << "a greeting, a chat of its own and a heart's worth";

    startGuest(group, {}, "late");
    ASSERT_TRUE(group.runUntil(
        [&] {
            keepHere();
            return group.reported("late", "talk");
        },
        9000));
    EXPECT_EQ(group.value("late", "talk"), "chat 1") << "the late joiner has its own daily chat";
    EXPECT_EQ(NPCManager::status(kGardener)->relationshipLevel, hostFriendship) << "the host's friendship is its own";
    EXPECT_EQ(group.wait("guest"), 0);
    EXPECT_EQ(group.wait("late"), 0);
}

} // namespace
} // namespace fm::test
