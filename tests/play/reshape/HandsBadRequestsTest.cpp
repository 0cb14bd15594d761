// Every request a player sends about a tile, with a tile off the map, an id no table holds or an object
// of the wrong kind: the host changes nothing on the map and sends nobody any call. The requests come
// from the host's own player, which runs the same host bodies as a guest's requests; the player holds a
// hoe beside open grass, so a good request would be carried out (the last check shows it is).
#include "WorkStage.h"

#include "engine/net/CallCount.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharInteract.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace fm::test {
namespace {

// One refused request as a row of the table: a label, a call that sends it, and how many network
// calls it may cost. A new bad request needs only a new row, since the loop in the test checks
// every row alike.
struct Row {
    // Shown through SCOPED_TRACE when a check fails, so it should tell the row apart from its
    // neighbours.
    const char* what;
    // Run once, inside the loop and not while the table is built. The lambdas capture by
    // reference, so the locals they use must outlive the table.
    std::function<void()> send;
    /// Calls the request may still make: standing up announces the pose whatever the seat's tile.
    std::uint64_t calls = 0;
};

// Sets up a world where a good request would work, takes one baseline of it, sends each bad
// request in turn and compares after each. It ends with a request that must succeed, which shows
// that the refusals came from the arguments and not from a player who could do nothing.
TEST(HandsBadRequests, NoTileRequestWithABadTileIdOrKindChangesOrSendsAnything) {
    // Declared before the stage, so it is destroyed after it and still exists while the stage is
    // torn down.
    FaultWatch faults;
    WorkStage stage;
    ASSERT_TRUE(stage.ready());
    auto& w = *WorldManager::instance();
    // A wooden object is picked because several rows need a real, occupied tile that is the wrong
    // kind for the request or for the hoe.
    const ivec2 tree = objectWithRoomWest(stage.dock(), [&](int id) { return w.allObjectSettings[id].isWood; });
    const ivec2 grass = grassWithRoomWest(stage.dock());
    // Both finders give (-1, -1) when nothing fits. Going on with that would turn the rows meant
    // for good tiles into off-the-map ones, so the test stops here.
    ASSERT_NE(tree, ivec2(-1));
    ASSERT_NE(grass, ivec2(-1));
    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), grass));
    // The hoe has to stay in the hand to the end: the last request relies on it, and rows such as
    // felling the tree or spawning the axe count on the player holding nothing else.
    holdItem("roughHoe");
    stage.game().step(3);

    CharInteract& me = *CharInteract::local();
    CharPickUp& hands = *stage.player().object().get<CharPickUp>();
    CharMovement& body = stage.player();
    const Inventory& catalogue = *Inventory::instance();
    const int treeId = w.onTileMap(tree.x, tree.y);
    const int bridge = ObjectTables::objectId("plankBridge");
    const int multi = ObjectTables::objectId("mesaStack");
    const int hoe = catalogue.idOfKey("roughHoe"), axe = catalogue.idOfKey("roughAxe");
    // Short names for the two good tiles. Many rows pair one good coordinate with one bad one, as
    // in (1000, gy), so that a check of x alone or y alone cannot pass them all.
    const int g = grass.x, gy = grass.y, t = tree.x, ty = tree.y;
    // A locked gate well out of the player's reach.
    const ivec2 locked = grass + ivec2(0, 12);
    // Written straight into the grid before the baseline is taken, so the gate counts as part of
    // the unchanged map.
    w.onTileMap(locked.x, locked.y) = ObjectTables::objectId("dungeonGate");
    w.onTileStatusMap(locked.x, locked.y) = 0;
    // A large object, whose rotation names its footprint.
    const ivec2 large = grass + ivec2(0, -12);
    // Placed with rotation 1, also before the baseline. The row that asks for rotation 2 therefore
    // asks for a real change, in a value that is in range.
    w.allObjectSettings[static_cast<std::size_t>(multi)].placeMultiTiledObject(large.x, large.y, 1);
    // Every ordered comparison with NaN is false, so a test such as x < low || x > high would let
    // it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A real position, so that in the rows using it the item, the seat or the tile is what is
    // wrong.
    const vec3 here = body.object().position();

    // Neighbouring rows often differ in one argument, so each reaches a different check: the large
    // object is sent with rotation 9, then with a good rotation but not held, then at 999, 999.
    // Keep the other arguments good when adding a row, or an earlier check may refuse it and hide
    // the one meant.
    const std::vector<Row> rows = {
        {"ground off the map", [&] { me.CmdChangeTileType(7, -1, 3); }},
        {"ground past the far edge", [&] { me.CmdChangeTileType(7, 1000, gy); }},
        {"unknown ground type", [&] { me.CmdChangeTileType(99999, g, gy); }},
        {"negative ground type", [&] { me.CmdChangeTileType(-5, g, gy); }},
        {"ground under a tree the hoe cannot work", [&] { me.CmdChangeTileType(7, t, ty); }},
        {"object off the map", [&] { me.CmdChangeOnTile(-1, -4, 2); }},
        {"unknown object", [&] { me.CmdChangeOnTile(123456, g, gy); }},
        {"felling a tree with a hoe", [&] { me.CmdChangeOnTile(-1, t, ty); }},
        {"height off the map", [&] { me.CmdChangeTileHeight(-1, 0, 2000, 2); }},
        {"height step too large", [&] { me.CmdChangeTileHeight(50, 1, g, gy); }},
        {"raise with an unknown ground", [&] { me.CmdChangeTileHeight(1, 99999, g, gy); }},
        {"single object placed as a large one", [&] { me.CmdPlaceMultiTiledObject(treeId, g, gy, 1); }},
        {"large object with a bad rotation", [&] { me.CmdPlaceMultiTiledObject(multi, g, gy, 9); }},
        {"unknown large object", [&] { me.CmdPlaceMultiTiledObject(-7, g, gy, 1); }},
        {"large object not held", [&] { me.CmdPlaceMultiTiledObject(multi, g, gy, 1); }},
        {"large object off the map", [&] { me.CmdPlaceMultiTiledObject(multi, 999, 999, 1); }},
        {"bridge that is no bridge", [&] { me.CmdPlaceBridgeTileObject(multi, g, gy, 1, 4); }},
        {"bridge far too long", [&] { me.CmdPlaceBridgeTileObject(bridge, g, gy, 1, 40); }},
        {"bridge with no direction", [&] { me.CmdPlaceBridgeTileObject(bridge, g, gy, 0, 4); }},
        {"bridge off the map", [&] { me.CmdPlaceBridgeTileObject(bridge, -20, gy, 4, 4); }},
        {"status on bare ground", [&] { me.CmdGiveStatus(5, g, gy); }},
        {"status off the map", [&] { me.CmdGiveStatus(5, -3, 4); }},
        {"status beyond every table", [&] { me.CmdGiveStatus(1 << 30, t, ty); }},
        {"status for an object that keeps no item", [&] { me.CmdGiveStatus(hoe, t, ty); }},
        {"rotation out of range", [&] { me.CmdSetRotation(t, ty, 77); }},
        {"rotation of a tree the map does not turn", [&] { me.CmdSetRotation(t, ty, 2); }},
        {"rotation of a large object", [&] { me.CmdSetRotation(large.x, large.y, 2); }},
        {"rotation off the map", [&] { me.CmdSetRotation(5000, ty, 1); }},
        {"opening a tree", [&] { me.CmdOpenClose(t, ty); }},
        {"opening off the map", [&] { me.CmdOpenClose(-1, -1); }},
        {"unlocking a tree", [&] { me.CmdFillFood(t, ty); }},
        {"unlocking off the map", [&] { me.CmdFillFood(-1, 3); }},
        {"opening a locked gate by hand", [&] { me.CmdOpenClose(locked.x, locked.y); }},
        {"unlocking a gate out of reach", [&] { me.CmdFillFood(locked.x, locked.y); }},
        {"picking up a tree", [&] { me.CmdPickUpOnTile(t, ty); }},
        {"picking up off the map", [&] { me.CmdPickUpOnTile(1000, 1000); }},
        {"harvesting a tree by hitting", [&] { me.CmdHarvestOnTileDeath(t, ty); }},
        {"harvesting by hitting off the map", [&] { me.CmdHarvestOnTileDeath(-2, 0); }},
        {"picking a tree by hand", [&] { me.CmdHarvestOnTile(t, ty, false); }},
        {"picking off the map", [&] { me.CmdHarvestOnTile(0, -8, true); }},
        {"deposit of an unknown item", [&] { me.CmdDepositItem(99999, t, ty); }},
        {"deposit into a tree", [&] { me.CmdDepositItem(hoe, t, ty); }},
        {"deposit off the map", [&] { me.CmdDepositItem(hoe, -1, gy); }},
        {"feed for a silo on grass", [&] { me.CmdAddToSilo(g, gy); }},
        {"feed for a silo off the map", [&] { me.CmdAddToSilo(g, 1200); }},
        {"spawn of an unknown item", [&] { me.CmdSpawnPlaceable(here, 99999); }},
        {"spawn of an item not held", [&] { me.CmdSpawnPlaceable(here, axe); }},
        {"spawn at no place", [&] { me.CmdSpawnPlaceable(vec3(nan, 0, 0), hoe); }},
        {"item into an object off the map", [&] { me.CmdPlaceItemInToTileObject(0, -1, gy); }},
        {"item into a tree that takes none", [&] { me.CmdPlaceItemInToTileObject(0, t, ty); }},
        {"item into bare ground", [&] { me.CmdPlaceItemInToTileObject(hoe, g, gy); }},
        {"aim off the map", [&] { me.CmdCurrentlyAttackingPos(-9, 4000); }},
        {"chest opened off the map", [&] { hands.CmdOpenChest(-1, 5); }},
        {"chest slot changed off the map", [&] { hands.CmdChangeOneInChest(2000, gy, 0, hoe, 1, -1, 0); }},
        {"chest slot out of range", [&] { hands.CmdChangeOneInChest(t, ty, 99, hoe, 1, -1, 0); }},
        {"chest slot given an unknown item", [&] { hands.CmdChangeOneInChest(t, ty, 0, 99999, 1, -1, 0); }},
        {"chest for crafting off the map", [&] { hands.CmdRequestChestForCrafting(g, -6); }},
        {"chest draw of an unknown item", [&] { hands.CmdTakeItemsFromChestInChest(99999, 1, g, gy, -1, -1); }},
        {"chest draw off the map", [&] { hands.CmdTakeItemsFromChestInChest(hoe, 1, -5, gy, -1, -1); }},
        {"seat off the map", [&] { hands.CmdSitDown(1, -1, -1, here, -1, -1); }},
        {"seat point that is none", [&] { hands.CmdSitDown(7, t, ty, here, -1, -1); }},
        {"seat on a tree", [&] { hands.CmdSitDown(1, t, ty, here, -1, -1); }},
        {"seat in a house that is nowhere", [&] { hands.CmdSitDown(1, t, ty, here, 5000, 5000); }},
        {"standing up from off the map", [&] { hands.CmdGetUp(2, 1000, -1); }, 1},
        {"chest closed off the map", [&] { body.CmdCloseChest(-1, 0); }},
        {"quick growth off the map", [&] { body.CmdUseInstaGrow(1000, 0); }},
        {"quick growth on bare ground", [&] { body.CmdUseInstaGrow(g, gy); }},
        {"rotation asked off the map", [&] { body.CmdRequestTileRotation(-1, 999); }},
        {"status asked off the map", [&] { body.CmdRequestOnTileStatus(0, 1000); }},
        {"chunk asked off the map", [&] { body.CmdRequestMapChunk(1000, 0); }},
        {"chunk asked between chunks", [&] { body.CmdRequestMapChunk(15, 20); }},
        {"items on top asked off the map", [&] { body.CmdRequestItemOnTopForChunk(-10, 0); }},
        {"fish for a pond off the map", [&] { body.CmdPlaceFishInPond(hoe, -1, -1); }},
        {"drop of an unknown item", [&] { body.CmdDropItem(99999, 1, here, here); }},
    };

    // Counts networked objects in the scene, which catches a request that spawns something without
    // touching a tile.
    const auto spawned = [] { return Scene::current().findObjectsOfType<NetworkIdentity>().size(); };
    // Taken once and never refreshed. If a row does change the map, the rows after it fail too, so
    // the first label reported is the one to look at.
    const std::uint64_t map = mapPrint();
    const vec2 aim = me.currentlyAttackingPos.get();
    const std::size_t objects = spawned();
    // The number of tile locks held before any request; a refused request must not leave one
    // behind.
    const std::size_t locks = w.clientLock.size();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Read afresh for each row, because the counter keeps running and the steps between rows
        // may send calls of their own.
        const std::uint64_t before = net::callsSent();
        row.send();
        // Compared before the game steps, so only calls made inside the request count. For
        // standing up, a counter going from 40 to 41 gives 1, which matches its row; any other row
        // must give 0.
        EXPECT_EQ(net::callsSent() - before, row.calls);
        // Gives work put off to the next step a chance to show before the map and the objects are
        // compared.
        stage.game().step();
        EXPECT_EQ(mapPrint(), map);
        EXPECT_EQ(spawned(), objects);
    }
    // Checked once after all rows, so a failure here does not name the row that moved the aim.
    EXPECT_EQ(me.currentlyAttackingPos.get(), aim);
    EXPECT_EQ(w.clientLock.size(), locks);

    // The same player, the same hoe, a good request: it is carried out and told to every peer.
    const std::uint64_t before = net::callsSent();
    // The same ground type as in the first rows, now on the grass tile beside the player.
    me.CmdChangeTileType(7, g, gy);
    EXPECT_GT(net::callsSent(), before);
    stage.game().step(2);
    // Also proves that the print notices a single changed tile; without that, the equal prints in
    // the loop would mean little.
    EXPECT_NE(mapPrint(), map);
}

} // namespace
} // namespace fm::test
