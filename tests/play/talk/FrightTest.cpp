// A hunting creature near the residents, where host and guest both see it: the resident takes fright
// with a cry in its bubble and runs from it, on both peers; once the creature is gone it calms down
// with a line of relief. A creature that hunts no one frightens nobody. A resident seated on a bench
// gets up from it when a hunter comes near.
#include "ResidentDayStage.h"
#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "engine/net/Network.h"
#include "engine/ui/Text.h"
#include "residents/bubbles/NPCChatBubble.h"
#include "residents/bubbles/SpeechBubble.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/TogetherStage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

namespace fm::test {
namespace {

constexpr int kResident = 3, kSitter = 2;
/// A creature that hunts players and residents, and one that hunts neither.
constexpr int kHunter = 6, kGrazer = 9;

bool scared(int npcNo) {
    NPCAI* r = liveResident(npcNo);
    return r && tasksOf(*r).isScared.get();
}

std::string bubbleOf(int npcNo) {
    NPCAI* r = liveResident(npcNo);
    const NPCChatBubble* bubble = r ? r->get<NPCChatBubble>() : nullptr;
    if (!bubble || !bubble->myCurrentBubble || !bubble->myCurrentBubble->bubbleText) return {};
    return bubble->myCurrentBubble->bubbleText->text;
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me));
    // It comes over to watch from beside the host.
    std::istringstream home(peerSetting("HOME"));
    ivec2 tile(0);
    home >> tile.x >> tile.y;
    setDown(*localPlayer(), worldOf(tile) + vec3(3, 1, -10));
    me.report("joined");
    ASSERT_TRUE(me.stepUntil([] { return scared(kResident); }, 6000)) << "the guest sees the fright";
    me.stepUntil([] { return !bubbleOf(kResident).empty(); }, 300);
    me.report("cry", bubbleOf(kResident));
    ASSERT_TRUE(me.stepUntil([] { return !scared(kResident); }, 6000)) << "and the calm after";
    me.report("calm");
    endGuestProcess(me, 10);
}

TEST(Fright, AHuntingCreatureScaresAResidentWithACryOnBothPeersAndItsGoingCalmsIt) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    CharMovement* host = hostForPictures();
    ASSERT_TRUE(host);
    const ivec2 home = inlandTile();
    setDown(*host, worldOf(home) + vec3(0, 1, -12));
    PeerGroup group([] { frame(); });
    const auto both = [&] { group.round(); };
    startGuest(group, {{"HOME", home}});
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "joined"); }, 4000));
    NPCAI* resident = freeResidentAt(kResident, worldOf(home), both);
    ASSERT_TRUE(resident) << whyNotFree(kResident);
    AnimalManager& animals = *AnimalManager::manage;
    const vec3 ahead = resident->object().position() + resident->object().forward() * 5.f + vec3(0, 0.5f, 0);

    // A grazing creature close by frightens nobody.
    AnimalAI* grazer = animals.spawnFreeAnimal(kGrazer, ahead);
    ASSERT_TRUE(grazer);
    // The residents' day keeps its residents fearless; this one looks out for creatures again.
    tasksOf(*resident).myEnemies = 1u << grazer->object().layer();
    group.runUntil([] { return false; }, 180);
    EXPECT_FALSE(scared(kResident)) << "nothing to fear from a grazer";
    Network::destroy(grazer->object());

    // A hunter: the resident cries out and runs.
    AnimalAI* hunter = animals.spawnFreeAnimal(kHunter, ahead);
    ASSERT_TRUE(hunter);
    const vec3 from = resident->object().position();
    ASSERT_TRUE(group.runUntil([] { return scared(kResident); }, 1200)) << "the resident takes fright";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "cry"); }, 1200));
    EXPECT_FALSE(group.value("guest", "cry").empty()) << "the guest sees its cry";
    group.runUntil([] { return false; }, 60);
    shotOf("talk-fright", resident->object().position(), both);
    EXPECT_GT(glm::distance(resident->object().position(), hunter->object().position()),
              glm::distance(from, hunter->object().position()) - 0.5f)
        << "it runs away, not toward it";

    // The hunter gone, it calms down on both peers.
    Network::destroy(hunter->object());
    EXPECT_TRUE(group.runUntil([] { return !scared(kResident); }, 1200)) << "calm again";
    const std::set<std::string> relief = {"Phew.", "Safe.", "Is it gone?", "Am I safe?", "Woah.", "That was close!"};
    EXPECT_TRUE(relief.count(bubbleOf(kResident))) << "with a word of relief, not " << bubbleOf(kResident);
    EXPECT_TRUE(group.runUntil([&] { return group.reported("guest", "calm"); }, 1200));
    EXPECT_EQ(group.wait("guest"), 0);
}

TEST(Fright, ASeatedResidentGetsUpFromItsBenchWhenAHunterComesNear) {
    FaultWatch faults;
    CharMovement* host = hostForPictures();
    ASSERT_TRUE(host);
    const ivec2 home = inlandTile();
    setDown(*host, worldOf(home) + vec3(0, 1, -12));
    const auto benchTile = openLand(home + ivec2(-4, 0));
    ASSERT_TRUE(benchTile);
    placeBench(*benchTile);
    NPCAI* sitter = freeResidentAt(kSitter, worldOf(*benchTile) + vec3(4, 0, 0));
    ASSERT_TRUE(sitter) << whyNotFree(kSitter);
    NPCDoesTasks& tasks = tasksOf(*sitter);
    ASSERT_TRUE(runFor(3000, [&] {
        if (!tasks.hasTask) tasks.currentTask = NPCDoesTasks::typeOfTask::FindingSeat;
        return sitter->isSitting.get();
    })) << "it sits down on the bench";
    const WorldManager& w = *WorldManager::instance();
    ASSERT_TRUE(runFor(60, [&] { return w.onTileStatusMap(benchTile->x, benchTile->y) != 0; })) << "its place taken";

    // A hunter comes up in front of it: long before its sitting is over it gets up, and its place is
    // free again.
    AnimalAI* hunter = AnimalManager::manage->spawnFreeAnimal(
        kHunter, sitter->object().position() + sitter->object().forward() * 5.f + vec3(0, 0.5f, 0));
    ASSERT_TRUE(hunter);
    tasks.myEnemies = 1u << hunter->object().layer();
    EXPECT_TRUE(runFor(600, [&] { return !sitter->isSitting.get(); })) << "it gets up";
    EXPECT_TRUE(runFor(60, [&] { return w.onTileStatusMap(benchTile->x, benchTile->y) == 0; }))
        << "and leaves its place free";
}

} // namespace
} // namespace fm::test
