// A new island, hosted and joined by real input: the guide welcomes the newcomer on the dock at the
// arrival and then keeps watch on the shore by the dock. Talked to with the interact key it stops,
// turns to the player and, in its colour with the hearts shown (it met the host at the arrival),
// offers the town's first quest. While the host talks to it the guest cannot; the guest, to whom the
// guide is known from the start, talks to it afterwards and hears its ordinary talk, with no
// introduction, on its own peer.
#include "../together/SharedIsland.h"
#include "ResidentStage.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "presentation/title/TitleIslandWait.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "support/Arrival.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/PeerGroup.h"
#include "support/TogetherStage.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

constexpr int kGuide = 6;

float fromDock(const NPCAI& resident) {
    const vec3 d = resident.object().position() - WorldManager::instance()->spawnPos;
    return glm::length(vec2(d.x, d.z));
}

/// Puts the player two units from the resident along the way it faces now, so the resident is square ahead.
void standAhead(CharMovement& player, const NPCAI& resident) {
    vec3 facing = player.object().forward();
    facing.y = 0;
    const vec3 spot = resident.object().position() - 2.f * glm::normalize(facing) + vec3(0, 0.3f, 0);
    player.object().setPosition(spot);
    if (Rigidbody* body = player.MyRigidBody.get()) body->teleport(spot);
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me));
    const auto step = [&] { me.step(); };
    ASSERT_TRUE(me.stepUntil([] { return liveResident(kGuide) != nullptr; }, 600));
    me.report("seesGuide", fmt::format("{:.0f}", fromDock(*liveResident(kGuide))));
    // While the host talks to the guide, the guest's own talk is refused.
    ASSERT_TRUE(me.stepUntil([] { return liveResident(kGuide) && liveResident(kGuide)->talkingTo.get() != 0; }, 3000));
    CharMovement* player = localPlayer();
    ASSERT_TRUE(player);
    standFacing(*player, *liveResident(kGuide), 2.5f);
    for (int i = 0; i < 20; ++i) me.step();
    pressInteract(step);
    for (int i = 0; i < 30; ++i) me.step();
    me.report("refused", ConversationManager::IsConversationActive() ? "0" : "1");
    // Once the host has finished, the guest talks to the guide for itself.
    ASSERT_TRUE(me.stepUntil([] { return liveResident(kGuide) && liveResident(kGuide)->talkingTo.get() == 0; }, 3000));
    // Let go, the guide walks back to its spot by the dock; the guest meets it there, once it stands still.
    vec3 last = liveResident(kGuide)->object().position();
    int still = 0;
    ASSERT_TRUE(me.stepUntil(
        [&] {
            if (!liveResident(kGuide)) return false;
            const vec3 now = liveResident(kGuide)->object().position();
            still = glm::distance(now, last) < 0.01f ? still + 1 : 0;
            last = now;
            return still >= 30;
        },
        1200));
    for (int i = 0; i < 30; ++i) me.step();
    // The guest's character settles to its own facing; it steps round so the guide stands square ahead,
    // and steps round again should the guide have shifted under the press.
    bool talking = false;
    for (int attempt = 0; attempt < 4 && !talking; ++attempt) {
        standFacing(*player, *liveResident(kGuide), 2.f);
        for (int i = 0; i < 20; ++i) me.step();
        standAhead(*player, *liveResident(kGuide));
        pressInteract(step);
        talking = me.stepUntil([] { return ConversationManager::IsConversationActive(); }, 120);
    }
    ASSERT_TRUE(talking);
    const ConversationManager& runner = *ConversationManager::manage;
    ASSERT_TRUE(me.stepUntil([&] { return runner.conversationToReadThrough != nullptr; }, 120));
    me.report("guestTalk", runner.conversationToReadThrough->name);
    EXPECT_TRUE(readThrough(step));
    me.report("done");
    endGuestProcess(me, 20);
}

