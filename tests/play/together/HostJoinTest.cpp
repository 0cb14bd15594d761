// Playing together: the title hosts an island; a guest finds it over loopback, joins and regenerates the
// same island, and host and guest see each other move; a late joiner sees both. A guest with other
// table sizes is warned and a guest that dies leaves the host running. When the host goes away, the
// remaining guest sees the disconnection screen and its button brings back a working title.
#include "TogetherFixture.h"

#include "engine/core/Time.h"
#include "engine/net/Discovery.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/session/NetworkPlayersManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fmt/format.h>

namespace fm::test {
namespace {

// A fingerprint of the island's ground: equal on two peers only if both built the same island.
std::string islandPrint() {
    const WorldManager* world = WorldManager::instance();
    if (!world) return "none";
    std::uint64_t sum = 1469598103934665603ull;
    for (int x = 0; x < WorldManager::mapSize; x += 37)
        for (int y = 0; y < WorldManager::mapSize; y += 41)
            sum = (sum ^ static_cast<std::uint64_t>(world->heightMap(x, y) * 31 + world->tileTypeMap(x, y))) *
                  1099511628211ull;
    return fmt::format("{:x}", sum);
}

std::string where(const CharMovement* c) {
    if (!c) return "none";
    const vec3 p = c->object().position();
    return fmt::format("{:.0f},{:.0f}", p.x, p.z);
}

// --- The guests' side

void runGuest(const std::string& role) {
    PeerChild& me = PeerChild::get();
    Game game;
    bootToTitle(game, std::stoi(peerSetting("GAME_PORT")), std::stoi(peerSetting("DISCOVERY_PORT")));
    if (role == "odd") Inventory::instance()->allItems.pop_back(); // a build with one item fewer

    ASSERT_TRUE(tapUntil(game, "JoinGame", [&] { return shown(game, "Search"); }));
    ASSERT_TRUE(tapUntil(game, "Search", [] { return CustomNetworkManager::manage->bFind || Network::isActive(); }));
    ASSERT_TRUE(me.stepUntil([] { return Network::isClientConnected() && playerOf(Network::localConnection()); }, 900))
        << "the guest did not join";
    ASSERT_TRUE(
        me.stepUntil([] { return NetworkMapSharer::Instance && NetworkMapSharer::Instance->seed.get() != 0; }, 600));
    ASSERT_TRUE(me.stepUntil([] { return !GenerateMap::instance() || !GenerateMap::instance()->generating; }, 1200));
    me.report("joined", std::to_string(Network::localConnection()));
    me.report("island", islandPrint());

    if (role == "odd") {
        me.report("warned", std::to_string(NetworkPlayersManager::versionWarnings()));
        ASSERT_TRUE(me.stepUntil([] { return NetworkPlayersManager::versionWarnings() > 0; }, 300));
        me.report("warned", std::to_string(NetworkPlayersManager::versionWarnings()));
        me.finish();
        std::_Exit(0); // killed: the connection just ends, with no goodbye to the host
    }

    // Everyone already here is seen, and seen to move.
    const int expected = std::stoi(peerSetting(role == "late" ? "LATE_SEES" : "GUEST_SEES"));
    ASSERT_TRUE(me.stepUntil([&] { return static_cast<int>(spawnedPlayers().size()) == expected; }, 600));
    ASSERT_TRUE(me.stepUntil([] { return where(playerOf(kHostConnection)) == "1010,1020"; }, 600));
    me.report("seesHost", where(playerOf(kHostConnection)));
    if (role == "late") {
        me.finish();
        return;
    }

    // The host leaves: the disconnection screen, then a fresh title.
    ASSERT_TRUE(me.stepUntil([&] { return shown(game, "BackToTitle"); }, 1800));
    me.report("lostHost");
    ASSERT_TRUE(game.tap("BackToTitle"));
    ASSERT_TRUE(me.stepUntil([&] { return shown(game, "MenuButtons") && !Network::isActive(); }, 4000));
    ASSERT_TRUE(tapUntil(game, "JoinGame", [&] { return shown(game, "Search"); }));
    me.report("titleWorks");
    me.finish();
}

TEST(Together, HostAndGuestsFindEachOtherAndPart) {
    FaultWatch faults;
    if (!peerRole().empty()) {
        runGuest(peerRole());
        return;
    }
    const int gamePort = freeLoopbackPort();
    const int discoveryPort = freeLoopbackPort(true);
    Game game;
    bootToTitle(game, gamePort, discoveryPort);
    createCharacterAndHost(game, "Wren");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game.waitFor([] { return playerOf(kHostConnection) != nullptr; }, 600));
    ASSERT_TRUE(game.waitFor([] { return !GenerateMap::instance() || !GenerateMap::instance()->generating; }, 1200));

    PeerGroup group([&] { game.step(); });
    group.setSetting("GAME_PORT", std::to_string(gamePort));
    group.setSetting("DISCOVERY_PORT", std::to_string(discoveryPort));
    group.setSetting("GUEST_SEES", "2");
    group.setSetting("LATE_SEES", "3");
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "joined"); }, 3000));
    EXPECT_EQ(group.value("guest", "island"), islandPrint()) << "the guest built another island";
    ASSERT_TRUE(game.waitFor([] { return spawnedPlayers().size() == 2; }, 60));
    EXPECT_EQ(NetworkPlayersManager::manage->connectedChars.size(), 1u) << "the host's own player is not listed";

    // The host walks a little; the guest sees it there.
    playerOf(kHostConnection)->object().setPosition({1010, 40, 1020});
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "seesHost"); }, 900));

    // A guest whose tables differ is warned and stays; when it dies, the host carries on.
    group.start("odd");
    ASSERT_TRUE(group.runUntil(
        [&] { return group.value("odd", "warned") != "" && group.value("odd", "warned") != "0"; }, 3000));
    ASSERT_TRUE(group.runUntil([&] { return spawnedPlayers().size() == 2; }, 900)) << "the dead guest's player stays";
    EXPECT_EQ(Network::connections().size(), 2u);

    // A late joiner sees the host and the first guest.
    group.start("late");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("late", "seesHost"); }, 3000));
    EXPECT_EQ(group.wait("late"), 0);

    // The host goes away; the first guest finds its way back to a working title.
    Network::stop();
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "titleWorks"); }, 6000));
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
