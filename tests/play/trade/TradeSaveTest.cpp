// One process banks money, raises the craftsman, leaves a commission waiting and a catalogue order for
// the morning, collects a few items, has a haircut, and is stopped the way the desktop stops it. A second
// process loads the island from the title and finds all of it as it was, with the salon chair and the
// food shop's seats free and a special of the day drawn afresh.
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
#include "trade/foodshop/TuckshopManager.h"
#include "trade/salon/HairDresserMenu.h"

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
    // A paid haircut: the next style of the list.
    pockets.changeWalletToLoad(HairDresserMenu::haircutPrice);
    HairDresserMenu& salon = *HairDresserMenu::menu;
    salon.openHairCutMenu(false);
    salon.nextSelection();
    me.report("hair", std::to_string(salon.showingHair));
    salon.selectAndChargeForHairCut();
    game.step(10);
    stopAsTheDesktopDoes(game);
}

TEST(TradeSave, TheBankTheCraftsmanTheCatalogueAndTomorrowsPostSurviveAReload) {
    if (peerRole() == "firstRun") return playAndQuit();
    FaultWatch faults;
    TempFolder home;
    std::string hairChosen;
    ASSERT_NO_FATAL_FAILURE(playFirstRun(home.path(), "hair", &hairChosen));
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
    // The haircut stays; the salon chair and the food shop's seats start free, with a special drawn.
    EXPECT_EQ(std::to_string(pockets.playerHair), hairChosen);
    EXPECT_EQ(pockets.wallet, 0) << "the haircut was paid";
    EXPECT_FALSE(NetworkMapSharer::Instance->hairDresserSeatOccupied.get());
    const TuckshopManager& food = *TuckshopManager::manage;
    EXPECT_GE(food.specialItemId.get(), 0) << "a loaded game draws its own special";
    for (int seat = 0; seat < static_cast<int>(food.seats.size()); ++seat) EXPECT_FALSE(food.isSeatTaken(seat));
}

} // namespace
} // namespace fm::test
