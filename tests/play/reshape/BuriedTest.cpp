// Buried things on the host's island: a scoop of soil buries a lone item and a shovel digs up what was
// buried, by real input; an unrecorded mound makes a find; two records on one tile come up one at a
// time; buried bloom meal grows the melons around it giant overnight; the records survive a save; and
// water runs into a dug channel.
#include "WorkStage.h"

#include "engine/assets/JsonFields.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"
#include "world/edits/TileEdits.h"
#include "world/grid/BuriedManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fm::test {
namespace {

class BuriedStage {
public:
    BuriedStage() { dock = GenerateMap::instance()->landmarks.startingDockPosition; }
    WorldManager& w() { return *WorldManager::instance(); }
    BuriedManager& buried() { return *BuriedManager::manage; }
    int item(const char* key) { return Inventory::instance()->idOfKey(key); }
    void mound(ivec2 t) {
        w().onTileMap(t.x, t.y) = edits::kBuriedMound;
        w().onTileChunkHasChanged(t.x, t.y);
        w().refreshAllChunksInUse(t.x, t.y);
    }
    Frame frame = [this] { stage.game().step(); };

    FaultWatch faults;
    WorkStage stage;
    ivec2 dock{0};
};

TEST(Buried, AShovelDigsUpWhatWasBuriedOneRecordAtATime) {
    BuriedStage s;
    ASSERT_TRUE(s.stage.ready());
    const ivec2 spot = grassWithRoomWest(s.dock);
    ASSERT_NE(spot, ivec2(-1));
    // Two records on one tile: the first dig brings up the first, the second stays for a later mound.
    s.buried().buryNewItem(s.item("oldPocketWatch"), 1, spot.x, spot.y);
    s.buried().buryNewItem(s.item("coins"), 3, spot.x, spot.y);
    s.mound(spot);
    ASSERT_TRUE(standWestOf(s.frame, s.stage.player(), spot));
    holdItem("emptyShovel");
    EXPECT_TRUE(swingUntil(s.frame, [&] { return s.w().onTileMap(spot.x, spot.y) != edits::kBuriedMound; }));
    EXPECT_TRUE(stepUntil(
        s.frame, [&] { return amountLyingOn(spot, s.item("oldPocketWatch")) == 1; }, 120));
    EXPECT_EQ(amountLyingOn(spot, s.item("coins")), 0);
    EXPECT_EQ(s.w().onTileMap(spot.x, spot.y), -1);
    ASSERT_EQ(s.buried().allBuriedItems.size(), 1u);
    EXPECT_EQ(s.buried().allBuriedItems[0].itemId, s.item("coins"));
    EXPECT_NE(s.buried().checkIfBuriedItem(spot.x, spot.y), nullptr);
    // Something set down over the second record and broken again leaves a mound, which gives the coins.
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(ObjectTables::objectId("lostWheelieBin"), spot.x, spot.y);
    s.stage.game().step(3);
    holdItem("roughAxe");
    EXPECT_TRUE(swingUntil(
        s.frame, [&] { return s.w().onTileMap(spot.x, spot.y) != ObjectTables::objectId("lostWheelieBin"); }, 3000));
    EXPECT_EQ(s.w().onTileMap(spot.x, spot.y), edits::kBuriedMound);
    // The bin's own contents may have spilled coins already.
    const int coinsBefore = amountLyingOn(spot, s.item("coins"));
    holdItem("emptyShovel");
    EXPECT_TRUE(swingUntil(s.frame, [&] { return s.w().onTileMap(spot.x, spot.y) != edits::kBuriedMound; }));
    EXPECT_TRUE(stepUntil(
        s.frame, [&] { return amountLyingOn(spot, s.item("coins")) == coinsBefore + 3; }, 120));
    EXPECT_TRUE(s.buried().allBuriedItems.empty());
}

TEST(Buried, AScoopOfSoilOverALoneItemBuriesItAndTheShovelBringsItBack) {
    BuriedStage s;
    ASSERT_TRUE(s.stage.ready());
    const ivec2 spot = grassWithRoomWest(s.dock + ivec2(0, -4));
    ASSERT_NE(spot, ivec2(-1));
    const int key = s.item("tidewornKey");
    const float ground = static_cast<float>(s.w().heightMap(spot.x, spot.y));
    const vec3 centre(2.0f * spot.x, ground, 2.0f * spot.y);
    NetworkMapSharer::Instance->spawnAServerDrop(key, 1, centre, nullptr, true, -1);
    s.stage.game().step(2);
    // The drop looks for a clear spot of its own; it is set down on the tile's centre.
    ASSERT_FALSE(s.w().itemsOnGround.empty());
    DroppedItem& drop = *s.w().itemsOnGround.back();
    drop.desiredPos = centre;
    drop.object().setPosition(centre);
    ASSERT_TRUE(stepUntil(
        s.frame, [&] { return amountLyingOn(spot, key) == 1; }, 120));
    ASSERT_TRUE(standWestOf(s.frame, s.stage.player(), spot));
    const int height = s.w().heightMap(spot.x, spot.y);
    holdItem("soilScoop");
    EXPECT_TRUE(swingUntil(s.frame, [&] { return s.w().onTileMap(spot.x, spot.y) == edits::kBuriedMound; }));
    EXPECT_EQ(s.w().heightMap(spot.x, spot.y), height + 1);
    EXPECT_TRUE(stepUntil(
        s.frame, [&] { return amountLyingOn(spot, key) == 0; }, 60))
        << "the key went under";
    ASSERT_NE(s.buried().checkIfBuriedItem(spot.x, spot.y), nullptr);
    holdItem("emptyShovel");
    EXPECT_TRUE(swingUntil(s.frame, [&] { return s.w().onTileMap(spot.x, spot.y) != edits::kBuriedMound; }));
    EXPECT_TRUE(stepUntil(
        s.frame, [&] { return amountLyingOn(spot, key) == 1; }, 120));
    EXPECT_EQ(s.buried().checkIfBuriedItem(spot.x, spot.y), nullptr);
}

TEST(Buried, AnUnrecordedMoundAlwaysMakesAFindAndOnTheVisitingIslandAChest) {
    BuriedStage s;
    ASSERT_TRUE(s.stage.ready());
    BuriedManager& b = s.buried();
    const ivec2 t = findTile(s.dock + ivec2(4, 4), [&](ivec2 p) {
        return s.w().onTileMap(p.x, p.y) == -1 && s.w().heightMap(p.x, p.y) >= 1 && !s.w().waterMap(p.x, p.y);
    });
    // On the island: an item handed back, or an object (barrel, bin) or a lump of amber to carry a frame later.
    const auto carryables = [] { return Scene::current().findObjectsOfType<PickUpAndCarry>().size(); };
    for (int n = 0; n < 40; ++n) {
        const std::size_t carriedBefore = carryables();
        s.w().onTileMap(t.x, t.y) = -1;
        std::optional<BuriedItem> found = b.createARandomItemWhenNotFound(t.x, t.y, kNoConnection);
        s.stage.game().step(3);
        if (found) {
            EXPECT_TRUE(Inventory::instance()->isRealItem(found->itemId));
            EXPECT_GE(found->stackedAmount, 1);
            EXPECT_EQ(found->xPos, t.x);
        } else {
            const int id = s.w().onTileMap(t.x, t.y);
            EXPECT_TRUE(id == ObjectTables::objectId("toolBarrel") || id == ObjectTables::objectId("lostWheelieBin") ||
                        carryables() > carriedBefore)
                << "an empty find, tile holds " << id;
        }
        EXPECT_TRUE(b.allBuriedItems.empty()) << "a find is never listed";
    }
    // Away from home every unrecorded mound turns into a chest, shut.
    auto& clock = *RealWorldTimeLight::time;
    clock.offIsland.set(true);
    for (int n = 0; n < 6; ++n) {
        s.w().onTileMap(t.x, t.y) = -1;
        EXPECT_FALSE(b.createARandomItemWhenNotFound(t.x, t.y, kNoConnection));
        s.stage.game().step(3);
        const int id = s.w().onTileMap(t.x, t.y);
        EXPECT_TRUE(id == ObjectTables::objectId("reefChest") || id == ObjectTables::objectId("forestChest")) << id;
        EXPECT_EQ(s.w().onTileStatusMap(t.x, t.y), 0);
    }
    clock.offIsland.set(false);
}

TEST(Buried, BloomMealGrowsTheMelonsAroundItGiantAndIsUsedUp) {
    BuriedStage s;
    ASSERT_TRUE(s.stage.ready());
    BuriedManager& b = s.buried();
    const ivec2 c = findTile(s.dock + ivec2(6, 0), [&](ivec2 p) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (s.w().onTileMap(p.x + dx, p.y + dy) != -1 || s.w().heightMap(p.x + dx, p.y + dy) < 1) return false;
        return true;
    });
    const int melon = ObjectTables::objectId("brinemelonCrop");
    const int giant = ObjectTables::objectId("giantBrinemelon");
    s.w().onTileMap(c.x + 2, c.y - 2) = melon;
    s.w().onTileMap(c.x - 1, c.y + 1) = melon;
    s.w().onTileMap(c.x + 3, c.y) = melon; // three tiles away: out of reach
    s.mound(c);
    b.buryNewItem(s.item("bloomMeal"), 1, c.x, c.y);
    const ivec2 lonely = c + ivec2(40, 0);
    b.buryNewItem(s.item("bloomMeal"), 1, lonely.x, lonely.y);
    b.CheckAllBuriedItemsToGrowGiantTree();
    s.stage.game().step(3);
    EXPECT_EQ(s.w().onTileMap(c.x + 2, c.y - 2), giant);
    EXPECT_EQ(s.w().onTileMap(c.x - 1, c.y + 1), giant);
    EXPECT_EQ(s.w().onTileMap(c.x + 3, c.y), melon);
    EXPECT_EQ(s.w().onTileMap(c.x, c.y), -1);
    // The fertiliser with nothing to grow stays buried for another night.
    ASSERT_EQ(b.allBuriedItems.size(), 1u);
    EXPECT_TRUE(b.allBuriedItems[0].matches(lonely.x, lonely.y));
}

