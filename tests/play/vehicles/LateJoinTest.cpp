// A guest who joins after the vehicles are out finds them as the host left them: the pickup in the
// red it was bought in, the barrow's load at its height in its top ground's look, and the mower
// driven by the host with its blade down and the host sat on its seat.
#include "VehicleStage.h"

#include "../together/SharedIsland.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "vehicles/LawnMower.h"
#include "vehicles/VehicleStorage.h"
#include "vehicles/Wheelbarrow.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

using namespace toys;
using namespace vehicles;

constexpr int kRed = 7, kSand = 3, kDirt = 0;

/// The first spawned vehicle of this peer that carries a `T`.
template <class T> T* spawnedOne() {
    for (T* found : Scene::current().findObjectsOfType<T>())
        if (const Vehicle* v = found->object().template get<Vehicle>(); v && v->isSpawned()) return found;
    return nullptr;
}

CharMovement* otherPlayer() {
    for (CharMovement* c : Scene::current().findObjectsOfType<CharMovement>())
        if (c->isSpawned() && !c->isLocalPlayer()) return c;
    return nullptr;
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinIsland(me));
    ASSERT_TRUE(me.stepUntil(
        [] { return spawnedOne<VehicleStorage>() && spawnedOne<Wheelbarrow>() && spawnedOne<LawnMower>(); }, 600));
    Vehicle* car = spawnedOne<VehicleStorage>()->object().get<Vehicle>();
    Wheelbarrow* barrow = spawnedOne<Wheelbarrow>();
    LawnMower* mower = spawnedOne<LawnMower>();
    Vehicle* mowerRide = mower->object().get<Vehicle>();
    // Long enough for the rider to be carried onto the seat.
    for (int i = 0; i < 60; ++i) me.step();
    me.report("colour", std::to_string(car->getVariation()));
    const vec3 load = barrow->dirtFillUp->localScale();
    me.report("barrow", fmt::format("{} {} {} {:.2f}", barrow->layers(), barrow->topDirtId.get(),
                                    barrow->dirtFillUp->activeSelf() ? "shown" : "hidden", load.y));
    me.report("blade",
              fmt::format("{} {}", mower->bladeDown.get(), mower->showBladeDown->activeSelf() ? "shown" : "hidden"));
    CharMovement* host = otherPlayer();
    me.report("driver", host && mowerRide->driver.get() == host->netId() ? "host" : "other");
    me.report("driveBox", mowerRide->driverBoxCollider->activeSelf() ? "open" : "hidden");
    const float off =
        host && mowerRide->driversPos ? glm::length(host->object().position() - mowerRide->driversPos->position()) : 99;
    me.report("seated", off < 0.3f ? "on the seat" : fmt::format("{:.2f} away", off));
    leaveIsland(me);
}

TEST(VehicleLateJoin, AGuestWhoJoinsLaterSeesTheDriverColourBladeAndBarrowLoad) {
    FaultWatch faults;
    if (peerRole() == "guest") return runGuest();
    const auto [host, field] = hostOnField();
    ASSERT_TRUE(host && field != ivec2(-1));
    const vec3 centre = groundOf(field);

    // A red pickup (its item bought in red: amount colour + 1).
    ASSERT_TRUE(standAt(frame, *host, centre + vec3(-8, 0, 0), 0));
    holdItem("tidewaterPickup", kRed + 1);
    Vehicle* car = putDownHeldVehicle(frame);
    ASSERT_TRUE(car);
    EXPECT_EQ(car->getVariation(), kRed);

    // A barrow with two layers, sand under soil.
    ASSERT_TRUE(standAt(frame, *host, centre + vec3(0, 0, 0), 0));
    holdItem("trundleBarrow", 1);
    Vehicle* barrowRide = putDownHeldVehicle(frame);
    ASSERT_TRUE(barrowRide);
    Wheelbarrow* barrow = barrowRide->object().get<Wheelbarrow>();
    ASSERT_TRUE(barrow && barrow->insertDirt(kSand) && barrow->insertDirt(kDirt));

    // The mower, driven by the host with its blade down.
    ASSERT_TRUE(standAt(frame, *host, centre + vec3(8, 0, 0), 0));
    holdItem("cloverMower", 1);
    Vehicle* mowerRide = putDownHeldVehicle(frame);
    ASSERT_TRUE(mowerRide);
    auto* mower = mowerRide->object().get<LawnMower>();
    const vec3 at = mowerRide->object().position(), ahead = mowerRide->object().forward();
    ASSERT_TRUE(standAt(frame, *host, at - ahead * 1.9f, math::eulerAngles(mowerRide->object().rotation()).y));
    ASSERT_TRUE(getIn(frame, *mowerRide));
    for (int i = 0; i < 40; ++i) frame();
    tapKey(frame, "<Keyboard>/f");
    ASSERT_TRUE(stepUntil(
        frame, [&] { return mower->bladeDown.get(); }, 30));

    PeerGroup group(frame);
    group.setSetting("PORT", std::to_string(Network::port()));
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "seated"); }, 9000));
    EXPECT_EQ(group.value("guest", "colour"), std::to_string(kRed));
    EXPECT_EQ(group.value("guest", "barrow"), fmt::format("2 {} shown 0.20", kDirt));
    EXPECT_EQ(group.value("guest", "blade"), "true shown");
    EXPECT_EQ(group.value("guest", "driver"), "host");
    EXPECT_EQ(group.value("guest", "driveBox"), "hidden") << "nobody else can get in";
    EXPECT_EQ(group.value("guest", "seated"), "on the seat");
    EXPECT_EQ(group.wait("guest"), 0);
    closeIsland();
}

} // namespace
} // namespace fm::test
