// Discs for the craftsman by the mouse: his workshop talk opens the give window for discs, where only
// the discs can be picked; his offer pays six times their worth once accepted, and what they teach him
// takes him up a level. Declining the offer keeps the discs, and offering nothing gets his refusal.
#include "../residents/ResidentStage.h"
#include "../town/TownTalk.h"
#include "items/catalogue/Inventory.h"
#include "residents/conversation/ConversationAssets.h"
#include "support/Arrival.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/SlotViews.h"
#include "trade/craftsman/CraftsmanManager.h"
#include "trade/give/GiveNPC.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

constexpr int kCraftsman = 2;

/// His workshop talk, up to the give window opened by its "discs" answer.
bool offerDiscs(Game& game, NPCAI& craftsman) {
    // Whatever he still has to say (a recipe learnt) is read first.
    game.step(60);
    clickUntil(game, [] { return !ConversationManager::IsConversationActive(); });
    ConversationManager::manage->TalkToNPC(&craftsman, ConversationAssets::get("CraftsmanAtWork"), false, true);
    return clickUntil(game, [] { return optionsShown() && talkName() == "CraftsmanAtWork"; }) && choose(game, 1) &&
           clickUntil(game, [] { return GiveNPC::takesSlotClicks(); });
}

TEST(CraftsmanDiscs, OnlyDiscsArePickedAndAnAcceptedOfferPaysAndRaisesHisLevel) {
    FaultWatch faults;
    const bool pictures = std::getenv("FENMOOR_SHOTS") != nullptr;
    Game game({.drawing = pictures});
    ASSERT_TRUE(hostNewIslandAndArrive(game));
    Inventory& pockets = *Inventory::instance();
    GiveNPC& give = *GiveNPC::give;
    CraftsmanManager& craftsman = *CraftsmanManager::manage;
    NPCAI* body = bringToLife(kCraftsman, dock());
    ASSERT_TRUE(body);
    const int disc = pockets.idOfKey(craftsman.shinyDiscItem), shell = pockets.idOfKey("spiralShell");
    ASSERT_GE(disc, 0);
    ASSERT_GE(shell, 0);
    const int worth = pockets.item(disc)->value;
    InventorySlot& discs = pockets.invSlots[1];
    InventorySlot& shells = pockets.invSlots[2];
    discs.updateSlotContentsAndRefresh(disc, 2);
    shells.updateSlotContentsAndRefresh(shell, 4);
    pockets.changeWalletToLoad(100);
    const int levelBefore = craftsman.currentLevel;

    // Offered, the discs are the only thing he takes; declined, they stay, and accepted, they go for
    // six times their worth.
    struct Case {
        const char* what;
        int option;
        int walletAfter, discsAfter;
    };
    const Case cases[] = {
        {"declined", 1, 100, 2},
        {"accepted", 0, 100 + 6 * 2 * worth, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(offerDiscs(game, *body));
        ASSERT_TRUE(game.waitFor([&] { return viewOf(discs) != nullptr; }, 120)) << "the pockets show the discs";
        SlotView* view = viewOf(discs);
        EXPECT_EQ(give.giveMenuTypeOpen, GiveNPC::GiveMenuType::Tech);
        EXPECT_TRUE(shells.disabledForGive) << "only discs are taken";
        ASSERT_TRUE(game.tap(&view->object()));
        game.step(4);
        ASSERT_TRUE(discs.selectedForGive);
        EXPECT_EQ(give.moneyOffer, 6 * 2 * worth) << "a disc is worth six times its value to him";
        if (pictures && c.option == 0) game.screenshot("give_tech_window");
        ASSERT_TRUE(game.tap("Action"));
        ASSERT_TRUE(clickUntil(game, [] { return optionsShown() && talkName() == "GiveTechOffer"; })) << talkName();
        ASSERT_TRUE(choose(game, c.option));
        ASSERT_TRUE(clickUntil(game, [] { return !ConversationManager::IsConversationActive(); }));
        game.step(10);
        EXPECT_EQ(pockets.wallet, c.walletAfter);
        EXPECT_EQ(pockets.getAmountOfItemInAllSlots(disc), c.discsAfter);
        EXPECT_EQ(pockets.getAmountOfItemInAllSlots(shell), 4) << "what was not offered stays";
        EXPECT_FALSE(discs.selectedForGive);
        EXPECT_FALSE(shells.disabledForGive) << "the slots are usable again";
    }

    // Nothing offered: he says those are not what he is after, and nothing changes.
    ASSERT_TRUE(offerDiscs(game, *body));
    ASSERT_TRUE(game.tap(give.offerClose.get()));
    ASSERT_TRUE(clickUntil(game, [] { return talkName() == "GiveNoTech"; })) << talkName();
    ASSERT_TRUE(clickUntil(game, [] { return !ConversationManager::IsConversationActive(); }));
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(shell), 4);
    EXPECT_EQ(pockets.wallet, 100 + 6 * 2 * worth);

    EXPECT_GT(craftsman.currentLevel, levelBefore) << "two discs teach him a level";
}

} // namespace
} // namespace fm::test
