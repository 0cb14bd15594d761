// A land vehicle driven into deep water is wrecked: the host takes it away and leaves what it held on
// the water's edge of the world: one drop per stored stack and the vehicle's own item, in its paint.
#include "VehicleStage.h"

#include "../together/SharedIsland.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "generation/island/GenerateMap.h"
#include "items/drops/DroppedItem.h"
#include "support/FaultWatch.h"
#include "vehicles/VehicleStorage.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using namespace toys;
using namespace vehicles;

int dropsOf(int itemId, int stack) {
    int n = 0;
    for (DroppedItem* d : Scene::current().findObjectsOfType<DroppedItem>())
        if (d->myItemId.get() == itemId && d->stackAmount.get() == stack) ++n;
    return n;
}

TEST(VehicleWreck, APickupDrivenIntoDeepWaterIsWreckedAndLeavesItsStorageAndItsItem) {
    FaultWatch faults;
    CharMovement* host = hostIsland();
    ASSERT_TRUE(host);
    const WorldManager& w = *WorldManager::instance();
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 sea = nearestTile(dock, [&](ivec2 t) { return w.waterMap(t.x, t.y) && w.heightMap(t.x, t.y) <= -2; });
    ASSERT_NE(sea, ivec2(-1));
    ASSERT_TRUE(standAt(frame, *host, groundOf(dock), 0));
    const vec3 over(2.0f * sea.x, 0.6f, 2.0f * sea.y);
    Object* made = Network::spawnNew("TidewaterPickup", over, quat(1, 0, 0, 0), Network::localConnection());
    ASSERT_TRUE(made);
    Ref<Vehicle> car = made->get<Vehicle>();
    car->setVariation(4);
    auto* storage = made->get<VehicleStorage>();
    storage->invSlots[0] = 1381;
    storage->invSlotStacks[0] = 1;
    for (int i = 0; i < 5; ++i) frame();
    // It sinks below the surface, as one driven off the shore does.
    car->myRig->kinematic = false;
    car->myRig->teleport(vec3(over.x, -1.5f, over.z));
    ASSERT_TRUE(stepUntil(
        frame, [&] { return !car; }, 120))
        << "the wreck is taken away";
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(dropsOf(1380, 5), 1) << "its own item, orange (amount colour + 1)";
    EXPECT_EQ(dropsOf(1381, 1), 1) << "what it stored";
    closeIsland();
}

} // namespace
} // namespace fm::test
