// Selling to the trapper as a guest: the host keeps the trapper by the landing; the guest walks up,
// talks to him by Interact and sells meat through its own give window, declining first, which keeps
// the meat, then accepting, which pays the guest twice the meat's worth.
#include "../residents/ResidentStage.h"
#include "../town/TownTogether.h"
#include "SellToBuyer.h"
#include "TradeSteps.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

#include <string>

namespace fm::test {
namespace {

constexpr int kTrapper = 5;

void runGuest() {
    TownGuest guest;
    ASSERT_TRUE(guest.join());
    ChestStage& stage = guest.stage;
    ASSERT_TRUE(stage.waitFor([] { return liveResident(kTrapper) != nullptr; }, 600)) << "no trapper on the guest";
    NPCAI& trapper = *liveResident(kTrapper);
    Inventory& pockets = *Inventory::instance();
    pockets.changeWalletToLoad(40);
    const Buyer buyer{"trapper", kTrapper, "TrapperKeeper", 0, "GiveTrapperOffer", GiveNPC::GiveMenuType::SellToTrapper,
                      2.0f};
    declineThenSell(
        stage, [&] { standFacing(*stage.player(), trapper); }, buyer, pockets.idOfKey("snapperSkewer"), 2);
    guest.me.report("sold", std::to_string(pockets.wallet));
    leaveTogether(guest.me);
}

TEST(SpecialBuyersTogether, AGuestSellsMeatToTheHostsTrapperAfterDecliningOnce) {
    if (!peerRole().empty()) return runGuest();
    FaultWatch faults;
    TownTogether together(false);
    ChestStage& stage = together.stage;
    ASSERT_TRUE(together.host("Wren")) << stage.failure();
    NPCAI* trapper = bringToLife(kTrapper, stage.player()->object().position());
    ASSERT_TRUE(trapper) << "the trapper never came";
    keepInPlace(*trapper);
    // The host steps aside, out of the guest's way to him.
    putPlayer(*stage.player(), stage.player()->object().position() + vec3(6, 0.3f, 0));

    together.startGuest({});
    ASSERT_TRUE(together.reached("sold", 9000)) << together.failure();
    const int meat = Inventory::instance()->item(Inventory::instance()->idOfKey("snapperSkewer"))->value;
    EXPECT_EQ(together.value("sold"), std::to_string(40 + 2 * 2 * meat));
    EXPECT_TRUE(together.guestLeft());
}

} // namespace
} // namespace fm::test
