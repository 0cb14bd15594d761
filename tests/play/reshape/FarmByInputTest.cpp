// A guest farms on the host's island by real input: it tills grass with the hoe, sows seeds from its
// quick bar, waters the sown tile with the can, refills the can at a pond and picks a ripe tomato plant
// by the interact button, and every step shows alike on the host. Picking requests for tiles off the map
// or for plants that are not ripe change nothing on the host.
#include "ReshapeStage.h"

#include "../together/SharedIsland.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "interaction/CharInteract.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

std::string tileText(ivec2 t) {
    const auto& w = *WorldManager::instance();
    return fmt::format("{} {} {}", w.tileTypeMap(t.x, t.y), w.onTileMap(t.x, t.y), w.onTileStatusMap(t.x, t.y));
}

int carried(const char* key) {
    Inventory& pockets = *Inventory::instance();
    int n = 0;
    for (const auto& slot : pockets.invSlots)
        if (slot.itemNo == pockets.idOfKey(key)) n += slot.stack;
    return n;
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    const ivec2 plot = settingTile("PLOT");
    const ivec2 ripe = settingTile("RIPE");
    const ivec2 pond = settingTile("POND");
    const int sown = ObjectTables::objectId("sunpodCrop");

    ASSERT_TRUE(guest.standAt(plot));
    holdItem("roughHoe");
    me.report("tilled", yes(swingUntil(frame, [&] {
                  return w.tileTypeMap(plot.x, plot.y) == 7 || w.tileTypeMap(plot.x, plot.y) == 8;
              })));
    holdItem("sunpodSeeds", 5);
    pressUse(frame);
    me.report("sown", yes(me.stepUntil([&] { return w.onTileMap(plot.x, plot.y) == sown; }, 240)));
    me.report("seedsLeft", std::to_string(heldStack()));
    holdItem("wateringCan", 10);
    me.report("watered", yes(swingUntil(frame, [&] { return w.tileTypeMap(plot.x, plot.y) == 8; })));
    me.report("canAfterWatering", std::to_string(heldStack()));

    // Requests the host must refuse: off the map, and a plant that is not ripe yet.
    interact.CmdHarvestOnTile(-1, 4, false);
    interact.CmdHarvestOnTile(1000, plot.y, true);
    interact.CmdHarvestOnTile(plot.x, plot.y, false);

    ASSERT_TRUE(guest.standAt(pond));
    swingUntil(
        frame, [&] { return heldStack() > 15; }, 400);
    me.report("canRefilled", std::to_string(heldStack()));

    ASSERT_TRUE(guest.standAt(ripe));
    holdItem("roughHoe");
    const int before = w.onTileStatusMap(ripe.x, ripe.y);
    Input::simulate("<Keyboard>/f", 1);
    const bool picked = me.stepUntil([&] { return w.onTileStatusMap(ripe.x, ripe.y) < before; }, 300);
    Input::simulate("<Keyboard>/f", 0);
    // The picking lies on the plant's tile: a step closer brings it under the hands, and the button
    // gathers it.
    stepForward(frame, player, 0.6f);
    Input::simulate("<Keyboard>/f", 1);
    me.stepUntil([&] { return carried("blushTomato") >= 3; }, 600);
    Input::simulate("<Keyboard>/f", 0);
    me.report("picked", yes(picked));
    me.report("tomatoes", std::to_string(carried("blushTomato")));
    std::string lying;
    for (DroppedItem* d : Scene::current().findObjectsOfType<DroppedItem>()) {
        const vec3 p = d->object().position();
        const bool open = d->collider() && d->collider()->enabled();
        lying += fmt::format("[{} x{} at {:.2f} {:.2f} {:.2f} {}]", d->myItemId.get(), d->stackAmount.get(), p.x, p.y,
                             p.z, open ? "pickable" : "closed");
    }
    const vec3 me3 = player.object().position();
    lying +=
        fmt::format(" player {:.2f} {:.2f} {:.2f} ripe {} {}{}{}", me3.x, me3.y, me3.z, ripe.x, ripe.y,
                    Inventory::instance()->CanMoveCharacter() ? "" : " held still",
                    player.get<CharPickUp>() && player.get<CharPickUp>()->droppedItemInFront() ? " drop ahead" : "");
    me.report("dropsLying", lying);

    guest.reportLocks();
    me.report("plot", tileText(plot));
    me.report("ripe", tileText(ripe));
}

