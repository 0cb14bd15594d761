// Selling to the trapper as a guest: the host keeps the trapper by the landing; the guest walks up,
// talks to him by Interact and sells meat through its own give window, declining first, which keeps
// the meat, then accepting, which pays the guest twice the meat's worth.
#include "../residents/ResidentStage.h"
#include "SellToBuyer.h"
#include "TradeSteps.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/TogetherStage.h"

#include <gtest/gtest.h>

#include <string>

namespace fm::test {
namespace {

constexpr int kTrapper = 5;

void runGuest() {
    PeerChild& me = PeerChild::get();
    ChestStage stage(false, std::stoi(peerSetting("GAME_PORT")), std::stoi(peerSetting("DISCOVERY_PORT")));
    ASSERT_TRUE(stage.join([&](const std::function<bool()>& done, int max) { return me.stepUntil(done, max); }));
    stage.stepWith([&] { me.step(); });
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    ASSERT_TRUE(stage.waitFor([] { return liveResident(kTrapper) != nullptr; }, 600)) << "no trapper on the guest";
    NPCAI& trapper = *liveResident(kTrapper);
    Inventory& pockets = *Inventory::instance();
    pockets.changeWalletToLoad(40);
    const Buyer buyer{"trapper", kTrapper, "TrapperKeeper", 0, "GiveTrapperOffer", GiveNPC::GiveMenuType::SellToTrapper,
                      2.0f};
    declineThenSell(
        stage, [&] { standFacing(*stage.player(), trapper); }, buyer, pockets.idOfKey("snapperSkewer"), 2);
    me.report("sold", std::to_string(pockets.wallet));
    leaveTogether(me);
}

TEST(SpecialBuyersTogether, AGuestSellsMeatToTheHostsTrapperAfterDecliningOnce) {
    if (!peerRole().empty()) return runGuest();
    FaultWatch faults;
    const int gamePort = freeLoopbackPort(), discoveryPort = freeLoopbackPort(true);
    ChestStage stage(false, gamePort, discoveryPort);
    ASSERT_TRUE(stage.host("Wren")) << stage.failure();
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    NPCAI* trapper = bringToLife(kTrapper, stage.player()->object().position());
    ASSERT_TRUE(trapper) << "the trapper never came";
    keepInPlace(*trapper);
    // The host steps aside, out of the guest's way to him.
    putPlayer(*stage.player(), stage.player()->object().position() + vec3(6, 0.3f, 0));

    PeerGroup group([&] { stage.game().step(); });
    stage.stepWith([&] { group.round(); });
    shareHostPorts(group, gamePort, discoveryPort);
    group.start("guest");
    ASSERT_TRUE(guestReached(group, "sold", 9000)) << group.value("guest", "failed");
    const int meat = Inventory::instance()->item(Inventory::instance()->idOfKey("snapperSkewer"))->value;
    EXPECT_EQ(group.value("guest", "sold"), std::to_string(40 + 2 * 2 * meat));
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
