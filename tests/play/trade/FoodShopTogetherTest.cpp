// The food shop with a guest: the host sits at a table by the Interact key; the guest, in the same
// room on its own peer, reads the menu board and is told the day's special the host picked, by
// name; it cannot take the host's seat and sits at the next one instead, which the host sees taken.
#include "../residents/ResidentStage.h"
#include "../together/SharedIsland.h"
#include "SharedRoom.h"
#include "StandBefore.h"
#include "engine/input/Input.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "residents/ConversationManager.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "trade/foodshop/TuckshopManager.h"
#include "trade/foodshop/TuckshopSeat.h"
#include "trade/foodshop/TuckshopSpecialBoard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace fm::test {
namespace {

/// Where the food shop stands: the same tile on both peers, so its room, seats and board stand alike.
constexpr int kShopX = 330, kShopY = 300;

bool openFoodShop() {
    if (!showInteriorAt(kShopX, kShopY, "InteriorFoodShop")) return false;
    const TuckshopManager* shop = TuckshopManager::manage;
    return shop && shop->seats.size() >= 2 && shop->seats[0] && shop->seats[1];
}

/// Stands the local player a step before `thing`, facing it, and presses Interact.
void pressAt(const Object& thing, const std::function<void()>& step) {
    standBefore(*NetworkMapSharer::Instance->localChar, thing);
    for (int i = 0; i < 20; ++i) step();
    pressInteract(step);
    for (int i = 0; i < 20; ++i) step();
}

/// Every line of the running conversation, clicked through as the player reads it.
std::string readLines(const std::function<void()>& step) {
    std::string read;
    const ConversationManager& runner = *ConversationManager::manage;
    for (int frames = 0; frames < 2400 && ConversationManager::IsConversationActive(); ++frames) {
        const bool typed = runner.conversationText && !runner.conversationText->text.empty() &&
                           runner.nextArrowBounce && runner.nextArrowBounce->activeInHierarchy();
        if (typed && read.find(runner.conversationText->text) == std::string::npos) {
            read += runner.conversationText->text + "\n";
            Input::simulate("<Mouse>/leftButton", 1);
            step();
            Input::simulate("<Mouse>/leftButton", 0);
        }
        step();
    }
    return read;
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    const auto step = [&] { me.step(); };
    ASSERT_TRUE(joinHostAsGuest(me));
    ASSERT_TRUE(
        me.stepUntil([] { return TuckshopManager::manage && TuckshopManager::manage->specialItemId.get() >= 0; }, 600))
        << "the host's special reaches the guest";
    ASSERT_TRUE(openFoodShop());
    TuckshopManager& shop = *TuckshopManager::manage;
    ASSERT_TRUE(me.stepUntil([&] { return shop.isSeatTaken(0); }, 1200)) << "the host's seat shows taken here";

    // The menu board, read by the Interact key, names the special.
    const TuckshopSpecialBoard* board = Scene::current().findObjectOfType<TuckshopSpecialBoard>();
    ASSERT_TRUE(board);
    std::string lines;
    for (int tries = 0; tries < 3 && lines.empty(); ++tries) {
        pressAt(board->object(), step);
        if (ConversationManager::IsConversationActive()) lines = readLines(step);
    }
    const InventoryItem* special = Inventory::instance()->item(shop.specialItemId.get());
    me.report("board", lines.find(special ? special->getInvItemName() : "?") != std::string::npos ? "named" : lines);

    // The host's seat stays the host's; the next one is free.
    CharPickUp& hands = *NetworkMapSharer::Instance->localChar->get<CharPickUp>();
    pressAt(shop.seats[0]->object(), step);
    for (int i = 0; i < 60; ++i) me.step();
    me.report("takenSeat", std::to_string(hands.sittingInTuckshopChair));
    for (int tries = 0; tries < 3 && hands.sittingInTuckshopChair != 1; ++tries) pressAt(shop.seats[1]->object(), step);
    ASSERT_TRUE(me.stepUntil([&] { return hands.sittingInTuckshopChair == 1 && shop.isSeatTaken(1); }, 300));
    me.report("seated");
    for (int i = 0; i < 300; ++i) me.step();
    getUpAndLeave(me, hands, [&] { return !shop.isSeatTaken(1); });
}

TEST(FoodShopTogether, AGuestReadsTheHostsSpecialOnTheBoardAndSitsAtTheNextSeatWhileTheHostKeepsItsOwn) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    ASSERT_TRUE(hostWithRoom(openFoodShop));
    TuckshopManager& shop = *TuckshopManager::manage;
    ASSERT_GE(shop.specialItemId.get(), 0) << "the host picks a special";
    CharPickUp& hands = *NetworkMapSharer::Instance->localChar->get<CharPickUp>();
    for (int tries = 0; tries < 3 && hands.sittingInTuckshopChair != 0; ++tries)
        pressAt(shop.seats[0]->object(), frame);
    ASSERT_EQ(hands.sittingInTuckshopChair, 0) << "the host sits at the first table";

    PeerGroup group(frame);
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "board"); }, 8000));
    EXPECT_EQ(group.value("guest", "board"), "named") << "the board names the host's special";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "takenSeat"); }, 1200));
    EXPECT_EQ(group.value("guest", "takenSeat"), "-1") << "the guest cannot sit in the host's seat";
    EXPECT_EQ(hands.sittingInTuckshopChair, 0) << "the host keeps it";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "seated"); }, 1200));
    EXPECT_TRUE(shop.isSeatTaken(1)) << "the guest's seat shows taken on the host";
    EXPECT_TRUE(shop.seats[1]->seatFull);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "up"); }, 1200));
    EXPECT_FALSE(shop.isSeatTaken(1)) << "getting up frees it";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