/// Open level water beside level land to stand on, for refilling.
ivec2 pondWithRoomWest(ivec2 from) {
    const auto& w = *WorldManager::instance();
    return findTile(from, [&](ivec2 t) {
        const ivec2 stand = t - ivec2(1, 0);
        return w.waterMap(t.x, t.y) && w.heightMap(t.x, t.y) < 1 && w.onTileMap(t.x, t.y) == -1 &&
               !w.waterMap(stand.x, stand.y) && w.heightMap(stand.x, stand.y) == 1 &&
               w.onTileMap(stand.x, stand.y) == -1 && w.onTileMap(stand.x - 1, stand.y) == -1;
    });
}

TEST(FarmByInput, AGuestTillsSowsWatersRefillsAndPicksAndTheHostSeesEachStep) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    auto& w = *WorldManager::instance();
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 plot = grassWithRoomWest(dock);
    const ivec2 ripe = grassWithRoomWest(plot + ivec2(0, 6), {plot});
    const ivec2 pond = pondWithRoomWest(dock);
    ASSERT_NE(plot, ivec2(-1));
    ASSERT_NE(pond, ivec2(-1));
    // A tomato plant at its last stage, set down as a stage: picking it is what the guest does.
    const int tomato = ObjectTables::objectId("blushTomatoCrop");
    ASSERT_GE(tomato, 0);
    const int last = w.allObjectSettings[static_cast<std::size_t>(tomato)].growthStages - 1;
    w.tileTypeMap(ripe.x, ripe.y) = 8;
    w.onTileMap(ripe.x, ripe.y) = tomato;
    w.onTileStatusMap(ripe.x, ripe.y) = last;
    w.onTileChunkHasChanged(ripe.x, ripe.y);
    w.tileTypeChunkHasChanged(ripe.x, ripe.y);

    PeerGroup group(frame);
    startGuest(group, {{"PLOT", plot}, {"RIPE", ripe}, {"POND", pond}});
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 14000));
    EXPECT_EQ(group.value("guest", "tilled"), "yes");
    EXPECT_EQ(group.value("guest", "sown"), "yes");
    EXPECT_EQ(group.value("guest", "seedsLeft"), "4");
    EXPECT_EQ(group.value("guest", "watered"), "yes");
    EXPECT_EQ(group.value("guest", "canAfterWatering"), "5") << "one pour of the can";
    EXPECT_EQ(group.value("guest", "canRefilled"), "20") << "the pond fills the can to the brim";
    EXPECT_EQ(group.value("guest", "picked"), "yes");
    EXPECT_EQ(group.value("guest", "tomatoes"), "3")
        << "three tomatoes fall from the plant; drops lying " << group.value("guest", "dropsLying");
    // The host holds what the guest saw: wet tilled ground under a sown crop at its first stage, and the
    // picked plant two stages back, still standing to bear again.
    EXPECT_EQ(w.tileTypeMap(plot.x, plot.y), 8);
    EXPECT_EQ(w.onTileMap(plot.x, plot.y), ObjectTables::objectId("sunpodCrop"));
    EXPECT_EQ(w.onTileStatusMap(plot.x, plot.y), 0) << "the early pick was refused";
    EXPECT_EQ(w.onTileMap(ripe.x, ripe.y), tomato);
    EXPECT_EQ(w.onTileStatusMap(ripe.x, ripe.y), last - 2);
    for (const auto& [name, t] : {std::pair{"plot", plot}, {"ripe", ripe}})
        EXPECT_EQ(group.value("guest", name), tileText(t)) << name;
    EXPECT_EQ(group.value("guest", "locks"), "0");
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
