// Riding the ambleback by real input, host and guest. The host owns one grazing by the dock; the guest
// walks up to its side and presses Interact: it sits on the saddle, and the host sees the guest as the
// rider. The guest's throttle carries the mount along on the host's screen too. While it is ridden,
// the host's saddle whistle leaves it where the rider steers; once the guest gets down with Other, the
// same whistle brings it trotting over to the host.
#include "FarmStage.h"

#include "../creatures/CreatureStage.h"
#include "../reshape/ReshapeStage.h"
#include "../together/SharedIsland.h"
#include "animals/AnimalAI.h"
#include "animals/farm/FarmAnimal.h"
#include "engine/input/Input.h"
#include "engine/net/NetworkIdentity.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "vehicles/Vehicle.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kMount = 33;
const char* const kName = "Barley";

Vehicle* mountNamed() {
    FarmAnimal* animal = farmAnimalNamed(kName);
    return animal ? animal->get<Vehicle>() : nullptr;
}

void holdKey(const Frame& frame, const char* key, int frames) {
    Input::simulate(key, 1);
    for (int i = 0; i < frames; ++i) frame();
    Input::simulate(key, 0);
    frame();
}

/// The host blows what it holds: the use button pressed for a few rounds of the group.
void blow(PeerGroup& group) {
    Input::simulate("<Mouse>/leftButton", 1);
    for (int i = 0; i < 6; ++i) group.round();
    Input::simulate("<Mouse>/leftButton", 0);
    group.round();
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    Vehicle* mount = nullptr;
    ASSERT_TRUE(me.stepUntil([&] { return (mount = mountNamed()) != nullptr; }, 900));
    auto* pickUp = player.get<CharPickUp>();
    // Beside the saddle, facing it; the mount may shift as it stands, so step up again until seated.
    for (int tries = 0; tries < 6 && !pickUp->drivingVehicle; ++tries) {
        const vec3 side = mount->object().position() - vec3(1.5f, 0, 0);
        if (!standFacingEast(frame, player, side) || !chunkHere(me, WorldManager::tileOf(side))) continue;
        holdKey(frame, "<Keyboard>/f", 30);
    }
    const bool seated =
        me.stepUntil([&] { return mount->driver.get() == player.netId() && mount->mountingAnimationComplete; }, 120);
    me.report("riding", yes(seated && pickUp->drivingVehicle));
    const vec3 from = mount->object().position();
    holdKey(frame, "<Keyboard>/w", 90);
    me.report("rodeUnits", std::to_string(glm::length(mount->object().position() - from)));
    me.report("rode");
    // The host blows its whistle while the guest still sits in the saddle.
    for (int i = 0; i < 150; ++i) frame();
    holdKey(frame, "<Keyboard>/e", 1);
    me.report("off", yes(me.stepUntil([&] { return !pickUp->drivingVehicle && !mount->hasDriver(); }, 60)));
    me.report("done");
}

TEST(Mount, AGuestRidesTheAmblebackAndTheWhistleCallsItOnlyOnceItIsFree) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    runNavigationArea();
    ASSERT_TRUE(makeOwnedAnimal(kMount, kName, 8));
    FarmAnimal* animal = farmAnimalNamed(kName);
    ASSERT_TRUE(animal && animal->myAi);
    // It stands grazing rather than wandering off before the guest arrives.
    animal->myAi->minWaitTime = animal->myAi->maxWaitTime = 1e6f;
    Vehicle* mount = animal->get<Vehicle>();
    ASSERT_TRUE(mount) << "the ambleback carries a seat";
    CharMovement* host = NetworkMapSharer::Instance->localChar.get();
    ASSERT_TRUE(host);
    const vec3 field = mount->object().position() - vec3(18, 0, 0);
    ASSERT_TRUE(standFacingEast(frame, *host, field));
    holdItem("saddleWhistle", 1);
    const int whistle = Inventory::instance()->idOfKey("saddleWhistle");
    ASSERT_TRUE(stepUntil(
        frame, [&] { return host->myEquip && host->myEquip->currentlyHoldingItemId.get() == whistle; }, 120));
    const auto distanceToHost = [&] { return glm::length(mount->object().position() - host->object().position()); };

    PeerGroup group(frame);
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "rode"); }, 6000));
    EXPECT_EQ(group.value("guest", "riding"), "yes");
    NetworkIdentity* rider = Network::find(mount->driver.get());
    EXPECT_TRUE(rider && rider->object().get<CharMovement>() && rider->object().get<CharMovement>() != host)
        << "the host sees the guest in the saddle";
    EXPECT_GT(std::stof(group.value("guest", "rodeUnits")), 3.0f) << "the throttle carries the mount";
    // Closest the mount comes to the host in the second after the blow: a call would put it by the host.
    const float whileRidden = distanceToHost();
    float closest = whileRidden;
    bool called = false;
    Input::simulate("<Mouse>/leftButton", 1);
    for (int i = 0; i < 66; ++i) {
        if (i == 6) Input::simulate("<Mouse>/leftButton", 0);
        group.round();
        closest = std::min(closest, distanceToHost());
        called = called || animal->myAi->beingCalled;
    }
    EXPECT_TRUE(mount->hasDriver());
    EXPECT_FALSE(called) << "a ridden mount does not answer the whistle";
    EXPECT_GT(closest, std::min(whileRidden, 6.0f) - 0.5f) << "nor is it pulled toward the whistler";

    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "done"); }, 3000));
    EXPECT_EQ(group.value("guest", "off"), "yes");
    for (int i = 0; i < 30; ++i) group.round();
    blow(group);
    EXPECT_TRUE(group.runUntil([&] { return distanceToHost() < 6; }, 1800))
        << "free again, it comes to the whistle; still " << distanceToHost() << " away";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
