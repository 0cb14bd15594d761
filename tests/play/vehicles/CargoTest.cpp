// Cargo on a vehicle's bed, between a host and a guest. A crate falls onto a parked pickup's bed and
// sticks there; the guest then drives the pickup about by real input, and on both peers the crate
// rides along on the same spot of the bed the whole way.
#include "VehicleStage.h"

#include "../together/SharedIsland.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/Physics.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/PeerText.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

namespace fm::test {
namespace {

using namespace toys;
using namespace vehicles;

PickUpAndCarry* crateById(const std::string& id) {
    NetworkIdentity* found = Network::find(static_cast<std::uint32_t>(std::stoul(id)));
    return found ? found->object().get<PickUpAndCarry>() : nullptr;
}

/// How far the crate has strayed from `spot`, a point in the space of the vehicle's hit box.
float strayFrom(const PickUpAndCarry& crate, const Vehicle& car, vec3 spot) {
    if (!car.myHitBox || crate.object().parent() != car.myHitBox.get()) return 1e9f;
    return glm::length(crate.object().position() - car.myHitBox->transformPoint(spot));
}

/// Where on the bed the crate sits now, in the hit box's space.
vec3 spotOnBed(const PickUpAndCarry& crate, const Vehicle& car) {
    return car.myHitBox ? car.myHitBox->inverseTransformPoint(crate.object().position()) : vec3(0);
}

float yawOf(vec3 dir) { return glm::degrees(std::atan2(dir.x, dir.z)); }

void runGuest() {
    PeerChild& me = PeerChild::get();
    CharMovement* player = joinIsland(me);
    ASSERT_TRUE(player);
    const Frame frame = [&] { me.step(); };
    ASSERT_TRUE(me.stepUntil([] { return crateById(peerSetting("CRATE_ID")) && theVehicle(); }, 600));
    PickUpAndCarry& crate = *crateById(peerSetting("CRATE_ID"));
    Vehicle& car = *theVehicle();
    const bool seen = me.stepUntil(
        [&] { return crate.beingCarriedBy.get() == car.netId() && crate.object().parent() == car.myHitBox.get(); },
        300);
    me.report("seesItOnTheBed", seen ? "yes" : "no");

    // Beside the driver's door, facing the seat; in, and off round the field.
    const vec3 wheel = car.driversPos->position();
    ASSERT_TRUE(standAt(frame, *player, vec3(wheel.x, car.object().position().y, wheel.z) + car.object().right() * 1.5f,
                        yawOf(-car.object().right())));
    ASSERT_TRUE(getIn(frame, car));
    const vec3 spot = spotOnBed(crate, car);
    const vec3 start = car.object().position();
    float worst = 0;
    Input::simulate("<Keyboard>/w", 1);
    for (int i = 0; i < 150; ++i) {
        if (i == 60) Input::simulate("<Keyboard>/d", 1);
        if (i == 100) Input::simulate("<Keyboard>/d", 0);
        frame();
        worst = std::max(worst, strayFrom(crate, car, spot));
    }
    Input::simulate("<Keyboard>/w", 0);
    for (int i = 0; i < 60; ++i) {
        frame();
        worst = std::max(worst, strayFrom(crate, car, spot));
    }
    me.report("drove", glm::length(car.object().position() - start) > 10 ? "yes" : "no");
    me.report("worst", fmt::format("{:.3f}", worst));
    tapKey(frame, "<Keyboard>/e");
    me.report("parked");
    leaveIsland(me);
}

TEST(VehicleCargo, ACrateOnThePickupsBedRidesThereWhileTheGuestDrivesSeenByBoth) {
    FaultWatch faults;
    if (peerRole() == "guest") return runGuest();
    const auto [host, field] = hostOnField();
    ASSERT_TRUE(host && field != ivec2(-1));
    Vehicle* car = putDownAt(frame, *host, groundOf(field) + vec3(0, 0, 6), 180, "tidewaterPickup");
    ASSERT_TRUE(car);
    for (int i = 0; i < 30; ++i) frame();

    // A crate beside the pickup is put on its bed: on the spot of the bed the crate's own landing
    // probe would report.
    PickUpAndCarry* made =
        NetworkMapSharer::Instance->spawnACarryable(0, car->object().position() + car->object().right() * 2.6f, true);
    ASSERT_TRUE(made);
    Ref<PickUpAndCarry> crate(made);
    for (int i = 0; i < 10; ++i) frame();
    const vec3 bed = car->object().position() - car->object().forward() * 1.0f;
    RaycastHit top;
    ASSERT_TRUE(Physics::raycast(bed + vec3(0, 3, 0), vec3(0, -1, 0), top, 4, crate->vehicleLayer, Triggers::Ignore));
    // The peer that simulates the crate asks for the stick: here the host's own.
    crate->ServerChangeAuthority(kHostConnection);
    crate->CmdStickToVehicle(top.point, top.object->inverseTransformPoint(top.point), car->netId());
    ASSERT_TRUE(stepUntil(
        frame, [&] { return crate->beingCarriedBy.get() == car->netId(); }, 600))
        << "the crate stuck to the bed, at " << text(crate->object().position()) << " by the pickup at "
        << text(car->object().position());
    EXPECT_EQ(crate->object().parent(), car->myHitBox.get()) << "it rides on the hit box";
    ASSERT_TRUE(standAt(frame, *host, groundOf(field) + vec3(-10, 0, 6), 90));

    PeerGroup group(frame);
    group.setSetting("PORT", std::to_string(Network::port()));
    group.setSetting("CRATE_ID", std::to_string(crate->netId()));
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return car->hasDriver(); }, 6000)) << "the guest took the wheel";
    EXPECT_EQ(group.value("guest", "seesItOnTheBed"), "yes");
    const vec3 start = car->object().position();
    float worst = 0;
    group.runUntil(
        [&] {
            worst = std::max(worst, strayFrom(*crate, *car, crate->vehicleLocalPos));
            return group.reported("guest", "parked");
        },
        1800);
    EXPECT_EQ(group.value("guest", "drove"), "yes");
    EXPECT_GT(glm::length(car->object().position() - start), 10) << "the host saw it driven";
    EXPECT_LT(worst, 0.05f) << "on the host the crate kept its spot on the bed";
    EXPECT_LT(std::stof(group.value("guest", "worst")), 0.05f) << "and on the guest";
    EXPECT_EQ(crate->beingCarriedBy.get(), car->netId()) << "still on board after the drive";
    EXPECT_EQ(group.wait("guest"), 0);
    closeIsland();
}

} // namespace
} // namespace fm::test
