// A guest keeps its own character across two hosts: it joins the first island as a new character,
// earns money and fills a pocket, leaves (its records go into its own slot), then joins a second
// island with that character picked in the join menu, and arrives with the same name, money and pocket.
#include "SaveStage.h"

#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/storage/Files.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/session/MultiplayerLoadWindow.h"
#include "multiplayer/session/NetworkPlayersManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/title/TitleIslandWait.h"
#include "save/LoadGameWindow.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/TempFolder.h"
#include "ui/title/TitleMenu.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

// The process without a role is the guest and drives the whole test, while the peers it starts
// under the two host roles run the same test body and branch into runHost. They meet only through
// settings, reports and the network: a host reports that it is hosting before the guest dials,
// then reports the guest's name, and ends once the guest has left. One Game and one home folder
// serve the guest through both islands, so its slot on disk is what links the two visits.
std::string guestName() {
    const NetworkPlayersManager* players = NetworkPlayersManager::manage;
    if (!players) return {};
    // Characters that are null or have no name yet are passed over, so an empty result means that
    // no named guest is here yet, which is what runHost polls for.
    for (const auto& character : players->connectedChars)
        if (character)
            if (auto* looks = character->object().get<EquipItemToChar>(); looks && !looks->playerName.get().empty())
                return looks->playerName.get();
    return {};
}

void runHost() {
    PeerChild& me = PeerChild::get();
    Game game;
    ASSERT_TRUE(startNewIsland(game, "Host", std::stoi(peerSetting("PORT"))));
    me.report("hosting", std::to_string(Network::port()));
    ASSERT_TRUE(me.stepUntil([] { return !guestName().empty(); }, 6000));
    me.report("guest", guestName());
    // While the manager is null the condition stays false, so a missing manager is not taken for
    // an empty island.
    me.stepUntil([] { return NetworkPlayersManager::manage && NetworkPlayersManager::manage->connectedChars.empty(); });
    me.finish();
}

TEST(Saves, AGuestKeepsItsOwnCharacterAcrossTwoHosts) {
    // This has to come first: a host peer must not build the guest's home folder or start peers of
    // its own.
    if (peerRole() == "firstHost" || peerRole() == "secondHost") return runHost();
    FaultWatch faults;
    TempFolder home;
    // The home folder is declared before the game, so it is destroyed after it and outlives
    // everything the game writes there.
    Game game({.drawing = std::getenv("FENMOOR_SHOTS") != nullptr, .home = home.path()});
    PeerGroup group([&] { game.step(); });
    const int first = freeLoopbackPort(), second = freeLoopbackPort();
    // The port must be set before the peer starts, because runHost passes it straight to
    // std::stoi, which throws on an empty string.
    group.setSetting("PORT", std::to_string(first));
    group.start("firstHost");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("firstHost", "hosting"); }, 4000));

    ASSERT_TRUE(game.waitFor([] { return TitleIslandWait::islandReady() && TitleMenu::menu; }, 3000));
    Inventory::instance()->playerName = "Tamsin";
    clickWidget(game, "JoinGame");
    joinTypedAddress(game, first);
    ASSERT_TRUE(group.runUntil(onIslandAsGuest, 3000));
    // The wallet of 4242 and the stack of 7 in pocket 3 are the values looked for again on the
    // second island.
    Inventory::instance()->changeWalletToLoad(4242);
    Inventory::instance()->invSlots.at(3).updateSlotContentsAndRefresh(firstRealItem(), 7);
    // The guest may not leave before the host has seen its name, since the host's own wait for a
    // named guest would then fail.
    ASSERT_TRUE(group.runUntil([&] { return group.value("firstHost", "guest") == "Tamsin"; }, 3000));
    // Leaving waits for an autosave that is being written.
    ASSERT_TRUE(group.runUntil([] { return !SaveLoad::savingInProgress(); }, 600));
    SaveLoad::returnToMenu();
    ASSERT_TRUE(group.runUntil([] { return !Network::isActive() && TitleMenu::menu; }, 600));
    EXPECT_EQ(group.wait("firstHost"), 0);
    EXPECT_TRUE(SaveAndLoad::CheckIfNewSaveAvaliableWithId(0)) << "the new character took the first free slot";
    // The character's slot holds no island: loading it from the title says so and hosts nothing.
    const auto slotFiles = files::list(SaveLoad::slotFolder(0));
    // The file listing is taken before this refused load and compared afterwards, so a refusal
    // that adds or drops a file in the slot is noticed.
    EXPECT_FALSE(loadFromTitle(game, 0));
    EXPECT_FALSE(Network::isActive());
    ASSERT_TRUE(LoadGameWindow::window && LoadGameWindow::window->object().activeInHierarchy());
    EXPECT_EQ(LoadGameWindow::window->statusText->text,
              "This character has no island of its own. Join a friend with it.");
    EXPECT_EQ(files::list(SaveLoad::slotFolder(0)), slotFiles);
    game.tap("Close");

    // Another island, another day: the character is picked from its slot in the join menu.
    group.setSetting("PORT", std::to_string(second));
    group.start("secondHost");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("secondHost", "hosting"); }, 4000));
    ASSERT_TRUE(game.waitFor([] { return TitleIslandWait::islandReady() && TitleMenu::menu; }, 3000));
    // The live name and wallet still hold the first island's values. Overwriting them means the
    // later checks for Tamsin and 4242 pass only if the picked slot was read.
    Inventory::instance()->playerName = "Somebody Else";
    Inventory::instance()->changeWalletToLoad(0);
    clickWidget(game, "JoinGame");
    clickWidget(game, "JoinMenu/Card/Character");
    ASSERT_TRUE(LoadGameWindow::window && LoadGameWindow::window->object().activeInHierarchy());
    // Only slot 0 has been filled in this home, so the list has one entry and Row0 below must be
    // Tamsin.
    ASSERT_EQ(LoadGameWindow::window->entries.size(), 1u);
    EXPECT_EQ(LoadGameWindow::window->titleText->text, "Pick a character");
    game.step(10);
    game.screenshot("saves_join_character_list");
    clickWidget(game, "Row0");
    EXPECT_FALSE(LoadGameWindow::window->object().activeInHierarchy())
        << "picking a character closes the list: " << LoadGameWindow::window->statusText->text;
    game.step(2);
    EXPECT_EQ(game.find("JoinMenu")->find("Card/Character/Label")->get<Text>()->text, "Joining as Tamsin");
    game.screenshot("saves_join_menu_character");
    joinTypedAddress(game, second);
    ASSERT_TRUE(group.runUntil(onIslandAsGuest, 3000));
    EXPECT_EQ(Inventory::instance()->playerName, "Tamsin");
    EXPECT_EQ(Inventory::instance()->wallet, 4242);
    EXPECT_EQ(Inventory::instance()->invSlots.at(3).itemNo, firstRealItem());
    EXPECT_EQ(Inventory::instance()->invSlots.at(3).stack, 7);
    // This expects rather than asserts, so a wrong name still lets the guest leave and the second
    // host come to its end.
    EXPECT_TRUE(group.runUntil([&] { return group.value("secondHost", "guest") == "Tamsin"; }, 3000))
        << "the second host sees the character by its own name";
    SaveLoad::returnToMenu();
    group.runUntil([] { return !Network::isActive(); }, 600);
    group.wait("secondHost");
}

} // namespace
} // namespace fm::test