TEST(Buried, SavedRecordsComeBackInOrderAndDamagedOnesAreSkipped) {
    BuriedStage s;
    ASSERT_TRUE(s.stage.ready());
    BuriedManager& b = s.buried();
    b.buryNewItem(s.item("coins"), 2, 10, 20);
    b.buryNewItem(s.item("pebble"), 1, 11, 20);
    b.buryNewItem(s.item("oldPocketWatch"), 1, 10, 20);
    BuriedSave saved;
    saved.saveBuriedItems();
    const Json json = toJson(saved);
    const std::vector<BuriedItem> expected = b.allBuriedItems;
    b.allBuriedItems.clear();
    BuriedSave loaded;
    fromJson(json, loaded, "test", "buried");
    loaded.buriedByPlayer.push_back(BuriedItem(99999, 1, 5, 5));              // no such item
    loaded.buriedByPlayer.push_back(BuriedItem(s.item("coins"), 1, 1000, 5)); // off the map
    loaded.loadBuriedItems();
    EXPECT_EQ(b.allBuriedItems, expected);
}

TEST(Buried, OnlyAnObjectThatGivesItselfBackNeverLeavesAMound) {
    BuriedStage s;
    ASSERT_TRUE(s.stage.ready());
    BuriedManager& b = s.buried();
    const ivec2 t = s.dock + ivec2(3, 3);
    const int saved = s.w().onTileMap(t.x, t.y);
    const auto moundsOf = [&](const char* key) {
        s.w().onTileMap(t.x, t.y) = ObjectTables::objectId(key);
        int mounds = 0;
        for (int n = 0; n < 900; ++n) mounds += b.checkIfShouldTurnIntoBuriedItem(t.x, t.y);
        return mounds;
    };
    // One time in 45 on average: 20 of 900; far from none and far from all.
    const int binMounds = moundsOf("lostWheelieBin");
    EXPECT_GT(binMounds, 5);
    EXPECT_LT(binMounds, 50);
    // A fence panel and a seedling come back as the items that placed them: never a mound.
    EXPECT_EQ(moundsOf("picketFence"), 0);
    EXPECT_EQ(moundsOf("meadowSeedling"), 0);
    s.w().onTileMap(t.x, t.y) = saved;
}

