// Friendships are each player's own and outlive a reload: a guest befriends a resident on the host's
// island, leaves (its records go into its own slot) and comes back with the same character, finding
// its own friendship and not the host's; coming back late, it sees the guide where the host sees it,
// the same body. The host's own friendship comes back from its save after a quit and a load.
#include "../saves/SaveStage.cpp"
#include "ResidentStage.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "residents/NPCManager.h"
#include "save/LoadGameWindow.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace fm::test {
namespace {

constexpr int kGuide = 6, kGrocer = 1;

NPCStatus& status(int npcNo) { return NPCManager::manage->npcStatus.at(std::size_t(npcNo)); }

std::string place(const NPCAI& resident) {
    const vec3 at = resident.object().position();
    return fmt::format("{} {:.1f} {:.1f}", resident.netId(), at.x, at.z);
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    TempFolder home;
    Game game({.home = home.path()});
    const int port = std::stoi(peerSetting("PORT"));
    ASSERT_TRUE(game.waitFor([] { return TitleIslandWait::islandReady() && TitleMenu::menu; }, 3000));
    Inventory::instance()->playerName = "Tamsin";
    clickWidget(game, "JoinGame");
    joinTypedAddress(game, port);
    ASSERT_TRUE(me.stepUntil(onIslandAsGuest, 3000));
    // What a few good talks leave behind, on this player's own side.
    status(kGrocer).relationshipLevel = 30;
    status(kGrocer).hasMet = true;
    me.report("befriended");
    ASSERT_TRUE(me.stepUntil([] { return !SaveLoad::savingInProgress(); }, 600));
    SaveLoad::returnToMenu();
    ASSERT_TRUE(me.stepUntil([] { return !Network::isActive() && TitleMenu::menu; }, 600));

    // Back with the same character, picked from its slot.
    ASSERT_TRUE(game.waitFor([] { return TitleIslandWait::islandReady() && TitleMenu::menu; }, 3000));
    status(kGrocer) = NPCStatus{};
    clickWidget(game, "JoinGame");
    clickWidget(game, "JoinMenu/Card/Character");
    clickWidget(game, "Row0");
    joinTypedAddress(game, port);
    ASSERT_TRUE(me.stepUntil(onIslandAsGuest, 3000));
    me.report("friendship", fmt::format("{} {}", status(kGrocer).relationshipLevel, status(kGrocer).hasMet));
    ASSERT_TRUE(me.stepUntil([] { return liveResident(kGuide) != nullptr; }, 1200));
    me.report("guide", place(*liveResident(kGuide)));
    for (int i = 0; i < 10; ++i) me.step();
    SaveLoad::returnToMenu();
    me.stepUntil([] { return !Network::isActive(); }, 600);
    me.finish();
    std::_Exit(0);
}

TEST(FriendsTogether, EachPlayersFriendshipsComeBackWithItAndALateGuestSeesTheGuideWhereItIs) {
    FaultWatch faults;
    if (peerRole() == "guest") return runGuest();
    TempFolder home;
    Game game({.drawing = std::getenv("FENMOOR_SHOTS") != nullptr, .home = home.path()});
    ASSERT_TRUE(startNewIsland(game, "Host"));
    status(kGrocer).relationshipLevel = 70;
    PeerGroup group([&] { game.step(); });
    group.setSetting("PORT", std::to_string(Network::port()));
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "befriended"); }, 6000));
    EXPECT_EQ(status(kGrocer).relationshipLevel, 70) << "the guest's friendship is its own";

    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "guide"); }, 8000));
    EXPECT_EQ(group.value("guest", "friendship"), "30 true") << "the guest's friendship came back with it";
    // The late guest sees the same body as the host, standing where the host has it.
    NPCAI* guide = liveResident(kGuide);
    ASSERT_TRUE(guide);
    std::istringstream seen(group.value("guest", "guide"));
    std::uint32_t id = 0;
    float x = 0, z = 0;
    seen >> id >> x >> z;
    EXPECT_EQ(id, guide->netId()) << "no new body for the late guest";
    EXPECT_LT(glm::length(vec2(x, z) - vec2(guide->object().position().x, guide->object().position().z)), 3.f);
    EXPECT_EQ(group.wait("guest"), 0);

    // The host quits and loads: its own friendship is back.
    ASSERT_TRUE(game.waitFor([] { return !SaveLoad::savingInProgress(); }, 600));
    SaveLoad::returnToMenu();
    ASSERT_TRUE(game.waitFor([] { return !Network::isActive() && TitleMenu::menu; }, 600));
    status(kGrocer) = NPCStatus{};
    ASSERT_TRUE(loadFromTitle(game, 0));
    EXPECT_EQ(status(kGrocer).relationshipLevel, 70);
    EXPECT_TRUE(status(6).hasMovedIn) << "the guide still lives here";
}

} // namespace
} // namespace fm::test
