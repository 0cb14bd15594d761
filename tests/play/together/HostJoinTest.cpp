// Playing together: the title hosts an island; a guest finds it over loopback, joins and regenerates the
// same island, and host and guest see each other move; a late joiner sees both. A guest with other
// table sizes is warned and a guest that dies leaves the host running. When the host goes away, the
// remaining guest sees the disconnection screen and its button brings back a working title.
#include "TogetherFixture.h"

#include "animals/combat/Damageable.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/Discovery.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/chat/ChatBox.h"
#include "multiplayer/session/CharNetworkOptions.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/session/NetworkPlayersManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/ChunkViews.h"
#include "support/FaultWatch.h"
#include "support/IslandSpots.h"
#include "support/PeerGroup.h"
#include "support/Print.h"
#include "ui/loading/LoadingScreen.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

namespace fm::test {
namespace {

// A fingerprint of the island's ground: equal on two peers only if both built the same island.
std::string islandPrint() {
    const WorldManager* world = WorldManager::instance();
    if (!world) return "none";
    Print print;
    for (int x = 0; x < WorldManager::mapSize; x += 37)
        for (int y = 0; y < WorldManager::mapSize; y += 41)
            print.fold(static_cast<std::uint64_t>(world->heightMap(x, y) * 31 + world->tileTypeMap(x, y)));
    return fmt::format("{:x}", print.value());
}

EquipItemToChar* looksOf(const CharMovement* c) { return c ? c->get<EquipItemToChar>() : nullptr; }

// What a peer shows of a player: name, shirt, hair and held item.
std::string shownAs(const CharMovement* c) {
    const EquipItemToChar* e = looksOf(c);
    if (!e) return "none";
    return fmt::format("{} shirt {} hair {} holding {}", e->playerName.get(), e->shirtId.get(), e->hairId.get(),
                       e->currentlyHoldingItemId.get());
}

int emotionOf(const CharMovement* c) {
    const EquipItemToChar* e = looksOf(c);
    return e && e->myAnim ? e->myAnim->getInt("Emotion") : -1;
}

// The first tool of the catalogue: something to hold that shows in the hand.
int firstTool() {
    const Inventory* pockets = Inventory::instance();
    for (int id = 0; pockets && id < static_cast<int>(pockets->allItems.size()); ++id)
        if (pockets->isRealItem(id) && pockets->item(id)->isATool) return id;
    return -1;
}

// Why a player's hands might be empty: the states that put the held item away.
std::string handsState(const CharMovement* c) {
    const EquipItemToChar* e = looksOf(c);
    if (!c || !e) return "none";
    const vec3 p = c->object().position();
    const WorldManager* world = WorldManager::instance();
    const int x = static_cast<int>(std::lround(p.x / 2)), y = static_cast<int>(std::lround(p.z / 2));
    return fmt::format("at {:.2f},{:.2f},{:.2f} ground {} water {} swimming {} underWater {} ladder {} inside {} "
                       "emote {} climbing {} driving {} carrying {}",
                       p.x, p.y, p.z, world ? world->heightMap(x, y) : -99, world ? world->waterMap(x, y) : false,
                       e->getSwimming(), c->underWater.get(), c->climbingLadder, e->IsInsideBuilding,
                       e->checkIfDoingEmote(), e->IsClimbing(), e->IsDriving(), e->isCarrying());
}

std::string where(const CharMovement* c) {
    if (!c) return "none";
    const vec3 p = c->object().position();
    return fmt::format("{:.0f},{:.0f}", p.x, p.z);
}

// --- The guests' side

// Opens the chat window with its key. A window that has just closed holds the keys for a short
// cool-down, so a press that lands in it does nothing: press again until the window shows.
bool openChat(Game& game, PeerChild& me) {
    for (int i = 0; i < 10; ++i) {
        game.press("t");
        if (me.stepUntil([&] { return shown(game, "Laugh"); }, 20)) return true;
    }
    return false;
}

void runGuest(const std::string& role) {
    PeerChild& me = PeerChild::get();
    Game game;
    bootToTitle(game, std::stoi(peerSetting("GAME_PORT")), std::stoi(peerSetting("DISCOVERY_PORT")));
    if (role == "odd") Inventory::instance()->allItems.pop_back(); // a build with one item fewer
    // Each guest has a name of its own, so the peers can be told apart.
    Inventory::instance()->playerName = role == "late" ? "Fern" : "Moss";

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
    const std::string hostSpot = peerSetting("HOST_SPOT");
    ASSERT_TRUE(me.stepUntil([&] { return where(playerOf(kHostConnection)) == hostSpot; }, 600));
    me.report("seesHost", where(playerOf(kHostConnection)));
    ASSERT_TRUE(
        me.stepUntil([] { return shownAs(playerOf(kHostConnection)).find("holding -1") == std::string::npos; }, 600));
    me.report("hostLooks", shownAs(playerOf(kHostConnection)));
    if (role == "late") {
        ASSERT_TRUE(me.stepUntil([] { return spawnedPlayers().size() == 3; }, 300));
        std::string others;
        for (CharMovement* c : spawnedPlayers())
            if (c->identity()->playerOf() != Network::localConnection()) others += looksOf(c)->playerName.get() + " ";
        me.report("others", others);
        // The host sends this guest home: it leaves for a fresh title, without the lost-host screen.
        ASSERT_TRUE(me.stepUntil([&] { return !Network::isActive(); }, 1200));
        ASSERT_TRUE(me.stepUntil([&] { return shown(game, "MenuButtons"); }, 4000));
        me.report("sentHome", shown(game, "BackToTitle") ? "with the lost-host screen" : "to the title");
        me.finish();
        return;
    }

    // An emote and a line of chat, through the chat window, once the connecting screen has gone.
    ASSERT_TRUE(me.stepUntil([] { return Scene::current().findObjectOfType<LoadingScreen>() == nullptr; }, 600));
    ASSERT_TRUE(openChat(game, me));
    ASSERT_TRUE(game.tap("Laugh"));
    ASSERT_TRUE(me.stepUntil([&] { return !shown(game, "Laugh"); }, 30)) << "an emote closes the chat";
    ASSERT_TRUE(openChat(game, me)) << "the chat did not open again after an emote closed it";
    Input::simulateText("hello from the fen");
    me.step();
    game.press("enter");
    ASSERT_TRUE(me.stepUntil([] { return ChatBox::chat && !ChatBox::chat->chatLog.empty(); }, 300));
    me.report("chatSeen", ChatBox::chat->chatLog.back()->contents->text);

    // The PvP switch: the host flips it and says so in red; the button rests, counting down.
    ASSERT_TRUE(openChat(game, me));
    ASSERT_TRUE(me.stepUntil([&] { return shown(game, "Pvp"); }, 30));
    ASSERT_TRUE(game.tap("Pvp"));
    ASSERT_TRUE(me.stepUntil([&] { return shown(game, "PvpWait"); }, 30));
    me.report("pvpWait", game.find("PvpWait")->find("Label")->get<Text>()->text);
    ASSERT_TRUE(me.stepUntil(
        [] { return ChatBox::chat->chatLog.back()->contents->text.find("PvP On") != std::string::npos; }, 300));
    me.report("pvpLine", ChatBox::chat->chatLog.back()->contents->text);
    game.press("escape");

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
    // Dry land, so the host is not swimming there: a swimmer's hands are empty.
    const ivec2 standTile = inlandTile();
    const ivec2 spot = standTile * WorldManager::tileSize;
    group.setSetting("HOST_SPOT", fmt::format("{},{}", spot.x, spot.y));
    group.setSetting("GUEST_SEES", "2");
    group.setSetting("LATE_SEES", "3");
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "joined"); }, 3000));
    EXPECT_EQ(group.value("guest", "island"), islandPrint()) << "the guest built another island";
    ASSERT_TRUE(game.waitFor([] { return spawnedPlayers().size() == 2; }, 60));
    EXPECT_EQ(NetworkPlayersManager::manage->connectedChars.size(), 1u) << "the host's own player is not listed";

    // The host walks a little and takes a tool in hand; the guest sees it there, named and dressed.
    // Body and object move together, and the host is held still until the ground under the spot is
    // built, so it stands there rather than dropping from the sky onto land that is still loading.
    CharMovement* own = playerOf(kHostConnection);
    const float top = std::max(static_cast<float>(WorldManager::instance()->heightMap(standTile.x, standTile.y)), 1.0f);
    const vec3 above{static_cast<float>(spot.x), top + 2.0f, static_cast<float>(spot.y)};
    own->lockClientOnLoad();
    own->object().setPosition(above);
    if (Rigidbody* body = own->MyRigidBody.get()) body->teleport(above);
    showChunksNow();
    ASSERT_TRUE(game.waitFor([&] { return Physics::raycast(above, -kUp, 10, own->jumpLayers); }, 120))
        << "no ground under the host's spot";
    own->unlockClientOnLoad();
    const int tool = firstTool();
    ASSERT_GE(tool, 0);
    Inventory* pockets = Inventory::instance();
    pockets->invSlots[static_cast<std::size_t>(pockets->selectedSlot)].updateSlotContentsAndRefresh(
        tool, std::max(1, pockets->item(tool)->fuelMax));
    pockets->equipNewSelectedSlot();
    ASSERT_TRUE(game.waitFor([&] { return shownAs(own).find("holding -1") == std::string::npos; }, 300))
        << "the host's hands stay empty: " << handsState(own);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "hostLooks"); }, 900)) << handsState(own);
    EXPECT_EQ(group.value("guest", "hostLooks"), shownAs(own));
    EXPECT_NE(group.value("guest", "hostLooks").find("Wren"), std::string::npos);
    CharMovement* guest = playerOf(std::stoi(group.value("guest", "joined")));
    ASSERT_NE(guest, nullptr);
    ASSERT_TRUE(game.waitFor([&] { return looksOf(guest)->playerName.get() == "Moss"; }, 300));

    // The guest laughs and says hello: the host sees both.
    ASSERT_TRUE(group.runUntil([&] { return emotionOf(guest) == 1; }, 900)) << "the emote did not play here";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "chatSeen"); }, 900));
    ASSERT_FALSE(ChatBox::chat->chatLog.empty());
    EXPECT_EQ(ChatBox::chat->chatLog.back()->contents->text, "<color=orange><Moss> </color>hello from the fen");
    EXPECT_EQ(group.value("guest", "chatSeen"), ChatBox::chat->chatLog.back()->contents->text);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "pvpLine"); }, 900));
    EXPECT_TRUE(guest->get<CharNetworkOptions>()->pvpOn.get());
    EXPECT_FALSE(guest->get<Damageable>() && guest->get<Damageable>()->isFriendly);
    EXPECT_EQ(group.value("guest", "pvpWait"), "10s");
    EXPECT_EQ(group.value("guest", "pvpLine"), "<color=orange><Moss> </color><color=red>I turned PvP On");

    // A guest whose tables differ is warned and stays; when it dies, the host carries on.
    group.start("odd");
    ASSERT_TRUE(group.runUntil(
        [&] { return group.value("odd", "warned") != "" && group.value("odd", "warned") != "0"; }, 3000));
    ASSERT_TRUE(group.runUntil([&] { return spawnedPlayers().size() == 2; }, 900)) << "the dead guest's player stays";
    EXPECT_EQ(Network::connections().size(), 2u);

    // A late joiner sees the host and the first guest.
    group.start("late");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("late", "others"); }, 3000))
        << shownAs(own) << " / " << handsState(own);
    EXPECT_EQ(group.value("late", "hostLooks"), shownAs(own)) << "a late joiner sees the host as it is now";
    EXPECT_NE(group.value("late", "others").find("Wren"), std::string::npos);
    EXPECT_NE(group.value("late", "others").find("Moss"), std::string::npos);

    // The host sends the late joiner home from the players window.
    ASSERT_TRUE(tapUntil(
        game, "PlayersButton", [&] { return shown(game, "ClosePlayers"); }, 10));
    Object* kick = game.find("Slot1")->find("Full/Kick");
    ASSERT_TRUE(kick && kick->activeInHierarchy()) << "the late joiner has no slot";
    EXPECT_EQ(game.find("Slot1")->find("Full/Name")->get<Text>()->text, "Fern");
    tapObject(game, *kick);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("late", "sentHome"); }, 6000));
    EXPECT_EQ(group.value("late", "sentHome"), "to the title");
    EXPECT_EQ(group.wait("late"), 0);
    ASSERT_TRUE(game.waitFor([] { return Network::connections().size() == 2; }, 600));

    // The host goes away; the first guest finds its way back to a working title.
    Network::stop();
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "titleWorks"); }, 6000));
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