TEST(Buried, WaterRunsIntoAChannelDugFromTheShoreRingByRing) {
    BuriedStage s;
    ASSERT_TRUE(s.stage.ready());
    WorldManager& w = s.w();
    // A shore tile of height 1 with water to its east and two more land tiles of height 1 behind it.
    const ivec2 shore = findTile(s.dock + ivec2(-10, 10), [&](ivec2 p) {
        if (!w.waterMap(p.x + 1, p.y)) return false;
        for (int i = 0; i <= 3; ++i)
            if (w.waterMap(p.x - i, p.y) || w.heightMap(p.x - i, p.y) != 1 || w.onTileMap(p.x - i, p.y) != -1)
                return false;
        return true;
    });
    ASSERT_NE(shore, ivec2(-1));
    // The channel behind the shore is dug already; a low dry hollow away from any water stays dry.
    for (int i = 1; i <= 2; ++i) w.heightMap(shore.x - i, shore.y) = 0;
    const ivec2 hollow = findTile(shore + ivec2(-4, 6), [&](ivec2 p) {
        return !w.waterMap(p.x, p.y) && !w.checkNeighbourIsWater(p.x, p.y) && w.heightMap(p.x, p.y) >= 1;
    });
    w.heightMap(hollow.x, hollow.y) = 0;
    w.doWaterCheckOnHeightChange(hollow.x, hollow.y);
    s.stage.game().step(2);
    // Digging the shore tile itself lets the sea in.
    NetworkMapSharer::Instance->changeTileHeight(-1, shore.x, shore.y, kNoConnection);
    s.stage.game().step(2);
    EXPECT_EQ(w.heightMap(shore.x, shore.y), 0);
    EXPECT_FALSE(w.waterMap(shore.x, shore.y)) << "the water waits a quarter second";
    EXPECT_TRUE(stepUntil(
        s.frame, [&] { return w.waterMap(shore.x, shore.y); }, 20));
    EXPECT_FALSE(w.waterMap(shore.x - 1, shore.y));
    EXPECT_TRUE(stepUntil(
        s.frame, [&] { return w.waterMap(shore.x - 1, shore.y); }, 20));
    EXPECT_FALSE(w.waterMap(shore.x - 2, shore.y));
    EXPECT_TRUE(stepUntil(
        s.frame, [&] { return w.waterMap(shore.x - 2, shore.y); }, 20));
    s.stage.game().step(60);
    EXPECT_FALSE(w.waterMap(shore.x - 3, shore.y)) << "ground of height 1 holds the water back";
    EXPECT_FALSE(w.waterMap(hollow.x, hollow.y));
    EXPECT_TRUE(w.changedMapWater(shore.x / 10, shore.y / 10));
}

TEST(Buried, TheMapsOuterRingIsNeverFlooded) {
    BuriedStage s;
    ASSERT_TRUE(s.stage.ready());
    WorldManager& w = s.w();
    for (const ivec2 t : {ivec2(0, 500), ivec2(999, 500), ivec2(500, 0), ivec2(500, 999)}) {
        w.heightMap(t.x, t.y) = 0;
        w.waterMap(t.x, t.y) = false;
        w.doWaterCheckOnHeightChange(t.x, t.y);
    }
    s.stage.game().step(40);
    for (const ivec2 t : {ivec2(0, 500), ivec2(999, 500), ivec2(500, 0), ivec2(500, 999)})
        EXPECT_FALSE(w.waterMap(t.x, t.y)) << t.x << " " << t.y;
}

} // namespace
} // namespace fm::test
