// Pictures of a farm in play: every crop in a row of its stages, from the sown seed to the ripe plant,
// the withered crop, and the fruit trees from seedling to ripe fruit. Written under build/shots/ for a
// person to look at.
#include "WorkStage.h"

#include "engine/math/Maths.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

void setTile(ivec2 t, int id, int stage, int ground) {
    auto& w = *WorldManager::instance();
    w.tileTypeMap(t.x, t.y) = ground;
    w.onTileMap(t.x, t.y) = id;
    w.onTileStatusMap(t.x, t.y) = stage;
    w.onTileChunkHasChanged(t.x, t.y);
    w.tileTypeChunkHasChanged(t.x, t.y);
    w.addToChunksToRefreshList(t.x, t.y);
}

/// Rows of plants north of `corner`, each row one kind shown at every one of its stages.
void plantRows(ivec2 corner, const std::vector<std::string>& keys, int ground) {
    auto& w = *WorldManager::instance();
    for (std::size_t row = 0; row < keys.size(); ++row) {
        const int id = ObjectTables::objectId(keys[row]);
        ASSERT_GE(id, 0) << keys[row];
        const int stages = std::max(w.allObjectSettings[static_cast<std::size_t>(id)].growthStages, 1);
        for (int s = 0; s < stages; ++s) setTile(corner + ivec2(s, static_cast<int>(row)), id, s, ground);
    }
}

/// Level grass with `room` free tiles all round, away from the beach.
ivec2 meadow(ivec2 from, int room) {
    const WorldManager& w = *WorldManager::instance();
    const ivec2 found = PlayerStage::nearestTile(from, room, [&](ivec2 n, ivec2 centre) {
        const int h = w.heightMap(centre.x, centre.y);
        const auto* on = w.settingsOf(w.onTileMap(n.x, n.y));
        const int ground = w.tileTypeMap(n.x, n.y);
        return h >= 1 && !w.waterMap(n.x, n.y) && w.heightMap(n.x, n.y) == h &&
               (w.onTileMap(n.x, n.y) == -1 || (on && on->isGrass)) && (ground == 1 || ground == 4 || ground == 15);
    });
    return found == from ? ivec2(-1) : found;
}

/// Puts the player south of `tile`, looking north over it, and lets the view settle.
bool lookNorthAt(PlayerStage& stage, ivec2 tile) {
    if (!stage.placeOnTile(tile + ivec2(0, -4))) return false;
    stage.player().object().setRotation(math::euler(0, 0, 0));
    stage.game().step(90);
    return true;
}

TEST(FarmShots, EveryCropAtEveryStageAndTheFruitTrees) {
    FaultWatch faults;
    WorkStage stage(true);
    ASSERT_TRUE(stage.ready());
    auto& w = *WorldManager::instance();
    const ivec2 field = meadow(stage.dock(), 3);
    ASSERT_NE(field, ivec2(-1));
    const std::vector<std::vector<std::string>> groups = {
        {"sunpodCrop", "emberPepperCrop", "brinemelonCrop", "fenrootCrop"},
        {"puddleRiceCrop", "coilcornCrop", "frostleekCrop", "dawnberryCrop"},
        {"thimbleSquashCrop", "cloudcabbageCrop", "pebblePotatoCrop", "blushTomatoCrop"},
    };
    const ivec2 corner = field + ivec2(-2, -1);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (int dy = -1; dy < 5; ++dy)
            for (int dx = -1; dx < 6; ++dx) setTile(corner + ivec2(dx, dy), -1, -1, 8);
        plantRows(corner, groups[g], 8);
        if (g == 0) setTile(corner + ivec2(5, 1), ObjectTables::objectId("witheredCrop"), 0, 7);
        w.refreshAllChunksInUse(field.x, field.y);
        ASSERT_TRUE(lookNorthAt(stage, field));
        EXPECT_TRUE(stage.game().screenshot(fmt::format("farm_crops_{}", g + 1)));
    }
    // Each kind of tree in two rows: its seedling's stages, then the tree's, two tiles apart.
    for (const char* tree : {"pearlpeach", "glowfig"}) {
        // The orchard takes the field's place, grassed over again.
        const ivec2 orchard = field;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) setTile(orchard + ivec2(dx, dy), -1, -1, 1);
        const ivec2 back = orchard + ivec2(-3, 0);
        for (int s = 0; s < 3; ++s)
            setTile(back + ivec2(1 + s * 2, -2), ObjectTables::objectId(std::string(tree) + "Seedling"), s, 1);
        for (int s = 0; s < 4; ++s)
            setTile(back + ivec2(s * 2, 2), ObjectTables::objectId(std::string(tree) + "Tree"), s, 1);
        ASSERT_TRUE(lookNorthAt(stage, orchard));
        EXPECT_TRUE(stage.game().screenshot(fmt::format("farm_{}", tree)));
    }
}

} // namespace
} // namespace fm::test
