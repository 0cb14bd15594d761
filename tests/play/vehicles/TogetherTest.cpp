// A vehicle between a host and a guest, by real input. The guest holds a pickup: its crate's ghost is
// red against the host's own parked buggy and green on open ground. The crate opens, the guest drives
// away at once, and the host sees the pickup move smoothly (no jump between two of its frames is
// longer than top speed allows). The host climbs onto the passenger seat and hears the guest's horn;
// the guest gets out through the driver's door onto the ground and pats a hen at once, and the host
// takes the wheel and with it the authority.
#include "VehicleStage.h"

#include "../farm/FarmStage.h"
#include "../together/SharedIsland.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "items/pockets/InventorySlot.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/PeerText.h"
#include "vehicles/VehicleSecondSeat.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace fm::test {
namespace {

using namespace toys;
using namespace vehicles;

/// The farm animal kind of a hen.
constexpr int kHen = 10;

void runGuest() {
    PeerChild& me = PeerChild::get();
    CharMovement* player = joinIsland(me);
    ASSERT_TRUE(player);
    const Frame frame = [&] { me.step(); };
    const vec3 field = parse(peerSetting("FIELD"));
    CharInteract* interact = CharInteract::local();

    // Facing the host's buggy from close by: the crate would stand on it.
    ASSERT_TRUE(me.stepUntil([] { return vehicleWithSaveId(2) != nullptr; }, 600));
    const vec3 buggy = vehicleWithSaveId(2)->object().position();
    ASSERT_TRUE(standAt(frame, *player, buggy - vec3(0, 0, 3), 0));
    holdItem("tidewaterPickup", 1);
    me.stepUntil([&] { return interact->canPlaceVehiclePreview != nullptr; }, 60);
    for (int i = 0; i < 10; ++i) frame();
    me.report("blocked",
              interact->canPlaceVehiclePreview && !interact->canPlaceVehiclePreview->canBePlaced ? "red" : "green");
    tapKey(frame, "<Mouse>/leftButton");
    for (int i = 0; i < 90; ++i) frame();
    me.report("refusedKept", Inventory::instance()->invSlots[0].itemNo >= 0 ? "kept" : "spent");

    // On open ground it is green, and the crate opens into the guest's own pickup.
    ASSERT_TRUE(standAt(frame, *player, field, 0));
    Vehicle* car = putDownHeldVehicle(frame);
    ASSERT_TRUE(car);
    me.report("simulates", car->hasAuthority() ? "yes" : "no");
    ASSERT_TRUE(getIn(frame, *car));
    me.report("driving");
    holdFor(frame, "<Keyboard>/w", 40);
    for (int i = 0; i < 90; ++i) frame();
    me.report("parked", text(car->object().position()));

    // The host takes the passenger seat; the guest sounds the horn.
    ASSERT_TRUE(me.stepUntil([&] { return car->object().get<VehicleSecondSeat>()->taken(); }, 1200));
    holdFor(frame, "<Keyboard>/h", 20);
    me.report("honked");
    // Out again: the seat is free for the host to drive.
    tapKey(frame, "<Keyboard>/e");
    me.report("out", car->hasDriver() ? "still in" : "out");
    // Down on the driver's own side, clear of the pickup, and the hands are free for the hen at once.
    for (int i = 0; i < 30; ++i) frame();
    const bool onIt = player->localStandingOn != 0 || player->object().parent() != nullptr;
    const float side = glm::dot(player->object().position() - car->object().position(), car->object().right());
    me.report("outSide", onIt ? "on the vehicle" : side > 0 ? "driver's" : "passenger's");
    FarmAnimal* hen = nullptr;
    ASSERT_TRUE(me.stepUntil([&] { return (hen = farmAnimalNamed("Marigold")) != nullptr; }, 600));
    me.report("patted", patByHand(frame, *player, *hen) ? "yes" : "no");
    me.report("hostDrives",
              me.stepUntil([&] { return car->hasDriver() && !car->hasAuthority(); }, 1800) ? "yes" : "no");
    leaveIsland(me);
}

TEST(VehicleTogether, AGuestPutsDownAndDrivesAPickupTheHostRidesHearsTheHornAndTakesTheWheel) {
    FaultWatch faults;
    if (peerRole() == "guest") return runGuest();
    const auto [host, field] = hostOnField();
    ASSERT_TRUE(host && field != ivec2(-1));

    // The host's own buggy, parked at one side of the field.
    ASSERT_TRUE(standAt(frame, *host, groundOf(field) + vec3(-6, 0, -4), 0));
    holdItem("zephyrRunabout", 1);
    ASSERT_TRUE(putDownHeldVehicle(frame));
    ASSERT_TRUE(standAt(frame, *host, groundOf(field) + vec3(-8, 0, 8), 0));

    // A hen by the field, for the guest to pat once it is out of its pickup.
    FarmAnimalManager::manage->spawnNewFarmAnimalWithDetails(kHen, -1, "Marigold", groundOf(field + ivec2(4, -2)));
    FarmAnimal* hen = farmAnimalNamed("Marigold");
    ASSERT_TRUE(hen);
    holdStill(*hen);

    PeerGroup group(frame);
    group.setSetting("PORT", std::to_string(Network::port()));
    group.setSetting("FIELD", text(groundOf(field) + vec3(4, 0, 4)));
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "refusedKept"); }, 9000));
    EXPECT_EQ(group.value("guest", "blocked"), "red") << "the ghost on the buggy";
    EXPECT_EQ(group.value("guest", "refusedKept"), "kept") << "a red ghost puts nothing down";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "driving"); }, 3000));
    EXPECT_EQ(group.value("guest", "simulates"), "yes") << "the guest's peer simulates its own pickup";
    Vehicle* car = vehicleWithSaveId(0);
    ASSERT_TRUE(car);
    EXPECT_FALSE(car->hasAuthority());
    EXPECT_FALSE(car->driverBoxCollider->activeSelf()) << "the host sees the seat taken";

    // Watched from the host, the driven pickup glides: no frame jumps further than top speed allows.
    const float top = car->object().get<ControlVehicle>()->maxSpeed;
    vec3 last = car->object().position();
    float biggest = 0, travelled = 0;
    group.runUntil(
        [&] {
            const vec3 now = car->object().position();
            const float step = glm::length(vec2(now.x - last.x, now.z - last.z));
            biggest = std::max(biggest, step);
            travelled += step;
            last = now;
            return group.reported("guest", "parked");
        },
        900);
    EXPECT_GT(travelled, 8) << "the host saw it drive";
    EXPECT_LT(biggest, top / 60.0f * 2.5f) << "no stutter on the host";

    // The host walks up and takes the passenger seat, and hears the horn.
    ASSERT_TRUE(group.runUntil(
        [&] {
            return !car->hasAuthority() &&
                   glm::length(car->object().position() - parse(group.value("guest", "parked"))) < 1;
        },
        300));
    auto* seat = car->object().get<VehicleSecondSeat>();
    ASSERT_TRUE(seat && seat->sittingPos);
    const vec3 seatAt = seat->sittingPos->position();
    const vec3 side = car->object().right();
    const float carYaw = math::eulerAngles(car->object().rotation()).y;
    // Beside the passenger's door (the left), facing the seat.
    ASSERT_TRUE(standAt([&] { group.round(); }, *host,
                        vec3(seatAt.x, car->object().position().y, seatAt.z) - side * 1.5f, carYaw + 90));
    auto* pickUp = host->object().get<CharPickUp>();
    Input::simulate("<Keyboard>/f", 1);
    group.runUntil([&] { return pickUp->vehiclePassengerId != 0; }, 40);
    Input::simulate("<Keyboard>/f", 0);
    ASSERT_NE(pickUp->vehiclePassengerId, 0u) << "the host took the passenger seat";
    EXPECT_TRUE(group.runUntil([&] { return seat->mountingAnimationComplete; }, 120));
    EXPECT_LT(glm::length(host->object().position() - seat->sittingPos->position()), 0.05f) << "held on the seat";
    auto* horn = car->object().get<VehicleHorn>();
    ASSERT_TRUE(horn);
    EXPECT_TRUE(group.runUntil([&] { return horn->hornOn.get() && horn->hornSource->isPlaying(); }, 900))
        << "the host hears the horn";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "honked"); }, 600));
    EXPECT_TRUE(group.runUntil([&] { return !horn->hornSource->isPlaying(); }, 120)) << "and it fades out";

    // Off the passenger seat and, once the guest is out, into the driver's.
    tapKey([&] { group.round(); }, "<Keyboard>/e");
    EXPECT_EQ(pickUp->vehiclePassengerId, 0u);
    EXPECT_LT(glm::dot(host->object().position() - car->object().position(), car->object().right()), -1.5f)
        << "the host steps out through the passenger's door, clear of the pickup";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "out"); }, 600));
    EXPECT_EQ(group.value("guest", "out"), "out");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "patted"); }, 900));
    EXPECT_EQ(group.value("guest", "outSide"), "driver's") << "the guest steps out through its own door";
    EXPECT_EQ(group.value("guest", "patted"), "yes") << "the guest's Interact answers as soon as it is out";
    EXPECT_TRUE(group.runUntil([&] { return hen->hasBeenPatted.get(); }, 300)) << "and the host counts the pat";
    ASSERT_TRUE(group.runUntil([&] { return !car->hasDriver(); }, 120));
    // Beside the driver's door (the right), facing the seat.
    const vec3 wheel = car->driversPos->position();
    ASSERT_TRUE(standAt([&] { group.round(); }, *host,
                        vec3(wheel.x, car->object().position().y, wheel.z) + car->object().right() * 1.5f,
                        math::eulerAngles(car->object().rotation()).y - 90));
    ASSERT_TRUE(getIn([&] { group.round(); }, *car)) << "the host took the wheel";
    EXPECT_TRUE(car->hasAuthority()) << "and the authority with it";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "hostDrives"); }, 600));
    EXPECT_EQ(group.value("guest", "hostDrives"), "yes");
    EXPECT_EQ(group.wait("guest"), 0);
    closeIsland();
}

} // namespace
} // namespace fm::test
