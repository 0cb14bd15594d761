// Eggs sold by weight on the shipped island, the host alone: a nest egg is weighed once as it
// appears; a request to take away a sold thing names an object, and only a thing for sale by weight
// that this very player carried and put down goes. The keeper's price is paid into the wallet and
// the egg leaves the world.
#include "../reshape/WorkStage.h"

#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "interaction/CharPickUp.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "trade/give/GiveNPC.h"
#include "trade/weight/SellByWeight.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int crateCarryable = 0, eggCarryable = 3, giantEggCarryable = 9;

PickUpAndCarry* spawnBeside(WorkStage& stage, int carryable, float along) {
    const vec3 at = stage.player().object().position() + vec3(along, 0, 1.5f);
    return NetworkMapSharer::Instance->spawnACarryable(carryable, at, true);
}

bool exists(std::uint32_t netId) { return Network::find(netId) != nullptr; }

TEST(SellByWeight, OnlyAnEggThisPlayerPutDownIsTakenAwayAndItsPriceIsPaid) {
    FaultWatch faults;
    WorkStage stage;
    ASSERT_TRUE(stage.ready());
    ASSERT_TRUE(stage.placeInOpen(6));
    PickUpAndCarry* crate = spawnBeside(stage, crateCarryable, -1.5f);
    PickUpAndCarry* egg = spawnBeside(stage, eggCarryable, 0);
    PickUpAndCarry* giant = spawnBeside(stage, giantEggCarryable, 1.5f);
    ASSERT_TRUE(crate && egg && giant);
    stage.game().step(5);

    // Each egg has its weight from its nest's range; the crate is not sold by weight.
    const SellByWeight* weighed = egg->object().get<SellByWeight>();
    const SellByWeight* heavy = giant->object().get<SellByWeight>();
    ASSERT_TRUE(weighed && heavy);
    EXPECT_FALSE(crate->object().get<SellByWeight>());
    EXPECT_GE(weighed->getMyWeight(), weighed->minKG);
    EXPECT_LE(weighed->getMyWeight(), weighed->maxKG);
    EXPECT_GE(heavy->getMyWeight(), heavy->minKG);
    EXPECT_GT(heavy->minKG, weighed->minKG) << "the giant egg is the heavier kind";

    CharMovement& me = stage.player();
    CharPickUp& hands = *me.get<CharPickUp>();
    const std::uint32_t crateId = crate->netId(), eggId = egg->netId(), giantId = giant->netId();

    // Ids a dishonest peer might name: a crate, an egg nobody carried, nothing at all.
    me.CmdSellByWeight(crateId);
    me.CmdSellByWeight(eggId);
    me.CmdSellByWeight(0xFFFFFFu);
    stage.game().step(3);
    EXPECT_TRUE(exists(crateId)) << "a crate is never sold by weight";
    EXPECT_TRUE(exists(eggId)) << "an egg nobody carried stays";

    // Carried and put down by this player: the keeper's price is paid and the egg goes.
    hands.CmdPickUpObject(eggId);
    ASSERT_TRUE(stage.game().waitFor([&] { return egg->beingCarriedBy.get() == me.netId(); }, 60));
    hands.CmdPutDownObject(egg->object().position().y);
    ASSERT_TRUE(stage.game().waitFor([&] { return egg->beingCarriedBy.get() == 0; }, 60));
    EXPECT_EQ(egg->lastCarriedBy, me.netId());
    me.CmdSellByWeight(giantId);
    stage.game().step(3);
    EXPECT_TRUE(exists(giantId)) << "carrying one egg sells no other";

    Inventory& pockets = *Inventory::instance();
    const int before = pockets.wallet;
    GiveNPC& give = *GiveNPC::give;
    give.setSellingByWeight(egg->object().get<SellByWeight>());
    const int price = give.getSellByWeightMoneyValue();
    EXPECT_EQ(price, SellByWeight::priceFor(weighed->getMyWeight(), weighed->rewardPerKG, 0));
    give.sellSellingByWeight();
    ASSERT_TRUE(stage.game().waitFor([&] { return !exists(eggId); }, 60)) << "the sold egg leaves the world";
    EXPECT_EQ(pockets.wallet, before + price);
    EXPECT_FALSE(give.sellingByWeight);
    EXPECT_EQ(give.getSellByWeightName(), "Thing");
    EXPECT_TRUE(exists(crateId));
    EXPECT_TRUE(exists(giantId));
}

} // namespace
} // namespace fm::test
