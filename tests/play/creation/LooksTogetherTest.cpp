// Looks across peers: a guest sees the host in the looks and name chosen at creation, and the host
// refuses looks no peer could show (out-of-range tables, wrong slots, short lists, endless names,
// broken sizes) while it stores the good ones and keeps running.
#include "engine/input/Input.h"
#include "engine/net/Discovery.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "items/catalogue/Inventory.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/PeerGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fmt/format.h>

namespace fm::test {
namespace {

bool shown(const Game& game, const char* name) {
    Object* o = game.find(name);
    return o && o->activeInHierarchy();
}

// Host and guest both start here with the same two ports. The discovery port and search address
// are set before anything searches or advertises, and loopback keeps the search on this machine.
void bootToTitle(Game& game, int gamePort, int discoveryPort) {
    Discovery::setPort(static_cast<std::uint16_t>(discoveryPort));
    Discovery::setSearchAddress("127.0.0.1");
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "MenuButtons"); }, 4000));
    game.step(90); // the menu fades in before it takes presses
    CustomNetworkManager::manage->gamePort = gamePort;
}

// Taps again until the press has had its effect, because a menu still fading in ignores it. Each
// try waits up to 20 for `done`, so the default 30 tries allow 600. A widget that is not shown is
// skipped for that try, and no tap follows once `done` holds.
bool tapUntil(Game& game, const char* widget, const std::function<bool()>& done, int tries = 30) {
    for (int i = 0; i < tries; ++i) {
        if (shown(game, widget)) game.tap(widget);
        if (game.waitFor(done, 20)) return true;
    }
    return false;
}

/// The character of a connection on this peer, or null.
EquipItemToChar* looksOf(ConnectionId connection) {
    for (auto* e : Scene::current().findObjectsOfType<EquipItemToChar>(true))
        if (e->isSpawned() && e->identity()->playerOf() == connection) return e;
    return nullptr;
}

// Both peers build this same text, so the host can compare what the guest saw with its own looks
// as plain strings.
std::string describe(const EquipItemToChar* e) {
    if (!e) return "none";
    return fmt::format("{} hair {} colour {} shirt {} pants {}", e->playerName.get(), e->hairId.get(),
                       e->hairColor.get(), e->shirtId.get(), e->pantsId.get());
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    Game game;
    bootToTitle(game, std::stoi(peerSetting("GAME_PORT")), std::stoi(peerSetting("DISCOVERY_PORT")));
    ASSERT_TRUE(tapUntil(game, "JoinGame", [&] { return shown(game, "Search"); }));
    // The search may find the host and join before this looks, so an active network counts as well
    // as a running search.
    ASSERT_TRUE(tapUntil(game, "Search", [] { return CustomNetworkManager::manage->bFind || Network::isActive(); }));
    ASSERT_TRUE(me.stepUntil([] { return Network::isClientConnected() && looksOf(Network::localConnection()); }, 900));
    // The character can appear before its name does; reporting earlier could send the looks
    // without the chosen name.
    ASSERT_TRUE(me.stepUntil([] { return looksOf(kHostConnection) && looksOf(kHostConnection)->nameHasBeenUpdated; }));
    me.report("seesHost", describe(looksOf(kHostConnection)));

    // Looks no peer could show, then one good change.
    EquipItemToChar& mine = *looksOf(Network::localConnection());
    Inventory& inventory = *Inventory::instance();
    // Hair, shirt and name get a good request after the bad one and should end on it. Head, size
    // and held item get only a bad one, so their starting values must survive.
    mine.CmdChangeHairId(999);
    mine.CmdChangeHairColour(-3);
    mine.CmdSendEquipedClothes({inventory.idOfKey("plainTee")});
    mine.CmdChangeShirtId(inventory.idOfKey("copperAxe"));
    mine.CmdChangeHeadId(inventory.idOfKey("stripedShirt"));
    mine.CmdSendName(std::string(300, 'x'));
    mine.CmdChangeSize(vec3(std::nanf(""), 1, 1));
    mine.CmdEquipNewItem(99999);
    mine.CmdChangeHairId(5);
    mine.CmdChangeShirtId(inventory.idOfKey("cosyHoodie"));
    mine.CmdSendName("Pip");
    // The name is sent last, so the wait covers it as well as the hair.
    ASSERT_TRUE(me.stepUntil([&] { return mine.hairId.get() == 5 && mine.playerName.get() == "Pip"; }, 600));
    me.report("ownLooks", describe(&mine));
    me.finish();
}

TEST(LooksTogether, GuestSeesTheHostsLooksAndTheHostRefusesWhatNoPeerCouldShow) {
    FaultWatch faults;
    // The same test runs in both processes, and the role decides which half this one plays.
    if (peerRole() == "guest") {
        runGuest();
        return;
    }
    const int gamePort = freeLoopbackPort();
    const int discoveryPort = freeLoopbackPort(true);
    Game game;
    bootToTitle(game, gamePort, discoveryPort);
    ASSERT_TRUE(tapUntil(game, "NewGame", [&] { return shown(game, "Confirm"); }));
    CharacterCreatorScript& creator = *CharacterCreatorScript::create;
    creator.randomiseCharacter();
    creator.nameBox->setText("Wren");
    // The guest finds the game by searching, so the host must be advertising as well as hosting
    // before the guest is started.
    ASSERT_TRUE(tapUntil(game, "Confirm", [] { return Network::isHost() && Discovery::advertising(); }));
    ASSERT_TRUE(game.waitFor([] { return looksOf(kHostConnection) != nullptr; }, 600));
    const std::string hostLooks = describe(looksOf(kHostConnection));
    EXPECT_EQ(hostLooks,
              fmt::format("Wren hair {} colour {} shirt {} pants {}", creator.hairStyleNo, creator.hairColourNo,
                          creator.shirtItemId(creator.shirtNo), Inventory::instance()->idOfKey(creator.shorts)));

    // The group steps the host's game while it waits, so the host goes on answering the guest. The
    // ports are set before the start because the guest reads them as it boots.
    PeerGroup group([&] { game.step(); });
    group.setSetting("GAME_PORT", std::to_string(gamePort));
    group.setSetting("DISCOVERY_PORT", std::to_string(discoveryPort));
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "seesHost"); }, 4000));
    EXPECT_EQ(group.value("guest", "seesHost"), hostLooks);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "ownLooks"); }, 1500));
    // The guest's own assertions count here too: a failed one ends its process with another code.
    EXPECT_EQ(group.wait("guest"), 0);

    // The host stored only the good looks, and carries on.
    EquipItemToChar* guest = nullptr;
    // Only two peers play, so the spawned character that is not the host's is the guest's.
    for (auto* e : Scene::current().findObjectsOfType<EquipItemToChar>(true))
        if (e->isSpawned() && e->identity()->playerOf() != kHostConnection) guest = e;
    ASSERT_NE(guest, nullptr);
    EXPECT_EQ(guest->hairId.get(), 5);
    EXPECT_EQ(guest->shirtId.get(), Inventory::instance()->idOfKey("cosyHoodie"));
    // The shirt sent for the head was refused, so the slot stays empty at -1.
    EXPECT_EQ(guest->headId.get(), -1);
    EXPECT_EQ(guest->playerName.get(), "Pip");
    EXPECT_EQ(guest->size.get(), vec3(1));
    EXPECT_EQ(guest->currentlyHoldingItemId.get(), -1);
    // The test never picks a good colour for the guest, so it can only check that the -3 was not
    // stored.
    EXPECT_GE(guest->hairColor.get(), 0);
    EXPECT_TRUE(Network::isHost());
}

} // namespace
} // namespace fm::test
