// What the host accepts from a client's request, entry by entry against its table: tiles and chunk
// corners on the map, real catalogue items, and indices inside the tables of residents, stalls,
// animals, board posts, map icons, wishes and emotes.
#include "player/channel/ChannelChecks.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <limits>

namespace fm::test {
namespace {

using namespace channel;

TEST(ChannelChecks, TilesAndChunkCorners) {
    struct Case {
        int x, y;
        bool tile, corner;
    };
    const int big = std::numeric_limits<int>::max(), small = std::numeric_limits<int>::min();
    // The expected values describe a map of 1000 by 1000 tiles, 0 to 999, whose chunk corners lie
    // at multiples of ten. So 995 is a tile but no corner, and -10 is a multiple of ten yet off
    // the map. The largest and smallest int must be refused too, not wrapped round into range.
    for (Case c : {Case{0, 0, true, true}, Case{990, 990, true, true}, Case{999, 999, true, false},
                   Case{995, 0, true, false}, Case{1000, 0, false, false}, Case{0, 1000, false, false},
                   Case{-10, 0, false, false}, Case{0, -1, false, false}, Case{big, 0, false, false},
                   Case{small, small, false, false}, Case{10, 340, true, true}, Case{15, 340, true, false}}) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(validTile(c.x, c.y), c.tile);
        EXPECT_EQ(validChunkCorner(c.x, c.y), c.corner);
    }
}

TEST(ChannelChecks, IndicesAgainstTableSizes) {
    struct Case {
        std::int64_t index;
        std::size_t size;
        bool valid;
    };
    // An index is valid from 0 up to size - 1: of six entries 5 is the last and 6 is one past the
    // end. An empty table has no valid index, not even 0.
    for (Case c : {Case{0, 1, true}, Case{5, 6, true}, Case{6, 6, false}, Case{-1, 6, false}, Case{0, 0, false},
                   Case{std::numeric_limits<std::int32_t>::max(), 6, false},
                   Case{std::numeric_limits<std::int32_t>::min(), 6, false}}) {
        SCOPED_TRACE(::testing::Message() << c.index << " of " << c.size);
        EXPECT_EQ(validIndex(c.index, c.size), c.valid);
    }
    // The real tables are pinned at their edges: six wish types and a hundred emotes. A table that
    // grows or shrinks fails here and needs its numbers changed.
    const ChannelTables& tables = ChannelTables::current();
    EXPECT_TRUE(validIndex(5, tables.wishTypes));
    EXPECT_FALSE(validIndex(6, tables.wishTypes));
    EXPECT_TRUE(validIndex(99, tables.emotes));
    EXPECT_FALSE(validIndex(100, tables.emotes));
}

TEST(ChannelChecks, ItemsMustBeRealCatalogueEntries) {
    FaultWatch faults;
    Scene::current().clear();
    Object* root = Scene::current().create("Managers");
    root->add<WorldManager>();
    Inventory* inventory = root->add<Inventory>();
    // One frame lets the inventory start up before its money item is read.
    Engine::frame(1.0f / 60);
    // The id is kept as a plain number because it is asked about again after the scene, and the
    // inventory with it, has been cleared.
    const int money = inventory->moneyItem;
    ASSERT_GE(money, 0);
    EXPECT_TRUE(validItem(money));
    // catalogueRows is the first id past the end; the last one lies far beyond it.
    for (int id : {-1, -5, Inventory::catalogueRows, 1 << 30}) EXPECT_FALSE(validItem(id)) << id;
    Scene::current().clear();
    EXPECT_FALSE(validItem(money)) << "no catalogue, nothing is an item";
}

} // namespace
} // namespace fm::test
