// The general store's stalls with a guest: both peers work out the same stock; a stall the host sold
// before the guest came shows sold to the guest once it nears the store, and one sold while it is
// there shows sold at once. Stall numbers no honest guest sends leave every peer running, and the
// morning stocks every stall again on both.
#include "../together/SharedIsland.h"
#include "SharedRoom.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/NightWindow.h"
#include "support/PeerGroup.h"
#include "trade/ShopManager.h"
#include "trade/shop/ShopBuyDrop.h"
#include "trade/shop/ShowRandomStallOnNewDay.h"
#include "trade/shop/SpriteLookAtCam.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace fm::test {
namespace {

/// Where the store stands: the same tile on both peers, so its room and its stalls stand alike.
constexpr int kStoreX = 300, kStoreY = 300;

ShopBuyDrop* storeStall(int slot) {
    for (ShopBuyDrop* s : ShopBuyDrop::all())
        if (s->stall.myStallType == StallType::JohnsGoods && s->stall.shopStallNo == slot) return s;
    return nullptr;
}

/// The store's room, made as its door makes it, and shown.
bool openStore() { return showInteriorAt(kStoreX, kStoreY, "InteriorGeneralStore"); }

std::string stockOf() {
    std::string stock;
    for (int slot = 0; slot < 10; ++slot)
        stock += std::to_string(storeStall(slot) ? storeStall(slot)->myItemId : -9) + ",";
    return stock;
}

bool stocked() {
    for (int slot = 0; slot < 10; ++slot)
        if (!storeStall(slot) || (slot != 0 && storeStall(slot)->myItemId < 0)) return false;
    return true;
}

/// The look the market's stand shows today: a stand made as the market makes its stands.
std::string marketLook() {
    Scene& scene = Scene::current();
    const Object* source = scene.findTemplate("MarketStand");
    if (!source) return "none";
    Object* stand = scene.instantiate(*source, nullptr);
    std::string shown;
    for (const Object* look : stand->children())
        if (look->activeSelf()) shown += look->name;
    stand->destroy();
    return shown;
}

/// Whether the recipe stall shows its recipe as a plan on a blueprint sheet.
std::string recipeShownAsPlan() {
    const SpriteLookAtCam* picture = storeStall(9) ? storeStall(9)->object().getInChildren<SpriteLookAtCam>() : nullptr;
    return picture && picture->isBluePrint ? std::to_string(picture->shownItem()) : "none";
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me));
    ASSERT_TRUE(openStore());
    // Nearing a building's room asks the host once for the sold flags.
    ShopManager::requestSoldFlagsOnce();
    ASSERT_TRUE(me.stepUntil(stocked, 600));
    ASSERT_TRUE(me.stepUntil([] { return storeStall(0)->myItemId == -1; }, 600)) << "the stall sold before I came";
    me.report("stock", stockOf());
    me.report("look", marketLook());
    me.report("plan", recipeShownAsPlan());
    EXPECT_NE(storeStall(0)->priceTagText().find("Sold"), std::string::npos);

    ASSERT_TRUE(me.stepUntil([] { return storeStall(1)->myItemId == -1; }, 1200)) << "the stall sold while I am here";
    me.report("soldNow");

    // Numbers no honest guest sends: a kind or a slot past the arrays.
    CharMovement& self = *NetworkMapSharer::Instance->localChar;
    self.CmdBuyItemFromStall(99, 0);
    self.CmdBuyItemFromStall(0, 9999);
    self.CmdBuyItemFromStall(-1, -1);
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(me.step());
    me.report("abused");

    // The night: its window asks, and is answered as a player would.
    const auto restocked = [] { return storeStall(0)->myItemId >= 0 && storeStall(1)->myItemId >= 0; };
    ASSERT_TRUE(confirmTheNightUntil([&] { me.step(); }, restocked, 6000))
        << "the morning stocks the sold stalls again";
    me.report("morning");
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(me.step());
    me.finish();
    std::_Exit(0);
}

TEST(StallsTogether, HostAndGuestSeeTheSameStockAndEverySaleUntilMorning) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    ASSERT_TRUE(hostWithRoom(openStore));
    for (int i = 0; i < 60 && !stocked(); ++i) frame();
    ASSERT_TRUE(stocked());
    // Sold before the guest comes.
    storeStall(0)->buyTheItem();
    for (int i = 0; i < 5; ++i) frame();
    ASSERT_TRUE(ShopManager::manage->slot(0, 0)->hasBeenSold);

    PeerGroup group(frame);
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "stock"); }, 5000));
    EXPECT_EQ(group.value("guest", "stock"), stockOf()) << "both peers stock the store alike";
    EXPECT_EQ(group.value("guest", "look"), marketLook()) << "both peers show the market stand's look of the day";
    EXPECT_EQ(marketLook().size() > 0 && marketLook() != "none", true) << marketLook();
    EXPECT_EQ(group.value("guest", "plan"), recipeShownAsPlan()) << "both peers float the same recipe's plan";
    EXPECT_NE(recipeShownAsPlan(), "none");

    storeStall(1)->buyTheItem();
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "soldNow"); }, 1500));
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "abused"); }, 600));
    const std::vector<bool> flags = ShopManager::manage->getBoolArrayForSync();
    EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 2) << "bad stall numbers sell nothing";

    // The night's pass clears the flags and restocks, on both peers.
    NetworkMapSharer::Instance->RpcAddADay(NetworkMapSharer::Instance->mineSeed.get() + 1);
    confirmTheNightUntil([&] { group.round(); },
                         [&] { return group.reported("guest", "morning") || group.finished("guest"); }, 8000);
    ASSERT_TRUE(group.reported("guest", "morning"));
    EXPECT_GE(storeStall(0)->myItemId, 0);
    EXPECT_FALSE(ShopManager::manage->slot(0, 0)->hasBeenSold);
    // Over a run of days the market stand shows each of its looks, one a day.
    std::set<int> looks;
    for (std::int32_t seed = 0; seed < 40; ++seed) looks.insert(ShowRandomStallOnNewDay::pick(seed, 3));
    EXPECT_EQ(looks, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