TEST(Guide, WelcomesAtTheArrivalKeepsWatchByTheDockAndGreetsTheHostWhileTheGuestWaitsItsTurn) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    const bool pictures = std::getenv("FENMOOR_SHOTS") != nullptr;
    Game game({.drawing = pictures});
    ASSERT_TRUE(hostNewIslandAndArrive(game)) << "the arrival's welcome";

    // The first morning: the guide keeps watch on the shore by the dock.
    ASSERT_TRUE(game.waitForUnseen([] { return liveResident(kGuide) != nullptr; }, 600)) << "the guide comes to life";
    EXPECT_TRUE(game.waitForUnseen(
        [] {
            return liveResident(kGuide) &&
                   glm::distance(liveResident(kGuide)->object().position(), FirstConnectAirShip::guideWorkSpot()) < 2.f;
        },
        900))
        << "the guide stands at its spot";
    EXPECT_LT(fromDock(*liveResident(kGuide)), 20.f);
    EXPECT_TRUE(NPCManager::hasMovedIn(kGuide));

    const auto step = [&] { game.stepUnseen(); };
    PeerGroup group(step);
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "seesGuide"); }, 4000));
    EXPECT_LT(std::stof(group.value("guest", "seesGuide")), 25.f) << "the guest sees the guide by the dock too";

    // The host talks to it with the interact key: it stops, turns and greets the newcomer it welcomed.
    CharMovement& player = *localPlayer();
    ASSERT_TRUE(liveResident(kGuide));
    standFacing(player, *liveResident(kGuide));
    for (int i = 0; i < 20; ++i) group.round();
    pressInteract([&] { group.round(); });
    ASSERT_TRUE(group.runUntil([] { return ConversationManager::IsConversationActive(); }, 120)) << "the talk starts";
    ConversationManager& runner = *ConversationManager::manage;
    // The talk before (the arrival's) left its conversation behind: wait for this one's window.
    ASSERT_TRUE(group.runUntil(
        [&] { return runner.conversationWindow && runner.conversationWindow->activeInHierarchy(); }, 240));
    // Met at the arrival, it offers the town's first quest, with the town talk as the first choice.
    EXPECT_EQ(runner.conversationToReadThrough->name, "QuestSettlingInOffer");
    EXPECT_EQ(runner.conversationToReadThrough->GetPlayerOptionTranslated(0), "About the town");
    EXPECT_EQ(liveResident(kGuide)->talkingTo.get(), player.netId());
    EXPECT_EQ(runner.npcNameText->text, "Zazavu");
    EXPECT_EQ(runner.nameBox->color, NPCDetails::get(kGuide)->npcColor) << "its name box is in its colour";
    EXPECT_TRUE(runner.relationHearts.empty() || runner.relationHearts.front()->object().activeInHierarchy());
    EXPECT_TRUE(
        group.runUntil([&] { return liveResident(kGuide) && facingError(*liveResident(kGuide), player) < 25.f; }, 240))
        << "it turns to the player";
    const vec3 held = liveResident(kGuide)->object().position();
    if (pictures) {
        // Pictured once the first line stands typed out and the camera has settled on the talk.
        group.runUntil(
            [&] {
                return !runner.conversationText->text.empty() &&
                       (runner.inOptionScreen || (runner.nextArrowBounce && runner.nextArrowBounce->activeSelf()));
            },
            600);
        for (int i = 0; i < 60; ++i) group.round();
        game.screenshot("guide_introduction");
    }
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "refused"); }, 3000));
    EXPECT_EQ(group.value("guest", "refused"), "1") << "the guest cannot take over the host's talk";
    EXPECT_LT(glm::distance(liveResident(kGuide)->object().position(), held), 1.f) << "it stays while talking";
    ASSERT_TRUE(readThrough([&] { group.round(); }));
    EXPECT_TRUE(NPCManager::status(kGuide)->hasMet);
    ASSERT_TRUE(group.runUntil([] { return liveResident(kGuide) && liveResident(kGuide)->talkingTo.get() == 0; }, 120))
        << "the talk's end lets it go";

    // The guest talks to it for itself; then the host, who put the quest off, hears the offer again.
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "done"); }, 4000));
    EXPECT_NE(group.value("guest", "guestTalk"), "GuideIntroduction") << "the guide is known to every newcomer";
    EXPECT_NE(group.value("guest", "guestTalk").rfind("Quest", 0), 0u) << "quests are offered on the host alone";
    standFacing(player, *liveResident(kGuide));
    for (int i = 0; i < 20; ++i) group.round();
    standAhead(player, *liveResident(kGuide));
    pressInteract([&] { group.round(); });
    const ConversationObject* introduction = ConversationAssets::get("GuideIntroduction");
    ASSERT_TRUE(group.runUntil(
        [&] {
            return ConversationManager::IsConversationActive() && runner.conversationToReadThrough &&
                   runner.conversationToReadThrough != introduction;
        },
        120))
        << "known from the arrival, it never introduces itself";
    EXPECT_EQ(runner.conversationToReadThrough->name, "QuestSettlingInOffer") << "put off, the offer keeps";
    ASSERT_TRUE(readThrough([&] { group.round(); }));
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
