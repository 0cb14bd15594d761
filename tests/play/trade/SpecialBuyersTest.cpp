// Selling to the island's special buyers by the keys and the mouse: the trapper takes meat at twice
// its worth, the skipper of the boat takes a bulk stack at half as much again, and the cook of the
// food shop pays two and a half times for the day's special, in her shop during her hours. Each
// buyer's talk opens the give window on its own terms; a declined offer keeps the items and the
// money where they were, an accepted one pays exactly what was offered.
#include "../residents/ResidentStage.h"
#include "BankStage.h"
#include "SellToBuyer.h"
#include "TradeSteps.h"
#include "items/catalogue/Inventory.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "residents/NPCManager.h"
#include "support/FaultWatch.h"
#include "trade/foodshop/TuckshopManager.h"
#include "trade/give/GiveNPC.h"
#include "trade/shop/SaleValue.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

using Mode = GiveNPC::GiveMenuType;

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
