// One process banks money, raises the craftsman, leaves a commission waiting and a catalogue order for
// the morning, collects a few items, and is stopped the way the desktop stops it. A second process
// loads the island from the title and finds all of it as it was.
#include "../saves/SaveStage.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/TempFolder.h"
#include "townlife/mail/MailManager.h"
#include "trade/bank/BankMenu.h"
#include "trade/catalogue/CatalogueManager.h"
#include "trade/craftsman/CraftsmanManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

void playAndQuit() {
    PeerChild& me = PeerChild::get();
    Game game(firstRunGame());
    if (!startNewIsland(game, "Ledger")) {
        me.report("failed", "no island");
        return me.finish();
    }
    game.step(30);
    Inventory& pockets = *Inventory::instance();
    BankMenu& bank = *BankMenu::menu;
    bank.accountBalance = BankMenu::billion;
    bank.accountOverflow = 12'345;
    CraftsmanManager& craftsman = *CraftsmanManager::manage;
    craftsman.currentLevel = 3;
    craftsman.currentPoints = 1;
    craftsman.itemCurrentlyCrafting = pockets.idOfKey("rockingChair");
    CatalogueManager::pickUpItem(pockets.idOfKey("tideDress"));
    CatalogueManager::pickUpItem(pockets.idOfKey("ironStove"));
    MailManager::sendTomorrow(Letter(3, Letter::CatalogueOrder, pockets.idOfKey("ironStove"), 1));
    game.step(10);
    stopAsTheDesktopDoes(game);
}

TEST(TradeSave, TheBankTheCraftsmanTheCatalogueAndTomorrowsPostSurviveAReload) {
    if (peerRole() == "firstRun") return playAndQuit();
    FaultWatch faults;
    TempFolder home;
    ASSERT_NO_FATAL_FAILURE(playFirstRun(home.path()));
    Game game({.home = home.path()});
    ASSERT_TRUE(loadFromTitle(game, 0));
    game.step(60);
    Inventory& pockets = *Inventory::instance();
    const BankMenu& bank = *BankMenu::menu;
    EXPECT_EQ(bank.accountBalance, BankMenu::billion);
    EXPECT_EQ(bank.accountOverflow, 12'345u);
    const CraftsmanManager& craftsman = *CraftsmanManager::manage;
    EXPECT_EQ(craftsman.currentLevel, 3);
    EXPECT_EQ(craftsman.currentPoints, 1);
    EXPECT_EQ(craftsman.itemCurrentlyCrafting, pockets.idOfKey("rockingChair"));
    EXPECT_TRUE(CatalogueManager::isCollected(pockets.idOfKey("tideDress")));
    EXPECT_TRUE(CatalogueManager::isCollected(pockets.idOfKey("ironStove")));
    ASSERT_EQ(MailManager::manage->tomorrowsLetters.size(), 1u);
    EXPECT_EQ(MailManager::manage->tomorrowsLetters[0].itemAttached, pockets.idOfKey("ironStove"));
}

} // namespace
} // namespace fm::test
