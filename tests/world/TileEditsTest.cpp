// The tile edits as every peer applies them: a call that names a tile off the map, an id no table
// holds or an object of the wrong kind leaves every layer as it was.
#include "WorldFixture.h"
#include "world/objects/ObjectTables.h"

#include <functional>
#include <vector>

namespace fm::test {
namespace {

/// A fingerprint of every layer a tile edit may write.
std::uint64_t layersPrint(const WorldManager& w) {
    // The multiply after each xor makes the print depend on where a value stands as well as on
    // what it is, so swapping two different cells gives another result. Overflow is expected, and
    // unsigned arithmetic wraps.
    std::uint64_t h = 1469598103934665603ull;
    const auto fold = [&](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    constexpr int cells = WorldManager::mapSize * WorldManager::mapSize;
    // Cells may hold -1, so each passes through an unsigned 32-bit value first: -1 folds as
    // 4294967295 instead of being widened to 64 set bits.
    for (const Grid<std::int32_t>* layer :
         {&w.heightMap, &w.tileTypeMap, &w.tileTypeStatusMap, &w.onTileMap, &w.onTileStatusMap, &w.rotationMap})
        for (int i = 0; i < cells; ++i) fold(static_cast<std::uint32_t>(layer->data()[i]));
    for (int i = 0; i < cells; ++i) fold(w.waterMap.data()[i]);
    return h;
}

TEST_F(WorldTest, TileEditsLeaveTheLayersAloneForTilesIdsAndKindsTheyCannotTake) {
    const int rock = ObjectTables::objectId("greyBoulder");
    const int mesa = ObjectTables::objectId("mesaStack");
    ASSERT_GE(rock, 0);
    ASSERT_GE(mesa, 0);
    // The rock at (10, 10) is the target for rows that need an object of the wrong kind, while (5,
    // 5) stays as the fixture left it for the bare-ground rows. The rock must stand before the
    // first print is taken, or placing it would count as a change.
    world->onTileMap(10, 10) = rock;
    world->onTileStatusMap(10, 10) = -1;
    WorldManager& w = *world;

    struct Row {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Row> rows = {
        {"ground no row describes", [&] { w.updateTileType(99999, 5, 5); }},
        {"ground off the map", [&] { w.updateTileType(1, -1, 5); }},
        {"height off the map", [&] { w.updateTileHeight(1, 1000, 5); }},
        {"object no table holds", [&] { w.updateOnTileObject(123456, 5, 5); }},
        {"object off the map", [&] { w.updateOnTileObject(-1, 5, -3); }},
        {"a stale copy naming an unknown object", [&] { w.updateOnTileObjectForDesync(99999, 2, 5, 5); }},
        {"a quiet change to an unknown object", [&] { w.changeOnTileObjectNoDrop(99999, 5, 5); }},
        {"water off the map", [&] { w.fillWithWater(-1, -1); }},
        {"status off the map", [&] { w.giveOnTileStatus(3, 1000, 1000, -1, -1); }},
        {"rotation out of range", [&] { w.setRotation(5, 5, 9); }},
        {"rotation answer off the map", [&] { w.takeRotationForTile(-4, 3, 1); }},
        {"a growth stage for a rock", [&] { w.harvestObject(2, 10, 10, false); }},
        {"a harvest of bare ground", [&] { w.harvestObject(-1, 5, 5, false); }},
        {"a seat taken on a rock", [&] { w.sitDown(1, 10, 10, -1, -1); }},
        {"a seat freed on a rock", [&] { w.getUp(2, 10, 10, -1, -1); }},
        {"a gate opened on bare ground", [&] { w.openCloseTile(5, 5, 1); }},
        {"a deposit into a rock", [&] { w.depositItemIntoChanger(3, 10, 10, -1, -1); }},
        {"an eject from a rock", [&] { w.ejectItemFromChanger(10, 10, -1, -1); }},
        {"a large object over the map's edge", [&] { w.placeMultiTiledObject(mesa, 999, 999, 1); }},
        {"a large object with no rotation", [&] { w.placeMultiTiledObject(mesa, 20, 20, 0); }},
        {"a large object taken from where it is not", [&] { w.removeMultiTiledObject(mesa, 10, 10, 1); }},
    };
    // One print serves the whole table, so a row that did write would fail its own check and
    // probably those after it; the first row named in the failures is the one to look at.
    const std::uint64_t before = layersPrint(w);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.apply();
        EXPECT_EQ(layersPrint(w), before);
    }
    // The same handlers with values they can take do change the layers.
    w.updateTileType(1, 5, 5);
    // The same call is turned down on bare ground in the table; on the rock it empties the tile,
    // taking it from the rock's id to -1.
    w.harvestObject(-1, 10, 10, false);
    // Either edit would satisfy this check, so the next one pins down the harvest by itself.
    EXPECT_NE(layersPrint(w), before);
    EXPECT_EQ(w.onTileMap(10, 10), -1);
}

} // namespace
} // namespace fm::test
