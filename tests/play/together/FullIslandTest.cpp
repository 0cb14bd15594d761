// How many may play: the host lowers the most players allowed in its players window, a friend who
// then types its address is told that the island is full, and once the host allows one more the same
// friend joins. The setting is kept with the host's other settings.
#include "TogetherFixture.h"

#include "engine/net/Network.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/session/MultiplayerLoadWindow.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

const std::string& joinStatus() { return MultiplayerLoadWindow::load->statusText->text; }

void runFriend() {
    PeerChild& me = PeerChild::get();
    Game game;
    bootToTitle(game, std::stoi(peerSetting("GAME_PORT")), std::stoi(peerSetting("DISCOVERY_PORT")));
    ASSERT_TRUE(tapUntil(game, "JoinGame", [&] { return shown(game, "JoinAddress"); }));
    CustomNetworkManager::manage->ipAddressField->text = "127.0.0.1";
    ASSERT_TRUE(tapUntil(game, "JoinAddress", [] { return Network::isActive(); }));
    ASSERT_TRUE(me.stepUntil([] { return !Network::isActive(); }, 1200)) << "the full island let this friend in";
    game.step(2);
    me.report("turnedAway", joinStatus());
    // The report leaves with this round's answer; the host allows one more before the next round.
    ASSERT_TRUE(me.step());
    ASSERT_TRUE(me.step());
    ASSERT_TRUE(tapUntil(game, "JoinAddress", [] { return Network::isActive(); }));
    ASSERT_TRUE(me.stepUntil([] { return Network::isClientConnected(); }, 1200)) << joinStatus();
    me.report("joined", std::to_string(Network::localConnection()));
    me.stepUntil([] { return !Network::isActive(); }, 3000);
    me.finish();
}

TEST(TogetherFullIsland, AFriendBeyondTheMostPlayersIsToldTheIslandIsFull) {
    FaultWatch faults;
    if (peerRole() == "friend") return runFriend();
    const int gamePort = freeLoopbackPort();
    const int discoveryPort = freeLoopbackPort(true);
    Game game;
    bootToTitle(game, gamePort, discoveryPort);
    createCharacterAndHost(game, "Wren");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game.waitFor([] { return !GenerateMap::instance() || !GenerateMap::instance()->generating; }, 1200));
    EXPECT_EQ(Network::maxPlayers(), 8) << "eight players at first";

    // Down to the host alone, by the players window's button.
    ASSERT_TRUE(tapUntil(game, "PlayersButton", [&] { return shown(game, "ClosePlayers"); }));
    const Text& most = *game.find("MostPlayers")->find("Value")->get<Text>();
    EXPECT_EQ(most.text, "8");
    for (int want = 7; want >= 1; --want)
        ASSERT_TRUE(tapUntil(game, "Fewer", [&] { return most.text == std::to_string(want); })) << want;
    EXPECT_FALSE(shown(game, "Fewer")) << "one is the fewest: the host alone";
    EXPECT_EQ(Preferences::getInt(CustomNetworkManager::maxPlayersKey), 1);
    EXPECT_EQ(Network::maxPlayers(), 1);

    PeerGroup group([&] { game.step(); });
    group.setSetting("GAME_PORT", std::to_string(gamePort));
    group.setSetting("DISCOVERY_PORT", std::to_string(discoveryPort));
    group.start("friend");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("friend", "turnedAway"); }, 6000));
    EXPECT_EQ(group.value("friend", "turnedAway"), "The island is full");
    EXPECT_EQ(Network::connections().size(), 1u);

    // One more allowed: the same friend comes in.
    ASSERT_TRUE(tapUntil(game, "More", [&] { return most.text == "2"; }));
    ASSERT_TRUE(group.runUntil([&] { return group.reported("friend", "joined"); }, 3000));
    EXPECT_EQ(Network::connections().size(), 2u);
    Network::stop();
    EXPECT_EQ(group.wait("friend"), 0);
}

} // namespace
} // namespace fm::test
