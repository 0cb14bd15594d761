// Selling to the island's special buyers by the keys and the mouse: the trapper takes meat at twice
// its worth, the skipper of the boat takes a bulk stack at half as much again, and the cook of the
// food shop pays two and a half times for the day's special, in her shop during her hours. Each
// buyer's talk opens the give window on its own terms; a declined offer keeps the items and the
// money where they were, an accepted one pays exactly what was offered.
#include "../residents/ResidentStage.h"
#include "../town/TownTalk.h"
#include "BankStage.h"
#include "TradeSteps.h"
#include "items/catalogue/Inventory.h"
#include "items/window/SlotView.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "residents/NPCManager.h"
#include "support/FaultWatch.h"
#include "support/SlotViews.h"
#include "trade/foodshop/TuckshopManager.h"
#include "trade/give/GiveNPC.h"
#include "trade/shop/SaleValue.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace fm::test {
namespace {

using Mode = GiveNPC::GiveMenuType;

struct Buyer {
    const char* who;
    int npcNo;
    const char* keeperTalk;
    /// The "Sell" option's place among the keeper talk's choices.
    int sellOption;
    const char* offerTalk;
    Mode mode;
    /// The buyer's multiple of the items' worth.
    float multiple;
};

/// Talks to `resident` by the Interact key until its keeper talk shows its choices (a first meeting
/// opens with an introduction instead); whether it came.
bool reachKeeperTalk(ChestStage& stage, const std::function<void()>& standBy, const char* keeperTalk) {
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
int offerTo(ChestStage& stage, const std::function<void()>& standBy, const Buyer& buyer, int itemId, bool accept) {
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
void declineThenSell(ChestStage& stage, const std::function<void()>& standBy, const Buyer& buyer, int itemId,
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

ChestStage* hosted(ChestStage& stage) {
    if (!stage.host("Wren")) return nullptr;
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    Inventory::instance()->changeWalletToLoad(100);
    return &stage;
}

TEST(SpecialBuyers, TheTrapperAndTheSkipperBuyOnTheirOwnTermsAndADeclinedOfferKeepsTheItems) {
    FaultWatch faults;
    ChestStage stage(std::getenv("FENMOOR_SHOTS") != nullptr, freeLoopbackPort(), freeLoopbackPort(true));
    ASSERT_TRUE(hosted(stage)) << stage.failure();
    Inventory& pockets = *Inventory::instance();
    const Buyer trapper{"trapper", 5, "TrapperKeeper", 0, "GiveTrapperOffer", Mode::SellToTrapper, 2.0f};
    const Buyer skipper{"skipper", 11, "SkipperKeeper", 0, "GiveBoatOffer", Mode::SellToJimmy, 1.5f};
    for (const Buyer* b : {&trapper, &skipper})
        EXPECT_FLOAT_EQ(SaleValue::multiplier(GiveNPC::buyerOf(b->mode)), b->multiple) << b->who;

    const vec3 near = stage.player()->object().position();
    for (const auto& [buyer, key, stack] : {std::tuple{&trapper, "snapperSkewer", 3}, {&skipper, "spiralShell", 50}}) {
        NPCAI* resident = bringToLife(buyer->npcNo, near);
        ASSERT_TRUE(resident) << buyer->who << " never came";
        keepInPlace(*resident);
        declineThenSell(
            stage, [&] { standFacing(*stage.player(), *resident); }, *buyer, pockets.idOfKey(key), stack);
    }

    // What a buyer will not take stays greyed out: the trapper takes no shells, the boat no short stack.
    pockets.invSlots[1].updateSlotContentsAndRefresh(pockets.idOfKey("spiralShell"), 49);
    for (Mode mode : {Mode::SellToTrapper, Mode::SellToJimmy})
        EXPECT_FALSE(GiveNPC::give->accepts(mode, pockets.idOfKey("spiralShell"), 49));
}

TEST(SpecialBuyers, TheCookBuysTheDaysSpecialInHerShop) {
    FaultWatch faults;
    ChestStage stage(std::getenv("FENMOOR_SHOTS") != nullptr, freeLoopbackPort(), freeLoopbackPort(true));
    ASSERT_TRUE(hosted(stage)) << stage.failure();
    constexpr int kCook = 12;
    const NPCBuildingDoors* doors = keeperAtWorkIn(stage, "foodShop", Locations::Tuckshop, kCook);
    ASSERT_TRUE(doors) << "the cook never came to her counter";
    ASSERT_TRUE(TuckshopManager::manage && TuckshopManager::manage->specialItemId.get() >= 0) << "no special today";
    const int special = TuckshopManager::manage->specialItemId.get();
    const Buyer buyer{"cook", kCook, "CookKeeper", 1, "GiveFoodShopOffer", Mode::SellToTuckshop, 2.5f};
    EXPECT_FLOAT_EQ(SaleValue::multiplier(GiveNPC::buyerOf(buyer.mode)), buyer.multiple);

    // Something that is not the special is not taken.
    Inventory& pockets = *Inventory::instance();
    const int other = pockets.idOfKey(special == pockets.idOfKey("snapperSkewer") ? "brambleBerry" : "snapperSkewer");
    EXPECT_FALSE(GiveNPC::give->accepts(Mode::SellToTuckshop, other, 5));
    declineThenSell(
        stage, [&] { walkUpToCounter(stage, doors->inside->position()); }, buyer, special, 2);
}

} // namespace
} // namespace fm::test
