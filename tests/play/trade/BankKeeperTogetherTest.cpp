// A guest walks into the host's bank by the forward key and, once it lets go, stands where it stopped;
// it steps up to the keeper's counter, talks to her by Interact, opens the bank from her talk and
// deposits by pointer, while the host, whose keeper she is, hears what the guest's account now holds.
#include "../residents/ResidentStage.h"
#include "../town/TownTogether.h"
#include "BankStage.h"
#include "TradeSteps.h"
#include "engine/math/Maths.h"
#include "items/catalogue/Inventory.h"
#include "residents/conversation/ConversationObject.h"
#include "support/FaultWatch.h"
#include "trade/LiveInKeepers.h"
#include "trade/bank/BankMenu.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace fm::test {
namespace {

void runGuest() {
    TownGuest guest;
    if (!guest.join()) return;
    PeerChild& me = guest.me;
    ChestStage& stage = guest.stage;
    const auto fail = [&](const std::string& why) { guest.fail(why); };
    const auto step = [&] { me.step(); };
    const ivec2 open = sharedTile("OPEN");
    const ivec2 bank = bankFor(open);
    if (!stage.waitFor(
            [&] { return WorldManager::instance()->onTileMap(bank.x, bank.y) == ObjectTables::objectId("bank"); }, 600))
        return fail("the bank is not on the guest's map");
    if (!walkIntoBank(stage, open)) return fail("the bank's door did not take the guest in");

    // Set down just above the floor, the guest lands; let go, the forward key moves it no further.
    CharMovement& player = *stage.player();
    stage.step(40);
    const vec3 stopped = player.object().position();
    stage.step(120);
    vec3 moved = player.object().position() - stopped;
    moved.y = 0;
    me.report("drift", fmt::format("{:.2f}", glm::length(moved)));

    const int keeperNo = liveinkeepers::keeperOf(Locations::Bank);
    if (!stage.waitFor([&] { return liveResident(keeperNo) != nullptr; }, 600)) return fail("no keeper on the guest");
    NPCAI& keeper = *liveResident(keeperNo);
    // The guest steps up to the counter on the door's side, facing her across it, and presses Interact.
    const vec3 door = player.object().position();
    const auto talkAtCounter = [&] {
        stage.waitFor([] { return !ConversationManager::IsConversationActive() && !BankMenu::isOpen(); }, 600);
        stage.step(30);
        const vec3 her = keeper.object().position();
        vec3 toDoor = door - her;
        toDoor.y = 0;
        toDoor = glm::normalize(toDoor);
        putPlayer(player, her + toDoor * 2.6f + vec3(0, 0.3f, 0));
        player.object().setRotation(math::lookRotation(-toDoor));
        stage.step(10);
        pressInteract(step);
        return stage.waitFor([] { return ConversationManager::IsConversationActive(); }, 120);
    };
    // Her first word to a newcomer is her introduction; the talk after it offers the account.
    bool offered = false;
    for (int attempt = 0; attempt < 3 && !offered; ++attempt) {
        if (!talkAtCounter()) return fail("Interact did not reach the keeper");
        if (!clickLinesUntil(step, [] { return choosing() || !ConversationManager::IsConversationActive(); }))
            return fail("her talk never ended");
        offered = choosing() && runningTalk() == "BankerKeeper";
    }
    if (!offered) return fail("her counter talk never offered the account");
    stage.step(45);
    if (!clickByPointer(step, &ConversationManager::manage->optionButtons[0]->object())) return fail("no first choice");
    if (!clickLinesUntil(step, [] { return BankMenu::isOpen(); })) return fail("her talk did not open the bank");
    if (BankMenu::menu->donating) return fail("the bank opened for the debt");

    Inventory& pockets = *Inventory::instance();
    pockets.changeWalletToLoad(500);
    BankMenu& bankWindow = *BankMenu::menu;
    for (const char* key :
         {"Card/Modes/Deposit", "Card/Digits/Digit3", "Card/Digits/Digit0", "Card/Digits/Digit0", "Card/Confirm"})
        if (!clickByPointer(step, bankWindow.window->find(key))) return fail(key);
    me.report("deposited", fmt::format("{} {}", bankWindow.accountBalance, pockets.wallet));
    leaveTogether(me);
}

TEST(TradeBankKeeperTogether, AGuestWalksInTalksToTheKeeperAndDeposits) {
    if (!peerRole().empty()) return runGuest();
    FaultWatch faults;
    TownTogether together(false);
    ChestStage& stage = together.stage;
    ASSERT_TRUE(together.host("Wren")) << stage.failure();
    const int keeperNo = liveinkeepers::keeperOf(Locations::Bank);
    const ivec2 open = raiseBank(stage);
    // The host goes in first; its keeper comes to the counter, and the host steps aside to a corner.
    ASSERT_TRUE(walkIntoBank(stage, open));
    ASSERT_TRUE(stage.waitFor([&] { return keeperAtCounter(keeperNo); }, 60 * 120));
    putPlayer(*stage.player(), stage.player()->object().position() + vec3(4.5f, 0.3f, 0));

    together.startGuest({{"OPEN", open}});
    ASSERT_TRUE(together.reached("drift", 6000)) << together.failure();
    EXPECT_LT(std::stof(together.value("drift")), 0.05f) << "the guest kept moving once it let go";
    ASSERT_TRUE(together.reached("deposited", 8000)) << together.failure();
    EXPECT_EQ(together.value("deposited"), "300 200") << "the account holds what the wallet gave";
    EXPECT_TRUE(keeperAtCounter(keeperNo)) << "she stays at work through the guest's visit";
    EXPECT_TRUE(together.guestLeft());
}

} // namespace
} // namespace fm::test
