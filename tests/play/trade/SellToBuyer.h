#pragma once
// Selling to a special buyer by the keys and the mouse, as the scenarios with and without a guest do
// it: the buyer's talk by Interact up to its choices, the "Sell" option, the items picked in the give
// window by the pointer, and the buyer's offer answered.
#include "../items/ChestStage.h"
#include "../residents/ResidentStage.h"
#include "../town/TownTalk.h"
#include "items/catalogue/Inventory.h"
#include "items/window/SlotView.h"
#include "support/SlotViews.h"
#include "trade/give/GiveNPC.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace fm::test {

struct Buyer {
    const char* who;
    int npcNo;
    const char* keeperTalk;
    /// The "Sell" option's place among the keeper talk's choices.
    int sellOption;
    const char* offerTalk;
    GiveNPC::GiveMenuType mode;
    /// The buyer's multiple of the items' worth.
    float multiple;
};

/// Stands the player before the resident with `standBy` and talks to it by the Interact key until its
/// keeper talk `keeperTalk` shows its choices (a first meeting opens with an introduction instead);
/// whether it came.
inline bool reachKeeperTalk(ChestStage& stage, const std::function<void()>& standBy, const char* keeperTalk) {
    Game& game = stage.game();
    std::vector<std::string> heard;
    for (int talk = 0; talk < 3; ++talk) {
        game.waitFor([] { return !ConversationManager::IsConversationActive(); }, 600);
        game.step(30);
        standBy();
        game.step(10);
        stage.pressInteract();
        if (!game.waitFor([] { return ConversationManager::IsConversationActive(); }, 120)) continue;
        game.step(30);
        heard.push_back(talkName());
        if (clickUntil(game, [] { return optionsShown() || !ConversationManager::IsConversationActive(); }) &&
            optionsShown() && talkName() == keeperTalk)
            return true;
        clickUntil(game, [] { return !ConversationManager::IsConversationActive(); });
    }
    ADD_FAILURE() << "heard " << fmt::format("{}", fmt::join(heard, ", "));
    return false;
}

/// One offer of everything the pockets hold of `itemId` to the buyer, by its talk and the give window,
/// then its answer: deal (option 0) or no (option 1). What the window offered, or -1 when it never did.
inline int offerTo(ChestStage& stage, const std::function<void()>& standBy, const Buyer& buyer, int itemId,
                   bool accept) {
    Game& game = stage.game();
    Inventory& pockets = *Inventory::instance();
    if (!reachKeeperTalk(stage, standBy, buyer.keeperTalk)) return -1;
    if (!choose(game, buyer.sellOption)) return -1;
    if (!game.waitFor([] { return GiveNPC::takesSlotClicks(); }, 300)) return -1;
    EXPECT_EQ(GiveNPC::give->giveMenuTypeOpen, buyer.mode);
    game.step(20);
    for (InventorySlot& slot : pockets.invSlots) {
        if (slot.itemNo == pockets.moneyItem) {
            EXPECT_TRUE(slot.disabledForGive) << "money is never sold";
        }
        if (slot.itemNo != itemId) continue;
        EXPECT_FALSE(slot.disabledForGive) << "the buyer takes it";
        if (SlotView* view = viewOf(slot)) game.tap(&view->object());
        game.step(4);
    }
    const int offer = GiveNPC::give->moneyOffer;
    if (std::getenv("FENMOOR_SHOTS") && accept) game.screenshot(std::string("sell_to_") + buyer.who);
    if (!game.tap("Action")) return -1;
    if (!clickUntil(game, [&] { return optionsShown() && talkName() == buyer.offerTalk; })) {
        ADD_FAILURE() << "the offer talk was " << talkName();
        return -1;
    }
    if (!choose(game, accept ? 0 : 1)) return -1;
    clickUntil(game, [] { return !ConversationManager::IsConversationActive(); });
    game.step(10);
    return offer;
}

/// Declined, then accepted: the first keeps everything, the second pays the buyer's multiple.
inline void declineThenSell(ChestStage& stage, const std::function<void()>& standBy, const Buyer& buyer, int itemId,
                            int stack) {
    SCOPED_TRACE(buyer.who);
    Inventory& pockets = *Inventory::instance();
    pockets.invSlots[1].updateSlotContentsAndRefresh(itemId, stack);
    stage.step(5);
    const int wallet = pockets.wallet;
    const float worth = static_cast<float>(pockets.item(itemId)->value) * static_cast<float>(stack);
    const int expected = static_cast<int>(std::nearbyint(worth * buyer.multiple));

    EXPECT_EQ(offerTo(stage, standBy, buyer, itemId, false), expected);
    EXPECT_EQ(pockets.wallet, wallet) << "a declined offer pays nothing";
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(itemId), stack) << "a declined offer keeps the items";
    EXPECT_FALSE(pockets.invSlots[1].selectedForGive);

    EXPECT_EQ(offerTo(stage, standBy, buyer, itemId, true), expected);
    EXPECT_EQ(pockets.wallet, wallet + expected);
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(itemId), 0);
}

} // namespace fm::test
