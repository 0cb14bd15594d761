// Every vehicle request a player sends with a colour, slot, item, ground, tile, amount or object the
// game does not have: the host changes no vehicle and no tile and tells nobody. The requests come from
// the host's own player and vehicles, which run the same host bodies as a guest's requests; the last
// checks show that good requests of the same kinds are carried out.
#include "VehicleStage.h"

#include "../together/SharedIsland.h"
#include "animals/combat/Damageable.h"
#include "engine/net/CallCount.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "items/catalogue/Inventory.h"
#include "support/FaultWatch.h"
#include "vehicles/LawnMower.h"
#include "vehicles/Tractor.h"
#include "vehicles/VehicleStorage.h"
#include "vehicles/Wheelbarrow.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace fm::test {
namespace {

using namespace toys;
using namespace vehicles;

// One bad request, kept as a function so that the loop can read the call counter just before it is
// sent. The functions in the table capture the test's locals by reference, so a row must not
// outlive the test body.
struct Row {
    const char* what;
    std::function<void()> send;
    /// Calls the request may still make: a refused tile is told back to its sender as it is.
    std::uint64_t calls = 0;
};

// Makes the host's own connection the owner of the new object. The result is null both when the
// spawn fails and when the object has no T, so the caller's one check covers both.
template <class T> T* spawnOwned(const std::string& name, vec3 at) {
    Object* made = Network::spawnNew(name, at, quat(1, 0, 0, 0), Network::localConnection());
    return made ? made->get<T>() : nullptr;
}

// Takes one set of baselines, sends every bad request against them, then sends good ones. Without
// the good ones, a host that ignored every request would pass.
TEST(VehicleBadRequests, NoVehicleRequestWithABadColourSlotItemGroundTileOrAmountChangesAnything) {
    FaultWatch faults;
    HostOnField stage = hostOnField();
    ASSERT_TRUE(stage.host);
    // A field of (-1, -1) means no suitable land was found, and the positions below would be
    // meaningless.
    ASSERT_NE(stage.field, ivec2(-1));
    const vec3 field = groundOf(stage.field);
    ASSERT_TRUE(standAt(frame, *stage.host, field + vec3(0, 0, -14), 0));
    // The hoe is in hand while the pickup's item is not, so the vehicle rows cover both a held
    // item that is no vehicle and a vehicle that is not held.
    holdItem("roughHoe", 1);

    Vehicle* car = spawnOwned<Vehicle>("TidewaterPickup", field + vec3(-8, 0.5f, 0));
    Tractor* tractor = spawnOwned<Tractor>("FurrowTractor", field + vec3(0, 0.5f, 0));
    LawnMower* mower = spawnOwned<LawnMower>("CloverMower", field + vec3(8, 0.5f, 0));
    Wheelbarrow* barrow = spawnOwned<Wheelbarrow>("TrundleBarrow", field + vec3(0, 0.5f, 8));
    ASSERT_TRUE(car && tractor && mower && barrow);
    for (int i = 0; i < 10; ++i) frame();
    auto* storage = car->object().get<VehicleStorage>();
    auto* drive = car->object().get<ControlVehicle>();
    auto* health = car->object().get<Damageable>();
    ASSERT_TRUE(storage && drive && health);

    CharPickUp& hands = *stage.host->object().get<CharPickUp>();
    CharInteract& me = *CharInteract::local();
    const Inventory& catalogue = *Inventory::instance();
    const int hoe = catalogue.idOfKey("roughHoe"), pickup = catalogue.idOfKey("tidewaterPickup");
    const std::uint32_t carId = car->netId(), tractorId = tractor->netId(), barrowId = barrow->netId();
    const WorldManager& w = *WorldManager::instance();
    // A bare tile of the field: nothing grows there and no grass stands on it.
    const ivec2 bare = nearestTile(stage.field, [&](ivec2 t) { return w.onTileMap(t.x, t.y) == -1; });
    // With no bare tile, bx and by would both be -1, and the rows meant for a tile on the map
    // would be refused for being off it instead.
    ASSERT_NE(bare, ivec2(-1));
    const int bx = bare.x, by = bare.y;

    // The storage rows spoil one argument at a time: slots 24 and -1 come with a known item, items
    // 99999 and -7 with slot 0. A refusal then points to that argument.
    const std::vector<Row> rows = {
        {"paint past the last colour", [&] { hands.CmdPaintVehicle(carId, 12); }},
        {"paint below the first colour", [&] { hands.CmdPaintVehicle(carId, -1); }},
        {"paint of a player", [&] { hands.CmdPaintVehicle(hands.netId(), 3); }},
        {"paint of nothing", [&] { hands.CmdPaintVehicle(0, 3); }},
        {"paint of an id nobody has", [&] { hands.CmdPaintVehicle(999999, 3); }},
        {"storage slot past the last", [&] { hands.CmdChangeOneInVehicleStorage(carId, 24, hoe, 1); }},
        {"storage slot below the first", [&] { hands.CmdChangeOneInVehicleStorage(carId, -1, hoe, 1); }},
        {"storage given an unknown item", [&] { hands.CmdChangeOneInVehicleStorage(carId, 0, 99999, 1); }},
        {"storage given a negative item", [&] { hands.CmdChangeOneInVehicleStorage(carId, 0, -7, 1); }},
        {"storage of a vehicle without one", [&] { hands.CmdChangeOneInVehicleStorage(tractorId, 0, hoe, 1); }},
        {"barrow given an unknown ground", [&] { hands.CmdAddToBarrow(barrowId, 99999); }},
        {"barrow given a negative ground", [&] { hands.CmdAddToBarrow(barrowId, -1); }},
        {"barrow emptied when empty", [&] { hands.CmdRemoveFromBarrow(barrowId); }},
        {"barrow load into a pickup", [&] { hands.CmdAddToBarrow(carId, 1); }},
        {"vehicle from a hoe", [&] { me.CmdSpawnVehicle(hoe, 0, 0); }},
        {"vehicle from an unknown item", [&] { me.CmdSpawnVehicle(99999, 0, 0); }},
        {"vehicle from an item not held", [&] { me.CmdSpawnVehicle(pickup, 0, 0); }},
        {"knock to an id nobody has", [&] { drive->CmdDoDamageWhenHit(999999, 3); }},
        {"knock to a tile of nothing", [&] { drive->CmdDoDamageWhenHit(0, 3); }},
        {"knock harder than any probe", [&] { drive->CmdDoDamageWhenHit(carId, 50); }},
        {"knock that heals", [&] { drive->CmdDoDamageWhenHit(carId, -20); }},
        {"tilling off the map", [&] { tractor->CmdHoeTile(-1, 5); }},
        {"tilling past the far edge", [&] { tractor->CmdHoeTile(1000, by); }},
        {"sowing an unknown crop", [&] { tractor->CmdPlantItem(99999, bx, by); }},
        {"sowing a negative crop", [&] { tractor->CmdPlantItem(-3, bx, by); }},
        {"sowing off the map", [&] { tractor->CmdPlantItem(1, -2, by); }},
        {"feeding off the map", [&] { tractor->CmdPlaceFertilizer(bx, 4000); }},
        {"harvesting where nothing grows", [&] { tractor->CmdDestroyObject(bx, by); }, 1},
        {"harvesting off the map", [&] { tractor->CmdDestroyObject(-9, -9); }},
        {"mowing off the map", [&] { mower->CmdCutTheGrass(-5, 0); }},
        {"mowing where no grass stands", [&] { mower->CmdCutTheGrass(bx, by); }},
        {"mown ground off the map", [&] { mower->CmdChangeTileType(1000, 1000); }},
    };

    const auto spawned = [] { return Scene::current().findObjectsOfType<NetworkIdentity>().size(); };
    // The baselines are taken once and nothing is reset between rows, so a change that one row
    // lets through also fails the rows after it.
    const std::size_t objects = spawned();
    const std::uint64_t map = mapPrint();
    // This has to be a copy: a reference would follow the storage and compare it with itself.
    const std::vector<std::int32_t> slotsBefore = storage->invSlots;
    const int colour = car->getVariation(), hp = health->health.get();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Read afresh for each row, so calls sent during the previous row's frame are not counted
        // against this one.
        const std::uint64_t before = net::callsSent();
        row.send();
        // Compared before the frame runs, so only calls made inside the request itself count. The
        // match is exact: the harvest row fails with no call as well as with two.
        EXPECT_EQ(net::callsSent() - before, row.calls);
        // Gives an effect that lands a frame late the chance to show before the state is compared.
        frame();
        EXPECT_EQ(spawned(), objects);
        EXPECT_EQ(mapPrint(), map);
        EXPECT_EQ(car->getVariation(), colour);
        EXPECT_EQ(storage->invSlots, slotsBefore);
        EXPECT_EQ(health->health.get(), hp);
        EXPECT_EQ(barrow->layers(), 0);
        // A barrow that has been filled and emptied keeps its last ground here, as the barrow test
        // shows with "0 3". So -1 also rules out a load that was added and taken out again.
        EXPECT_EQ(barrow->topDirtId.get(), -1);
    }

    // Good requests of the same kinds are carried out and told to every peer.
    hands.CmdPaintVehicle(carId, 11);
    frame();
    // Colour 11 is accepted where 12 was refused, which pins the upper limit from both sides.
    EXPECT_EQ(car->getVariation(), 11);
    // A new reading, because the paint request and its frame may have sent calls of their own.
    const std::uint64_t before = net::callsSent();
    hands.CmdChangeOneInVehicleStorage(carId, 23, hoe, 1);
    EXPECT_GT(net::callsSent(), before);
    frame();
    // Slot 23 is the last one, next to the refused 24.
    EXPECT_EQ(storage->invSlots[23], hoe);
    closeIsland();
}

} // namespace
} // namespace fm::test
