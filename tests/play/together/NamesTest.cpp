// A friend's name on the host: a guest who joins by typing the host's address as a new character (no
// creation screen, so no name of its own) and later returns with that character picked in the join
// menu is named in the host's players window, in the note that it has joined and on its name tag.
#include "TogetherFixture.h"

#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/session/MultiplayerLoadWindow.h"
#include "multiplayer/session/NetworkPlayersManager.h"
#include "player/CharMovement.h"
#include "save/LoadGameWindow.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/notifications/NotificationManager.h"
#include "ui/notifications/TopNotification.h"
#include "ui/options/OptionsMenu.h"

#include <gtest/gtest.h>

#include <set>

namespace fm::test {
namespace {

// --- The guest's side

/// Types the host's address in the open join menu and joins, until this peer's character stands there.
void joinByAddress(Game& game, PeerChild& me) {
    // The title after being sent home is a fresh one: it learns the host's port again.
    CustomNetworkManager::manage->gamePort = std::stoi(peerSetting("GAME_PORT"));
    CustomNetworkManager::manage->ipAddressField->text = "127.0.0.1";
    ASSERT_TRUE(tapUntil(game, "JoinAddress", [] { return Network::isActive(); }))
        << "the join button did not answer: " << shown(game, "JoinAddress");
    ASSERT_TRUE(me.stepUntil([] { return Network::isClientConnected() && playerOf(Network::localConnection()); }, 3000))
        << "no character of this peer arrived: active " << Network::isActive() << " connected "
        << Network::isClientConnected() << " as " << Network::localConnection() << ", "
        << MultiplayerLoadWindow::load->statusText->text;
    ASSERT_TRUE(me.stepUntil([] { return Scene::current().findObjectOfType<LoadingScreen>() == nullptr; }, 3000))
        << "the connecting screen stayed";
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    Game game;
    bootToTitle(game, std::stoi(peerSetting("GAME_PORT")), std::stoi(peerSetting("DISCOVERY_PORT")));

    // A new character: straight from the title, never through the creation screen.
    ASSERT_TRUE(tapUntil(game, "JoinGame", [&] { return shown(game, "JoinAddress"); }));
    joinByAddress(game, me);
    if (::testing::Test::HasFatalFailure()) return;
    me.report("settled", Inventory::instance()->playerName);

    // The host sends this guest home; it comes back as the same character, picked from its slot.
    ASSERT_TRUE(me.stepUntil([] { return !Network::isActive(); }, 3000));
    ASSERT_TRUE(me.stepUntil([&] { return shown(game, "MenuButtons"); }, 4000));
    game.step(90);
    Inventory::instance()->playerName = "Somebody Else"; // what the slot's name must replace
    ASSERT_TRUE(tapUntil(game, "JoinGame", [&] { return shown(game, "JoinAddress"); }));
    Object* character = game.find("JoinMenu")->find("Card/Character");
    ASSERT_NE(character, nullptr);
    tapObject(game, *character);
    ASSERT_TRUE(me.stepUntil([] { return LoadGameWindow::window && !LoadGameWindow::window->entries.empty(); }, 60))
        << "the character the guest left with has no slot";
    ASSERT_TRUE(tapUntil(game, "Row0", [] { return MultiplayerLoadWindow::load->characterSelectedOnWindow; }));
    const Text& label = *character->find("Label")->get<Text>();
    me.stepUntil([&] { return label.text.starts_with("Joining as"); }, 60); // it follows the pick a frame later
    me.report("picked", label.text);
    joinByAddress(game, me);
    if (::testing::Test::HasFatalFailure()) return;
    me.report("returned", Inventory::instance()->playerName);
    me.stepUntil([] { return !Network::isActive(); }, 3000);
    me.finish();
}

// --- The host's side

std::string rowName(Game& game) { return game.find("Slot0")->find("Full/Name")->get<Text>()->text; }

TEST(TogetherNames, AJoinedFriendIsNamedOnTheHostAsNewAndAsReturningCharacter) {
    FaultWatch faults;
    if (peerRole() == "guest") return runGuest();
    const int gamePort = freeLoopbackPort();
    const int discoveryPort = freeLoopbackPort(true);
    Game game;
    bootToTitle(game, gamePort, discoveryPort);
    OptionsMenu::options->nameTagsOn = true;
    createCharacterAndHost(game, "Wren");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game.waitFor([] { return playerOf(kHostConnection) != nullptr; }, 600));
    ASSERT_TRUE(game.waitFor([] { return !GenerateMap::instance() || !GenerateMap::instance()->generating; }, 1200));

    // The window stays open while the friend arrives: its row must catch up with the name.
    ASSERT_TRUE(tapUntil(game, "PlayersButton", [&] { return shown(game, "ClosePlayers"); }));
    EXPECT_FALSE(game.find("Slot0")->find("Full")->activeSelf());

    std::set<std::string> notes;
    auto noteNow = [&] {
        const TopNotification* top = NotificationManager::manage->topNotification.get();
        if (top && top->object().activeInHierarchy() && top->notificationText)
            notes.insert(top->notificationText->text);
    };
    PeerGroup group([&] {
        game.step();
        noteNow();
    });
    group.setSetting("GAME_PORT", std::to_string(gamePort));
    group.setSetting("DISCOVERY_PORT", std::to_string(discoveryPort));
    group.start("guest");

    // Each visit: the row, the joining note and the tag over the friend all carry its name.
    for (const char* visit : {"settled", "returned"}) {
        ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", visit); }, 6000)) << visit;
        ASSERT_EQ(NetworkPlayersManager::manage->connectedChars.size(), 1u) << visit;
        // Never through the creation screen, the friend takes the name that screen fills in.
        const std::string name = "Bazza";
        EXPECT_EQ(group.value("guest", visit), name) << visit << ": the friend joined under another name";
        ASSERT_TRUE(group.runUntil([&] { return rowName(game) == name; }, 600))
            << visit << ": the row shows \"" << rowName(game) << "\"";
        EXPECT_TRUE(game.find("Slot0")->find("Full/Kick")->activeInHierarchy()) << visit;
        ASSERT_TRUE(group.runUntil([&] { return notes.count(name + " has joined") > 0; }, 900))
            << visit << ": no note of the friend joining";
        const EquipItemToChar* looks = NetworkPlayersManager::manage->connectedChars[0]->get<EquipItemToChar>();
        ASSERT_TRUE(looks && looks->myNameTag && looks->myNameTag->nameText) << visit;
        EXPECT_EQ(looks->myNameTag->nameText->text, name) << visit;
        notes.clear();
        if (std::string(visit) == "returned") break;

        // Sent home from its row, the friend leaves an empty slot behind.
        tapObject(game, *game.find("Slot0")->find("Full/Kick"));
        ASSERT_TRUE(group.runUntil([] { return NetworkPlayersManager::manage->connectedChars.empty(); }, 3000));
        EXPECT_FALSE(game.find("Slot0")->find("Full")->activeSelf());
    }
    EXPECT_EQ(group.value("guest", "picked"), "Joining as Bazza");

    Network::stop();
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
