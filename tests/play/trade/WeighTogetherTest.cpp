// An egg sold on the scale by a guest: the guest carries the host's egg and sets it down, the scale
// tells every peer, and the offer goes to the guest who brought it, not to the host. Selling pays
// the guest's wallet and the egg leaves the world on both peers.
#include "../together/SharedIsland.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "interaction/CharPickUp.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "residents/schedule/Locations.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "trade/give/GiveNPC.h"
#include "trade/weight/SellByWeight.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace fm::test {
namespace {

constexpr int eggCarryable = 3;

/// The egg for sale by weight standing nearest the local player; none when there is none.
PickUpAndCarry* nearestEgg() {
    const CharMovement* self = NetworkMapSharer::Instance->localChar.get();
    PickUpAndCarry* best = nullptr;
    float bestDistance = 1e9f;
    for (PickUpAndCarry* carry : Scene::current().findObjectsOfType<PickUpAndCarry>()) {
        if (!carry->object().get<SellByWeight>() || carry->object().destroyPending()) continue;
        const float d = glm::length(carry->object().position() - self->object().position());
        if (d < bestDistance) best = carry, bestDistance = d;
    }
    return best;
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me));
    CharMovement& self = *NetworkMapSharer::Instance->localChar;
    me.report("here", std::to_string(self.netId()));
    ASSERT_TRUE(me.stepUntil([] { return nearestEgg() != nullptr; }, 900)) << "the host's egg shows here";
    PickUpAndCarry& egg = *nearestEgg();
    CharPickUp& hands = *self.get<CharPickUp>();
    hands.CmdPickUpObject(egg.netId());
    ASSERT_TRUE(me.stepUntil([&] { return egg.beingCarriedBy.get() == self.netId(); }, 300));
    hands.CmdPutDownObject(egg.object().position().y);
    ASSERT_TRUE(me.stepUntil([&] { return egg.beingCarriedBy.get() == 0; }, 300));
    me.report("putDown", std::to_string(egg.netId()));

    // The scale's word reaches every peer; this one is the one that brought the egg.
    GiveNPC& give = *GiveNPC::give;
    ASSERT_TRUE(me.stepUntil([&] { return give.sellingByWeight.get() != nullptr; }, 600)) << "the guest is offered";
    const std::uint32_t eggId = egg.netId();
    Inventory& pockets = *Inventory::instance();
    const int before = pockets.wallet;
    const int price = give.getSellByWeightMoneyValue();
    give.sellSellingByWeight();
    ASSERT_TRUE(me.stepUntil([&] { return Network::find(eggId) == nullptr; }, 600)) << "the sold egg goes";
    me.report("paid", std::to_string(pockets.wallet - before - price));
    for (int i = 0; i < 30; ++i) me.step();
    me.finish();
    std::_Exit(0);
}

TEST(SellByWeightTogether, AGuestsEggOnTheScaleIsOfferedToTheGuestAndGoesOnBothPeers) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    ASSERT_TRUE(hostMainScene());
    for (int i = 0; i < 30; ++i) frame();

    PeerGroup group(frame);
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "here"); }, 5000));
    const auto guestId = static_cast<std::uint32_t>(std::stoul(group.value("guest", "here")));
    NetworkIdentity* guest = Network::find(guestId);
    ASSERT_TRUE(guest);
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    PickUpAndCarry* egg = sharer.spawnACarryable(eggCarryable, guest->object().position() + vec3(1.2f, 0, 0), true);
    ASSERT_TRUE(egg);
    const std::uint32_t eggId = egg->netId();
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "putDown"); }, 2000));
    EXPECT_EQ(egg->lastCarriedBy, guestId);

    // The scale, as it tells every peer of what was set on it.
    sharer.RpcSellByWeight(guestId, eggId, static_cast<int>(Locations::Animal_Shop));
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FALSE(GiveNPC::give->sellingByWeight) << "the host did not bring the egg: it is not offered here";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "paid"); }, 2000));
    EXPECT_EQ(group.value("guest", "paid"), "0") << "the guest is paid the keeper's price";
    EXPECT_EQ(Network::find(eggId), nullptr) << "the egg has left the host's world too";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
