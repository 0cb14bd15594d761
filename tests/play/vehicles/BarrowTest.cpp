// The wheelbarrow and the paint cans between a host and a guest, by real input. An empty shovel that
// digs comes up holding the ground it dug, and lays it again as it empties. The host puts a barrow down
// and paints it from a can; the guest sees the colour, tips sand and then soil in with filled shovels,
// takes the soil back out first, and an empty shovel on the empty barrow only clangs. The host sees
// every layer, in order, with the load's model growing and shrinking.
#include "VehicleStage.h"

#include "../together/SharedIsland.h"
#include "engine/net/Network.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "items/pockets/InventorySlot.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "vehicles/Wheelbarrow.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace fm::test {
namespace {

using namespace toys;
using namespace vehicles;

constexpr int kSand = 3, kDirt = 0;

std::string heldKey() {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item =
        pockets->item(pockets->invSlots[static_cast<std::size_t>(pockets->selectedSlot)].itemNo);
    return item ? item->key : "";
}

Wheelbarrow* theBarrow() {
    for (Wheelbarrow* barrow : Scene::current().findObjectsOfType<Wheelbarrow>())
        if (barrow->isSpawned()) return barrow;
    return nullptr;
}

std::string load(const Wheelbarrow& barrow) { return fmt::format("{} {}", barrow.layers(), barrow.topDirtId.get()); }

void useOnce(const Frame& frame) { tapKey(frame, "<Mouse>/leftButton"); }

void runGuest() {
    PeerChild& me = PeerChild::get();
    CharMovement* player = joinIsland(me);
    ASSERT_TRUE(player);
    const Frame frame = [&] { me.step(); };
    ASSERT_TRUE(me.stepUntil([] { return theBarrow() != nullptr; }, 600));
    Wheelbarrow* barrow = theBarrow();
    Vehicle* vehicle = barrow->object().get<Vehicle>();
    ASSERT_TRUE(me.stepUntil([&] { return vehicle->getVariation() == 2; }, 600));
    me.report("colour", std::to_string(vehicle->getVariation()));

    // Facing the tray from its south side.
    const vec3 at = barrow->object().position();
    ASSERT_TRUE(standAt(frame, *player, at - vec3(0, 0, 1.5f), 0));
    const auto tip = [&](const std::string& shovel, int layers) {
        holdItem(shovel, 1);
        useOnce(frame);
        me.stepUntil([&] { return barrow->layers() == layers; }, 120);
        for (int i = 0; i < 20; ++i) frame();
        return load(*barrow) + " " + heldKey();
    };
    me.report("sandIn", tip("sandShovel", 1));
    me.report("soilIn", tip("soilShovel", 2));
    // The empty shovel left in hand takes the top layer: soil comes back first.
    useOnce(frame);
    me.stepUntil([&] { return barrow->layers() == 1; }, 120);
    for (int i = 0; i < 20; ++i) frame();
    me.report("firstOut", load(*barrow) + " " + heldKey());
    // A second empty shovel takes the sand out.
    holdItem("emptyShovel", 100);
    useOnce(frame);
    me.stepUntil([&] { return barrow->layers() == 0; }, 120);
    for (int i = 0; i < 20; ++i) frame();
    me.report("secondOut", load(*barrow) + " " + heldKey());
    // Empty barrow, empty shovel: a clang and nothing else.
    holdItem("emptyShovel", 100);
    useOnce(frame);
    for (int i = 0; i < 60; ++i) frame();
    me.report("refused", load(*barrow) + " " + heldKey());
    leaveIsland(me);
}

TEST(VehicleBarrow, ShovelsFillAndEmptyABarrowLastInFirstOutAndAPaintCanColoursIt) {
    FaultWatch faults;
    if (peerRole() == "guest") return runGuest();
    CharMovement* host = hostIsland();
    ASSERT_TRUE(host);
    auto& world = *WorldManager::instance();
    const ivec2 field = openFieldNearDock();
    ASSERT_NE(field, ivec2(-1));

    // The barrow, painted lagoon blue from a can.
    ASSERT_TRUE(standAt(frame, *host, groundOf(field) + vec3(0, 0, 14), 0));
    holdItem("trundleBarrow", 1);
    Vehicle* vehicle = putDownHeldVehicle(frame);
    ASSERT_TRUE(vehicle);
    Wheelbarrow* barrow = vehicle->object().get<Wheelbarrow>();
    ASSERT_TRUE(barrow);
    EXPECT_FALSE(barrow->dirtFillUp->activeSelf()) << "an empty barrow shows no load";
    holdItem("paintCanLagoon", 1);
    useOnce(frame);
    EXPECT_TRUE(stepUntil(
        frame, [&] { return vehicle->getVariation() == 2; }, 60));
    EXPECT_EQ(Inventory::instance()->invSlots[0].itemNo, -1) << "the can was used up";
    ASSERT_TRUE(standAt(frame, *host, groundOf(field) + vec3(-8, 0, 8), 0));

    PeerGroup group(frame);
    group.setSetting("PORT", std::to_string(Network::port()));
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "refused"); }, 12000));
    EXPECT_EQ(group.value("guest", "colour"), "2") << "the guest sees the paint";
    EXPECT_EQ(group.value("guest", "sandIn"), fmt::format("1 {} emptyShovel", kSand));
    EXPECT_EQ(group.value("guest", "soilIn"), fmt::format("2 {} emptyShovel", kDirt));
    EXPECT_EQ(group.value("guest", "firstOut"), fmt::format("1 {} soilShovel", kSand)) << "last in, first out";
    EXPECT_EQ(group.value("guest", "secondOut"), fmt::format("0 {} sandShovel", kSand));
    EXPECT_EQ(group.value("guest", "refused"), fmt::format("0 {} emptyShovel", kSand));
    EXPECT_EQ(barrow->layers(), 0);
    EXPECT_FALSE(barrow->dirtFillUp->activeSelf());
    EXPECT_EQ(group.wait("guest"), 0);

    // Two shovels crossing in flight can ask for an eleventh layer or one from an empty barrow: the host
    // turns both away, and an unknown ground too.
    EXPECT_FALSE(barrow->removeDirt());
    EXPECT_FALSE(barrow->insertDirt(9999));
    EXPECT_FALSE(barrow->insertDirt(-1));
    for (int i = 0; i < Wheelbarrow::maxLayers; ++i) EXPECT_TRUE(barrow->insertDirt(i % 2 ? kSand : kDirt));
    EXPECT_FALSE(barrow->insertDirt(kSand)) << "full at ten";
    EXPECT_EQ(barrow->layers(), Wheelbarrow::maxLayers);
    for (const auto& [layers, scale] : {std::pair{4, vec3(0.7f, 0.4f, 0.7f)}, std::pair{5, vec3(1, 0.5f, 1)}})
        EXPECT_LT(glm::length(Wheelbarrow::loadScale(layers) - scale), 1e-5f) << layers;
    EXPECT_TRUE(barrow->dirtFillUp->activeSelf());
    // Digging fills the shovel with the ground it dug; the filled shovel lays it back and is empty again.
    const ivec2 hole = nearestTile(field + ivec2(4, 0), [&](ivec2 t) {
        return openLand(t, 1) && world.isOnTileEmpty(t.x, t.y) && world.tileTypeMap(t.x, t.y) == TileTypes::Grass &&
               glm::length(vec2(t - field)) > 3;
    });
    ASSERT_NE(hole, ivec2(-1));
    const int ground = world.tileTypeMap(hole.x, hole.y), height = world.heightMap(hole.x, hole.y);
    const std::string filled = world.tileTypes[static_cast<std::size_t>(ground)].uniqueShovel;
    ASSERT_FALSE(filled.empty()) << "open land is a ground a shovel carries";
    ASSERT_TRUE(standWestOf(frame, *host, hole));
    holdItem("emptyShovel", 100);
    EXPECT_TRUE(swingUntil(frame, [&] { return heldKey() == filled; })) << "held " << heldKey();
    EXPECT_TRUE(stepUntil(
        frame, [&] { return world.heightMap(hole.x, hole.y) == height - 1; }, 60));
    EXPECT_TRUE(swingUntil(frame, [&] { return heldKey() == "emptyShovel"; })) << "held " << heldKey();
    EXPECT_TRUE(stepUntil(
        frame, [&] { return world.heightMap(hole.x, hole.y) == height; }, 60));
    EXPECT_EQ(world.tileTypeMap(hole.x, hole.y), ground);

    closeIsland();
}

} // namespace
} // namespace fm::test
